// SPDX-License-Identifier: MIT
#include "cli/json_line.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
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

constexpr std::uint64_t kPowersOfTen[] = {
    1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL, 10000000ULL, 100000000ULL, 1000000000ULL,
    10000000000ULL, 100000000000ULL, 1000000000000ULL, 10000000000000ULL, 100000000000000ULL,
    1000000000000000ULL, 10000000000000000ULL, 100000000000000000ULL, 1000000000000000000ULL,
    10000000000000000000ULL};

// Digit values (0 to 9), one to a byte, the first digit in the lowest byte:
// the value split into halves, each half into two pairs, each pair into its
// digits, all lanes of a word at once (no lane's product reaches the next).
// Of value < 10^4, in a 32-bit word.
constexpr std::uint32_t digitBytes4(std::uint32_t value)
{
    const std::uint32_t hundreds = (value * 5243) >> 19;  // value / 100 below 43699
    const std::uint32_t pairs = hundreds | ((value - 100 * hundreds) << 16);
    const std::uint32_t tens = ((pairs * 103) >> 10) & 0x000F000Fu;  // a lane / 10 below 179
    return tens | ((pairs - 10 * tens) << 8);
}

// Of value < 10^8, in a 64-bit word.
constexpr std::uint64_t digitBytes8(std::uint32_t value)
{
    const std::uint64_t halves = (value / 10000) | (std::uint64_t{value % 10000} << 32);
    const std::uint64_t hundreds = ((halves * 5243) >> 19) & 0x0000007F0000007FULL;
    const std::uint64_t pairs = hundreds | ((halves - 100 * hundreds) << 16);
    const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000FULL;
    return tens | ((pairs - 10 * tens) << 8);
}

constexpr std::uint64_t kZeros = 0x3030303030303030ULL;  // '0' in every byte


static_assert(digitBytes4(9087) == 0x07080009u && digitBytes4(0) == 0);
static_assert(digitBytes8(12345678) == 0x0807060504030201ULL && digitBytes8(99999999) == 0x0909090909090909ULL);

// The digits of 0 to 999, three to an entry of four bytes.
constexpr auto kTriples = [] {
    std::array<char, 4000> triples{};
    for (int i = 0; i < 1000; ++i) {
        triples[static_cast<std::size_t>(4 * i)] = static_cast<char>('0' + i / 100);
        triples[static_cast<std::size_t>(4 * i + 1)] = static_cast<char>('0' + i / 10 % 10);
        triples[static_cast<std::size_t>(4 * i + 2)] = static_cast<char>('0' + i % 10);
    }
    return triples;
}();

// The three digits of value < 1000 at `to`, and a byte after them that the
// next digits overwrite.
inline void writeThree(char* to, std::uint32_t value) { std::memcpy(to, kTriples.data() + 4 * value, 4); }

// The digits of a value below 10^20, as they stand in a number, with the
// count of its digits and room to copy from in fixed-size blocks.
struct Digits {
    static constexpr int kWidth = 21;
    // kWidth digits with leading zeros, then room for over-reading copies (what
    // they take from there lands past the number: overwritten or left unused).
    char text[kWidth + 20];
    int count;               // digits without the leading zeros (at least one)

    // Seven groups of three digits, in two halves that do not wait on each
    // other, written from the first.
    explicit Digits(std::uint64_t value)
    {
        const std::uint64_t high = value / 1000000000;  // below 2 x 10^10
        const auto low = static_cast<std::uint32_t>(value % 1000000000);
        const auto top = static_cast<std::uint32_t>(high / 1000000000);  // below 20
        const auto middle = static_cast<std::uint32_t>(high % 1000000000);
        writeThree(text, top);
        writeThree(text + 3, middle / 1000000);
        writeThree(text + 6, middle / 1000 % 1000);
        writeThree(text + 9, middle % 1000);
        writeThree(text + 12, low / 1000000);
        writeThree(text + 15, low / 1000 % 1000);
        writeThree(text + 18, low % 1000);
        const int log = ((64 - __builtin_clzll(value | 1)) * 1233) >> 12;  // floor(log10(value)) or one more
        count = log + 1 - (value < kPowersOfTen[log] ? 1 : 0);
    }
    // The last `size` digits (size <= kWidth), leading zeros included.
    const char* last(int size) const { return text + kWidth - size; }
};

