// SPDX-License-Identifier: MIT
// A box's text: line breaks and control characters made visible, on UTF-8.
#include "core/box_text.h"
#include "core/errors.h"
#include "core/texts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks three ways text is made fit to show: boxText for a box, shortenedTyped for a typed text
// quoted in a message, and lineEscaped for a single line of output. The box cases run from a table
// through one parameterised test, while the other two functions are called directly with edge
// lengths and control bytes. Expected strings are compared byte for byte as UTF-8. The language is
// state shared between tests, so the test that switches it to English sets Polish again before it
// ends.
struct BoxCase {
    const char* name;
    std::string text;
    std::string shown;
};

// The picture of a C0 control is its code added to U+2400, so 0x08 becomes U+2408 and 0x1F becomes
// U+241F; DEL has its own picture, U+2421. Direction marks and C1 controls have none and become
// U+FFFD. In "\r\r\n" the first CR stands alone and the second pairs with the LF, which gives two
// breaks. The NUL case passes its length, 5, because a plain literal would end at the NUL.
const BoxCase kBoxCases[] = {
    {"nul_kept_as_its_picture", std::string("'1\0x'", 5), "'1\u2400x'"},
    {"tab_kept_shows_as_spacing", "a\tb", "a\tb"},
    {"backspace_and_vertical_tab", "a\b\v", "a\u2408\u240b"},
    {"right_to_left_override", "'12\u202eab'", "'12\ufffdab'"},
    {"embeddings_and_their_end", "\u202a\u202b\u202c\u202d", "\ufffd\ufffd\ufffd\ufffd"},
    {"isolates_and_their_end", "\u2066x\u2067\u2068\u2069", "\ufffdx\ufffd\ufffd\ufffd"},
    {"direction_marks", "\u200e\u200f\u061c", "\ufffd\ufffd\ufffd"},
    {"neighbours_of_the_marks_pass", "\u200d\u2029\u2065\u206a\u0627", "\u200d\u2029\u2065\u206a\u0627"},
    {"a_cut_mark_passes", "\xe2\x80", "\xe2\x80"},
    {"line_feed_stays", "a\nb", "a\nb"},
    {"carriage_return_alone_breaks", "a\rb", "a\nb"},
    {"crlf_is_one_break", "a\r\nb", "a\nb"},
    {"cr_cr_lf_two_breaks", "a\r\r\nb", "a\n\nb"},
    {"unit_separator", "\x1f", "\u241f"},
    {"del", "\x7f", "\u2421"},
    {"c1_controls", "\u0080\u0085\u009f", "\ufffd\ufffd\ufffd"},
    {"no_break_space_is_no_control", "1\u00a0000", "1\u00a0000"},
    {"polish_letters_pass", "Wartość ł", "Wartość ł"},
    {"a_lone_c2_byte_passes", "\xc2", "\xc2"},
    {"empty", "", ""},
};

class BoxText : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxText, AsTheBoxShowsIt) { EXPECT_EQ(core::boxText(GetParam().text), GetParam().shown); }

INSTANTIATE_TEST_SUITE_P(Cases, BoxText, ::testing::ValuesIn(kBoxCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A typed text of more than 256 characters is shown by its first 256 and its length.
TEST(ShortenedTyped, CutsALongTextAndNamesItsLength)
{
    const std::string sevens(256, '7');
    EXPECT_EQ(core::shortenedTyped(sevens), sevens);
    EXPECT_EQ(core::shortenedTyped(sevens + "7"), sevens + "(… 257 znaków)");
    // Polish plural: 262 ends in 2 and takes "znaki", while 312 ends in 12 and takes "znaków".
    EXPECT_EQ(core::shortenedTyped(std::string(262, '7')), sevens + "(… 262 znaki)");
    EXPECT_EQ(core::shortenedTyped(std::string(312, '7')), sevens + "(… 312 znaków)");
    EXPECT_EQ(core::shortenedTyped(std::string(900000, '7')), sevens + "(… 900\u00a0000 znaków)");
    std::string letters;
    for (int i = 0; i < 300; ++i) letters += "ł";
    // "ł" is two bytes, so 256 characters end at byte 512; counting bytes would cut at 128
    // letters.
    EXPECT_EQ(core::shortenedTyped(letters), letters.substr(0, 512) + "(… 300 znaków)") << "cut between characters";
    EXPECT_EQ(core::shortenedTyped(letters.substr(0, 512)), letters.substr(0, 512)) << "256 two-byte characters";
    core::setLanguage(core::Language::English);
    EXPECT_EQ(core::shortenedTyped(std::string(900000, '7')), sevens + "(… 900,000 characters)");
    // Later tests in this process expect Polish texts.
    core::setLanguage(core::Language::Polish);
}

// The messages that quote a typed text use it, and read the whole text before.
TEST(ShortenedTyped, InTheConversionMessages)
{
    EXPECT_EQ(core::notARealMessage(std::string(300, '1')), "'" + std::string(256, '1') + "(… 300 znaków)' is not a valid floating point value");
    EXPECT_EQ(core::notAnIntegerMessage("2 "), "'2 ' is not a valid integer value");
}

}  // namespace

namespace {

// Every echo on a line (stderr, TSV) follows one rule.
TEST(LineEscaped, NoEchoMovesTheCursorOrBreaksTheLine)
{
    EXPECT_EQ(core::lineEscaped("a\x1B[2Jb"), "a\\x1B[2Jb");
    // The explicit length 3 keeps the leading NUL in the string.
    EXPECT_EQ(core::lineEscaped(std::string("\0\x7F\x1F", 3)), "\\x00\\x7F\\x1F");
    EXPECT_EQ(core::lineEscaped("a\tb\r\n\\"), "a\\tb\\r\\n\\\\");
    EXPECT_EQ(core::lineEscaped("Wartość \u2400"), "Wartość \u2400");
}

}  // namespace
