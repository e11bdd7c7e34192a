// SPDX-License-Identifier: MIT
// The calculation note: its lines for completed runs, none for failed ones,
// the clipboard text and the HTML page.
#include "core/report.h"
#include "core/report_html.h"

#include "core/drawings.h"
#include "recording_sink.h"
#include "separator_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Kind = core::ReportLine::Kind;
using Lines = std::vector<core::ReportLine>;

constexpr int kInny = 0, kSt3 = 2, kSteel20 = 9, kNone = -1;
constexpr core::Date kDate{2026, 12, 22};

core::CalculationInput joint(const char* force, const char* thickness, const char* perRow, int plate, int rivet,
                             int kind)
{
    return {force, thickness, perRow, plate, rivet, kind};
}

const core::CalculationInput kCaseA = joint("100", "8", "2", kSt3, kSt3, core::Lap);

// Case A as documented, with the decimal comma.
const Lines kCaseALines = {
    {Kind::Title, "Obliczenia połączenia nitowego"},
    {Kind::Info, "Program: nity 1.0.0"},
    {Kind::Info, "Data: 22.12.2026"},
    {Kind::Heading, "Dane"},
    {Kind::Input, "Materiał blach: St3S, kr = 120 MPa"},
    {Kind::Input, "Grubość blach: g = 8 mm (wpisano „8”)"},
    {Kind::Input, "Materiał nitów: St3N, kn = 75 MPa"},
    {Kind::Input, "Siła rozciągająca: F = 100 kN (wpisano „100”)"},
    {Kind::Input, "Ilość nitów w rzędzie: m = 2 (wpisano „2”)"},
    {Kind::Input, "Rodzaj połączenia: Zakładkowe"},
    {Kind::Heading, "Wyniki obliczeń"},
    {Kind::Caption, "Srednica nita [mm]"},
    {Kind::Formula, "d = 2·g = 2·8 = 16 mm"},
    {Kind::Caption, "Liczba nitów"},
    {Kind::Formula, "n = 4000·F / (π·d²·kn) = 4000·100 / (3,14·16²·75) = 6,6348"},
    {Kind::Formula, "i = zaokr(n) + 1 = 7 + 1 = 8"},
    {Kind::Caption, "Podziałka t"},
    {Kind::Formula, "t = 3·d = 3·16 = 48 mm"},
    {Kind::Caption, "Odległośc skrajnych nitów od krawędzi blach e"},
    {Kind::Formula, "e = 1,5·d = 1,5·16 = 24 mm"},
    {Kind::Caption, "Odległośc skrajnych nitów od krawędzi nakładki e1"},
    {Kind::Formula, "e1 = 0 mm (połączenie zakładkowe, bez nakładki)"},
    {Kind::Caption, "Odległość rzędów nitów a"},
    {Kind::Formula, "a = 2·d = 2·16 = 32 mm"},
    {Kind::Caption, "Szerokość blach [mm]"},
    {Kind::Formula, "b = 1000·F / (g·kr) + d = 1000·100 / (8·120) + 16 = 120,17 mm"},
    {Kind::Caption, "Minimalna szerokość elementów łączonych"},
    {Kind::Formula, "bmin = 1000·F / (kr·g) + m·d = 1000·100 / (120·8) + 2·16 = 136,17 mm"},
    {Kind::Drawing, "Rysunek: połączenie zakładkowe"},
};

core::Report reportOf(const core::CalculationInput& input)
{
    std::string error;
    const auto report = core::reportFor(input, kDate, &error);
    if (!report) ADD_FAILURE() << "no report: " << error;
    return report.value_or(core::Report{});
}

// The lines whose text begins with `start`, in order.
std::vector<std::string> linesStarting(const core::Report& report, const std::string& start)
{
    std::vector<std::string> found;
    for (const auto& line : report.lines)
        if (line.text.rfind(start, 0) == 0) found.push_back(line.text);
    return found;
}

TEST(Report, CaseAWithComma)
{
    WithSeparator comma(",");
    EXPECT_EQ(reportOf(kCaseA).lines, kCaseALines);
}

