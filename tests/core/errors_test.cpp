// SPDX-License-Identifier: MIT
#include "core/errors.h"
#include "core/numtext.h"

#include <gtest/gtest.h>

namespace {

// Checks the text of failure messages: the rule by which core::withFullStop ends a message, and
// that the text survives whole in the exception objects. The rule runs from a table, one named
// test for each row. The other tests build errors directly or provoke one through core::readReal,
// with a NUL inside the text so that any step through a C string would cut it short.
struct StopCase {
    // Becomes the test's name, so it must be unique and hold just letters, digits and underscores.
    const char* name;
    std::string message;
    std::string shown;
};

const StopCase kCases[] = {
    {"letter_gains_stop", "Floating point overflow", "Floating point overflow."},
    {"digit_gains_stop", "Error 7", "Error 7."},
    {"question_mark_gains_stop", "Ready?", "Ready?."},
    {"colon_gains_stop", "Value:", "Value:."},
    {"apostrophe_kept", "'abc' is not a valid floating point value", "'abc' is not a valid floating point value."},
    {"full_stop_kept", "Done.", "Done."},
    {"comma_kept", "a,", "a,"},
    {"exclamation_kept", "Stop!", "Stop!"},
    {"parenthesis_kept", "(x)", "(x)"},
    {"hyphen_kept", "x-", "x-"},
    {"quotation_mark_kept", "\"x\"", "\"x\""},
    {"space_kept", "x ", "x "},
    {"slash_gains_stop", "a/", "a/."},
    {"polish_letter_gains_stop", "Zażółć", "Zażółć."},
    {"empty_stays_empty", "", ""},
};

class FullStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(FullStop, Rule)
{
    EXPECT_EQ(core::withFullStop(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Messages, FullStop, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

// A message is kept whole, whatever bytes it holds; copies carry the same text.
TEST(Error, MessageKeepsEveryByte)
{
    // The length is given because a plain char pointer would stop at the NUL, after 3 of the 42
    // bytes. The literal is split so that 0 and 5 are not read as one octal escape.
    const std::string text("'1.\0" "5' is not a valid floating point value", 42);
    const core::ConversionError error(text);
    EXPECT_EQ(error.message(), text);
    const core::Error copy = error;
    EXPECT_EQ(copy.message().size(), 42u);
    EXPECT_EQ(core::withFullStop(copy.message()), text + ".");
}

}  // namespace

namespace {

// A typed value may hold a NUL character; the message keeps all of it.
TEST(ErrorMessage, KeepsTextAfterNul)
{
    using namespace std::string_literals;
    const std::string typed = "1\0x"s;
    try {
        core::readReal(typed, ",");
        FAIL() << "no failure";
    } catch (const core::Error& error) {
        EXPECT_EQ(error.message(), "'1\0x' is not a valid floating point value"s);
        EXPECT_EQ(core::withFullStop(error.message()), "'1\0x' is not a valid floating point value."s);
    }
    const core::FloatError copy = core::FloatError(core::kOverflow);
    EXPECT_EQ(copy.message(), "Floating point overflow");
}

}  // namespace
