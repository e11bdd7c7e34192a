// SPDX-License-Identifier: MIT
// The core's catalogue: every text in both languages, each language's text
// with the same places to fill; the language in use chooses what the
// captions, the data file's reasons and the calculator write.
#include "core/calculation.h"
#include "core/data_file.h"
#include "core/report.h"
#include "core/texts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#ifndef _WIN32
#include <sys/wait.h>
#endif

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

#ifndef _WIN32
// The calculator's run through a POSIX shell (on Windows tools/windows-check.sh
// compares its runs with Linux instead).
std::string calcOutput(const std::string& args)
{
    FILE* pipe = popen((std::string(NITY_CALC) + " " + args + " 2>&1").c_str(), "r");
    std::string out;
    char buffer[4096];
    std::size_t got;
    while (pipe != nullptr && (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
    const int status = pipe != nullptr ? pclose(pipe) : -1;
    return out + "status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}
#endif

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

#ifndef _WIN32
TEST(Texts, CalculatorLanguage)
{
    const std::string caseA = "--plate St3S --rivet St3N --force 100 --thickness 8 --per-row 9 --decimal-separator .";
    const std::string english = calcOutput("--lang en " + caseA);
    EXPECT_NE(english.find("Label8\tRivet diameter [mm]\t16\n"), std::string::npos) << english;
    EXPECT_NE(english.find("message\t\tThe entered number of rivets per row exceeds the total number of rivets.\n"),
              std::string::npos)
        << english;
    EXPECT_NE(calcOutput(caseA).find("Label8\tSrednica nita [mm]\t16\n"), std::string::npos);
    // Entry 0 is taken by either name; keys and error texts stay as they are.
    for (const char* args : {"--lang=en --plate Other --rivet Inny", "--plate Inny --rivet Other"}) {
        const std::string json = calcOutput(std::string(args) + " --format json --force 1 --thickness 1 --per-row 1");
        EXPECT_NE(json.find("\"kn\":{\"text\":\"0\""), std::string::npos) << json;
        EXPECT_NE(json.find("\"error\":\"Floating point division by zero.\""), std::string::npos) << json;
    }
    EXPECT_NE(calcOutput("--lang de").find("unknown language 'de' (pl or en)"), std::string::npos);
    EXPECT_NE(calcOutput("--lang de").find("status 2"), std::string::npos);
}
#endif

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
