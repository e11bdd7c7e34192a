// SPDX-License-Identifier: MIT
// The calculation note: its lines for completed runs, none for failed ones,
// the clipboard text and the HTML page.
#include "core/report.h"
#include "tests/support/report_of.h"
#include "core/report_html.h"

#include "core/drawings.h"
#include "recording_sink.h"
#include "separator_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The no-break space that joins a number to its unit in the note.
#define NB "\xC2\xA0"
// The minus sign of the note's negative numbers.
#define MINUS "\xE2\x88\x92"

// Turns joint inputs into reports through reportOf and compares the text, the structured rows, the
// clipboard copy and the HTML page with lines worked out in advance. A few inputs, cases A, B and
// D, are shared by many tests, so changing one of them changes expectations throughout. Numbers
// are read and written with the decimal separator that a WithSeparator object sets, so it has to
// exist before the report is made. The language is likewise set outside the report call, and the
// tests that pick English return to Polish before they compare anything.
constexpr int kInny = 0, kSt3 = 2, kSteel20 = 9, kNone = -1;
// A fixed date keeps the date row the same on every run; it is expected as 22.12.2026.
constexpr core::Date kDate{2026, 12, 22};

// Force, thickness and rivets per row are passed as typed text, because reading them is part of
// what is tested. The plate and rivet arguments are indexes into the steel lists: index 2 is shown
// as St3S for plates and as St3N for rivets, index 9 as 20. The two given stresses keep their
// defaults here.
core::CalculationInput joint(const char* force, const char* thickness, const char* perRow, int plate, int rivet,
                             int kind)
{
    return {force, thickness, perRow, plate, rivet, kind};
}

// The base case, a lap joint: d = 2·8 = 16, the calculated count 6,6348 rounds to 7, and one more
// rivet makes n = 8.
const core::CalculationInput kCaseA = joint("100", "8", "2", kSt3, kSt3, core::Lap);
// The same numbers as a cover plate joint. The calculated count doubles to 13,27, so n = 13 + 1 =
// 14, and the pitch grows from 3·d to 4·d.
const core::CalculationInput kCaseB = joint("100", "8", "2", kSt3, kSt3, core::CoverPlate);
// Nine rivets per row against n = 8 in total: the input that brings the warning.
const core::CalculationInput kCaseD = joint("100", "8", "9", kSt3, kSt3, core::Lap);

// Case A's note as text, with the decimal comma (subscripts flat).
const std::string kCaseAText =
    "Obliczenia połączenia nitowego\n"
    "Dane\n"
    "kr\tdopuszczalne naprężenia rozciągające blach, materiał St3S\t120\tMPa\n"
    "kn\tdopuszczalne naprężenia ścinające nitów, materiał St3N\t75\tMPa\n"
    "g\tgrubość blach\t8\tmm\n"
    "F\tsiła rozciągająca\t100\tkN\n"
    "nrz\tliczba nitów w rzędzie\t2\tszt.\n"
    "Połączenie zakładkowe obliczone metodą naprężeń dopuszczalnych: kr i kn z tablic gatunków stali programu, "
    "π przyjęto jako 3,14.\n"
    "Liczby zapisano z przecinkiem dziesiętnym.\n"
    "Wyniki obliczeń\n"
    "średnica nita\n"
    "d = 2·g = 2·8 = 16" NB "mm\n"
    "obliczeniowa liczba nitów\n"
    "nobl = 4000·F / (3,14·d²·kn) = 4000·100 / (3,14·16²·75) = 6,6348\n"
    "liczba nitów (zaokrąglenie do całkowitej, połowa do parzystej)\n"
    "n = zaokr(nobl) + 1 = 7 + 1 = 8" NB "szt.\n"
    "podziałka\n"
    "t = 3·d = 3·16 = 48" NB "mm\n"
    "odległość skrajnych nitów od krawędzi nakładki\n"
    "e1: nie dotyczy (połączenie zakładkowe, bez nakładki)\n"
    "odległość rzędów nitów\n"
    "a = 2·d = 2·16 = 32" NB "mm\n"
    "odległość skrajnych nitów od krawędzi blach\n"
    "e = 1,5·d = 1,5·16 = 24" NB "mm\n"
    "szerokość blach\n"
    "b = 1000·F / (g·kr) + d = 1000·100 / (8·120) + 16 = 120,17" NB "mm\n"
    "minimalna szerokość elementów łączonych\n"
    "bmin = 1000·F / (kr·g) + nrz·d = 1000·100 / (120·8) + 2·16 = 136,17" NB "mm\n"
    "Rysunek: połączenie zakładkowe, skala 1:2,5, wymiary w mm; pokazano dwa rzędy nitów, w połączeniu r = 4\n";

// Lines of case A's check section, in their order (worked by hand: core/checks.h).
const std::vector<std::string> kCaseAChecks = {
    "Sprawdzenie\nWartości przyjęte\nśrednica nita\nprzyjęto d = 16" NB "mm (obliczone)\n",
    "przyjęto bp = 137" NB "mm ≥ bmin = 136,17" NB "mm, ≥ (nrz − 1)·t + 2·1,5·d = 96" NB "mm\n",
    "Warunki nośności i rozmieszczenia\nścinanie nitów\n"
    "τ = 4000·F / (3,14·do²·m·ns) = 4000·100 / (3,14·16²·1·8) = 62,201" NB "MPa ≤ kn = 75" NB "MPa (82,9" NB
    "%, spełniony)\n",
    "p = 1000·F / (ns·g·do) = 1000·100 / (8·8·16) = 97,656" NB "MPa ≤ ko = 187,5" NB "MPa (52,1" NB "%, spełniony)\n",
    "σ = 1000·F / ((bp − nrz·do)·g) = 1000·100 / ((137 − 2·16)·8) = 119,05" NB "MPa ≤ kr = 120" NB "MPa (99,2" NB
    "%, spełniony)\n",
    "e2 = (bp − (nrz − 1)·t) / 2 = (137 − (2 − 1)·48) / 2 = 44,5" NB "mm ≥ 1,5·d = 24" NB "mm (53,9" NB "%, spełniony)\n",
    "t = 48" NB "mm ∈ (3÷5)·d = 3·16 ÷ 5·16 = 48 ÷ 80" NB "mm (spełniony)\n",
    "długość zakładki\nL = 2·e + (r − 1)·a = 2·24 + (4 − 1)·32 = 144" NB "mm\n",
    "Zestawienie\nWarunek\tWartość\tGranica\tWykorzystanie\tWynik\n",
    "zerwanie blachy w przekroju osłabionym otworami (decyduje)\tσ = 119,05" NB "MPa\t≤ kr = 120" NB "MPa\t99,2" NB
    "%\tspełniony\n",
    "Połączenie spełnia wszystkie warunki; decyduje: zerwanie blachy w przekroju osłabionym otworami (99,2" NB "%).\n",
    "Założenia\nObciążenie statyczne;",
    "π = 3,14, jak w wymiarowaniu.\n",
};