TEST(Report, CaseAWithPointDiffersOnlyInSeparators)
{
    WithSeparator point(".");
    Lines expected = kCaseALines;
    expected[14].text = "n = 4000·F / (π·d²·kn) = 4000·100 / (3.14·16²·75) = 6.6348";
    expected[19].text = "e = 1.5·d = 1.5·16 = 24 mm";
    expected[25].text = "b = 1000·F / (g·kr) + d = 1000·100 / (8·120) + 16 = 120.17 mm";
    expected[27].text = "bmin = 1000·F / (kr·g) + m·d = 1000·100 / (120·8) + 2·16 = 136.17 mm";
    EXPECT_EQ(reportOf(kCaseA).lines, expected);
}

// Lines that differ from case A's, looked up by their beginning.
struct Variant {
    const char* name;
    const char* separator;
    core::CalculationInput input;
    std::vector<std::string> lines;
};

const Variant kVariants[] = {
    {"B_cover_plate_doubles_n_widens_pitch_and_has_e1", ",", joint("100", "8", "2", kSt3, kSt3, core::CoverPlate),
     {"Rodzaj połączenia: Nakładkowe",
      "n = 2·4000·F / (π·d²·kn) = 2·4000·100 / (3,14·16²·75) = 13,27",
      "i = zaokr(n) + 1 = 13 + 1 = 14",
      "t = 4·d = 4·16 = 64 mm",
      "e1 = 1,5·d = 1,5·16 = 24 mm",
      "Rysunek: połączenie nakładkowe"}},
    {"B_cover_plate_with_point", ".", joint("100", "8", "2", kSt3, kSt3, core::CoverPlate),
     {"n = 2·4000·F / (π·d²·kn) = 2·4000·100 / (3.14·16²·75) = 13.27", "e1 = 1.5·d = 1.5·16 = 24 mm"}},
    {"G_fraction_typed_and_tie_to_odd", ",", joint("549,5", "25", "2", kSteel20, kSteel20, core::Lap),
     {"Materiał blach: 20, kr = 125 MPa",
      "Siła rozciągająca: F = 549,5 kN (wpisano „549,5”)",
      "n = 4000·F / (π·d²·kn) = 4000·549,5 / (3,14·50²·80) = 3,5",
      "i = zaokr(n) + 1 = 4 + 1 = 5",
      "b = 1000·F / (g·kr) + d = 1000·549,5 / (25·125) + 50 = 225,84 mm"}},
    {"J_negative_force_in_brackets", ",", joint("-100", "8", "2", kSt3, kSt3, core::Lap),
     {"Siła rozciągająca: F = -100 kN (wpisano „-100”)",
      "n = 4000·F / (π·d²·kn) = 4000·(-100) / (3,14·16²·75) = -6,6348",
      "i = zaokr(n) + 1 = (-7) + 1 = -6",
      "b = 1000·F / (g·kr) + d = 1000·(-100) / (8·120) + 16 = -88,167 mm"}},
    {"scientific_value_in_brackets", ",", joint("1E20", "1E20", "2", kSt3, kSt3, core::Lap),
     {"Grubość blach: g = 1E20 mm (wpisano „1E20”)",
      "d = 2·g = 2·(1E20) = 2E20 mm",
      "t = 3·d = 3·(2E20) = 6E20 mm"}},
};

class Variants : public ::testing::TestWithParam<Variant> {};

TEST_P(Variants, ShowTheirOwnLines)
{
    WithSeparator separator(GetParam().separator);
    const std::string text = core::reportText(reportOf(GetParam().input));
    for (const std::string& line : GetParam().lines) EXPECT_NE(text.find(line + "\n"), std::string::npos) << line << "\n" << text;
}

INSTANTIATE_TEST_SUITE_P(Report, Variants, ::testing::ValuesIn(kVariants),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Report, TypedTextBesideTheValueRead)
{
    WithSeparator point(".");
    const auto report = reportOf(joint("  1E2", " 8.", "$2", kSt3, kSt3, core::Lap));
    EXPECT_EQ(linesStarting(report, "Grubość"), std::vector<std::string>{"Grubość blach: g = 8 mm (wpisano „ 8.”)"});
    EXPECT_EQ(linesStarting(report, "Siła"), std::vector<std::string>{"Siła rozciągająca: F = 100 kN (wpisano „  1E2”)"});
    EXPECT_EQ(linesStarting(report, "Ilość"), std::vector<std::string>{"Ilość nitów w rzędzie: m = 2 (wpisano „$2”)"});
}

