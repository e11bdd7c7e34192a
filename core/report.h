// SPDX-License-Identifier: MIT
#pragma once
// The calculation note: what one completed calculation took in and gave out,
// built once here and set by the PDF page, the printout and the HTML page; the
// clipboard takes its caption and value pairs.
//
// Case A (St3S plates 8 mm, St3N rivets, 100 kN, 2 per row, lap joint) with
// "," as the separator, subscripts written here as _x:
//
//   Obliczenia połączenia nitowego                        (title)
//   Projekt / Element / Opracował / Sprawdził / Data      (header, ReportProject)
//   Dane
//     k_r  dopuszczalne naprężenia rozciągające blach, materiał St3S   120   MPa
//     k_n  dopuszczalne naprężenia ścinające nitów, materiał St3N      75    MPa
//     g    grubość blach                                       8     mm
//     F    siła rozciągająca                                   100   kN
//     n_rz liczba nitów w rzędzie                              2     szt.
//   Połączenie zakładkowe obliczone metodą naprężeń dopuszczalnych: k_r i k_n
//   z tablic gatunków stali programu, π przyjęto jako 3,14.
//   Liczby zapisano z przecinkiem dziesiętnym.
//   Wyniki obliczeń                 (in the order the calculation forms them)
//     średnica nita              d = 2·g = 2·8 = 16 mm
//     obliczeniowa liczba nitów  n_obl = 4000·F / (3,14·d²·k_n) = 4000·100 / (3,14·16²·75) = 6,6348
//     liczba nitów               n = zaokr(n_obl) + 1 = 7 + 1 = 8 szt.
//     podziałka                  t = 3·d = 3·16 = 48 mm
//     ...                        e_1, a, e, b
//     minimalna szerokość ...    b_min = 1000·F / (k_r·g) + n_rz·d = 1000·100 / (120·8) + 2·16 = 136,17 mm
//   Rysunek: połączenie zakładkowe, skala 1:2,5, wymiary w mm; ...   (the drawing, joint_sketch.h)
//   nity 1.0.0 · plik · strona 1 z 1                          (footer, pageFooter)
//
// The rules behind them:
// - The symbols are those of the formulas window (F, g, d, n, k_n, t, a, e,
//   e_1); what it does not name gets a symbol that clashes with none of them
//   (k_r, n_rz, n_obl, b, b_min). Each result is "symbol = formula = formula
//   with the numbers = result unit", the unit written once, after the result.
//   The result is the text the window shows (label captions, "," or "." as the
//   run used); n_obl, which no label shows, has 5 significant digits.
// - Numbers inside formulas are the stored values in the general form with 15
//   digits; a negative or scientific one stands in brackets: "4000·(-100)", "(1E3)²".
// - A typed text stands beside the value read only where the two differ:
//   "8 (wpisano „ 8.”)"; one longer than 24 bytes goes in a sentence under
//   the table: "8 (wpisany tekst pod tabelą)", "Wpisany tekst g: „0…08”.".
// - Cover-plate joint: "n_obl = 2·4000·F / (3,14·d²·k_n)", "t = 4·d",
//   "e_1 = 1,5·d = 1,5·16 = 24 mm", "Połączenie nakładkowe obliczone ...".
// - The row-count warning, when it was shown, stands after b_min, where the
//   calculation compares the counts: "Uwaga: Wpisana liczba nitów w rzędzie
//   przekracza całkowitą liczbę nitów. (n = 8 < n_rz = 9)".
//
// A report exists only for a calculation that ran to its end.
#include "core/calculation.h"
#include "core/joint_sketch.h"
#include "core/rich_text.h"

#include <array>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core {

struct Date {
    int year = 2000;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
};

// Today's date on this machine's clock and time zone.
Date today();
// The date of a moment in this machine's time zone: a moment kept cheaply
// (std::time) becomes a date only when one is needed.
Date localDate(std::time_t moment);
// "22.12.2026"
std::string formatDate(const Date& date);

// One completed calculation: its inputs, the quantities it stored, the texts it
// showed (by Output) and whether it warned.
struct Run {
    CalculationInput input;
    JointValues values;
    std::array<std::string, kOutputCount> texts;
    bool warned = false;
};

// Records a calculation while passing everything on, as it happens, to the
// sink that shows it (if any).
class RunRecorder : public CalculationSink {
public:
    explicit RunRecorder(CalculationSink* shown = nullptr) : shown_(shown) {}
    void show(Output output, const std::string& text) override;
    void warn(const std::string& message) override;
    // Once calculate() has returned: the run with its inputs and stored quantities.
    Run run(const CalculationInput& input, const JointValues& values) const;

private:
    CalculationSink* shown_;
    std::array<std::string, kOutputCount> texts_;
    bool warned_ = false;
};

// One row of the inputs table: symbol, meaning, value, unit.
struct ReportInput {
    RichText symbol;
    std::string meaning;
    std::string value;  // as read, with the typed text where that differs
    std::string unit;   // empty where there is none
    friend bool operator==(const ReportInput&, const ReportInput&) = default;
};

// One result: what it is, and its line "symbol = formula = numbers = result unit".
struct ReportResult {
    std::string meaning;
    RichText line;
    friend bool operator==(const ReportResult&, const ReportResult&) = default;
};

// The drawing's box on the page, millimetres.
inline constexpr double kSketchWidthMm = 170, kSketchHeightMm = 92;

struct Report {
    std::string title = "Obliczenia połączenia nitowego";
    std::string date;  // "22.12.2026"
    std::string inputsHeading = "Dane";
    std::vector<ReportInput> inputs;
    std::vector<RichText> method;  // the sentences under the inputs: long typed texts, kind and method, separator
    std::string resultsHeading = "Wyniki obliczeń";
    std::vector<ReportResult> results;
    std::optional<RichText> warning;  // after the results, when the calculation warned
    Sketch drawing;
    std::string drawingCaption;  // "Rysunek: połączenie zakładkowe, skala 1:2,5, wymiary w mm; ..."
    // Inputs and results as "caption [unit]", "value" pairs, for pasting into a spreadsheet.
    std::vector<std::pair<std::string, std::string>> fields;
    int jointKind = Lap;
};

// The inputs table's column titles, in the language in use.
std::array<std::string_view, 4> inputColumns();

// Who the note is for and by whom: typed by the user, kept apart from the
// calculation (the same fields serve every note until they are changed).
struct ReportProject {
    std::string project;  // Projekt
    std::string element;  // Element
    std::string author;   // Opracował
    std::string checker;  // Sprawdził
    std::string note;     // Uwagi, a line under the others when given
    friend bool operator==(const ReportProject&, const ReportProject&) = default;
};

// The header block: rows of one or two label and value cells. "Projekt" and
// "Element" each take a row; "Opracował" and "Sprawdził" share one; "Data"
// (the report's date) stands with "Uwagi" when a note was given, alone otherwise.
using HeaderRow = std::vector<std::pair<std::string, std::string>>;
std::vector<HeaderRow> headerRows(const Report& report, const ReportProject& project);

// The page footer: "nity 1.0.0 · plik: polaczenie-nitowe.pdf · strona 1 z 2",
// without the file part when there is no file name.
std::string pageFooter(std::string_view fileName, int page, int pages);

// The note of a completed run, its numbers written with the current separator.
Report makeReport(const Run& run, const Date& date);

// "caption<TAB>value" lines; TABs and line breaks inside a value become blanks.
std::string copyText(const Report& report);

}  // namespace core
