// SPDX-License-Identifier: MIT
#pragma once
// The calculation note: what one completed calculation took in and gave out,
// as lines that the PDF page, the printout, the HTML page and the clipboard
// all take their text from.
//
// Case A (St3S plates 8 mm, St3N rivets, 100 kN, 2 per row, lap joint) with
// "," as the separator gives these lines, kind on the left:
//
//   Title    Obliczenia połączenia nitowego
//   Info     Program: nity 1.0.0
//   Info     Data: 22.12.2026
//   Heading  Dane
//   Input    Materiał blach: St3S, kr = 120 MPa
//   Input    Grubość blach: g = 8 mm (wpisano „8”)
//   Input    Materiał nitów: St3N, kn = 75 MPa
//   Input    Siła rozciągająca: F = 100 kN (wpisano „100”)
//   Input    Ilość nitów w rzędzie: m = 2 (wpisano „2”)
//   Input    Rodzaj połączenia: Zakładkowe
//   Heading  Wyniki obliczeń
//   Caption  Srednica nita [mm]
//   Formula  d = 2·g = 2·8 = 16 mm
//   Caption  Liczba nitów
//   Formula  n = 4000·F / (π·d²·kn) = 4000·100 / (3,14·16²·75) = 6,6348
//   Formula  i = zaokr(n) + 1 = 7 + 1 = 8
//   Caption  Podziałka t
//   Formula  t = 3·d = 3·16 = 48 mm
//   Caption  Odległośc skrajnych nitów od krawędzi blach e
//   Formula  e = 1,5·d = 1,5·16 = 24 mm
//   Caption  Odległośc skrajnych nitów od krawędzi nakładki e1
//   Formula  e1 = 0 mm (połączenie zakładkowe, bez nakładki)
//   Caption  Odległość rzędów nitów a
//   Formula  a = 2·d = 2·16 = 32 mm
//   Caption  Szerokość blach [mm]
//   Formula  b = 1000·F / (g·kr) + d = 1000·100 / (8·120) + 16 = 120,17 mm
//   Caption  Minimalna szerokość elementów łączonych
//   Formula  bmin = 1000·F / (kr·g) + m·d = 1000·100 / (120·8) + 2·16 = 136,17 mm
//   Drawing  Rysunek: połączenie zakładkowe
//
// The rules behind them:
// - Each result line is "symbol = formula = formula with the numbers = result unit".
//   The result is the text the window shows (label captions, "," or "." as the
//   run used); n, which no label shows, has 5 significant digits.
// - Numbers inside formulas are the stored values in the general form with 15
//   digits; a negative or scientific one stands in brackets: "4000·(-100)", "(1E3)²".
// - Cover-plate joint: "n = 2·4000·F / (π·d²·kn) = 2·4000·100 / (3,14·16²·75) = 13,27",
//   "t = 4·d = ...", "e1 = 1,5·d = 1,5·16 = 24 mm", "Rodzaj połączenia: Nakładkowe".
// - The row-count warning, when it was shown, follows the results as a Warning line:
//   "Uwaga: Wpisana liczba nitów w rzędzie przekracza całkowitą liczbę nitów."
// - "i = zaokr(n) + 1": n rounded to the nearest whole number, halves to even.
//
// A report exists only for a calculation that ran to its end.
#include "core/calculation.h"

#include <array>
#include <optional>
#include <string>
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

struct ReportLine {
    enum class Kind { Title, Info, Heading, Input, Caption, Formula, Warning, Drawing };
    Kind kind;
    std::string text;
    friend bool operator==(const ReportLine&, const ReportLine&) = default;
};

struct Report {
    std::vector<ReportLine> lines;
    // Inputs and results as "caption", "value" pairs, for pasting into a spreadsheet.
    std::vector<std::pair<std::string, std::string>> fields;
    int jointKind = Lap;  // the drawing that belongs to it: the lap joint for 0, the cover plate otherwise
};

// The note of a completed run, its numbers written with the current separator.
Report makeReport(const Run& run, const Date& date);

// Runs the calculation from the start-up state; a report when it completes,
// none (and `error` set to the error box's text) when it fails.
std::optional<Report> reportFor(const CalculationInput& input, const Date& date, std::string* error = nullptr);

// The lines' texts, one per line, each ending in "\n".
std::string reportText(const Report& report);
// "caption<TAB>value" lines; TABs and line breaks inside a value become blanks.
std::string copyText(const Report& report);

}  // namespace core