// A whole number of at most four digits, without leading zeros (but a lone
// zero), in four bytes written at once: no branch on the count, which
// follows the value.
inline char* writeSmall(char* out, std::uint32_t value)
{
    const std::uint32_t digits = digitBytes4(value);
    const int zeros = __builtin_ctz(digits | (1u << 24)) / 8;  // leading zeros, the last digit kept
    JsonLine::storeWord(out, (digits | static_cast<std::uint32_t>(kZeros)) >> (8 * zeros));
    return out + 4 - zeros;
}

// D as a whole number (D < 10^15) and then ".0": sixteen bytes copied at once.
char* writeWhole(char* out, std::uint64_t whole)
{
    if (whole < 10000) {
        out = writeSmall(out, static_cast<std::uint32_t>(whole));
    } else {
        const Digits digits(whole);
        std::memcpy(out, digits.last(digits.count), 16);
        out += digits.count;
    }
    std::memcpy(out, ".0", 2);
    return out + 2;
}

// D x 10^-places (D < 10^19 without trailing zeros, 1 <= places <= 19, below
// 10^15) as the serializer writes a value from 10^-3 to below 10^15: "19.948",
// "0.00125". The whole part (at most 15 digits) and the fraction (at most 20)
// are copied in fixed-size blocks; `out` has room for 40 bytes.
char* writeFixed(char* out, std::uint64_t digits, int places)
{
    const Digits text(digits);
    if (text.count <= places) {
        *out++ = '0';
    } else {
        std::memcpy(out, text.last(text.count), 16);
        out += text.count - places;
    }
    *out++ = '.';
    std::memcpy(out, text.last(places), 20);
    return out + places;
}

__extension__ using Uint128 = unsigned __int128;

// How far the serializer's digit search can stray. It works on the value and
// the ends of its rounding interval multiplied by a cached 64-bit power of ten
// and rounded to 64 bits: numbers of at least 2^62, in which a unit in the
// value's last place spans at least 2^10 (the ends, normalized, take 2^11 for
// it; the power's significand is at least 2^63). The power is within half a
// unit of its own, the product rounded to the nearest: the value comes out at
// most 1 of those units off, each end at most 2 (moved inward by one on
// purpose), against a grid of decimals that is exact there. Whether a decimal
// lies inside, and which of two is nearer the value, is therefore the search's
// where it stands clear by more than 2/1024 of a unit in the last place; a
// decision is taken here only where it stands clear by 1/256 of a unit
// (4/1024).
constexpr std::uint64_t kMargin = 256;  // the clear margin: 1/kMargin of a unit in the last place

// `yes` or `no` as `pick` says, without a branch: which of the two a value
// takes follows its digits, which no branch predictor can foresee.
std::uint64_t choose(bool pick, std::uint64_t yes, std::uint64_t no)
{
    const std::uint64_t mask = std::uint64_t{0} - pick;
    return no ^ ((no ^ yes) & mask);
}

// A double m x 2^e2 (m with its leading bit) from its bits.
struct Binary {
    std::uint64_t m;
    int e2;
    bool powerOfTwo;  // its rounding interval is lopsided
};

Binary binary(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    return {fraction | (std::uint64_t{1} << 52), static_cast<int>(bits >> 52) - 1075, fraction == 0};
}

// A value with a short decimal form, as the serializer writes it: D x 10^-p
// with 1 <= p <= 6. Taken only where the serializer's digit search cannot come
// out otherwise: D x 10^-p lies within the value's rounding interval by the
// clear margin (from its ends) and no other number
// of six places or fewer lies in that interval or near it. Otherwise nullptr,
// and the serializer decides. For 1e-3 <= value < 2^22 with a fraction.
inline __attribute__((always_inline)) char* shortDecimal(char* out, Binary v)
{
    if (v.powerOfTwo) return nullptr;
    // Six places at once: a form of fewer places is the same number with zeros
    // at its end, at the same distance from the value. Below 2^22 a unit of the
    // sixth place spans thousands of units in the last place, so no second such
    // number is near the interval.
    // value x 10^6 = m x 5^6 / 2^split exactly, with 25 <= split <= 56 here; a
    // unit in the value's last place is 5^6 of its units.
    constexpr std::uint64_t kFive6 = 15625;
    const int split = -(v.e2 + 6);
    const Uint128 scaled = static_cast<Uint128>(v.m) * kFive6;
    const std::uint64_t unit = std::uint64_t{1} << split;
    const std::uint64_t rest = static_cast<std::uint64_t>(scaled) & (unit - 1);
    const bool up = rest >= unit / 2;
    const std::uint64_t distance = choose(up, unit - rest, rest);
    // No such form, or one at the edge: kMargin x distance > (kMargin / 2 - 1) x 5^6.
    if (distance > (kMargin / 2 - 1) * kFive6 / kMargin) return nullptr;
    const std::uint64_t digits = static_cast<std::uint64_t>(scaled >> split) + up;
    const auto whole = static_cast<std::uint32_t>(digits / 1000000);  // below 2^22
    const auto fraction = static_cast<std::uint32_t>(digits % 1000000);
    if (fraction == 0) return nullptr;  // a whole number: not for this path
    // The six places' digits, then two zero bytes; the zeros at the end are
    // left out by counting the bytes up to the last that is not zero.
    const std::uint64_t places = digitBytes8(fraction) >> 16;
    const int length = (63 - __builtin_clzll(places)) / 8 + 1;
    if (whole < 10000) {
        out = writeSmall(out, whole);
    } else {
        const Digits text(whole);
        std::memcpy(out, text.last(text.count), 16);
        out += text.count;
    }
    *out++ = '.';
    JsonLine::storeWord(out, places | kZeros);
    return out + length;
}

