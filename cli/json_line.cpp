// SPDX-License-Identifier: MIT
#include "cli/json_line.h"

#include "core/digit_word.h"
#include "core/powers_of_ten.h"
#include "core/wide_integer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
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

// The shortest digits of a magnitude from 2^-11 to below 10^15 that is not a
// whole number, laid out around the point, found exactly in 64- and 128-bit
// integers: the digits std::to_chars gives (the fewest that read back to the
// value; of those the nearest to it, a tie to the even one), for a fraction
// of its time on the results a batch writes. Otherwise nullptr.
//   296.79660637657906 -> "296.79660637657906"   0.1 -> "0.1"   0.000123 -> "0.000123"
// The value is m x 2^-s with m of 53 bits and 1 <= s <= 63. Scaled by 10^k,
// k = ceil(s log10 2) (at most 19: 10^k fits 64 bits), its rounding interval
// [v - 2^-s / 2, v + 2^-s / 2] is wider than 1 and narrower than 10, so it holds
// a whole number and its ends are below 10^17: the interval's whole numbers are
// the candidates, and digits are taken off them while one is still a multiple
// of 10.
char* nearShortest(char* to, double magnitude)
{
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const auto biased = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const int s = 1075 - biased;
    // Only normal numbers whose lower neighbour is as far as the upper one
    // (m not a power of two) and below 10^15.
    if (s < 1 || s > 63 || fraction == 0 || magnitude >= 1e15) return nullptr;
    const std::uint64_t m = fraction | (std::uint64_t{1} << 52);
    const int k = ((s * 78913) >> 18) + 1;  // floor(s log10 2) + 1, exact for these s
    constexpr const auto& kPowers = core::decimal::kPowersOfTen64;
    const std::uint64_t scale = kPowers[k];
    // In units of 2^-(s+1) x 10^-k: the value 2m 10^k, the interval's ends
    // (2m -+ 1) 10^k; a reading of a decimal exactly at an end goes to the
    // even m, so the ends belong to the interval when m is even.
    const int shift = s + 1;
    const core::Uint128 value = core::wideProduct(2 * m, scale);
    const core::Uint128 low = value - scale, high = value + scale;
    const core::Uint128 unit = core::Uint128{1} << shift;
    const bool ends = (m & 1) == 0;
    // The least and the greatest candidate, without a branch: whether an end
    // is a whole number and whether m is even are as good as random.
    std::uint64_t least = static_cast<std::uint64_t>(low >> shift) +
                          static_cast<std::uint64_t>(((low & (unit - 1)) != 0) | !ends);
    std::uint64_t greatest = static_cast<std::uint64_t>(high >> shift) -
                             static_cast<std::uint64_t>(((high & (unit - 1)) == 0) & !ends);
    int removed = 0;
    while ((least + 9) / 10 <= greatest / 10) {
        least = (least + 9) / 10;
        greatest /= 10;
        ++removed;
    }
    // Of the candidates left (multiples of 10^removed), the one nearest the
    // value: the rest after them, twice, against the step, in units of 2^-shift.
    const std::uint64_t whole = static_cast<std::uint64_t>(value >> shift);
    std::uint64_t digits = whole;
    core::Uint128 rest = value & (unit - 1), half = core::Uint128{1} << s;
    if (removed != 0) {  // most values keep all their digits
        const std::uint64_t step = kPowers[removed];
        digits = whole / step;
        rest |= static_cast<core::Uint128>(whole % step) << shift;
        half = static_cast<core::Uint128>(step) << s;
    }
    digits += static_cast<std::uint64_t>((rest > half) | ((rest == half) & ((digits & 1) != 0)));
    digits = std::clamp(digits, least, greatest);
    const int places = k - removed;
    if (places <= 0) return nullptr;  // a whole number: not one of these

    // digits x 10^-places: at most 17 digits (below 2^53 x 10), written as 24 with leading zeros
    // and copied in blocks of a fixed size (the bytes past them are
    // overwritten or left unused).
    char text[48]{};
    const std::uint64_t top = digits / 100000000;
    core::putDigitWord(text, core::digitWord(static_cast<std::uint32_t>(top / 100000000)));
    core::putDigitWord(text + 8, core::digitWord(static_cast<std::uint32_t>(top % 100000000)));
    core::putDigitWord(text + 16, core::digitWord(static_cast<std::uint32_t>(digits % 100000000)));
    const auto length = static_cast<int>(std::bit_width(digits));  // digits >= 1
    const int guess = (length * 1233) >> 12;            // floor(log10(2^length)), at most one short
    const int count = guess + (digits >= kPowers[guess] ? 1 : 0);
    const char* const start = text + 24 - count;
    if (count > places) {  // ddd.ddd
        const auto wholeDigits = static_cast<std::size_t>(count - places);
        std::memcpy(to, start, 24);
        std::memmove(to + wholeDigits + 1, to + wholeDigits, 24);
        to[wholeDigits] = '.';
        return to + count + 1;
    }
    const auto zeros = static_cast<std::size_t>(places - count);  // 0.000ddd: at most 0.000 here
    std::memcpy(to, "0.000000", 8);
    std::memcpy(to + 2 + zeros, start, 24);
    return to + 2 + zeros + static_cast<std::size_t>(count);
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
    if (char* const end = nearShortest(to, magnitude)) return end;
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