TEST(Report, WarningFollowsTheResultsWhenShown)
{
    WithSeparator comma(",");
    // Case D: 9 per row, 8 rivets.
    const core::Report warned = reportOf(joint("100", "8", "9", kSt3, kSt3, core::Lap));
    ASSERT_GE(warned.lines.size(), 2u);
    const auto& last = warned.lines[warned.lines.size() - 2];
    EXPECT_EQ(last, (core::ReportLine{Kind::Warning, "Uwaga: Wpisana liczba nitów w rzędzie przekracza całkowitą "
                                                     "liczbę nitów."}));
    EXPECT_EQ(linesStarting(warned, "bmin"),
              std::vector<std::string>{"bmin = 1000·F / (kr·g) + m·d = 1000·100 / (120·8) + 9·16 = 248,17 mm"});
    // Case C: 8 per row, 8 rivets, equal counts.
    const core::Report equal = reportOf(joint("100", "8", "8", kSt3, kSt3, core::Lap));
    for (const auto& line : equal.lines) EXPECT_NE(line.kind, Kind::Warning) << line.text;
}

TEST(Report, TheSameRunAsTheWindowShows)
{
    // Whatever the recorder passes on arrives unchanged and in order, the warning at its place.
    WithSeparator comma(",");
    RecordingSink window;
    core::RunRecorder recorder(&window);
    core::JointValues values;
    const auto input = joint("100", "8", "9", kSt3, kSt3, core::Lap);
    core::calculate(input, values, recorder);
    RecordingSink direct;
    core::JointValues directValues;
    core::calculate(input, directValues, direct);
    EXPECT_EQ(window.events, direct.events);
    const core::Run run = recorder.run(input, values);
    EXPECT_TRUE(run.warned);
    EXPECT_EQ(run.texts[static_cast<std::size_t>(core::Output::Label26)], "248,17");
    EXPECT_EQ(core::makeReport(run, kDate).lines, reportOf(input).lines);
}

struct Failure {
    const char* name;
    core::CalculationInput input;
    const char* error;
};

const Failure kFailures[] = {
    {"start_up_state", joint("0", "0", "0", kNone, kNone, core::Lap), "Invalid floating point operation."},
    {"rivet_Inny", joint("100", "8", "2", kSt3, kInny, core::Lap), "Floating point division by zero."},
    {"plate_Inny_after_the_count_was_shown", joint("100", "8", "9", kInny, kSt3, core::Lap),
     "Floating point division by zero."},
    {"not_a_number", joint("1.5", "8", "2", kSt3, kSt3, core::Lap), "'1.5' is not a valid floating point value."},
    {"count_beyond_64_bits", joint("1E12", "0,00001", "2", kSt3, kSt3, core::Lap), "Invalid floating point operation."},
};

class Failures : public ::testing::TestWithParam<Failure> {};