constexpr std::uint64_t kPowersOfFive[] = {
    1ULL, 5ULL, 25ULL, 125ULL, 625ULL, 3125ULL, 15625ULL, 78125ULL, 390625ULL, 1953125ULL, 9765625ULL,
    48828125ULL, 244140625ULL, 1220703125ULL, 6103515625ULL, 30517578125ULL, 152587890625ULL,
    762939453125ULL, 3814697265625ULL, 19073486328125ULL};
constexpr int kMostPlaces = 19;  // 17 significant digits of a value from 10^-3 on

// The shortest form of a value from 10^-3 to below 10^15 with a fraction, as
// the serializer writes it, found in exact integers: the fewest places whose
// nearest decimal lies in the value's rounding interval. Taken only where the
// serializer's digit search cannot come out otherwise: that decimal lies inside
// the interval by the clear margin (from its ends), the nearest decimal of one
// place fewer lies clearly outside, and a second decimal of as many places is
// either clearly outside too or clearly farther from the value (others of as
// many places are farther by at least a unit of the last place, more than
// 1/222 of the value's). Otherwise nullptr, and the serializer decides.
//
// The value x 10^places is X / U exactly (X = m x 5^places, U = 2^-(e2 +
// places), at most 2^43 here), split once into its whole part D and the rest
// R < U; one place fewer is the same X over 10 U, split by dividing D by ten.
// Distances are kept in units of 1/U of the first place, in which one unit in
// the value's last place is 5^places throughout: after the one wide product
// everything is in 64 bits.
inline __attribute__((always_inline)) char* shortestDecimal(char* out, Binary v)
{
    if (v.powerOfTwo) return nullptr;
    const std::uint64_t m = v.m;
    const int e2 = v.e2;

    // From 17 or 18 significant digits, which always hold a decimal of the
    // interval, down while one place fewer still does.
    const int powerOfTen = ((e2 + 52) * 78913) >> 18;  // floor(log10(2^(e2 + 52))): the value's, or one below
    int places = std::min(kMostPlaces, 16 - powerOfTen);
    const int split = -(e2 + places);  // 1 to 43 from 10^-3 to 10^15
    if (split <= 0 || split > 50) return nullptr;
    const std::uint64_t ulp = kPowersOfFive[places];
    // Against half the value's last place, by the clear margin: kMargin x
    // distance <= (kMargin / 2 - 1) x ulp, and > (kMargin / 2 + 1) x ulp, as
    // bounds on the distance itself (the same for whole numbers), which hold
    // for any distance below 2^64.
    const std::uint64_t insideBound = (kMargin / 2 - 1) * ulp / kMargin;
    const std::uint64_t outsideBound = (kMargin / 2 + 1) * ulp / kMargin;
    auto inside = [insideBound](std::uint64_t distance) { return distance <= insideBound; };
    auto outside = [outsideBound](std::uint64_t distance) { return distance > outsideBound; };

    const Uint128 scaled = static_cast<Uint128>(m) * ulp;
    std::uint64_t whole = static_cast<std::uint64_t>(scaled >> split);
    std::uint64_t unit = std::uint64_t{1} << split;
    std::uint64_t rest = static_cast<std::uint64_t>(scaled) & (unit - 1);
    // The nearest decimal of these places (halves up) and its distance from the
    // value; the next nearest is unit - distance away.
    const bool up = rest >= unit / 2;
    std::uint64_t digits = whole + up;
    std::uint64_t distance = choose(up, unit - rest, rest);
    if (!inside(distance)) return nullptr;
    while (places > 1) {
        // Ten units below 2^63, so that the sums below stay in 64 bits; a
        // search that would go further is left to the serializer.
        if (unit > (std::uint64_t{1} << 59)) return nullptr;
        const std::uint64_t fewerWhole = whole / 10;
        const std::uint64_t fewerRest = (whole % 10) * unit + rest;
        const std::uint64_t fewerUnit = 10 * unit;
        const bool fewerUp = fewerRest >= fewerUnit / 2;
        const std::uint64_t fewerDistance = choose(fewerUp, fewerUnit - fewerRest, fewerRest);
        if (outside(fewerDistance)) break;
        if (!inside(fewerDistance)) return nullptr;  // at the edge
        whole = fewerWhole;
        rest = fewerRest;
        unit = fewerUnit;
        digits = fewerWhole + fewerUp;
        distance = fewerDistance;
        --places;
    }
    const std::uint64_t neighbour = unit - distance;
    if (!outside(neighbour) && neighbour - distance <= ulp / kMargin) return nullptr;  // kMargin x that <= ulp
    if (digits >= 10000000000000000000ULL || digits % 10 == 0) return nullptr;
    return writeFixed(out, digits, places);
}