// Each of `lines` in `text`, in their order.
void expectInOrder(const std::string& text, const std::vector<std::string>& lines)
{
    // The search position moves past each line found, so a later line cannot be satisfied by
    // earlier text. A missing line leaves the position where it was, and the remaining lines are
    // still checked.
    std::size_t from = 0;
    for (const std::string& line : lines) {
        const std::size_t at = text.find(line, from);
        EXPECT_NE(at, std::string::npos) << line << "\n" << text.substr(std::min(from, text.size()));
        if (at != std::string::npos) from = at + line.size();
    }
}

// A helper that returns a value cannot use the fatal ASSERT macros, so a failed calculation is
// recorded with ADD_FAILURE, together with its error text, and an empty report is returned for the
// caller to go on with.
core::Report reportOf(const core::CalculationInput& input)
{
    std::string error;
    const auto report = core::reportFor(input, kDate, &error);
    if (!report) ADD_FAILURE() << "no report: " << error;
    return report.value_or(core::Report{});
}

TEST(Report, CaseAWithComma)
{
    WithSeparator comma(",");
    const core::Report report = reportOf(kCaseA);
    const std::string text = core::reportText(report);
    // Only the beginning is compared as one block; the check section follows it and is tested line
    // by line below.
    EXPECT_EQ(text.substr(0, kCaseAText.size()), kCaseAText);
    // substr throws when its start lies beyond the end. With the smaller of the two lengths, a
    // text that came out too short gives an empty rest and ordinary failures instead of an
    // exception.
    expectInOrder(text.substr(std::min(kCaseAText.size(), text.size())), kCaseAChecks);
    EXPECT_EQ(report.date, "22.12.2026");
    EXPECT_FALSE(report.warning);
}

TEST(Report, CaseAWithPointDiffersInSeparatorsAndSaysSo)
{
    WithSeparator point(".");
    std::string expected = kCaseAText;
    // Whole numbers are replaced instead of every comma, because the prose has commas of its own,
    // as in "blach, materiał". Each inner loop ends because no replacement contains the text it
    // replaces.
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"3,14", "3.14"}, {"6,6348", "6.6348"}, {"1,5", "1.5"}, {"120,17", "120.17"}, {"136,17", "136.17"},
             {"1:2,5", "1:2.5"}, {"z przecinkiem dziesiętnym", "z kropką dziesiętną"}})
        for (std::size_t at; (at = expected.find(from)) != std::string::npos;) expected.replace(at, from.size(), to);
    EXPECT_EQ(core::reportText(reportOf(kCaseA)).substr(0, expected.size()), expected);
    EXPECT_NE(core::reportText(reportOf(kCaseA)).find("= 1000·100 / ((137 − 2·16)·8) = 119.05" NB "MPa ≤ kr = 120" NB
                                                      "MPa (99.2" NB "%, spełniony)\n"),
              std::string::npos);
    // A separator that is neither comma nor point is quoted in the sentence about number notation.
    // Case A's inputs are whole numbers, so they can still be read under it.
    WithSeparator other("·");
    EXPECT_NE(core::reportText(reportOf(kCaseA)).find("Liczby zapisano ze znakiem „·” jako separatorem dziesiętnym.\n"),
              std::string::npos);
}

// The symbols are the formulas window's, lowered where it lowers them; the
// rivets per row are n_rz, never m (the window's number of shear planes).
TEST(Report, SymbolsWithSubscriptsAndOneUnitPerResult)
{
    WithSeparator comma(",");
    for (const auto& input : {kCaseA, kCaseB, kCaseD}) {
        const core::Report report = reportOf(input);
        // Fatal on purpose: the next lines index into the rows, which must not happen if the count
        // is wrong.
        ASSERT_EQ(report.inputs.size(), 5u);
        // A span pairs a piece of text with a flag that is true when the piece is set lower, so k
        // with a lowered r takes two spans.
        EXPECT_EQ(report.inputs[0].symbol, (core::RichText{{"k", false}, {"r", true}}));
        EXPECT_EQ(report.inputs[1].symbol, (core::RichText{{"k", false}, {"n", true}}));
        EXPECT_EQ(report.inputs[4].symbol, (core::RichText{{"n", false}, {"rz", true}}));
        // The minimum width is expected as the last result, and e1 as the fifth, after d, the
        // calculated count, n and t. Adding or moving a result line means changing these
        // positions.
        const core::RichText& bMin = report.results.back().line;
        EXPECT_EQ(bMin.front(), (core::Span{"b", false}));
        EXPECT_EQ(bMin[1], (core::Span{"min", true}));
        EXPECT_NE(std::find(bMin.begin(), bMin.end(), core::Span{"rz", true}), bMin.end());
        EXPECT_EQ(core::flat(report.results[4].line).substr(0, 2), "e1");
        EXPECT_EQ(report.results[4].line[1], (core::Span{"1", true}));
        // The sizing's part: the checks name m, their sheared sections, as the formulas window does.
        const std::string whole = core::reportText(report);
        // The cut keeps the sizing part only. If the heading were absent, find would return npos
        // and substr would keep the whole text, so the searches below would cover the check
        // section too.
        const std::string text = whole.substr(0, whole.find("\nSprawdzenie\n"));
        EXPECT_EQ(text.find("m·d"), std::string::npos);
        EXPECT_EQ(text.find(" m ="), std::string::npos);
        EXPECT_EQ(text.find("π·"), std::string::npos);  // the formula is written as computed, with 3,14
        for (const auto& result : report.results) {
            const std::string line = core::flat(result.line);
            EXPECT_EQ(result.meaning.find('['), std::string::npos) << result.meaning;
            std::size_t units = 0;
            for (const char* unit : {" mm", " szt.", " kN", " MPa"})
                for (std::size_t at = line.find(unit); at != std::string::npos; at = line.find(unit, at + 1)) ++units;
            EXPECT_LE(units, 1u) << line;
        }
        // The unit belongs in its own column and must not appear in the value as well. An empty
        // search text would be found in every value, so a row without a unit looks for a control
        // byte instead.
        for (const auto& row : report.inputs) EXPECT_EQ(row.value.find(row.unit.empty() ? "\x01" : row.unit), std::string::npos);
    }
}