TEST_P(Failures, GiveNoReport)
{
    WithSeparator comma(",");
    std::string error;
    EXPECT_FALSE(core::reportFor(GetParam().input, kDate, &error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Report, Failures, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Report, DateWithLeadingZeros)
{
    EXPECT_EQ(core::formatDate({2027, 1, 5}), "05.01.2027");
    EXPECT_EQ(core::formatDate({2026, 12, 22}), "22.12.2026");
}

TEST(CopyText, CaptionTabValueLines)
{
    WithSeparator comma(",");
    EXPECT_EQ(core::copyText(reportOf(kCaseA)),
              "Materiał blach\tSt3S\n"
              "kr [MPa]\t120\n"
              "Grubość blach [mm]\t8\n"
              "Materiał nitów\tSt3N\n"
              "kn[MPa]\t75\n"
              "Siła rozciągająca [kN]\t100\n"
              "Ilość nitów w rzędzie\t2\n"
              "Rodzaj połączenia\tZakładkowe\n"
              "Srednica nita [mm]\t16\n"
              "Liczba nitów\t8\n"
              "Podziałka t\t48\n"
              "Odległośc skrajnych nitów od krawędzi blach e\t24\n"
              "Odległośc skrajnych nitów od krawędzi nakładki e1\t0\n"
              "Odległość rzędów nitów a\t32\n"
              "Szerokość blach [mm]\t120,17\n"
              "Minimalna szerokość elementów łączonych\t136,17\n");
}

TEST(CopyText, WarningAndValuesKeptOnOneLine)
{
    WithSeparator point(".");
    core::Report report = reportOf(joint(" 549.5", "25", "9", kSteel20, kSteel20, core::CoverPlate));
    const std::string text = core::copyText(report);
    EXPECT_NE(text.find("Siła rozciągająca [kN]\t549.5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Rodzaj połączenia\tNakładkowe\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Szerokość blach [mm]\t225.84\n"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("Uwaga\tWpisana liczba nitów w rzędzie przekracza całkowitą liczbę nitów.\n")) << text;
    report.fields.emplace_back("Opis", "a\tb\nc\rd");
    EXPECT_TRUE(core::copyText(report).ends_with("Opis\ta b c d\n"));
}

TEST(Html, EscapesEveryMarkupCharacter)
{
    EXPECT_EQ(core::htmlEscaped("a<b & \"c\" 'd' >"), "a&lt;b &amp; &quot;c&quot; &#39;d&#39; &gt;");
    EXPECT_EQ(core::htmlEscaped("Siła „100” ł"), "Siła „100” ł");
}

TEST(Html, Base64)
{
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (auto [bytes, text] : vectors) EXPECT_EQ(core::base64(bytes), text) << bytes;
    EXPECT_EQ(core::base64(std::string("\xff\xfe\x00", 3)), "//4A");
}

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Html, DrawingsAreTheWindowsPictures)
{
    EXPECT_EQ(core::jointDrawingBmp(core::Lap), fileBytes(NITY_RESOURCES "/drawings/lap.bmp"));
    EXPECT_EQ(core::jointDrawingBmp(core::CoverPlate), fileBytes(NITY_RESOURCES "/drawings/cover.bmp"));
    EXPECT_EQ(core::jointDrawingBmp(-1), core::jointDrawingBmp(core::CoverPlate));
    EXPECT_EQ(core::jointDrawingBmp(core::Lap).size(), 20862u);
}

TEST(Html, PageHoldsEveryLineEscapedAndTheDrawingInline)
{
    WithSeparator comma(",");
    core::Report report = reportOf(kCaseA);
    report.lines.insert(report.lines.begin() + 4, {Kind::Input, "<script>alert('x')</script> & \"q\""});
    const std::string page = core::reportHtml(report, core::jointDrawingBmp(report.jointKind));
    EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n<html lang=\"pl\">\n<head>\n<meta charset=\"utf-8\">\n"
                                 "<title>Obliczenia połączenia nitowego</title>"));
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_NE(page.find("<p class=\"input\">&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;q&quot;</p>"),
              std::string::npos);
    EXPECT_NE(page.find("<h1>Obliczenia połączenia nitowego</h1>"), std::string::npos);
    EXPECT_NE(page.find("<h2>Wyniki obliczeń</h2>"), std::string::npos);
    EXPECT_NE(page.find("<p class=\"formula\">b = 1000·F / (g·kr) + d = 1000·100 / (8·120) + 16 = 120,17 mm</p>"),
              std::string::npos);
    EXPECT_NE(page.find("src=\"data:image/bmp;base64," + core::base64(core::jointDrawingBmp(core::Lap)) + "\""),
              std::string::npos);
    EXPECT_NE(page.find("image-rendering: pixelated"), std::string::npos);
    // Nothing is fetched from elsewhere.
    EXPECT_EQ(page.find("http"), std::string::npos);
    EXPECT_EQ(page.find("src=\"data:image/bmp"), page.rfind("src="));
    EXPECT_TRUE(page.ends_with("</body>\n</html>\n"));
}

}  // namespace
