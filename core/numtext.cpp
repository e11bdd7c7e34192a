#include "core/numtext.h"

#include "core/errors.h"

#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace core {

namespace {

std::string& separatorSetting()
{
    static std::string separator = localeDecimalSeparator();
    return separator;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// ---- The C library's decimal conversions, reached through long double until
// ---- the core has its own. This is the only place where long double appears.
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
// The x87 format itself: the same 80 bits, the rest of the storage is padding.
long double toLongDouble(Extended x)
{
    long double native = 0.0L;
    const std::uint64_t significand = x.significand();
    const auto signExponent = static_cast<std::uint16_t>((x.negative() ? 0x8000 : 0) | x.biasedExponent());
    std::memcpy(&native, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<char*>(&native) + sizeof significand, &signExponent, sizeof signExponent);
    return native;
}

Extended fromLongDouble(long double native)
{
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;
    std::memcpy(&significand, &native, sizeof significand);
    std::memcpy(&signExponent, reinterpret_cast<const char*>(&native) + sizeof significand, sizeof signExponent);
    return Extended::fromParts((signExponent & 0x8000) != 0, signExponent & 0x7FFF, significand);
}
#else
// A wider long double (binary128) holds every extended value exactly; only
// finite values and infinities pass here.
long double toLongDouble(Extended x)
{
    if (x.isInf()) return x.negative() ? -HUGE_VALL : HUGE_VALL;
    const int exponent = (x.biasedExponent() == 0 ? 1 : x.biasedExponent()) - Extended::kBias - 63;
    const long double magnitude = std::ldexp(static_cast<long double>(x.significand()), exponent);
    return x.negative() ? -magnitude : magnitude;
}

Extended fromLongDouble(long double native)
{
    const bool negative = std::signbit(native);
    if (std::isinf(native)) return Extended::fromScaled(negative, 1, 1 << 20);
    int exponent = 0;
    const long double top = std::ldexp(std::frexp(std::fabs(native), &exponent), 64);  // [2^63, 2^64)
    const auto high = static_cast<std::uint64_t>(top);
    const auto low = static_cast<std::uint64_t>(std::ldexp(top - static_cast<long double>(high), 64));
    return Extended::fromScaled(negative, (static_cast<Uint128>(high) << 64) | low, exponent - 128);
}
#endif
// ---- End of the long double place.

}  // namespace

const std::string& decimalSeparator() { return separatorSetting(); }

void setDecimalSeparator(const std::string& separator) { separatorSetting() = separator; }

void rereadDecimalSeparator() { setDecimalSeparator(localeDecimalSeparator()); }

// 10^0 .. 10^27: every one is exact in the extended format (5^27 < 2^64).
constexpr int kExactPowers = 27;
constexpr std::array<Extended, kExactPowers + 1> kPowersOfTen = [] {
    std::array<Extended, kExactPowers + 1> powers{};
    std::uint64_t five = 1;  // 10^k = 5^k x 2^k
    for (int k = 0; k <= kExactPowers; ++k, five *= 5) {
        const int shift = std::countl_zero(five);
        powers[static_cast<std::size_t>(k)] =
            Extended::fromParts(false, Extended::kBias + 63 - shift + k, five << shift);
    }
    return powers;
}();

Extended readReal(const std::string& text, const std::string& separator)
{
    const std::size_t size = text.size();
    std::size_t pos = 0;
    auto refuse = [&text]() -> ConversionError { return ConversionError(notARealMessage(text)); };

    while (pos < size && text[pos] == ' ') ++pos;
    bool negative = false;
    if (pos < size && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';

    const std::size_t integerBegin = pos;
    while (pos < size && isDigit(text[pos])) ++pos;
    const std::size_t integerEnd = pos;
    std::size_t fractionBegin = pos;
    bool tookSeparator = false;
    if (!separator.empty() && text.compare(pos, separator.size(), separator) == 0) {
        pos += separator.size();
        tookSeparator = true;
        fractionBegin = pos;
        while (pos < size && isDigit(text[pos])) ++pos;
    }
    const std::size_t fractionEnd = tookSeparator ? pos : fractionBegin;
    if (integerEnd == integerBegin && !tookSeparator) throw refuse();

    long long exponent = 0;
    if (pos < size && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < size && (text[pos] == '+' || text[pos] == '-')) negativeExponent = text[pos++] == '-';
        // Digits are taken only while the exponent so far is below 500.
        while (pos < size && isDigit(text[pos]) && exponent < 500) exponent = exponent * 10 + (text[pos++] - '0');
        if (negativeExponent) exponent = -exponent;
    }
    while (pos < size && text[pos] == ' ') ++pos;
    if (pos != size) throw refuse();

    // The value is the whole number of all mantissa digits times 10^scale.
    const long long scale = exponent - static_cast<long long>(fractionEnd - fractionBegin);
    std::uint64_t mantissa = 0;
    int significant = 0;
    auto collect = [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            if (significant == 0 && text[i] == '0') continue;
            if (++significant <= 19) mantissa = mantissa * 10 + static_cast<std::uint64_t>(text[i] - '0');
        }
    };
    collect(integerBegin, integerEnd);
    collect(fractionBegin, fractionEnd);

