// SPDX-License-Identifier: MIT
#include "core/numtext.h"

#include "x87.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Pins down how extended-precision reals and 64-bit integers become decimal text. The table drives
// one parameterized test that writes each value with a comma and with a point, through the form
// that returns a string and the form that fills a caller's buffer. Separate tests bound the
// buffer's length, compare two exponent-digit settings and cover integers. The last test sends
// pseudo-random doubles through writeReal and readReal and expects the same values back.
struct WriteCase {
    const char* name;
    long double value;
    // Significant digits, not decimals. The rows show the limits: 1 acts as 2, so 1.26 gives 1.3,
    // and 40 acts as 18.
    int digits;
    std::string comma;
    std::string point;
};

const WriteCase kCases[] = {
    {"ninths", 150.0L + 8.0L / 9.0L, 5, "150,89", "150.89"},
    {"sixths", 120.0L + 1.0L / 6.0L, 5, "120,17", "120.17"},
    {"short_fraction", 1234.5L, 5, "1234,5", "1234.5"},
    {"above_p_digits", 123456.0L, 5, "1,2346E5", "1.2346E5"},
    {"carry_into_new_digit", 99999.5L, 5, "1E5", "1E5"},
    {"integer", 20.0L, 3, "20", "20"},
    {"cut_off", 999.4L, 3, "999", "999"},
    {"carry_to_scientific", 999.7L, 3, "1E3", "1E3"},
    {"scientific_with_fraction", 1200.0L, 3, "1,2E3", "1.2E3"},
    {"half", 0.5L, 3, "0,5", "0.5"},
    {"negative", -2.5L, 3, "-2,5", "-2.5"},
    {"half_away_from_zero", 1.125L, 3, "1,13", "1.13"},
    {"negative_half_away_from_zero", -1.125L, 3, "-1,13", "-1.13"},
    {"double_below_half", static_cast<double>(2.675), 3, "2,67", "2.67"},
    {"small_fixed", 0.0001234L, 3, "0,000123", "0.000123"},
    {"rounds_up_to_smallest_fixed", 0.00009996L, 3, "0,0001", "0.0001"},
    {"small_scientific", 0.00001234L, 3, "1,23E-5", "1.23E-5"},
    {"zero", 0.0L, 3, "0", "0"},
    {"negative_zero", -0.0L, 3, "0", "0"},
    {"stress", 120.0L, 15, "120", "120"},
    {"tenth_as_double", static_cast<double>(0.1), 15, "0,1", "0.1"},
    {"exactly_p_digits_before_point", 12345.0L, 5, "12345", "12345"},
    {"fill_with_zeros", 48000.0L, 5, "48000", "48000"},
    {"eighteen_digits_no_rounding_step", 1.0L / 3.0L, 18, "0,333333333333333333", "0.333333333333333333"},
    {"digits_clamped_to_two", 1.26L, 1, "1,3", "1.3"},
    {"digits_clamped_to_eighteen", 2.0L / 3.0L, 40, "0,666666666666666667", "0.666666666666666667"},
    {"largest_double", DBL_MAX, 5, "1,7977E308", "1.7977E308"},
    {"smallest_subnormal_double", 0x1p-1074, 3, "4,94E-324", "4.94E-324"},
    {"large_extended", 1e4000L, 3, "1E4000", "1E4000"},
    {"thousand", 1000.0L, 3, "1E3", "1E3"},
    {"negative_carry", -9.96L, 3, "-9,96", "-9.96"},
    {"negative_carry_to_ten", -9.996L, 3, "-10", "-10"},
};

class WriteReal : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteReal, WithCommaAndWithPoint)
{
    const WriteCase& c = GetParam();
    EXPECT_EQ(core::writeReal(fromNative(c.value), c.digits, 6, ","), c.comma);
    EXPECT_EQ(core::writeReal(fromNative(c.value), c.digits, 6, "."), c.point);
    char text[core::kRealTextRoom];
    // The buffer form returns the end of what it wrote, so the two pointers bound the text and no
    // terminating null is needed.
    EXPECT_EQ(std::string(text, core::writeReal(text, fromNative(c.value), c.digits, ",")), c.comma);
}