// The searches for a value that the first did not answer: for a short
// decimal first the one of many digits, for a long one that of six places;
// then the serializer itself. Apart, so that a value answered at once costs
// no more than its own search.
template <JsonLine::Expect Form>
__attribute__((noinline)) char* otherSearches(char* to, char* digits, Binary v, double value)
{
    char* last = nullptr;
    if constexpr (Form == JsonLine::Expect::ShortDecimal)
        last = shortestDecimal(digits, v);
    else if (v.e2 < 22 - 52)
        last = shortDecimal(digits, v);
    if (last == nullptr) last = nlohmann::detail::to_chars(to, to + JsonLine::kNumber, value);
    return last;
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

template <JsonLine::Expect Form>
char* JsonLine::writeNumber(char* to, double value)
{
    // From 10^-3 to below 10^15 the serializer writes the fixed form; there
    // the shortest form is found here where it can be, told by the bits alone
    // (the bits of positive doubles are in their order).
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
    constexpr std::uint64_t kLowest = std::bit_cast<std::uint64_t>(1e-3), kEnd = std::bit_cast<std::uint64_t>(1e15);
    if ((bits & ~kSign) - kLowest >= kEnd - kLowest) {
        if (bits == 0) {  // zero, as a result not reached by its factor often is
            std::memcpy(to, "0.0", 4);
            return to + 3;
        }
        return writeOtherNumber(to, value);
    }
    *to = '-';  // kept for a negative value only
    char* const digits = to + (bits >> 63);
    const Binary v = binary(std::fabs(value));
    if (v.e2 >= -52 && (v.m & ((std::uint64_t{1} << -v.e2) - 1)) == 0) {
        // A whole number is its own shortest form, which the serializer writes
        // with ".0" (from 10^15 on it takes the exponent form).
        return writeWhole(digits, v.m >> -v.e2);
    }
    // Each search gives the serializer's form or nothing, so the order of the
    // two changes only how soon one answers.
    if constexpr (Form == Expect::ShortDecimal) {
        if (v.e2 < 22 - 52) {  // below 2^22
            if (char* const last = shortDecimal(digits, v)) return last;
        }
    } else {
        if (char* const last = shortestDecimal(digits, v)) return last;
    }
    return otherSearches<Form>(to, digits, v, value);
}

template char* JsonLine::writeNumber<JsonLine::Expect::ShortDecimal>(char*, double);
template char* JsonLine::writeNumber<JsonLine::Expect::LongDecimal>(char*, double);

// Zero, a value that is not finite, and the exponent forms.
char* JsonLine::writeOtherNumber(char* to, double value)
{
    const std::string_view word = !std::isfinite(value)  ? std::string_view("null")
                                  : value != 0           ? std::string_view()
                                  : std::signbit(value) ? std::string_view("-0.0")
                                                         : std::string_view("0.0");
    if (word.empty()) return nlohmann::detail::to_chars(to, to + kNumber, value);
    std::memcpy(to, word.data(), word.size());
    return to + word.size();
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
