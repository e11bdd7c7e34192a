// SPDX-License-Identifier: MIT
#include "core/decimal_reading.h"
#include "core/errors.h"
#include "core/numtext.h"
#include "tests/core/x87_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using core::decimal::nearestExtended;

// Checks that decimal digit strings of any length are read to the nearest extended value, ties
// going to the even significand. A table of fixed rows covers ties, both ends of the range and
// zero; the other tests compile only with NITY_X87_REFERENCE and use strtold as the judge. They
// produce a digit string and a power of ten, and sameAsStrtold cuts the string at a chosen place,
// calls nearestExtended and compares the raw fields. The last test sends halfway points through
// readReal as text, so the separator, exponent and sign are parsed too.
struct ReadingCase {
    const char* name;
    const char* integer;
    const char* fraction;
    // Scales the joined digits of both parts as one whole number, so the place of the cut does not
    // change the value. "0" and "1" with exponent -1 give 01 x 10^-1 = 0.1, not 0.01.
    long long exponent;
    bool overflow;
    int biasedExponent;
    std::uint64_t significand;
};

// From 2^64 upward neighbours are 2 apart, so 2^64 + 1 is a tie and falls to the even
// 0x8000000000000000, while 2^64 + 3 rises to ...02. At the bottom, 1e-4951 is under half the
// least subnormal (about 3.6e-4951) and gives zero; 4e-4951 gives significand 1.
const ReadingCase kReadings[] = {
    {"one", "1", "", 0, false, 16383, 0x8000000000000000u},
    {"tenth", "0", "1", -1, false, 16379, 0xCCCCCCCCCCCCCCCDu},
    {"leading_zeros_in_both_parts", "000", "0001", 0, false, 16383, 0x8000000000000000u},
    {"tie_two_to_64_plus_one_to_even", "18446744073709551617", "", 0, false, 16447, 0x8000000000000000u},
    {"tie_two_to_64_plus_three_to_even", "18446744073709551619", "", 0, false, 16447, 0x8000000000000002u},
    {"just_above_tie", "18446744073709551617", "0000000000000000000000000000000000000000001", -43, false, 16447,
     0x8000000000000001u},
    {"below_half_least_subnormal", "1", "", -4951, false, 0, 0},
    {"least_subnormal", "4", "", -4951, false, 0, 1},
    {"largest_finite", "118973149535723176502", "", 4912, false, 32766, 0xFFFFFFFFFFFFFFFFu},
    {"beyond_largest_finite", "119", "", 4930, true, 0, 0},
    {"far_beyond", "1", "", 100000, true, 0, 0},
    {"far_below", "1", "", -100000, false, 0, 0},
    {"zero_digits_only", "0000", "000", 500, false, 0, 0},
};

