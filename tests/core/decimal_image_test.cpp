// SPDX-License-Identifier: MIT
#include "core/decimal_image.h"
#include "core/numtext.h"
#include "core/powers_of_ten.h"
#include "core/wide_integer.h"
#include "tests/core/x87_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using core::decimal::decimalImage;

// Checks how a binary value, significand x 2^exponent, becomes 18 decimal digits and a decimal
// exponent, along with the powers of ten. Fixed rows of input and expected output need no long
// double support; the wider comparisons compile only where NITY_X87_REFERENCE is defined, because
// they take their expected results from the C library. Those tests build values from raw fields or
// step to them with nextafter, and sameAsCLibrary converts each value both ways. The last test
// compares the finished text of writeReal instead. Each random test seeds its own generator, so
// its values do not depend on which tests ran before.
struct ImageCase {
    const char* name;
    std::uint64_t significand;
    int binaryExponent;
    // Eighteen digits read as a fraction: the value is 0.digits x 10^exponent. One is thus
    // 100000000000000000 with exponent 1, and 2^64, a 20-digit number, has exponent 20.
    std::uint64_t digits;
    int exponent;
};

// An exact half goes to the even last digit: 1000000000000000005 falls to ...000, while
// 1000000000000000015 rises to ...002. A carry out of eighteen nines leaves a 1 with zeros and
// raises the exponent from 18 to 19.
const ImageCase kImages[] = {
    {"one", 1, 0, 100000000000000000u, 1},
    {"tenth_nearest_extended", 0xCCCCCCCCCCCCCCCDu, -67, 100000000000000000u, 0},
    {"tie_to_even_down", 1000000000000000005u, 0, 100000000000000000u, 19},
    {"tie_to_even_up", 1000000000000000015u, 0, 100000000000000002u, 19},
    {"above_tie", 1000000000000000006u, 0, 100000000000000001u, 19},
    {"half_after_even_digit", 200000000000000001u, -1, 100000000000000000u, 18},  // 100000000000000000.5
    {"half_after_odd_digit", 200000000000000003u, -1, 100000000000000002u, 18},   // 100000000000000001.5
    {"half_carries_into_new_digit", 1999999999999999999u, -1, 100000000000000000u, 19},  // 999999999999999999.5
    {"least_subnormal", 1, -16445, 364519953188247460u, -4950},
    {"largest_finite", 0xFFFFFFFFFFFFFFFFu, 16320, 118973149535723177u, 4933},
    {"exact_power_of_ten_times_512", 1000000000000000000u, 9, 512000000000000000u, 21},
    {"two_to_the_64", 1, 64, 184467440737095516u, 20},
};

class DecimalImageExamples : public ::testing::TestWithParam<ImageCase> {};

TEST_P(DecimalImageExamples, DigitsAndExponent)
{
    const ImageCase& c = GetParam();
    const auto image = decimalImage(c.significand, c.binaryExponent);
    EXPECT_EQ(image.digits, c.digits);
    EXPECT_EQ(image.exponent, c.exponent);
}

INSTANTIATE_TEST_SUITE_P(Values, DecimalImageExamples, ::testing::ValuesIn(kImages),
                         [](const auto& test) { return std::string(test.param.name); });

// The worked lines of powers_of_ten.h, and exactness up to 10^55 = 5^55 x 2^55.
TEST(PowersOfTen, WorkedLinesAndExactRange)
{
    using core::decimal::powerOfTen;
    using core::decimal::Uint128;
    const Uint128 top = static_cast<Uint128>(1) << 127;
    EXPECT_TRUE(powerOfTen(0).significand == top && powerOfTen(0).exponent == -127);
    EXPECT_TRUE(powerOfTen(1).significand == (static_cast<Uint128>(10) << 124) && powerOfTen(1).exponent == -124);
    // 0.1 x 2^131 is 0xCCCC...CC.CCC..., so this expects the fraction to be cut off; rounding to
    // nearest would end in CD.
    const Uint128 tenth = (static_cast<Uint128>(0xCCCCCCCCCCCCCCCCu) << 64) | 0xCCCCCCCCCCCCCCCCu;
    EXPECT_TRUE(powerOfTen(-1).significand == tenth && powerOfTen(-1).exponent == -131);
    Uint128 five = 1;
    // 10^k = (5^k << shift) x 2^(k - shift), with shift chosen to bring the top bit to 127. For k
    // = 1, 5 << 125 gives exponent -124, as above. 5^55 still fits in 128 bits and 5^56 does not,
    // so k = 55 is the last exact step.
    for (int k = 0; k <= 55; ++k, five *= 5) {
        int shift = 0;
        while (((five << shift) >> 127) == 0) ++shift;
        const auto p = powerOfTen(k);
        EXPECT_TRUE(p.significand == five << shift && p.exponent == k - shift) << k;
    }
}

#ifdef NITY_X87_REFERENCE

::testing::AssertionResult sameAsCLibrary(long double v)
{
    const x87::Fields f = x87::fields(v);
    std::uint64_t digits;
    int exponent;
    x87::image(v, digits, exponent);
    const auto image = decimalImage(f.significand, x87::binaryExponent(f));
    if (image.digits == digits && image.exponent == exponent) return ::testing::AssertionSuccess();
    // The hexadecimal form is exact, so a failing value can be rebuilt bit for bit from the
    // message.
    char text[64];
    std::snprintf(text, sizeof text, "%La", v);
    return ::testing::AssertionFailure() << text << ": " << image.digits << " x 10^" << image.exponent
                                         << ", C library " << digits << " x 10^" << exponent;
}

