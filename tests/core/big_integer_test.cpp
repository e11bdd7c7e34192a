// SPDX-License-Identifier: MIT
// The big integers of the exact decimal comparisons stop the program when an
// operand would pass their capacity, and the longest inputs never get there.
#include "core/big_integer.h"
#include "core/decimal_image.h"
#include "core/decimal_reading.h"
#include "tests/core/x87_reference.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using core::decimal::BigInteger;

constexpr int kCapacityBits = BigInteger::kLimbs * 64;

TEST(BigIntegerDeathTest, PassingTheCapacityStops)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            BigInteger x(1);
            x.shiftLeft(kCapacityBits);
        },
        "");
    EXPECT_DEATH(
        {
            BigInteger x(1);
            x.shiftLeft(kCapacityBits - 1);  // the top bit: full
            x.multiplyAdd(2, 0);
        },
        "");
    EXPECT_DEATH(
        {
            BigInteger x(1);
            x.multiplyPowerOfFive(kCapacityBits);  // 5^n has about 2.32 n bits
        },
        "");
}

TEST(BigIntegerBound, TheFullestOperandFits)
{
    BigInteger x(1);
    x.shiftLeft(kCapacityBits - 1);
    BigInteger y(1);
    y.shiftLeft(kCapacityBits - 2);
    EXPECT_GT(compare(x, y), 0);
}

#ifdef NITY_X87_REFERENCE

// The halfway points with the most digits (the largest subnormal's, about 11500
// significant digits), the largest ones, and the same with a digit far beyond
// the 11520 that are compared: the exact comparison builds its largest operands
// for these, and every one is read exactly as the C library reads it.
TEST(BigIntegerBound, LongestInputsAreReadWithoutPassingTheCapacity)
{
    struct Point {
        int biasedExponent;
        std::uint64_t significand;  // even, so the halfway point rounds down to it
    };
    const Point points[] = {
        {0, 0x7FFFFFFFFFFFFFFEu},   // the largest subnormal with an even significand
        {0, 2},                     // the smallest
        {1, 0x8000000000000000u},   // the least normal value
        {32766, 0xFFFFFFFFFFFFFFFEu},  // next to the largest finite value
    };
    for (const Point& p : points) {
        const x87::Fields f{false, p.biasedExponent, p.significand};
        const x87::Decimal half = x87::halfway(p.significand, x87::binaryExponent(f) - 1);
        const auto exact = core::decimal::nearestExtended(half.digits, "", half.exponent);
        EXPECT_EQ(exact.biasedExponent, p.biasedExponent) << half.digits.size();
        EXPECT_EQ(exact.significand, p.significand) << half.digits.size();
        const std::string longer = half.digits + std::string(12000, '0') + "1";
        const auto above = core::decimal::nearestExtended(longer, "", half.exponent - 12001);
        EXPECT_TRUE(x87::sameBits(core::Extended::fromParts(false, above.biasedExponent, above.significand),
                                  x87::strtold({longer, half.exponent - 12001})));
    }
}

TEST(BigIntegerBound, ExtremeImagesFit)
{
    const x87::Fields extremes[] = {{false, 0, 1}, {false, 0, 0x7FFFFFFFFFFFFFFFu}, {false, 32766, ~std::uint64_t{0}}};
    for (const x87::Fields& f : extremes) {
        std::uint64_t digits = 0;
        int exponent = 0;
        x87::image(x87::value(f), digits, exponent);
        const auto image = core::decimal::decimalImage(f.significand, x87::binaryExponent(f));
        EXPECT_EQ(image.digits, digits);
        EXPECT_EQ(image.exponent, exponent);
    }
}

#endif

}  // namespace