// Results that differ from case A's, looked up by their beginning.
struct Variant {
    // Becomes part of the test's name, so it has to be unique in the table and use only letters,
    // digits and underscores.
    const char* name;
    const char* separator;
    core::CalculationInput input;
    std::vector<std::string> lines;  // result lines, or other lines of the text
};

// Case G is an exact tie: 4000·549,5 / (3,14·50²·80) = 2198000 / 628000 = 3,5, which goes to the
// even 4, so n = 5. Case J shows the sign carried through: -6,6348 rounds to -7 and n = -6.
// Negative and scientific values stand in brackets when they are put into a formula, but not as
// the result at its end.
const Variant kVariants[] = {
    {"B_cover_plate_doubles_n_widens_pitch_and_has_e1", ",", kCaseB,
     {"Połączenie nakładkowe obliczone metodą naprężeń dopuszczalnych: kr i kn z tablic gatunków stali programu, "
      "π przyjęto jako 3,14.",
      "nobl = 2·4000·F / (3,14·d²·kn) = 2·4000·100 / (3,14·16²·75) = 13,27",
      "n = zaokr(nobl) + 1 = 13 + 1 = 14" NB "szt.",
      "t = 4·d = 4·16 = 64" NB "mm",
      "e1 = 1,5·d = 1,5·16 = 24" NB "mm",
      "Rysunek: połączenie nakładkowe, skala 1:2,5, wymiary w mm; pokazano dwa rzędy nitów, w połączeniu r = 4 po "
      "każdej stronie styku"}},
    {"B_cover_plate_with_point", ".", kCaseB,
     {"nobl = 2·4000·F / (3.14·d²·kn) = 2·4000·100 / (3.14·16²·75) = 13.27", "e1 = 1.5·d = 1.5·16 = 24" NB "mm"}},
    {"D_warning_after_the_results", ",", kCaseD,
     {"nrz\tliczba nitów w rzędzie\t9\tszt.",
      "bmin = 1000·F / (kr·g) + nrz·d = 1000·100 / (120·8) + 9·16 = 248,17" NB "mm\n"
      "Uwaga: wpisana liczba nitów w rzędzie przekracza całkowitą liczbę nitów (n = 8 < nrz = 9).\n"
      "Rysunek: połączenie zakładkowe, rysunek schematyczny, nie w skali (żadna skala nie mieści rysunku w ramce), "
      "wymiary w mm; pokazano dwa rzędy nitów",
      // At 1:5 the plan of b_p = 432 mm is too high for the box; at 1:10 e = 24 mm is 2,4 mm between its arrows.
      "Uwagi\n"
      "Rysunek jest schematyczny: w żadnej skali od 10:1 do 1:1000 oba widoki z czytelnymi wymiarami nie mieszczą się "
      "w ramce 170 × 100" NB "mm."}},
    {"G_fraction_typed_and_tie_to_odd", ",", joint("549,5", "25", "2", kSteel20, kSteel20, core::Lap),
     {"kr\tdopuszczalne naprężenia rozciągające blach, materiał 20\t125\tMPa",
      "F\tsiła rozciągająca\t549,5\tkN",
      "nobl = 4000·F / (3,14·d²·kn) = 4000·549,5 / (3,14·50²·80) = 3,5",
      "n = zaokr(nobl) + 1 = 4 + 1 = 5" NB "szt.",
      "b = 1000·F / (g·kr) + d = 1000·549,5 / (25·125) + 50 = 225,84" NB "mm"}},
    {"J_negative_force_in_brackets_drawn_schematic", ",", joint("-100", "8", "2", kSt3, kSt3, core::Lap),
     {"F\tsiła rozciągająca\t" MINUS "100\tkN",
      "nobl = 4000·F / (3,14·d²·kn) = 4000·(" MINUS "100) / (3,14·16²·75) = " MINUS "6,6348",
      "n = zaokr(nobl) + 1 = (" MINUS "7) + 1 = " MINUS "6" NB "szt.",
      "b = 1000·F / (g·kr) + d = 1000·(" MINUS "100) / (8·120) + 16 = " MINUS "88,167" NB "mm",
      "Rysunek: połączenie zakładkowe, rysunek schematyczny, nie w skali (wartość niedodatnia)",
      "Rysunek jest schematyczny: b = " MINUS "88,167" NB "mm nie jest wartością dodatnią"}},
    {"scientific_value_in_brackets", ",", joint("1E20", "1E20", "2", kSt3, kSt3, core::Lap),
     {"g\tgrubość blach\t1E20\tmm",
      "d = 2·g = 2·(1E20) = 2E20" NB "mm",
      "t = 3·d = 3·(2E20) = 6E20" NB "mm"}},
    {"given_stresses_named_as_given", ",",
     [] {
         // The given stresses are set on a copy of case A, since joint() has no arguments for
         // them. They take the place of the table values, and the material is then named Inny
         // although the steel index is still that of St3.
         auto input = kCaseA;
         input.plateStress = "235";
         input.rivetStress = "80,5";
         return input;
     }(),
     {"kr\tdopuszczalne naprężenia rozciągające blach, materiał Inny\t235\tMPa",
      "kn\tdopuszczalne naprężenia ścinające nitów, materiał Inny\t80,5\tMPa",
      "metodą naprężeń dopuszczalnych: kr podane przez użytkownika, kn podane przez użytkownika, π przyjęto jako 3,14."}},
};

class Variants : public ::testing::TestWithParam<Variant> {};