// Every biased exponent, normal and subnormal, with random significands.
TEST(DecimalImageAgainstCLibrary, EveryBinaryExponent)
{
    x87::Random random{1};
    // Stops at 32766, since 32767 encodes infinities and NaNs.
    for (int biased = 0; biased < 32767; ++biased) {
        for (int i = 0; i < 3; ++i) {
            x87::Fields f = random.finite();
            f.biasedExponent = biased;
            // Extended precision stores the leading bit explicitly: bit 63 must be set in a normal
            // number and clear in a subnormal one.
            if (biased > 0) f.significand |= std::uint64_t{1} << 63;
            else f.significand &= ~(std::uint64_t{1} << 63);
            if (f.significand == 0) f.significand = 1;
            ASSERT_TRUE(sameAsCLibrary(x87::value(f)));
        }
        // the smallest and largest significands of the binade
        ASSERT_TRUE(sameAsCLibrary(x87::value({false, biased, biased > 0 ? std::uint64_t{1} << 63 : 1})));
        ASSERT_TRUE(sameAsCLibrary(x87::value({false, biased, biased > 0 ? ~std::uint64_t{0} : ~std::uint64_t{0} >> 1})));
    }
}

// Values whose 19th and later digits are exactly 5000...: (2D + 1) x 10^-a / 2 with
// 18-digit D, a binary fraction when 5^a divides 2D + 1; and their neighbours.
TEST(DecimalImageAgainstCLibrary, RoundHalfCases)
{
    x87::Random random{2};
    // The tie equals j x 2^-(a + 1). At a = 26 only j = 1 is left, as 5^26 = 1490116119384765625 =
    // 2D + 1; 5^27 is already above the largest 2D + 1.
    for (int a = -1; a <= 26; ++a) {
        core::Uint128 five = 1;
        for (int i = 0; i < (a > 0 ? a : 0); ++i) five *= 5;
        for (int i = 0; i < 2000; ++i) {
            // j = (2D + 1) / 5^a, odd, with 10^17 <= D < 10^18
            const core::Uint128 low = (static_cast<core::Uint128>(200000000000000001u) + five - 1) / five;
            const core::Uint128 high = static_cast<core::Uint128>(1999999999999999999u) / five;
            auto j = static_cast<std::uint64_t>(low + random.next() % static_cast<std::uint64_t>(high - low + 1));
            // Forcing j odd can carry it past an even high, so it then steps back by two. For a =
            // 25 the range is 1 to 6: a drawn 6 becomes 7, then 5.
            j |= 1;
            if (j > high) j -= 2;
            // a = -1: the 19-digit integer (2D + 1) x 5
            const long double tie = a < 0 ? static_cast<long double>(j) * 5 : std::ldexp(static_cast<long double>(j), -(a + 1));
            ASSERT_TRUE(sameAsCLibrary(tie));
            ASSERT_TRUE(sameAsCLibrary(std::nextafter(tie, 0.0L)));
            ASSERT_TRUE(sameAsCLibrary(std::nextafter(tie, 1e4000L)));
            // the same digits at other powers of two are no longer ties
            ASSERT_TRUE(sameAsCLibrary(std::ldexp(tie, random.below(32000) - 16000)));
        }
    }
}

// The values nearest to every power of ten of the range, and their neighbours.
TEST(DecimalImageAgainstCLibrary, NextToPowersOfTen)
{
    for (int n = -4950; n <= 4932; ++n) {
        const std::string text = "1e" + std::to_string(n);
        long double v = std::strtold(text.c_str(), nullptr);
        // Three steps down, then seven values: three below the power, the value itself and three
        // above. At 1e-4950, only three least subnormals in size, the walk starts at zero, which
        // is skipped.
        for (int i = 0; i < 3; ++i) v = std::nextafter(v, 0.0L);
        for (int i = 0; i < 7; ++i, v = std::nextafter(v, 1e4932L))
            if (v != 0) {
                ASSERT_TRUE(sameAsCLibrary(v)) << text;
            }
    }
}

// writeReal's whole text, every binary exponent and every number of digits.
TEST(WriteRealAgainstCLibrary, GeneralFormOverTheWholeRange)
{
    x87::Random random{7};
    for (int biased = 0; biased < 32767; biased += 3) {
        x87::Fields f = random.finite();
        f.biasedExponent = biased;
        if (biased > 0) f.significand |= std::uint64_t{1} << 63;
        else f.significand &= ~(std::uint64_t{1} << 63);
        f.negative = (biased & 1) != 0;
        const long double v = x87::value(f);
        // Runs through 2 to 18 digits; the step of 3 shares no factor with 17, so every count
        // recurs across the exponent range.
        const int digits = 2 + biased % 17;
        ASSERT_EQ(core::writeReal(x87::extended(v), digits, 6, ","), x87::generalForm(v, digits));
    }
    // near the fixed and scientific limits, where carries move the exponent
    for (const char* text : {"0.00009999996", "0.0000999999999999999995", "9999.95", "99999.5", "999999999999999999.5",
                             "0.0001", "1e18", "123456789012345678", "0.000099999", "1e-4", "9.9999e-5"}) {
        const long double v = std::strtold(text, nullptr);
        // The digit count decides whether a carry occurs: 99999.5 becomes 100000 at five digits
        // but stays as it is at six.
        for (int digits = 2; digits <= 18; ++digits)
            ASSERT_EQ(core::writeReal(x87::extended(v), digits, 6, ","), x87::generalForm(v, digits)) << text;
    }
}

#endif

}  // namespace