class NearestExtendedExamples : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(NearestExtendedExamples, Fields)
{
    const ReadingCase& c = GetParam();
    const auto fields = nearestExtended(c.integer, c.fraction, c.exponent);
    EXPECT_EQ(fields.overflow, c.overflow);
    // On overflow only the flag is checked; the zeros in those rows are never compared.
    if (!c.overflow) {
        EXPECT_EQ(fields.biasedExponent, c.biasedExponent);
        EXPECT_EQ(fields.significand, c.significand);
    }
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique,
// so new rows have to follow that.
INSTANTIATE_TEST_SUITE_P(Values, NearestExtendedExamples, ::testing::ValuesIn(kReadings),
                         [](const auto& test) { return std::string(test.param.name); });

#ifdef NITY_X87_REFERENCE

// Reads digits x 10^exponent, split into integer and fraction digits at `split`,
// and compares with strtold.
::testing::AssertionResult sameAsStrtold(const x87::Decimal& d, std::size_t split = 0)
{
    // substr throws when its start lies past the end, so a larger split is cut back and leaves the
    // fraction empty.
    if (split > d.digits.size()) split = d.digits.size();
    const std::string integer = d.digits.substr(0, split);
    const std::string fraction = d.digits.substr(split);
    const auto fields = nearestExtended(integer, fraction, d.exponent);
    const long double reference = x87::strtold(d);
    const std::string shown = d.digits.size() > 60 ? d.digits.substr(0, 30) + "...(" + std::to_string(d.digits.size()) + " digits)"
                                                   : d.digits;
    // An infinite reference has no finite fields to compare, so only the overflow flag counts.
    if (std::isinf(reference)) {
        if (fields.overflow) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << shown << "e" << d.exponent << ": no overflow";
    }
    const x87::Fields expected = x87::fields(reference);
    if (!fields.overflow && fields.biasedExponent == expected.biasedExponent &&
        fields.significand == expected.significand)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << shown << "e" << d.exponent << ": " << fields.overflow << " "
                                         << fields.biasedExponent << " " << std::hex << fields.significand
                                         << ", strtold " << std::dec << expected.biasedExponent << " " << std::hex
                                         << expected.significand;
}

// The C library's own digits of random values, 1 to 40 significant digits.
TEST(NearestExtendedAgainstStrtold, RandomValuesWithEveryDigitCount)
{
    x87::Random random{3};
    for (int i = 0; i < 100000; ++i) {
        const long double v = x87::value(random.finite());
        const int digits = 1 + i % 40;
        char text[96];
        std::snprintf(text, sizeof text, "%.*Le", digits - 1, v);
        x87::Decimal d{"", 0};
        const char* p = text;
        for (; *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9') d.digits += *p;
        // Dropping the point makes the digits a whole number, so the exponent falls by the digits
        // behind it: 1.23e+05 becomes 123 x 10^3.
        d.exponent = std::atoll(p + 1) - (digits - 1);
        ASSERT_TRUE(sameAsStrtold(d, static_cast<std::size_t>(random.below(digits + 1))));
    }
}

// Random digit strings of up to 60 digits with every power of ten of the range
// and beyond it, so overflow and underflow at both ends.
TEST(NearestExtendedAgainstStrtold, RandomDigitStrings)
{
    x87::Random random{4};
    for (int i = 0; i < 100000; ++i) {
        x87::Decimal d{"", 0};
        const int length = 1 + random.below(60);
        d.digits += static_cast<char>('1' + random.below(9));
        for (int j = 1; j < length; ++j) d.digits += static_cast<char>('0' + random.below(10));
        d.exponent = random.below(4990 + 4940) - 4990 - (i % 2 == 0 ? 0 : length);
        // Every tenth string is moved to an end of the range. With length digits the value lies
        // between 10^(4931 + r) and 10^(4932 + r), r from 0 to 2, which straddles the largest
        // finite value; the other end does the same around the least subnormal.
        if (i % 10 == 0) d.exponent = (i % 20 == 0 ? 4932 : -4951) - length + random.below(3);
        ASSERT_TRUE(sameAsStrtold(d, static_cast<std::size_t>(random.below(length + 1))));
    }
}

// The exact halfway points between neighbours over the whole range (subnormal
// ones have about 11500 significant digits), a hair below and above them, and
// with a non-zero digit far beyond the 11520th.
TEST(NearestExtendedAgainstStrtold, HalfwayPoints)
{
#ifdef __MINGW32__
    GTEST_SKIP() << "mingw-w64's strtold rounds some digit strings just below a halfway point up";
#endif
    x87::Random random{5};
    for (int i = 0; i < 400; ++i) {
        x87::Fields f = random.finite();
        if (i % 4 == 0) f.biasedExponent = random.below(70);  // subnormal and just above
        if (f.biasedExponent > 0) f.significand |= std::uint64_t{1} << 63;
        else f.significand &= ~(std::uint64_t{1} << 63);
        if (i % 8 == 1) f.significand = std::uint64_t{1} << 63;  // at a power of two
        // An all-ones significand is odd, so its tie rounds up and carries into the next power of
        // two, changing the exponent as well.
        if (i % 8 == 3) f.significand = ~std::uint64_t{0};      // below one
        // Halfway from s x 2^e to its upper neighbour is (2s + 1) x 2^(e - 1), hence the exponent
        // one lower.
        const x87::Decimal half = x87::halfway(f.significand, x87::binaryExponent(f) - 1);
        const std::size_t split = static_cast<std::size_t>(random.below(static_cast<int>(half.digits.size()) + 1));
        ASSERT_TRUE(sameAsStrtold(half, split));
        ASSERT_TRUE(sameAsStrtold({half.digits + "0001", half.exponent - 4}, split));
        x87::Decimal below = half;
        // Finds a non-zero digit, because lowering a '0' would give a character that is no digit.
        // 125 becomes 124999999 x 10^-6.
        std::size_t last = below.digits.size() - 1;
        while (below.digits[last] == '0') --last;
        --below.digits[last];
        below.digits += "999999";
        below.exponent -= 6;
        ASSERT_TRUE(sameAsStrtold(below, split));
        if (i % 20 == 0) {
            // A lone 1 after 12000 zeros still breaks the tie, so a reader that drops the tail
            // without noting that it is non-zero would round to even and fail here.
            ASSERT_TRUE(sameAsStrtold({half.digits + std::string(12000, '0') + "1", half.exponent - 12001}, split));
            std::string nines = below.digits + std::string(12000, '9');
            ASSERT_TRUE(sameAsStrtold({nines, below.exponent - 12000}, split));
        }
    }
}

// The same through readReal's text, with the separator and the exponent.
TEST(NearestExtendedAgainstStrtold, ReadRealOfLongTexts)
{
    x87::Random random{6};
    for (int i = 0; i < 40; ++i) {
        x87::Fields f = random.finite();
        f.biasedExponent = i < 20 ? random.below(3) : random.below(32767);
        if (f.biasedExponent > 0) f.significand |= std::uint64_t{1} << 63;
        else f.significand &= ~(std::uint64_t{1} << 63);
        const x87::Decimal half = x87::halfway(f.significand, x87::binaryExponent(f) - 1);
        // Exponent for one digit before the separator: 125 x 10^-2 has x = -2 + 3 - 1 = 0 and is
        // written 1,25E0.
        const long long x = half.exponent + static_cast<long long>(half.digits.size()) - 1;
        const std::string text = half.digits.substr(0, 1) + "," + half.digits.substr(1) + "E" + std::to_string(x);
        const long double expected = x87::strtold(half);
        // Points that strtold takes to infinity are passed over, so this test does not cover
        // readReal on overflow.
        if (std::isinf(expected) || x < -4999 || x > 4999) continue;
        EXPECT_TRUE(x87::sameBits(core::readReal(text, ","), expected)) << x;
        // Ties to even treat both signs alike, so a leading minus must change nothing but the
        // sign.
        EXPECT_TRUE(x87::sameBits(core::readReal("-" + text, ","), -expected)) << x;
    }
}

#endif

}  // namespace
