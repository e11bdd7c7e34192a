// SPDX-License-Identifier: MIT
// The core's catalogue: every text in both languages, each language's text
// with the same places to fill; the language in use chooses what the
// captions, the data file's reasons and the calculator write.
#include "core/calculation.h"
#include "core/data_file.h"
#include "core/report.h"
#include "tests/support/report_of.h"
#include "core/texts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::size_t places(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t at = text.find("{}"); at != std::string_view::npos; at = text.find("{}", at + 2)) ++count;
    return count;
}

// Sets a language for one test and the Polish back.
class InLanguage {
public:
    explicit InLanguage(core::Language language) { core::setLanguage(language); }
    ~InLanguage() { core::setLanguage(core::Language::Polish); }
};

}  // namespace

TEST(Texts, EveryKeyInBothLanguagesWithTheSamePlaces)
{
    for (int i = 0; i + 1 < core::kTextCount; ++i) {  // the last, None, is empty in both
        const auto key = static_cast<core::Text>(i);
        const std::string_view polish = core::text(key, core::Language::Polish);
        const std::string_view english = core::text(key, core::Language::English);
        SCOPED_TRACE(std::string(core::textName(key)));
        EXPECT_FALSE(polish.empty());
        EXPECT_FALSE(english.empty());
        EXPECT_EQ(places(polish), places(english));
        EXPECT_EQ(polish.find('\r') == std::string_view::npos, english.find('\r') == std::string_view::npos);
    }
}

TEST(Texts, PolishUnlessEnglishIsChosen)
{
    EXPECT_EQ(core::language(), core::Language::Polish);
    EXPECT_EQ(core::caption(core::Output::Label8), "Srednica nita [mm]");
    {
        const InLanguage english(core::Language::English);
        EXPECT_EQ(core::caption(core::Output::Label8), "Rivet diameter [mm]");
        EXPECT_EQ(core::text(core::Text::OtherGrade), "Other");
    }
    EXPECT_EQ(core::caption(core::Output::Label8), "Srednica nita [mm]");
    EXPECT_EQ(core::languageFromCode("en"), core::Language::English);
    EXPECT_EQ(core::languageFromCode("pl"), core::Language::Polish);
    EXPECT_EQ(core::languageFromCode("EN"), std::nullopt);
    EXPECT_EQ(core::languageFromCode(""), std::nullopt);
}

TEST(Texts, FilledInOrder)
{
    EXPECT_EQ(core::filled(core::Text::OnlyTogether, {"„a”", "„b”"}), "pola „a” i „b” stoją tylko razem");
    EXPECT_EQ(core::filled(core::Text::NotOpened, {"x.nity", "powód"}), "Nie można otworzyć danych z pliku „x.nity”:\npowód");
    EXPECT_EQ(core::filled(core::Text::TooLarge, {"unused"}), "plik jest większy niż 1 MiB");
    // A part left out shows as its place, never as a neighbour's text.
    EXPECT_EQ(core::filled(core::Text::OtherVersion, {"2"}), "plik jest w wersji 2, a program czyta tylko wersję {}");
}

TEST(Texts, DataFileReasonsFollowTheLanguage)
{
    const auto reason = [] {
        const core::CaseReading reading = core::readCaseData(R"({"format": "nity", "version": 1, "plate": 7})");
        return std::get<std::string>(reading);
    };
    EXPECT_EQ(reason(), "pole „plate” nie jest obiektem");
    const InLanguage english(core::Language::English);
    EXPECT_EQ(reason(), "the field “plate” is not an object");
}

// The English note and copy text hold no Polish letter: every text of theirs
// comes from the catalogue (the grade names have none).
TEST(Texts, EnglishNoteHasNoPolishLetters)
{
    const InLanguage english(core::Language::English);
    for (const core::CalculationInput& input :
         {core::CalculationInput{"100", "8", "15", 2, 2, core::Lap}, core::CalculationInput{"100", "8", "2", 2, 2, core::CoverPlate},
          core::CalculationInput{"100", "08", "2", 2, 2, core::Lap, std::string("137.5"), {}}}) {
        const auto report = core::reportFor(input, {2026, 12, 22});
        ASSERT_TRUE(report);
        std::string all = core::reportText(*report) + core::copyText(*report) + report->drawingCaption +
                          core::pageFooter("a.pdf", 1, 2);
        for (const auto& row : core::headerRows(*report, {"p", "e", "a", "c", "n"}))
            for (const auto& [label, value] : row) all += label + value;
        for (const std::string_view column : core::inputColumns()) all += column;
        SCOPED_TRACE(all);
        for (const char* letter : {"ą", "ć", "ę", "ł", "ń", "ó", "ś", "ź", "ż", "Ł", "Ś", "Ż", "„"})
            EXPECT_EQ(all.find(letter), std::string::npos) << letter;
        EXPECT_NE(all.find("Riveted joint calculation"), std::string::npos);
        EXPECT_NE(all.find("Number of rivets [pcs]\t"), std::string::npos);
    }
}