TEST_P(Variants, ShowTheirOwnLines)
{
    // This has to precede reportOf: the separator decides how "549,5" is read as well as how
    // results are written.
    WithSeparator separator(GetParam().separator);
    const std::string text = core::reportText(reportOf(GetParam().input));
    // Each entry is looked up from the start of the text, so the order of the entries does not
    // matter here. An entry that spans several lines still fixes the order within itself.
    for (const std::string& line : GetParam().lines) EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

INSTANTIATE_TEST_SUITE_P(Report, Variants, ::testing::ValuesIn(kVariants),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Report, TypedTextOnlyWhereItDiffersFromTheValueRead)
{
    WithSeparator point(".");
    const auto report = reportOf(joint("  1E2", " 8.", "$2", kSt3, kSt3, core::Lap));
    // The table lists thickness before force, while joint() takes the force first, hence index 2
    // for " 8." and index 3 for "  1E2". The typed text is quoted with its spaces, so it is the
    // raw input that is compared with the written value.
    EXPECT_EQ(report.inputs[2].value, "8 (wpisano „ 8.”)");
    EXPECT_EQ(report.inputs[3].value, "100 (wpisano „  1E2”)");
    // "$2" is accepted as a number and read as 2; the note then shows both forms.
    EXPECT_EQ(report.inputs[4].value, "2 (wpisano „$2”)");
    const auto plain = reportOf(kCaseA);
    EXPECT_EQ(plain.inputs[2].value, "8");
    EXPECT_EQ(core::reportText(plain).find("wpisano"), std::string::npos);
}

// A typed text of a field's whole length is named under the table by its first 256 characters and its length.
TEST(Report, ALongTypedTextIsShownByItsStart)
{
    // Leading zeros make a text of 32761 characters whose value is simply 8, so the calculation
    // runs as in case A and only the display of the typed text is put to the test.
    const std::string thickness = std::string(32760, '0') + "8";
    const auto report = reportOf(joint("100", thickness.c_str(), "2", kSt3, kSt3, core::Lap));
    const std::string text = core::reportText(report);
    EXPECT_NE(text.find(std::string(256, '0') + "(… 32\u00a0761 znaków)"), std::string::npos);
    // A run of 257 zeros would mean that the text was cut later than after 256 characters.
    EXPECT_EQ(text.find(std::string(257, '0')), std::string::npos);
}

TEST(Report, WarningOnlyWhenShown)
{
    WithSeparator comma(",");
    // The comparison is strict. The number per row does not enter the formula for n, so n stays 8
    // in both inputs: nine per row warns, eight does not.
    EXPECT_TRUE(reportOf(kCaseD).warning);
    // Case C: 8 per row, 8 rivets, equal counts.
    EXPECT_FALSE(reportOf(joint("100", "8", "8", kSt3, kSt3, core::Lap)).warning);
}

TEST(Report, TheSameRunAsTheWindowShows)
{
    // Whatever the recorder passes on arrives unchanged and in order, the warning at its place.
    WithSeparator comma(",");
    RecordingSink window;
    // The recorder stands between the calculation and the window's sink: it passes each event on
    // and keeps what it needs to build a Run afterwards.
    core::RunRecorder recorder(&window);
    core::JointValues values;
    core::calculate(kCaseD, values, recorder);
    RecordingSink direct;
    // The second calculation gets its own values, so nothing left by the first can influence it.
    core::JointValues directValues;
    core::calculate(kCaseD, directValues, direct);
    EXPECT_EQ(window.events, direct.events);
    // The run is taken after calculate has filled `values`, since it joins the input, the computed
    // values and the recorded texts.
    const core::Run run = recorder.run(kCaseD, values);
    EXPECT_TRUE(run.warned);
    // This output is the minimum width: 1000·100 / (120·8) + 9·16 = 104,17 + 144 = 248,17.
    EXPECT_EQ(run.texts[static_cast<std::size_t>(core::Output::Label26)], "248,17");
    // Building the note from a recorded run and building it straight from the input must end in
    // the same text.
    EXPECT_EQ(core::reportText(core::makeReport(run, kDate)), core::reportText(reportOf(kCaseD)));
}

TEST(Report, HeaderRowsAndFooter)
{
    WithSeparator comma(",");
    const core::Report report = reportOf(kCaseA);
    using Row = core::HeaderRow;
    // The fields are, in order, project, element, author, checker and note.
    const core::ReportProject project{"Hala", "Węzeł W1", "Jan", "Anna", ""};
    // An empty note adds no cell. Author and checker share one row, and the date closes the table.
    EXPECT_EQ(core::headerRows(report, project),
              (std::vector<Row>{{{"Projekt", "Hala"}}, {{"Element", "Węzeł W1"}}, {{"Opracował", "Jan"}, {"Sprawdził", "Anna"}},
                                {{"Data", "22.12.2026"}}}));
    auto noted = project;
    noted.note = "wg PN";
    // A note does not get a row of its own; it joins the date in the last one.
    EXPECT_EQ(core::headerRows(report, noted).back(), (Row{{"Data", "22.12.2026"}, {"Uwagi", "wg PN"}}));
    EXPECT_EQ(core::pageFooter("a.pdf", 1, 2), "nity 1.0.0 · plik: a.pdf · strona 1 z 2");
    // Without a file name the part about the file is left out together with its dot, so no empty
    // label remains.
    EXPECT_EQ(core::pageFooter("", 1, 1), "nity 1.0.0 · strona 1 z 1");
    EXPECT_EQ(core::footerStart("a.pdf"), "nity 1.0.0 · plik: a.pdf");
    // What a loose sheet belongs to, and the places to sign.
    EXPECT_EQ(core::runningHeader(project), "Projekt: Hala · Element: Węzeł W1");
    EXPECT_EQ(core::runningHeader({"", "Węzeł W1", "Jan", "", ""}), "Element: Węzeł W1");
    EXPECT_EQ(core::runningHeader({"Hala", "", "", "", "uwagi"}), "Projekt: Hala");
    // Only project and element feed the running header. Names and a note alone leave it empty, and
    // the page then has no head.
    EXPECT_EQ(core::runningHeader({"", "", "Jan", "Anna", "uwagi"}), "");
    using Place = std::pair<std::string, std::string>;
    EXPECT_EQ(core::signatures(project), (std::array<Place, 2>{Place{"Opracował", "Jan"}, Place{"Sprawdził", "Anna"}}));
}

// The note's fields and the file's name as a box shows them: a mark that
// would turn the signed text around it made visible, like a BEL. (A typed
// text in the note is one that was read as a number: it holds no such mark.)
TEST(Report, OutsideTextsByTheBoxRule)
{
    WithSeparator comma(",");
    // The four direction marks each become U+FFFD, while the BEL, code 7, becomes its visible
    // symbol U+2407.
    const std::string marks = "\u202E\u200E\u2066\u061C\x07", shown = "\uFFFD\uFFFD\uFFFD\uFFFD\u2407";
    // Each field begins with a letter of its own, so a mix-up between fields would show in the
    // expected texts.
    const core::ReportProject project{"H" + marks, "W" + marks, "J" + marks, "A" + marks, "u" + marks};
    const core::Report report = reportOf(kCaseA);
    using Row = core::HeaderRow;
    EXPECT_EQ(core::headerRows(report, project),
              (std::vector<Row>{{{"Projekt", "H" + shown}}, {{"Element", "W" + shown}},
                                {{"Opracował", "J" + shown}, {"Sprawdził", "A" + shown}},
                                {{"Data", "22.12.2026"}, {"Uwagi", "u" + shown}}}));
    EXPECT_EQ(core::runningHeader(project), "Projekt: H" + shown + " · Element: W" + shown);
    EXPECT_EQ(core::signatures(project)[1].second, "A" + shown);
    EXPECT_EQ(core::footerStart("r" + marks + ".pdf"), "nity 1.0.0 · plik: r" + shown + ".pdf");
    const std::string html = core::reportHtml(report, project, "r" + marks + ".html");
    EXPECT_EQ(html.find("\u202E"), std::string::npos);
    EXPECT_NE(html.find("H" + shown), std::string::npos);
}

// Builds the adopted values as if typed by the user. Keys that are not listed keep their default,
// and if a key is repeated the last text wins.
core::AdoptedTexts adopt(std::initializer_list<std::pair<core::AdoptedKey, const char*>> values)
{
    core::AdoptedTexts typed;
    for (const auto& [key, text] : values) typed[key] = text;
    return typed;
}

// The counterpart of the other reportOf for joints with typed check values. Passing {} as the
// second argument selects this overload with nothing typed.
core::Report reportOf(const core::CalculationInput& input, const core::AdoptedTexts& adopted)
{
    std::string error;
    const auto report = core::reportFor(input, kDate, &error, adopted);
    if (!report) ADD_FAILURE() << "no report: " << error;
    return report.value_or(core::Report{});
}

// Labels are flattened, so a lowered letter joins its symbol and the adopted width is searched for
// as "bp = 137".
std::vector<std::string> sketchTexts(const core::Report& report)
{
    std::vector<std::string> texts;
    for (const auto& text : report.drawing.texts) texts.push_back(core::flat(text.text));
    return texts;
}

// The check section of other joints: a cover plate's rivets per side, its
// cover plates' net section and length; two cover plates typed; a typed value
// not read; a joint whose values leave the checks unmade.
TEST(Report, CheckSections)
{
    WithSeparator comma(",");
    // A cover plate joint has n/2 rivets on each side of the butt: 14/2 = 7. That number, not 14,
    // enters the conditions.
    expectInOrder(core::reportText(reportOf(kCaseB)),
                  {"przyjęto ns = 7" NB "szt. = ⌈n/2⌉ = ⌈14/2⌉\n", "przyjęto m = 1\n",
                   "σn = 1000·F / ((bp − nrz·do)·m·gn) = 1000·100 / ((137 − 2·16)·1·8) = 119,05" NB "MPa ≤ kr = 120" NB
                   "MPa (99,2" NB "%, spełniony)\n",
                   "długość każdej nakładki\nLn = 2·(e + (r − 1)·a + e1) = 2·(24 + (4 − 1)·32 + 24) = 288" NB "mm\n"});

    // With two covers each is half as thick as the plates, 8/2 = 4, so the bearing thickness is
    // min(8, 2·4) = 8 and p = 1000·100 / (7·8·16) = 111,61.
    const core::Report two = reportOf(kCaseB, adopt({{core::AdoptedKey::Covers, "2"}}));
    expectInOrder(core::reportText(two),
                  {"przyjęto m = 2 (wpisano)\n", "przyjęto gn = 4" NB "mm = ⌈g/2⌉ = ⌈8/2⌉\n",
                   "p = 1000·F / (ns·min(g, 2·gn)·do) = 1000·100 / (7·min(8, 2·4)·16) = 111,61" NB "MPa",
                   "Uwagi\ndo = 16" NB "mm > "});
    // Both cover plates drawn, each hatched flatter than the plates.
    std::set<long> rows;
    for (const auto& path : two.drawing.paths)
        if (path.pen == core::SketchPen::Thin && path.points.size() == 2) {
            const double dx = path.points[1].x - path.points[0].x, dy = path.points[1].y - path.points[0].y;
            // A hatch line is a thin two-point path whose slope is minus the tangent of 30
            // degrees, -0,577. Vertical lines are skipped first because the slope divides by dx.
            // The stored number is twice the height of the line's middle, so lines at one level
            // fall together, and two covers must give at least two levels.
            if (std::abs(dx) > 1e-9 && std::lround(1000 * dy / dx) == -577) rows.insert(std::lround((path.points[0].y + path.points[1].y)));
        }
    EXPECT_GE(rows.size(), 2u);
    const auto labels = sketchTexts(two);
    // Once the checks have adopted a width, the drawing is labelled with it instead of the
    // calculated b = 120,17.
    EXPECT_NE(std::find(labels.begin(), labels.end(), "bp = 137"), labels.end());

    // A typed value that is not a number: the section says so, the drawing keeps the calculated width.
    const core::Report typo = reportOf(kCaseA, adopt({{core::AdoptedKey::Width, "x"}}));
    // The error is dereferenced in the next check, so the test has to stop here if there is none.
    ASSERT_TRUE(typo.checks.error);
    EXPECT_NE(typo.checks.error->find("Sprawdzenia nie wykonano: wpisana wartość bp nie jest poprawna ("), std::string::npos)
        << *typo.checks.error;
    // One unreadable value stops the whole section: no partial list of conditions is given.
    EXPECT_TRUE(typo.checks.conditions.empty());
    const auto plain = sketchTexts(typo);
    // With no adopted width to use, the drawing falls back on the calculated b.
    EXPECT_NE(std::find(plain.begin(), plain.end(), "b = 120,17"), plain.end());

    // A negative force: no condition is worked out, the remarks say why, with the minus sign.
    const core::Report negative = reportOf(joint("-100", "8", "2", kSt3, kSt3, core::Lap), {});
    // Unlike the unreadable value above, a negative force was read correctly. The explanation is
    // therefore expected among the remarks, and conditions and summary stay empty.
    EXPECT_TRUE(negative.checks.conditions.empty());
    EXPECT_TRUE(negative.checks.summary.empty());
    ASSERT_FALSE(negative.checks.remarks.empty());
    std::string remarks;
    for (const auto& remark : negative.checks.remarks) remarks += core::flat(remark) + "\n";
    // The remarks are joined so that one search covers them all. An ASCII hyphen would mean that a
    // negative number was written without the note's own minus sign.
    EXPECT_EQ(remarks.find('-'), std::string::npos) << remarks;
    EXPECT_NE(core::reportText(negative).find("Sprawdzenie\n"), std::string::npos);
}

// The English note in the words of an English calculation note.
TEST(Report, EnglishWording)
{
    WithSeparator point(".");
    // Both making the report and turning it into text happen while English is set. Polish is put
    // back before the comparisons, so the tests that follow find the language they expect.
    core::setLanguage(core::Language::English);
    const std::string lap = core::reportText(reportOf(kCaseA));
    const std::string cover = core::reportText(reportOf(kCaseB));
    const std::string warned = core::reportText(reportOf(kCaseD));
    core::setLanguage(core::Language::Polish);
    // The symbols change with the language too: nobl becomes ncalc, nrz becomes nrow, and szt.
    // becomes pcs. The figures are those of the Polish note.
    for (const char* const line : {
             "The lap joint is designed by the allowable-stress method: kr and kn from the program's tables of steel "
             "grades, π taken as 3.14.\n",
             "required number of rivets\nncalc = 4000·F / (3.14·d²·kn) = 4000·100 / (3.14·16²·75) = 6.6348\n",
             "number of rivets (rounded to a whole number, ties to even)\nn = round(ncalc) + 1 = 7 + 1 = 8" NB "pcs\n",
             "end distance to the cover-plate end\ne1: not applicable (lap joint, no cover plate)\n",
             "minimum width of the connected parts\nbmin = 1000·F / (kr·g) + nrow·d = 1000·100 / (120·8) + 2·16 = "
             "136.17" NB "mm\n"})
        EXPECT_NE(lap.find(line), std::string::npos) << line << "\n" << lap;
    EXPECT_NE(cover.find("end distance to the cover-plate end\ne1 = 1.5·d = 1.5·16 = 24" NB "mm\n"), std::string::npos)
        << cover;
    expectInOrder(lap, {"Checks\nAdopted values\n", "adopted bp = 137" NB "mm ≥ bmin = 136.17" NB "mm",
                        "Strength and layout conditions\n", "Summary\nCheck\tValue\tLimit\tUtilisation\tVerdict\n",
                        " (governs)\t", "Assumptions\n"});
    EXPECT_NE(warned.find("Warning: the entered number of rivets per row exceeds the total number of rivets (n = 8 < "
                          "nrow = 9).\n"),
              std::string::npos)
        << warned;
}

TEST(RichText, MarksLowerLettersAndDigits)
{
    using core::RichText;
    // An underscore lowers the single character after it; longer subscripts need braces, as in
    // n_{rz}.
    EXPECT_EQ(core::rich("k_r = 1"), (RichText{{"k", false}, {"r", true}, {" = 1", false}}));
    EXPECT_EQ(core::rich("n_{rz}·d"), (RichText{{"n", false}, {"rz", true}, {"·d", false}}));
    EXPECT_EQ(core::rich("e_1"), (RichText{{"e", false}, {"1", true}}));
    EXPECT_EQ(core::rich("k_n·x"), (RichText{{"k", false}, {"n", true}, {"·x", false}}));
    // plainRich takes the text as it is, so an underscore in it stays an underscore.
    EXPECT_EQ(core::plainRich("a_b"), (RichText{{"a_b", false}}));
    EXPECT_EQ(core::flat(core::rich("b_{min} + k_r")), "bmin + kr");
    // Joining merges neighbouring spans of the same level: a and b, both unlowered, become one
    // span. Comparisons of span lists rely on this.
    EXPECT_EQ(core::rich("a") + core::rich("b_c"), (RichText{{"ab", false}, {"c", true}}));
}

struct Failure {
    const char* name;
    core::CalculationInput input;
    // Compared in full, so the wording and the final full stop count.
    const char* error;
};

// Zero thickness gives 0/0, an invalid operation, while a zero stress under a positive force gives
// a division by zero. For Inny plates the count still works out and the failure comes later, at
// the width. In the last row d = 0,00002 and the calculated count is about 4·10^22, beyond the
// 9,2·10^18 that a signed 64-bit integer holds.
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
    // A run that fails part way must leave no report at all, even if some outputs had already been
    // shown.
    EXPECT_FALSE(core::reportFor(GetParam().input, kDate, &error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Report, Failures, ::testing::ValuesIn(kFailures),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Report, DateWithLeadingZeros)
{
    EXPECT_EQ(core::formatDate({2027, 1, 5}), "05.01.2027");
    EXPECT_EQ(core::formatDate({2026, 12, 22}), "22.12.2026");
}

TEST(CopyText, CaptionTabValueLinesWithUnits)
{
    WithSeparator comma(",");
    // The clipboard has its own order, with e and e1 before a, and shows e1 of a lap joint as 0
    // where the note says that it does not apply.
    EXPECT_EQ(core::copyText(reportOf(kCaseA)),
              "Materiał blach\tSt3S\n"
              "kr [MPa]\t120\n"
              "Grubość blach [mm]\t8\n"
              "Materiał nitów\tSt3N\n"
              "kn[MPa]\t75\n"
              "Siła rozciągająca [kN]\t100\n"
              "Ilość nitów w rzędzie [szt.]\t2\n"
              "Rodzaj połączenia\tZakładkowe\n"
              "Srednica nita [mm]\t16\n"
              "Liczba nitów [szt.]\t8\n"
              "Podziałka t [mm]\t48\n"
              "Odległośc skrajnych nitów od krawędzi blach e [mm]\t24\n"
              "Odległośc skrajnych nitów od krawędzi nakładki e1 [mm]\t0\n"
              "Odległość rzędów nitów a [mm]\t32\n"
              "Szerokość blach [mm]\t120,17\n"
              "Minimalna szerokość elementów łączonych [mm]\t136,17\n");
}

TEST(CopyText, WarningAndValuesKeptOnOneLine)
{
    WithSeparator point(".");
    // Chosen so that the warning appears with a cover plate: 2·3,5 = 7 is already whole, n = 7 + 1
    // = 8, and nine per row exceeds it. The leading space of the force must not reach the copied
    // text.
    core::Report report = reportOf(joint(" 549.5", "25", "9", kSteel20, kSteel20, core::CoverPlate));
    const std::string text = core::copyText(report);
    EXPECT_NE(text.find("Siła rozciągająca [kN]\t549.5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Rodzaj połączenia\tNakładkowe\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Szerokość blach [mm]\t225.84\n"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("Uwaga\tWpisana liczba nitów w rzędzie przekracza całkowitą liczbę nitów.\n")) << text;
    // A tab separates caption from value and a line break ends the row, so either one inside a
    // value would split the pasted table. Each such character becomes one space.
    report.fields.emplace_back("Opis", "a\tb\nc\rd");
    EXPECT_TRUE(core::copyText(report).ends_with("Opis\ta b c d\n"));
}

TEST(Html, EscapesEveryMarkupCharacter)
{
    EXPECT_EQ(core::htmlEscaped("a<b & \"c\" 'd' >"), "a&lt;b &amp; &quot;c&quot; &#39;d&#39; &gt;");
    EXPECT_EQ(core::htmlEscaped("Siła „100” ł"), "Siła „100” ł");
    // A CSS escape is a backslash, the character's hex code and a closing space. Without the space
    // the b after the quote would be read as another hex digit, 22b instead of 22. Letters outside
    // ASCII pass unchanged.
    EXPECT_EQ(core::cssEscaped("a\"b\\ c;}</style>ł"), "a\\22 b\\5c  c\\3b \\7d \\3c \\2f style\\3e ł");
}

TEST(Html, Base64)
{
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (auto [bytes, text] : vectors) EXPECT_EQ(core::base64(bytes), text) << bytes;
    // The length is given because the last byte is a null, which would otherwise end the string.
    // Bytes above 0x7F also show whether the encoder treats characters as unsigned: ff fe 00
    // splits into 63, 63, 56 and 0.
    EXPECT_EQ(core::base64(std::string("\xff\xfe\x00", 3)), "//4A");
}

// Binary mode keeps the bytes free of newline translation. A file that cannot be opened reads as
// an empty string, which then shows up as a mismatch.
std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Html, WindowDrawingsStayBuiltIn)
{
    // NITY_RESOURCES has to be defined by the build as a string literal, since it is joined to the
    // path at compile time.
    EXPECT_EQ(core::jointDrawingBmp(core::Lap), fileBytes(NITY_RESOURCES "/drawings/lap.bmp"));
    EXPECT_EQ(core::jointDrawingBmp(core::CoverPlate), fileBytes(NITY_RESOURCES "/drawings/cover.bmp"));
}

// The page's text with the tags taken out and the entities &lt; &gt; &amp; read back.
std::string pageText(std::string page)
{
    std::string text;
    bool inTag = false;
    for (const char c : page) {
        if (c == '<') inTag = true;
        if (!inTag) text += c;
        // The flag is cleared only after the copying step, so the closing bracket itself is left
        // out of the text.
        if (c == '>') inTag = false;
    }
    // The ampersand has to come last. Read back first, it would turn an escaped "&amp;lt;" into
    // "&lt;" and then wrongly into a bracket.
    for (const auto& [entity, c] : std::vector<std::pair<std::string, std::string>>{{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}})
        for (std::size_t at; (at = text.find(entity)) != std::string::npos;) text.replace(at, entity.size(), c);
    return text;
}

struct HtmlCase {
    const char* name;
    core::CalculationInput input;
    std::vector<std::string> markup;  // pieces of the page as written
};

// In the drawing a lowered letter is a tspan moved down by 0.84, and the next tspan moves back up
// by the same amount, because dy shifts add up along the text. Case D's width is set by the rivet
// layout and not by bmin = 248,17: (9 − 1)·48 + 2·24 = 432.
const HtmlCase kHtmlCases[] = {
    {"A", kCaseA,
     {"<td class=\"symbol\">k<sub>r</sub></td>", "<td class=\"symbol\">n<sub>rz</sub></td>",
      "<td class=\"formula\">n<sub>obl</sub> = 4000·F / (3,14·d²·k<sub>n</sub>) = 4000·100 / (3,14·16²·75) = 6,6348</td>",
      "<td class=\"formula\">b<sub>min</sub> = 1000·F / (k<sub>r</sub>·g) + n<sub>rz</sub>·d = 1000·100 / (120·8) + 2·16 = "
      "136,17" NB "mm</td>",
      "<tspan>e = 24</tspan>", "<tspan>a = 32</tspan>", "<tspan>t = 48</tspan>",
      "<tspan>b</tspan><tspan dy=\"0.84\" font-size=\"2.016\">p</tspan><tspan dy=\"-0.84\"> = 137</tspan>",
      "<tspan>g = 8</tspan>", "<tspan>d = 16</tspan>"}},
    {"B", kCaseB,
     {"<td class=\"formula\">e<sub>1</sub> = 1,5·d = 1,5·16 = 24" NB "mm</td>", "<tspan>e</tspan><tspan dy=\"0.84\" "
      "font-size=\"2.016\">1</tspan><tspan dy=\"-0.84\"> = 24</tspan>",
      "<tspan>t = 64</tspan>", "skala 1:2,5"}},
    {"D", kCaseD,
     {"<p class=\"warning\">Uwaga: wpisana liczba nitów w rzędzie przekracza całkowitą liczbę nitów (n = 8 &lt; "
      "n<sub>rz</sub> = 9).</p>",
      "rysunek schematyczny, nie w skali (żadna skala nie mieści rysunku w ramce), wymiary w mm",
      "<h3>Uwagi</h3>\n<p class=\"method\">Rysunek jest schematyczny: w żadnej skali od 10:1 do 1:1000 oba widoki z "
      "czytelnymi wymiarami nie mieszczą się w ramce 170 × 100" NB "mm.</p>",
      "p</tspan><tspan dy=\"-0.84\"> = 432</tspan>", "<tspan>t = 48</tspan>"}},
};

class HtmlPages : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(HtmlPages, HoldTheNoteWithItsProjectAndDrawing)
{
    WithSeparator comma(",");
    const core::Report report = reportOf(GetParam().input);
    // The fields hold brackets, quotes and an ampersand, and the note even closes a style element,
    // so each place that prints them must escape them for its own context.
    const core::ReportProject project{"Hala <A> & \"B\"", "Węzeł W1", "Jan Kowalski", "Anna Nowak", "</style><script>x</script>"};
    const std::string page = core::reportHtml(report, project, "nota\"1\".html");
    EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n<html lang=\"pl\">\n<head>\n<meta charset=\"utf-8\">\n"
                                 "<title>Obliczenia połączenia nitowego</title>"));
    EXPECT_TRUE(page.ends_with("</body>\n</html>\n"));
    for (const std::string& piece : GetParam().markup) EXPECT_NE(page.find(piece), std::string::npos) << piece;
    // User text is text, never markup or a way out of the style sheet.
    EXPECT_EQ(page.find("<script"), std::string::npos);
    // The note as typed would put a bracket straight after the closing style tag; only the page's
    // own closing tag may occur, and no bracket follows it directly.
    EXPECT_EQ(page.find("</style><"), std::string::npos);
    EXPECT_NE(page.find("<th>Projekt</th><td colspan=\"3\">Hala &lt;A&gt; &amp; &quot;B&quot;</td>"), std::string::npos);
    EXPECT_NE(page.find("<th>Opracował</th><td>Jan Kowalski</td><th>Sprawdził</th><td>Anna Nowak</td>"), std::string::npos);
    EXPECT_NE(page.find("<th>Data</th><td>22.12.2026</td><th>Uwagi</th><td>&lt;/style&gt;&lt;script&gt;"), std::string::npos);
    EXPECT_NE(page.find("<footer>nity 1.0.0 · plik: nota&quot;1&quot;.html · strona 1 z 1</footer>"), std::string::npos);
    // The same file name appears twice on the page under different rules: HTML entities in the
    // footer, CSS escapes in the margin text, where the point also becomes \2e.
    EXPECT_NE(page.find("@bottom-left { content: \"nity 1\\2e 0\\2e 0 · plik\\3a  nota\\22 1\\22 \\2e html\""),
              std::string::npos);
    EXPECT_NE(page.find("@bottom-right { content: \"strona \" counter(page) \" z \" counter(pages);"), std::string::npos);
    EXPECT_NE(page.find("@top-left { content: \"Projekt\\3a  Hala \\3c A\\3e  \\26  \\22 B\\22  · Element\\3a  Węzeł W1\";"),
              std::string::npos);
    // The first page carries no running header in its margin.
    EXPECT_NE(page.find("@page :first { @top-left { content: none; } }"), std::string::npos);
    EXPECT_NE(page.find("<td><span class=\"label\">Opracował:</span> Jan Kowalski<div class=\"line\"></div>"
                        "<div class=\"hint\">data i podpis</div></td>"),
              std::string::npos);
    EXPECT_NE(page.find("<td><span class=\"label\">Sprawdził:</span> Anna Nowak<div"), std::string::npos);
    // The check section, after the drawing and before the places to sign.
    const std::size_t checks = page.find("<section class=\"checks\">\n<h2>Sprawdzenie</h2>\n");
    EXPECT_GT(checks, page.find("</figure>"));
    // If the section were missing, its position would be npos, the largest value. It would then
    // pass the comparison before this one but fail here.
    EXPECT_LT(checks, page.find("<table class=\"signatures\">"));
    EXPECT_NE(page.find("<tr class=\"governing\"><td>"), std::string::npos);
    // Taking out the tags joins symbol and subscript again, so the page can be compared with the
    // flattened lines of the report.
    const std::string shown = pageText(page);
    for (const auto& row : report.checks.conditions) EXPECT_NE(shown.find(core::flat(row.line)), std::string::npos);
    for (const auto& row : report.checks.adopted) EXPECT_NE(shown.find(core::flat(row.line)), std::string::npos);
    EXPECT_NE(page.find("@page { size: A4;"), std::string::npos);
    // One drawing, as vectors; nothing is fetched from elsewhere.
    EXPECT_EQ(page.find("<img"), std::string::npos);
    // Equal first and last positions mean at most one drawing; the two path checks that follow
    // show that it is there.
    EXPECT_EQ(page.find("<svg "), page.rfind("<svg "));
    EXPECT_NE(page.find("<path class=\"outline\""), std::string::npos);
    EXPECT_NE(page.find("<path class=\"centre\""), std::string::npos);
    // Strict enough to exclude a namespace address on the drawing as well as links.
    EXPECT_EQ(page.find("http"), std::string::npos);
    EXPECT_EQ(page.find("src="), std::string::npos);
    // Every text of the note is on the page.
    const std::string text = pageText(page);
    for (const auto& result : report.results) EXPECT_NE(text.find(core::flat(result.line)), std::string::npos);
    for (const auto& input : report.inputs) EXPECT_NE(text.find(input.meaning), std::string::npos);
    EXPECT_NE(text.find(report.drawingCaption), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Report, HtmlPages, ::testing::ValuesIn(kHtmlCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Printed, each page's margin says the page numbers in the note's language
// and nothing fixed; without a project or element no page gets a head.
TEST(Html, PageMarginsInTheNotesLanguage)
{
    WithSeparator point(".");
    core::setLanguage(core::Language::English);
    // The page is built while English is set, because the margin texts are written into the style
    // sheet at that moment.
    const std::string english = core::reportHtml(reportOf(kCaseA), {"Hall", "", "", "", ""}, "a.html");
    core::setLanguage(core::Language::Polish);
    EXPECT_NE(english.find("@bottom-left { content: \"nity 1\\2e 0\\2e 0 · file\\3a  a\\2e html\";"), std::string::npos)
        << english;
    EXPECT_NE(english.find("@bottom-right { content: \"page \" counter(page) \" of \" counter(pages);"), std::string::npos);
    EXPECT_NE(english.find("@top-left { content: \"Project\\3a  Hall\";"), std::string::npos);
    EXPECT_EQ(english.find("strona"), std::string::npos);
    // The closing quote limits this search to the style sheet, where the page numbers have to come
    // from counters. The visible footer does say "page 1 of 1".
    EXPECT_EQ(english.find("1 of 1\""), std::string::npos);
    EXPECT_NE(english.find("<footer>nity 1.0.0 · file: a.html · page 1 of 1</footer>"), std::string::npos);
    // Built after the return to Polish, hence the Polish label below. With only an author given,
    // the running header is empty and its margin rule is left out altogether, while the place for
    // the checker's signature stays with no name.
    const std::string anonymous = core::reportHtml(reportOf(kCaseA), {"", "", "Jan", "", ""});
    EXPECT_EQ(anonymous.find("@top-left"), std::string::npos);
    EXPECT_NE(anonymous.find("<span class=\"label\">Sprawdził:</span> <div"), std::string::npos);
}

}  // namespace