// The caller's buffer holds the longest texts: 18 digits with the exponent of
// the smallest and of the largest extended values, a four-byte separator, a sign.
TEST(WriteReal, LongestTextsFitTheBuffer)
{
    const std::string separator = "\xF0\x9F\x98\x80";
    // The parts are sign, biased exponent and 64-bit significand. Exponent 0 with significand 1 is
    // the smallest subnormal, 0x7FFE with all bits set is the largest finite value, and 0x3FFF - 4
    // gives about -0.094, a fixed text with a leading zero.
    for (const core::Extended value : {core::Extended::fromParts(true, 1, 0x8000000000000001ULL),
                                       core::Extended::fromParts(true, 0, 1),
                                       core::Extended::fromParts(true, 0x7FFE, 0xFFFFFFFFFFFFFFFFULL),
                                       core::Extended::fromParts(true, 0x3FFF - 4, 0xC000000000000001ULL)}) {
        const std::string expected = core::writeReal(value, 18, 6, separator);
        char text[core::kRealTextRoom + 1];
        // The byte just past the allowed room holds a mark; if it changes, the writer went beyond
        // its limit.
        text[core::kRealTextRoom] = '#';
        char* const end = core::writeReal(text, value, 18, separator);
        EXPECT_EQ(std::string(text, end), expected);
        EXPECT_LE(static_cast<std::size_t>(end - text), core::kRealTextRoom) << expected;
        EXPECT_EQ(text[core::kRealTextRoom], '#');
    }
    // A longer separator than a character still gives the whole text as a string.
    EXPECT_EQ(core::writeReal(fromNative(-0.0001234L), 3, 6, "<sep>"), "-0<sep>000123");
}

INSTANTIATE_TEST_SUITE_P(Values, WriteReal, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(WriteReal, ExponentDigitSettingHasNoEffect)
{
    EXPECT_EQ(core::writeReal(fromNative(123456.0L), 5, 0, ","), core::writeReal(fromNative(123456.0L), 5, 6, ","));
}

TEST(WriteInteger, DecimalDigits)
{
    EXPECT_EQ(core::writeInteger(8), "8");
    EXPECT_EQ(core::writeInteger(-6), "-6");
    EXPECT_EQ(core::writeInteger(0), "0");
    EXPECT_EQ(core::writeInteger(1000000), "1000000");
    // The magnitude of INT64_MIN does not fit in int64_t, so a writer that simply negated the
    // value would overflow.
    EXPECT_EQ(core::writeInteger(INT64_MIN), "-9223372036854775808");
}

}  // namespace

namespace {

// Eighteen significant digits identify every double: writing one and reading the
// text back must give the same double, with either separator. Catches a wrong
// digit, a lost carry or a misplaced exponent in either conversion.
TEST(RealRoundTrip, EighteenDigitsGiveTheSameDouble)
{
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;  // fixed seed: the same doubles every run
    auto next = [&state] {
        // This xorshift step turns zero into zero for good, so the seed must not be zero.
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int i = 0; i < 20000; ++i) {
        double value;
        const std::uint64_t bits = next();
        std::memcpy(&value, &bits, sizeof value);
        // Random bits can also form infinities and NaNs, and a NaN would not even equal itself.
        if (!std::isfinite(value)) continue;
        for (const char* separator : {",", "."}) {
            const std::string text = core::writeReal(core::Extended::fromDouble(value), 18, 6, separator);
            const double back = core::readReal(text, separator).toDouble();
            // Equality treats 0.0 and -0.0 alike, which suits a writer that drops the sign of
            // zero.
            ASSERT_EQ(back, value) << text;
        }
    }
}

}  // namespace
