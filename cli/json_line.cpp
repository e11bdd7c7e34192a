// SPDX-License-Identifier: MIT
#include "cli/json_line.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <algorithm>
#include <cmath>

namespace cli {

namespace {

// Printable ASCII other than the quote and the backslash goes out as it is.
bool plain(unsigned char byte) { return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\'; }

// Eight bytes at a time: a word whose bytes are all plain has no byte below
// 0x20 and none with its high bit, and no byte equal to '"' or '\\' (a
// subtraction borrows only from a byte that is below the one subtracted, so
// there is no false alarm).
bool plainWord(std::uint64_t word)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;
    const std::uint64_t quote = word ^ (kOnes * '"'), backslash = word ^ (kOnes * '\\');
    const std::uint64_t low = (word - kOnes * 0x20) | word;
    return ((low | ((quote - kOnes) & ~quote) | ((backslash - kOnes) & ~backslash)) & kHigh) == 0;
}

bool plain(std::string_view text)
{
    const char* at = text.data();
    std::size_t left = text.size();
    for (; left >= 8; left -= 8, at += 8) {
        std::uint64_t word;
        std::memcpy(&word, at, sizeof word);
        if (!plainWord(word)) return false;
    }
    for (; left != 0; --left, ++at)
        if (!plain(static_cast<unsigned char>(*at))) return false;
    return true;
}

constexpr std::uint64_t kPowersOfTen[] = {
    1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL, 10000000ULL, 100000000ULL, 1000000000ULL,
    10000000000ULL, 100000000000ULL, 1000000000000ULL, 10000000000000ULL, 100000000000000ULL,
    1000000000000000ULL, 10000000000000000ULL, 100000000000000000ULL, 1000000000000000000ULL,
    10000000000000000000ULL};

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The last `count` digits of `value`, with leading zeros, ending at `end`; two at a time.
void writeDigitsBefore(char* end, std::uint64_t value, int count)
{
    for (; count >= 2; count -= 2) {
        end -= 2;
        std::memcpy(end, kDigitPairs + 2 * (value % 100), 2);
        value /= 100;
    }
    if (count != 0) *--end = static_cast<char>('0' + value % 10);
}

// D x 10^-places (D < 10^19 without trailing zeros, 1 <= places <= 19) as the
// serializer writes a value from 10^-3 to below 10^15: "19.948", "0.00125".
char* writeFixed(char* out, std::uint64_t digits, int places)
{
    const std::uint64_t scale = kPowersOfTen[places];
    const std::uint64_t whole = digits / scale;
    if (whole == 0)
        *out++ = '0';
    else
        out = std::to_chars(out, out + 20, whole).ptr;
    *out++ = '.';
    writeDigitsBefore(out + places, digits % scale, places);
    return out + places;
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
    return writeFixed(out, digits, places);
}

__extension__ using Uint128 = unsigned __int128;

constexpr std::uint64_t kPowersOfFive[] = {
    1ULL, 5ULL, 25ULL, 125ULL, 625ULL, 3125ULL, 15625ULL, 78125ULL, 390625ULL, 1953125ULL, 9765625ULL,
    48828125ULL, 244140625ULL, 1220703125ULL, 6103515625ULL, 30517578125ULL, 152587890625ULL,
    762939453125ULL, 3814697265625ULL, 19073486328125ULL};
constexpr int kMostPlaces = 19;  // 17 significant digits of a value from 10^-3 on

// The decimal of `places` places nearest to the value m x 2^e2, exactly: its
// digits, and its distance from the value and the distance of the next nearest
// one, both in units of 2^(e2 + places), where one unit in the value's last
// place is 5^places units.
struct Nearest {
    Uint128 digits;
    Uint128 distance;
    Uint128 neighbour;
};

Nearest nearest(std::uint64_t m, int e2, int places)
{
    const Uint128 scaled = static_cast<Uint128>(m) * kPowersOfFive[places];  // value x 10^places = scaled x 2^shift
    const int shift = e2 + places;
    if (shift >= 0) return {scaled << shift, 0, 0};  // a whole number: far from the rest (no neighbour needed)
    const Uint128 unit = static_cast<Uint128>(1) << -shift;
    const Uint128 digits = (scaled + (unit >> 1)) >> -shift;
    const Uint128 below = digits << -shift;
    const Uint128 distance = scaled >= below ? scaled - below : below - scaled;
    return {digits, distance, unit - distance};
}

// The shortest form of a value from 10^-3 to below 10^15 with a fraction, as
// the serializer writes it, found in exact integers: the fewest places whose
// nearest decimal lies in the value's rounding interval. Taken only where the
// serializer's digit search cannot come out otherwise: that decimal lies inside
// the interval by a clear margin (1/32 of a unit in the last place from its
// ends), the nearest decimal of one place fewer lies clearly outside, and a
// second decimal of as many places is either clearly outside too or clearly
// (1/32 unit) farther from the value. The search works on the value scaled by
// a 64-bit power of ten, good to about 1/1000 of a unit; the margins stand well
// clear of that. Otherwise nullptr, and the serializer decides.
char* shortestDecimal(char* out, double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (fraction == 0) return nullptr;  // a power of two: its interval is lopsided
    const std::uint64_t m = fraction | (std::uint64_t{1} << 52);
    const int e2 = static_cast<int>(bits >> 52) - 1075;
    // Distances against 1/32 of the value's last place (5^places / 32 units).
    auto inside = [](Uint128 distance, int places) { return 32 * distance <= 15 * Uint128{kPowersOfFive[places]}; };
    auto outside = [](Uint128 distance, int places) { return 32 * distance > 17 * Uint128{kPowersOfFive[places]}; };

    // From 17 or 18 significant digits, which always hold a decimal of the
    // interval, down while one place fewer still does.
    const int powerOfTen = ((e2 + 52) * 78913) >> 18;  // floor(log10(2^(e2 + 52))): the value's, or one below
    int places = std::min(kMostPlaces, 16 - powerOfTen);
    Nearest n = nearest(m, e2, places);
    if (!inside(n.distance, places)) return nullptr;
    while (places > 1) {
        const Nearest fewer = nearest(m, e2, places - 1);
        if (outside(fewer.distance, places - 1)) break;
        if (!inside(fewer.distance, places - 1)) return nullptr;  // at the edge
        n = fewer;
        --places;
    }
    if (!outside(n.neighbour, places) && 32 * (n.neighbour - n.distance) <= Uint128{kPowersOfFive[places]})
        return nullptr;
    if (n.digits >= Uint128{10000000000000000000ULL}) return nullptr;
    const auto digits = static_cast<std::uint64_t>(n.digits);  // in 64 bits: no 128-bit division
    if (digits % 10 == 0) return nullptr;
    return writeFixed(out, digits, places);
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
    if (text.size() + 10 <= kBuffer - used_) {
        // Copied first, then checked in the buffer eight bytes at a time, with
        // plain bytes after the text to fill its last word.
        char* const to = buffer_ + used_;
        *to = '"';
        if (!text.empty()) std::memcpy(to + 1, text.data(), text.size());
        constexpr std::uint64_t kFill = 0x6161616161616161ULL;  // "aaaaaaaa"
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

void JsonLine::number(double value)
{
    if (!std::isfinite(value)) return null();
    if (value == 0) return put(std::signbit(value) ? std::string_view("-0.0") : std::string_view("0.0"));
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
        if (magnitude >= 1e-3 && magnitude < 1e15) {
            char* digits = first;
            if (value < 0) *digits++ = '-';
            if (magnitude < 0x1p22) last = shortDecimal(digits, magnitude);
            if (last == nullptr) last = shortestDecimal(digits, magnitude);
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