    Extended value;
    if (significant == 0) {
        value = Extended{};
    } else if (significant <= 19 && scale >= -kExactPowers && scale <= kExactPowers) {
        // Both operands are exact, so the one multiplication or division is
        // the only rounding: the result is the nearest extended value.
        const Extended whole = Extended::fromUint64(mantissa);
        value = scale >= 0 ? whole * kPowersOfTen[static_cast<std::size_t>(scale)]
                           : whole / kPowersOfTen[static_cast<std::size_t>(-scale)];
    } else {
        // The C library rounds any digit string correctly. The text handed over
        // holds no decimal point, so its locale plays no part.
        std::string exact;
        exact.reserve(integerEnd - integerBegin + fractionEnd - fractionBegin + 24);
        exact.append(text, integerBegin, integerEnd - integerBegin);
        exact.append(text, fractionBegin, fractionEnd - fractionBegin);
        exact += 'e';
        exact += std::to_string(scale);
        value = fromLongDouble(std::strtold(exact.c_str(), nullptr));
        if (value.isInf()) throw refuse();  // beyond the extended range
    }
    return negative ? -value : value;
}

Extended readReal(const std::string& text) { return readReal(text, decimalSeparator()); }

std::int32_t readInteger(const std::string& text)
{
    const std::size_t size = text.size();
    std::size_t pos = 0;
    auto refuse = [&text]() -> ConversionError { return ConversionError(notAnIntegerMessage(text)); };

    while (pos < size && text[pos] == ' ') ++pos;

    std::size_t prefix = 0;
    if (pos < size && (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X'))
        prefix = 1;
    else if (pos + 1 < size && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X'))
        prefix = 2;

    if (prefix != 0) {
        pos += prefix;
        if (pos == size) throw refuse();
        std::uint32_t pattern = 0;
        int significant = 0;
        for (; pos < size; ++pos) {
            const int digit = hexValue(text[pos]);
            if (digit < 0) throw refuse();
            if (significant > 0 || digit != 0) ++significant;
            if (significant > 8) throw refuse();  // more than 32 bits
            pattern = (pattern << 4) | static_cast<std::uint32_t>(digit);
        }
        return static_cast<std::int32_t>(pattern);  // $80000000..$FFFFFFFF are negative
    }

    bool negative = false;
    if (pos < size && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    if (pos == size) throw refuse();
    const long long limit = negative ? 2147483648LL : 2147483647LL;
    long long magnitude = 0;
    for (; pos < size; ++pos) {
        if (!isDigit(text[pos])) throw refuse();
        magnitude = magnitude * 10 + (text[pos] - '0');
        if (magnitude > limit) throw refuse();
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::string writeReal(Extended value, int digits, int /*exponentDigits*/, const std::string& separator)
{
    if (value.isZero()) return "0";
    if (value.isNaN()) return "NAN";
    if (value.isInf()) return value.negative() ? "-INF" : "INF";
    if (digits < 2) digits = 2;
    if (digits > 18) digits = 18;

    // Decimal image 0.d1...d18 x 10^X, rounded to nearest by the C library.
    char image[64];
    std::snprintf(image, sizeof image, "%.17Le", toLongDouble(value.negative() ? -value : value));
    std::string d;
    const char* p = image;
    for (; *p != '\0' && *p != 'e'; ++p)
        if (isDigit(*p)) d += *p;  // skips the locale's decimal point, whatever it is
    int x = std::atoi(*p == 'e' ? p + 1 : p) + 1;

    // Keep P digits; the first dropped digit alone decides.
    const bool roundUp = static_cast<std::size_t>(digits) < d.size() && d[static_cast<std::size_t>(digits)] >= '5';
    d.resize(static_cast<std::size_t>(digits));
    if (roundUp) {
        int i = digits - 1;
        while (i >= 0 && d[static_cast<std::size_t>(i)] == '9') d[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++d[static_cast<std::size_t>(i)];
        } else {
            d.assign(1, '1');
            ++x;
        }
    }
    const std::size_t last = d.find_last_not_of('0');
    d.resize(last + 1);
    const int k = static_cast<int>(d.size());

    std::string out = value.negative() ? "-" : "";
    if (x >= -3 && x <= digits) {
        if (x >= 1) {
            if (k <= x) {
                out += d;
                out.append(static_cast<std::size_t>(x - k), '0');
            } else {
                out.append(d, 0, static_cast<std::size_t>(x));
                out += separator;
                out.append(d, static_cast<std::size_t>(x));
            }
        } else {
            out += '0';
            out += separator;
            out.append(static_cast<std::size_t>(-x), '0');
            out += d;
        }
    } else {
        out += d[0];
        if (k > 1) {
            out += separator;
            out.append(d, 1);
        }
        out += 'E';
        out += std::to_string(x - 1);
    }
    return out;
}

std::string writeReal(Extended value, int digits, int exponentDigits)
{
    return writeReal(value, digits, exponentDigits, decimalSeparator());
}

std::string writeInteger(std::int64_t value) { return std::to_string(value); }

}  // namespace core
