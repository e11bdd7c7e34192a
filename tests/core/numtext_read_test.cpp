// SPDX-License-Identifier: MIT
#include "core/errors.h"
#include "core/numtext.h"

#include "x87.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// A text readReal must accept and the exact value it must give.
struct RealCase {
    const char* name;
    std::string comma;  // the text as typed with "," as separator
    long double value;
};

// The same texts with "." in place of "," must read the same under ".".
std::string withPoint(std::string text)
{
    // Texts without a comma, such as "1E3", come back unchanged and are simply read again under
    // the other separator.
    for (char& c : text)
        if (c == ',') c = '.';
    return text;
}

// Digits after the separator lower the exponent: "0,000001E6" has six of them, so it is 1 with
// exponent 6 - 6 = 0, and "0,7E-26" is 7 with exponent -27. An exponent mark with no digits after
// it counts as exponent 0. The range ends near 1,19E4932, so "1,18E4932" is just inside it.
const RealCase kAccepted[] = {
    {"fraction", "549,5", 549.5L},
    {"blanks_around", "  12,5  ", 12.5L},
    {"plus_sign", "+3", 3.0L},
    {"negative_fraction", "-0,25", -0.25L},
    {"leading_separator", ",5", 0.5L},
    {"trailing_separator", "5,", 5.0L},
    {"exponent", "1E3", 1000.0L},
    {"lower_case_exponent", "1e3", 1000.0L},
    {"signed_exponent", "1E+3", 1000.0L},
    {"negative_exponent", "25E-1", 2.5L},
    {"exponent_without_digits", "1E", 1.0L},
    {"exponent_sign_without_digits", "1E-", 1.0L},
    {"separator_alone", ",", 0.0L},
    {"tenth_nearest_extended", "0,1", 0xC.CCCCCCCCCCCCCCDp-7L},
    {"many_digits", "000000000000000000000000123,4500000000000000000000", 123.45L},
    {"fraction_digits_scale_exponent", "0,000001E6", 1.0L},
    {"nineteen_digits_exact", "9999999999999999999", 9999999999999999999.0L},
    {"twenty_digits_rounded", "12345678901234567891", 12345678901234567891.0L},
    {"smallest_exact_power", "0,7E-26", 7e-27L},
    {"beyond_exact_powers", "7E-28", 7e-28L},
    {"largest_exact_power", "123E25", 123e25L},
    {"beyond_double_range", "1E600", 1e600L},
    {"below_double_range", "1E-400", 1e-400L},
    {"exponent_stops_at_500", "1E499", 1e499L},
    {"fourth_exponent_digit_after_49", "1E-4940", 1e-4940L},
    {"largest_extended_order", "1,18E4932", 1.18e4932L},
};

class ReadRealAccepted : public ::testing::TestWithParam<RealCase> {};

TEST_P(ReadRealAccepted, WithCommaAndWithPoint)
{
    const RealCase& c = GetParam();
    // Compared as extended values: where long double is wider, the literal is
    // rounded once to the nearest extended value.
    EXPECT_EQ(core::readReal(c.comma, ","), fromNative(c.value)) << c.comma;
    EXPECT_EQ(core::readReal(withPoint(c.comma), "."), fromNative(c.value)) << withPoint(c.comma);
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadRealAccepted, ::testing::ValuesIn(kAccepted),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ReadReal, NegativeZeroKeepsItsSign)
{
    // Zeros of either sign compare equal, so the sign is asked for directly. "-," has no digit at
    // all and must still read as a negative zero.
    EXPECT_TRUE(core::readReal("-,", ",").negative());
    EXPECT_TRUE(core::readReal("-0", ",").negative());
    EXPECT_FALSE(core::readReal("0", ",").negative());
}

// Shared by the refusals of readReal and readInteger; the text is also what the error message has
// to quote.
struct RefusedCase {
    const char* name;
    std::string text;
};

// These mark the other side of the accepted forms. A lone separator reads as 0, but a lone sign is
// refused; "1E" is accepted, but "E3" has no mantissa. Blanks may surround a number but not stand
// inside it, and a tab is not a blank. "1E4999" has a well-formed exponent but lies beyond the
// extended range.
const RefusedCase kRefused[] = {
    {"point_where_comma_is_the_separator", "12.5"},
    {"empty", ""},
    {"blank_thousands_separator", "1 000"},
    {"exponent_without_mantissa", "E3"},
    {"plus_alone", "+"},
    {"minus_alone", "-"},
    {"two_separators", "1,5,0"},
    {"letters", "abc"},
    {"exponent_digit_not_taken", "1E5000"},
    {"beyond_extended_range", "1E4999"},
    {"tab_is_not_a_blank", "\t1"},
    {"blank_inside_number", "1 ,5"},
    {"sign_after_blanks_only", "  -  "},
    {"two_signs", "+-1"},
    {"hexadecimal", "$10"},
    {"blank_before_exponent", "1 E3"},
    {"trailing_letter", "12,5x"},
};

class ReadRealRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ReadRealRefused, WithTheTextInTheMessage)
{
    const std::string& text = GetParam().text;
    try {
        core::readReal(text, ",");
        // Reached only when nothing was thrown. FAIL records the failure and returns without
        // throwing, so the handler below cannot hide it.
        FAIL() << "accepted '" << text << "'";
    } catch (const core::ConversionError& error) {
        // The message quotes the text exactly as given, surrounding blanks included: "  -  " keeps
        // all its spaces between the quotes.
        EXPECT_EQ(std::string(error.what()), "'" + text + "' is not a valid floating point value");
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadRealRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ReadReal, CommaIsRefusedWherePointIsTheSeparator)
{
    EXPECT_THROW(core::readReal("12,5", "."), core::ConversionError);
    // 12.5 is exact in binary, so the comparison holds whatever the width of the native long
    // double.
    EXPECT_EQ(toNative(core::readReal("12.5", ".")), 12.5L);
}

// This separator takes two bytes in UTF-8, so it has to be matched and skipped as a whole string;
// code that looks at a single char would leave half of it in the number.
TEST(ReadReal, MultiByteSeparator)
{
    EXPECT_EQ(toNative(core::readReal("2٫5", "٫")), 2.5L);
    EXPECT_THROW(core::readReal("2,5", "٫"), core::ConversionError);
}

struct IntegerCase {
    const char* name;
    std::string text;
    std::int32_t value;
};

// Hexadecimal texts give a 32-bit pattern, so "$FFFFFFFF" is -1 and "$80000000" is INT32_MIN,
// while decimal texts must lie in the signed range. Leading zeros do not use up the eight hex
// digits. The magnitude 2147483648 is valid only with a minus, so the range check has to take the
// sign into account.
const IntegerCase kIntegers[] = {
    {"plain", "2", 2},
    {"plus", "+2", 2},
    {"leading_blanks", "  2", 2},
    {"leading_zeros", "002", 2},
    {"minus_zero", "-0", 0},
    {"dollar_hex", "$10", 16},
    {"x_hex", "x10", 16},
    {"capital_x_hex", "X10", 16},
    {"zero_x_hex", "0x10", 16},
    {"zero_capital_x_hex", "0X10", 16},
    {"lower_case_hex_digits", "$ff", 255},
    {"hex_all_ones_is_minus_one", "$FFFFFFFF", -1},
    {"hex_sign_bit", "$80000000", INT32_MIN},
    {"hex_leading_zeros_do_not_count", "$000000000000FF", 255},
    {"blanks_before_hex", " $10", 16},
    {"largest", "2147483647", INT32_MAX},
    {"smallest", "-2147483648", INT32_MIN},
    {"smallest_with_zeros", "-0002147483648", INT32_MIN},
};

class ReadIntegerAccepted : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ReadIntegerAccepted, Value)
{
    EXPECT_EQ(core::readInteger(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadIntegerAccepted, ::testing::ValuesIn(kIntegers),
                         [](const auto& test) { return std::string(test.param.name); });

// Stricter than readReal: leading blanks are accepted but a trailing one is not. A sign is refused
// before any hex prefix, and a prefix needs at least one digit. "$100000000" needs 33 bits, and
// "2147483648" is one above the largest value.
const RefusedCase kIntegersRefused[] = {
    {"trailing_blank", "2 "},
    {"comma_fraction", "2,0"},
    {"point_fraction", "2.0"},
    {"minus_alone", "-"},
    {"plus_alone", "+"},
    {"blank_after_sign", "- 2"},
    {"empty", ""},
    {"blanks_only", "   "},
    {"hex_beyond_32_bits", "$100000000"},
    {"sign_before_hex", "-$10"},
    {"plus_before_hex", "+0x10"},
    {"hex_prefix_alone", "$"},
    {"zero_x_alone", "0x"},
    {"bad_hex_digit", "$1G"},
    {"above_largest", "2147483648"},
    {"below_smallest", "-2147483649"},
    {"huge", "99999999999999999999999"},
    {"exponent", "1E3"},
    {"tab_before", "\t2"},
};

class ReadIntegerRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ReadIntegerRefused, WithTheTextInTheMessage)
{
    const std::string& text = GetParam().text;
    // Only ConversionError is caught; an exception of another type leaves the test body, and
    // GoogleTest reports it as a failure.
    try {
        core::readInteger(text);
        FAIL() << "accepted '" << text << "'";
    } catch (const core::ConversionError& error) {
        // The wording differs from readReal's message in the kind of value it names, so the two
        // readers cannot share one fixed text.
        EXPECT_EQ(std::string(error.what()), "'" + text + "' is not a valid integer value");
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadIntegerRefused, ::testing::ValuesIn(kIntegersRefused),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
