// SPDX-License-Identifier: MIT
#include "core/numtext.h"

#include "core/decimal_image.h"
#include "core/decimal_reading.h"
#include "core/digit_word.h"
#include "core/errors.h"
#include "core/powers_of_ten.h"
#include "core/separator_rule.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace core {

namespace {

// Holds the one separator that the overloads without a separator argument share. The static is
// filled on first use from the system locale, and later calls return the same string by reference,
// so setDecimalSeparator can assign through it. The result of unusableLocaleSeparator is dropped
// here; rereadDecimalSeparator is the call that hands it on.
std::string& separatorSetting()
{
    static std::string separator = [] {
        std::string usable;
        unusableLocaleSeparator(usable);
        return usable;
    }();
    return separator;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Gives -1 for anything that is not a hex digit; tryReadInteger relies on the negative value to
// reject the text.
int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The two digits of n (0 to 99) stand at 2n and 2n + 1, so 47 is read from places 94 and 95.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

constexpr const auto& kPowersOfTen = decimal::kPowersOfTen64;
constexpr int kMostDigits = 18;

// The 18 digits of d < 10^18 with its leading zeros, in two halves of nine.
void eighteenDigits(char* to, std::uint64_t d)
{
    // Both halves are below 10^9 and so fit 32 bits. Each is written as one leading digit and an
    // eight-digit word, filling bytes 0, 1-8, 9 and 10-17.
    const auto high = static_cast<std::uint32_t>(d / 1000000000), low = static_cast<std::uint32_t>(d % 1000000000);
    to[0] = static_cast<char>('0' + high / 100000000);
    putDigitWord(to + 1, digitWord(high % 100000000));
    to[9] = static_cast<char>('0' + low / 100000000);
    putDigitWord(to + 10, digitWord(low % 100000000));
}

// d (18 digits) cut to 18 - Drop digits, increased by one in the last kept place
// when the first dropped digit is 5 or more; true when that carries into a new
// digit (d is then 1). Constant divisors, so no division instruction.
template <int Drop>
bool keepDigits(std::uint64_t& d)
{
    constexpr std::uint64_t unit = kPowersOfTen[Drop];
    const std::uint64_t kept = d / unit;
    // Comparing the remainder with 5 x 10^(Drop-1) is the same as asking whether the first dropped
    // digit is 5 or more; with Drop = 3, 499 stays down and 500 goes up.
    const bool up = d - kept * unit >= 5 * kPowersOfTen[Drop - 1];
    d = kept + (up ? 1 : 0);
    // Only a run of nines gets here: 999999999999999999 with Drop = 3 becomes 10^15, one digit too
    // long, and is reduced to 1. The caller must then raise its exponent.
    if (d == kPowersOfTen[18 - Drop]) {
        d = 1;
        return true;
    }
    return false;
}

// Indexed by the number of digits dropped. Entry 0 is null because keeping all 18 needs no
// rounding, so callers must test for that first; 16 is the last because writeReal keeps at least 2
// digits.
constexpr bool (*kKeepDigits[17])(std::uint64_t&) = {
    nullptr,         keepDigits<1>,  keepDigits<2>,  keepDigits<3>,  keepDigits<4>,  keepDigits<5>,
    keepDigits<6>,   keepDigits<7>,  keepDigits<8>,  keepDigits<9>,  keepDigits<10>, keepDigits<11>,
    keepDigits<12>,  keepDigits<13>, keepDigits<14>, keepDigits<15>, keepDigits<16>};

}  // namespace

const std::string& decimalSeparator() { return separatorSetting(); }

void setDecimalSeparator(const std::string& separator) { separatorSetting() = separator; }

// The setting is replaced whatever the outcome, with the text that unusableLocaleSeparator leaves
// in usable; its own result goes back to the caller.
std::optional<std::string> rereadDecimalSeparator()
{
    std::string usable;
    auto unusable = unusableLocaleSeparator(usable);
    setDecimalSeparator(usable);
    return unusable;
}

// Accepts leading spaces, one sign, digits, a separator with more digits, an exponent and trailing
// spaces. The whole text must be consumed, so anything left over gives nullopt, as does a value
// that overflows.
std::optional<Extended> tryReadReal(const std::string& text, const std::string& separator)
{
    const std::size_t size = text.size();
    std::size_t pos = 0;

    while (pos < size && text[pos] == ' ') ++pos;
    bool negative = false;
    if (pos < size && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';

    const std::size_t integerBegin = pos;
    while (pos < size && isDigit(text[pos])) ++pos;
    const std::size_t integerEnd = pos;
    std::size_t fractionBegin = pos;
    bool tookSeparator = false;
    // An empty separator would match anywhere and set tookSeparator, letting a text without digits
    // pass the check below. At the end of the text compare simply finds no match.
    if (!separator.empty() && text.compare(pos, separator.size(), separator) == 0) {
        pos += separator.size();
        tookSeparator = true;
        fractionBegin = pos;
        while (pos < size && isDigit(text[pos])) ++pos;
    }
    const std::size_t fractionEnd = tookSeparator ? pos : fractionBegin;
    // Digits may be missing on one side of the separator: with a comma, both "5," and ",5" pass.
    if (integerEnd == integerBegin && !tookSeparator) return std::nullopt;

    long long exponent = 0;
    if (pos < size && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        bool negativeExponent = false;
        // No digit is required after the E, so "1E" reads with exponent 0. The cut-off at 500 lets
        // "1E4999" through, while "1E5000" stops after 500 and fails on the leftover 0.
        if (pos < size && (text[pos] == '+' || text[pos] == '-')) negativeExponent = text[pos++] == '-';
        // Digits are taken only while the exponent so far is below 500.
        while (pos < size && isDigit(text[pos]) && exponent < 500) exponent = exponent * 10 + (text[pos++] - '0');
        if (negativeExponent) exponent = -exponent;
    }
    while (pos < size && text[pos] == ' ') ++pos;
    if (pos != size) return std::nullopt;

    // The value is the whole number of all mantissa digits times 10^scale.
    const long long scale = exponent - static_cast<long long>(fractionEnd - fractionBegin);
    const std::string_view whole(text);
    // With a comma as separator, "12,345E2" passes "12" and "345" with scale 2 - 3 = -1, that is
    // 12345 x 10^-1 = 1234.5.
    const decimal::ExtendedFields fields = decimal::nearestExtended(
        whole.substr(integerBegin, integerEnd - integerBegin), whole.substr(fractionBegin, fractionEnd - fractionBegin),
        scale);
    if (fields.overflow) return std::nullopt;  // beyond the extended range
    return Extended::fromParts(negative, fields.biasedExponent, fields.significand);
}

Extended readReal(const std::string& text, const std::string& separator)
{
    if (const auto value = tryReadReal(text, separator)) return *value;
    throw ConversionError(notARealMessage(text));
}

std::optional<Extended> tryReadReal(const std::string& text) { return tryReadReal(text, decimalSeparator()); }

Extended readReal(const std::string& text) { return readReal(text, decimalSeparator()); }

// Leading spaces are skipped but trailing ones are refused. A sign is taken only before decimal
// digits, so "-$10" is not a number.
std::optional<std::int32_t> tryReadInteger(const std::string& text)
{
    const std::size_t size = text.size();
    std::size_t pos = 0;

    while (pos < size && text[pos] == ' ') ++pos;

    std::size_t prefix = 0;
    if (pos < size && (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X'))
        prefix = 1;
    else if (pos + 1 < size && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X'))
        prefix = 2;

    if (prefix != 0) {
        pos += prefix;
        if (pos == size) return std::nullopt;
        std::uint32_t pattern = 0;
        int significant = 0;
        for (; pos < size; ++pos) {
            const int digit = hexValue(text[pos]);
            if (digit < 0) return std::nullopt;
            // Leading zeros don't count towards the eight digits, so "$00000000FF" is still 255.
            if (significant > 0 || digit != 0) ++significant;
            if (significant > 8) return std::nullopt;  // more than 32 bits
            pattern = (pattern << 4) | static_cast<std::uint32_t>(digit);
        }
        return static_cast<std::int32_t>(pattern);  // $80000000..$FFFFFFFF are negative
    }

    bool negative = false;
    if (pos < size && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    if (pos == size) return std::nullopt;
    // The negative range reaches one further. Checking after each digit keeps magnitude far from
    // overflowing 64 bits, and negating before the narrowing lets -2147483648 through.
    const long long limit = negative ? 2147483648LL : 2147483647LL;
    long long magnitude = 0;
    for (; pos < size; ++pos) {
        if (!isDigit(text[pos])) return std::nullopt;
        magnitude = magnitude * 10 + (text[pos] - '0');
        if (magnitude > limit) return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::int32_t readInteger(const std::string& text)
{
    if (const auto value = tryReadInteger(text)) return *value;
    throw ConversionError(notAnIntegerMessage(text));
}

// Writes at out without a terminating zero and returns the end of the text. Digits are copied in
// blocks of 18, so the caller must provide room beyond the visible text; kRealTextRoom serves
// separators of up to kMostSeparatorBytes.
char* writeReal(char* out, Extended value, int digits, std::string_view separator)
{
    auto put = [&out](std::string_view text) {
        std::memcpy(out, text.data(), text.size());
        out += text.size();
    };
    auto word = [&put, &out](std::string_view text) {
        put(text);
        return out;
    };
    if (value.isZero()) return word("0");
    if (value.isNaN()) return word("NAN");
    if (value.isInf()) return word(value.negative() ? "-INF" : "INF");
    if (value.significand() == 0) return word("0");  // a pseudo-zero: no arithmetic makes one
    const bool negative = value.negative();
    const int biased = value.biasedExponent();
    const std::uint64_t significand = value.significand();
    // The clamp also keeps 18 - digits within the kKeepDigits table.
    if (digits < 2) digits = 2;
    if (digits > 18) digits = 18;

    // Decimal image 0.d1...d18 x 10^X, rounded to nearest.
    const decimal::DecimalImage image = decimal::decimalImage(significand, (biased > 0 ? biased : 1) - 16446);
    int x = image.exponent;

    // Keep P digits; the first dropped digit alone decides.
    std::uint64_t d = image.digits;
    int k = digits;
    // After a carry a single digit 1 is left and the exponent grows: 9.996 at 3 digits has x = 1,
    // rounds to d = 1 with x = 2, and is written "10".
    if (digits < 18 && kKeepDigits[18 - digits](d)) {
        k = 1;
        ++x;
    }
    // Trailing zeros are removed before the digits are written (d1 is never 0).
    while (d % 100000000 == 0) {
        d /= 100000000;
        k -= 8;
    }
    // Fewer than eight trailing zeros remain, so one test each for 4, 2 and 1 removes them all. k
    // falls in step and stays the number of digits in d.
    if (d % 10000 == 0) {
        d /= 10000;
        k -= 4;
    }
    if (d % 100 == 0) {
        d /= 100;
        k -= 2;
    }
    if (d % 10 == 0) {
        d /= 10;
        k -= 1;
    }
    // The digits, then as many bytes again, so that any run of them is copied
    // in one block of 18 (into the caller's room; what lands past the text is
    // not part of it).
    char eighteen[2 * kMostDigits]{};
    if (k <= 8)
        putDigitWord(eighteen + 10, digitWord(static_cast<std::uint32_t>(d)));  // the last eight are enough
    else
        eighteenDigits(eighteen, d);
    const char* const digitText = eighteen + kMostDigits - k;  // d1...dk
    const auto size = [](int n) { return static_cast<std::size_t>(n); };
    // Copies a fixed 18 bytes but advances by count, so the next write covers the surplus. The
    // doubled buffer keeps the read in bounds even when it starts at a later digit.
    auto putDigits = [&out](const char* from, int count) {
        std::memcpy(out, from, kMostDigits);
        out += count;
    };
    auto putSeparator = [&out, &put, separator] {
        if (separator.size() == 1)
            *out++ = separator[0];
        else
            put(separator);
    };

    if (negative) *out++ = '-';
    // 1234.5 has x = 4 and k = 5, giving "1234", the separator and "5". When k <= x the number is
    // whole and zeros fill it up: 1200 has k = 2, x = 4. An x above digits falls through to the
    // exponent form.
    if (x >= 1 && x <= digits) {  // fixed, a whole part
        putDigits(digitText, std::min(k, x));
        if (k <= x) {
            std::memset(out, '0', size(x - k));
            return out + (x - k);
        }
        putSeparator();
        putDigits(digitText + x, k - x);
        return out;
    }
    // 0.00012 is 0.12 x 10^-3, so x = -3 puts three zeros after the separator; 0.000012 has x = -4
    // and becomes 1.2E-5.
    if (x >= -3 && x <= 0) {  // fixed, below 1
        *out++ = '0';
        putSeparator();
        std::memset(out, '0', size(-x));
        out += -x;
        putDigits(digitText, k);
        return out;
    }
    *out++ = digitText[0];
    if (k > 1) {
        putSeparator();
        putDigits(digitText + 1, k - 1);
    }
    *out++ = 'E';
    // The image is 0.d1d2..., but this form has d1 before the separator, hence one less.
    const int e = x - 1;
    if (e < 0) *out++ = '-';
    const auto magnitude = static_cast<unsigned>(e < 0 ? -e : e);  // below 5000
    const unsigned high = magnitude / 100, low = magnitude % 100;
    // Leading zeros are left out, but a zero inside the number must stay: 105 splits into 1 and 5,
    // and the test on high writes the middle 0.
    if (high >= 10) *out++ = kDigitPairs[2 * high];
    if (high != 0) *out++ = kDigitPairs[2 * high + 1];
    if (high != 0 || low >= 10) *out++ = kDigitPairs[2 * low];
    *out++ = kDigitPairs[2 * low + 1];
    return out;
}

// The exponent width is ignored; exponents are written as short as they go. A separator longer
// than kMostSeparatorBytes gets a heap buffer enlarged to fit it, then cut to the length written.
std::string writeReal(Extended value, int digits, int /*exponentDigits*/, const std::string& separator)
{
    if (separator.size() <= kMostSeparatorBytes) {
        char text[kRealTextRoom];
        return std::string(text, writeReal(text, value, digits, separator));
    }
    std::string text(kRealTextRoom - kMostSeparatorBytes + separator.size(), '\0');
    text.resize(static_cast<std::size_t>(writeReal(text.data(), value, digits, separator) - text.data()));
    return text;
}

std::string writeReal(Extended value, int digits, int exponentDigits)
{
    return writeReal(value, digits, exponentDigits, decimalSeparator());
}

std::string writeInteger(std::int64_t value) { return std::to_string(value); }

}  // namespace core
