// SPDX-License-Identifier: MIT
#include "cli/json_line.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace cli {

namespace {

// Printable ASCII other than the quote and the backslash goes out as it is.
bool plain(unsigned char byte) { return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\'; }

bool plain(std::string_view text)
{
    for (const char c : text)
        if (!plain(static_cast<unsigned char>(c))) return false;
    return true;
}

// A value with a short decimal form, as the serializer writes it: D x 10^-p
// with 1 <= p <= 6. Taken only where the serializer's digit search cannot come
// out otherwise: D x 10^-p lies within the value's rounding interval by a clear
// margin (1/16 of a unit in the last place from its ends) and no other number
// of six places or fewer lies in that interval or near it. Otherwise nullptr,
// and the serializer decides. For 1e-3 <= value < 2^22 with a fraction.
char* shortDecimal(char* out, double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    if ((bits & ((std::uint64_t{1} << 52) - 1)) == 0) return nullptr;  // a power of two: its interval is lopsided
    const std::uint64_t ulpBits = (bits & (std::uint64_t{0x7FF} << 52)) - (std::uint64_t{52} << 52);
    double ulp;  // the unit in the last place: 2^(exponent - 52), a normal double in this range
    std::memcpy(&ulp, &ulpBits, sizeof ulp);
    // Six places at once: a form of fewer places is the same number with zeros
    // at its end, at the same distance from the value. Below 2^22 a unit of the
    // sixth place spans more than four units in the last place, so no second
    // such number is near the interval.
    constexpr double kScale = 1e6;
    const double scaledUlp = kScale * ulp;
    const double scaled = value * kScale;
    const double whole = (scaled + 0x1p52) - 0x1p52;           // the nearest whole number (scaled < 2^42)
    const double off = std::fabs(std::fma(value, kScale, -whole));  // exact: value x 10^6 - whole
    if (off > (0.5 - 1.0 / 16) * scaledUlp) return nullptr;     // no such form, or one at the edge
    auto digits = static_cast<std::uint64_t>(whole);
    int places = 6;
    while (digits % 10 == 0) {
        digits /= 10;
        if (--places == 0) return nullptr;  // a whole number: not for this path
    }
    char text[24];
    const int count = static_cast<int>(std::to_chars(text, text + sizeof text, digits).ptr - text);
    const int integer = count - places;  // digits before the point
    if (integer > 0) {
        std::memcpy(out, text, static_cast<std::size_t>(integer));
        out += integer;
        *out++ = '.';
        std::memcpy(out, text + integer, static_cast<std::size_t>(places));
        return out + places;
    }
    *out++ = '0';
    *out++ = '.';
    for (int i = integer; i < 0; ++i) *out++ = '0';
    std::memcpy(out, text, static_cast<std::size_t>(count));
    return out + count;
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

void JsonLine::string(std::string_view text)
{
    if (text.size() + 2 <= kBuffer - used_) {  // copied while it is checked
        char* const start = buffer_ + used_;
        char* to = start;
        *to++ = '"';
        bool clean = true;
        for (const char c : text) {
            clean &= plain(static_cast<unsigned char>(c));
            *to++ = c;
        }
        if (clean) {
            *to++ = '"';
            used_ = static_cast<std::size_t>(to - buffer_);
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

void JsonLine::number(double value)
{
    if (!std::isfinite(value)) return null();
    char* first = numberRoom();
    char* last;
    if (const double magnitude = std::fabs(value);
        magnitude >= 1 && magnitude < 1e15 && magnitude == std::floor(magnitude)) {
        // A whole number below 10^15 is its own shortest form, which the serializer
        // writes with ".0" (from 10^15 on it takes the exponent form); this skips
        // its general digit search.
        last = std::to_chars(first, first + kNumber, static_cast<std::int64_t>(value)).ptr;
        *last++ = '.';
        *last++ = '0';
    } else {
        last = nullptr;
        if (magnitude >= 1e-3 && magnitude < 0x1p22) {
            char* digits = first;
            if (value < 0) *digits++ = '-';
            last = shortDecimal(digits, magnitude);
        }
        if (last == nullptr) last = nlohmann::detail::to_chars(first, first + kNumber, value);
    }
    used_ += static_cast<std::size_t>(last - first);
}

void JsonLine::integer(std::int64_t value)
{
    char* first = numberRoom();
    used_ += static_cast<std::size_t>(std::to_chars(first, first + kNumber, value).ptr - first);
}

}  // namespace cli
