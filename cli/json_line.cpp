// SPDX-License-Identifier: MIT
#include "cli/json_line.h"

#include "core/digit_word.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace cli {

namespace {

// Printable ASCII other than the quote and the backslash goes out as it is.
bool plain(unsigned char byte) { return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\'; }

bool plain(std::string_view text)
{
    const char* at = text.data();
    std::size_t left = text.size();
    for (; left >= 8; left -= 8, at += 8) {
        std::uint64_t word;
        std::memcpy(&word, at, sizeof word);
        if (!JsonLine::plainWord(word)) return false;
    }
    for (; left != 0; --left, ++at)
        if (!plain(static_cast<unsigned char>(*at))) return false;
    return true;
}

}  // namespace

void JsonLine::spill(std::string_view text)
{
    flush();
    if (text.size() > kBuffer) {
        out_.append(text);
        return;
    }
    std::memcpy(buffer_, text.data(), text.size());
    used_ = text.size();
}

void JsonLine::anyString(std::string_view text)
{
    if (text.size() + 10 <= kBuffer - used_) {
        // Copied first, then checked in the buffer eight bytes at a time, with
        // plain bytes after the text to fill its last word.
        char* const to = buffer_ + used_;
        *to = '"';
        if (text.size() <= kShort)
            copyShort(to + 1, text);
        else
            std::memcpy(to + 1, text.data(), text.size());
        std::memcpy(to + 1 + text.size(), &kFill, sizeof kFill);
        bool clean = true;
        for (std::size_t at = 0; at < text.size(); at += 8) {
            std::uint64_t word;
            std::memcpy(&word, to + 1 + at, sizeof word);
            clean &= plainWord(word);
        }
        if (clean) {
            to[1 + text.size()] = '"';
            used_ += text.size() + 2;
            return;
        }
    } else if (plain(text)) {
        put('"');
        put(text);
        put('"');
        return;
    }
    // Escapes, UTF-8 and its faults are rare in a batch: nlohmann's own serializer
    // writes them, so they come out exactly as a whole dump writes them.
    put(nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

namespace {

// A value from 10^-3 to below 10^9 with at most six places, found with one
// test: D and 10^6 are exact doubles, so D / 10^6 is the double nearest
// D x 10^-6; when that is the value, D x 10^-6 reads back to it (the value
// times 10^6 is off by less than 0.2, so no such D is missed), and without its
// trailing zeros it is the value's shortest form. Otherwise nullptr.
char* shortDecimal(char* to, double magnitude)
{
    constexpr double kScale = 1e6;
    if (magnitude < 1e-3 || magnitude >= 1e9) return nullptr;
    const auto digits = static_cast<std::int64_t>(magnitude * kScale + 0.5);
    if (static_cast<double>(digits) / kScale != magnitude) return nullptr;
    const std::int64_t whole = digits / 1000000;
    const auto fraction = static_cast<std::uint32_t>(digits % 1000000);
    if (fraction == 0) return nullptr;  // a whole number, written as one
    to = std::to_chars(to, to + 10, whole).ptr;
    *to++ = '.';
    // "00dddddd" in a word: the six places are its last six bytes; the zeros
    // after the last digit that is not zero are left out.
    const std::uint64_t word = core::digitWord(fraction);
    const std::uint64_t values = (word ^ 0x3030303030303030ULL) >> 16;  // the six digits' values, the first lowest
    core::putDigitWord(to, word >> 16);
    return to + (63 - __builtin_clzll(values)) / 8 + 1;
}

}  // namespace

char* JsonLine::writeNumber(char* to, double value)
{
    if (!std::isfinite(value)) return copyLiteral(to, "null");
    if (std::signbit(value)) *to++ = '-';
    const double magnitude = std::fabs(value);
    // A whole number below 10^15 (below 2^53, so each is a double of its own)
    // is its own shortest form; many results are.
    if (magnitude < 1e15) {
        if (const auto whole = static_cast<std::int64_t>(magnitude); static_cast<double>(whole) == magnitude) {
            to = std::to_chars(to, to + kMostWholeDigits, whole).ptr;
            return copyLiteral(to, ".0");
        }
    }
    if (char* const end = shortDecimal(to, magnitude)) return end;
    // The shortest digits as d.ddde±x; to_chars' exponent form is the
    // serializer's (at least two digits: 1e+300, 1.5e-05), and from 10^-4 to
    // 10^15 the digits are laid out around the point: 120.16666666666667, 0.00012345.
    char* const end = std::to_chars(to, to + 32, magnitude, std::chars_format::scientific).ptr;
    if (magnitude < 1e-4 || magnitude >= 1e15) return end;
    const int exponent = end[-3] == '-' ? -(end[-1] - '0') : (end[-2] - '0') * 10 + (end[-1] - '0');  // e-04 to e+14
    const auto count = static_cast<std::size_t>(end - to - 4 - (to[1] == '.' ? 1 : 0));  // digits
    if (exponent >= 0) {  // d.ddd -> dd.dd: the point moves right
        std::memmove(to + 1, to + 2, static_cast<std::size_t>(exponent));
        to[exponent + 1] = '.';
        return to + count + 1;
    }
    const auto zeros = static_cast<std::size_t>(-exponent);  // d.ddd -> 0.000dddd
    to[1] = to[0];
    std::memmove(to + zeros + 1, to + 1, count);
    std::memcpy(to, "0.000", zeros + 1);
    return to + zeros + 1 + count;
}

void JsonLine::number(double value)
{
    char* first = numberRoom();
    used_ += static_cast<std::size_t>(writeNumber(first, value) - first);
}

void JsonLine::integer(std::int64_t value)
{
    char* first = numberRoom();
    used_ += static_cast<std::size_t>(std::to_chars(first, first + kNumber, value).ptr - first);
}

}  // namespace cli
