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
//     odległość ... nakładki     e_1: nie dotyczy (połączenie zakładkowe, bez nakładki)
//     ...                        a, e, b
//     minimalna szerokość ...    b_min = 1000·F / (k_r·g) + n_rz·d = 1000·100 / (120·8) + 2·16 = 136,17 mm
//   Rysunek: połączenie zakładkowe, skala 1:2,5, wymiary w mm; ...   (the drawing, joint_sketch.h)
//   Sprawdzenie                     (the joint as adopted, checked: ReportChecks below)
//   Opracował ......  Sprawdził ......                      (signature places, signatures)
//   nity 1.0.0 · plik · strona 1 z 1                          (footer, pageFooter)
//   Projekt: Hala · Element: W1        (at the head of every page after the first, runningHeader)
//
// The rules behind them:
// - The symbols are those of the formulas window (F, g, d, n, k_n, t, a, e,
//   e_1); what it does not name gets a symbol that clashes with none of them
//   (k_r, n_rz, n_obl, b, b_min). Each result is "symbol = formula = formula
//   with the numbers = result unit", the unit written once, after the result,
//   joined to it by a no-break space (U+00A0: "16 mm" stays on one line).
//   The result is the text the window shows (label captions, "," or "." as the
//   run used); n_obl, which no label shows, has 5 significant digits.
// - Numbers inside formulas are the stored values in the general form with 15
//   digits; a negative or scientific one stands in brackets: "4000·(−100)", "(1E3)²".
//   A negative sign is the minus sign U+2212 everywhere in the note ("n = −6 szt.",
//   "1E−5"), a typed text quoted as typed; the copy text keeps the window's "-".
// - A typed text stands beside the value read only where the two differ:
//   "8 (wpisano „ 8.”)"; one longer than 24 bytes goes in a sentence under
//   the table: "8 (wpisany tekst pod tabelą)", "Wpisany tekst g: „0…08”.".
// - Cover-plate joint: "n_obl = 2·4000·F / (3,14·d²·k_n)", "t = 4·d",
//   "e_1 = 1,5·d = 1,5·16 = 24 mm", "Połączenie nakładkowe obliczone ...".
// - The row-count warning, when it was shown, stands after b_min, where the
//   calculation compares the counts: "Uwaga: wpisana liczba nitów w rzędzie
//   przekracza całkowitą liczbę nitów (n = 8 < n_rz = 9)."
// - A lap joint has no cover plate: "e_1: nie dotyczy (połączenie zakładkowe,
//   bez nakładki)", where the window shows 0.
//
// A report exists only for a calculation that ran to its end.
#include "core/calculation.h"
#include "core/checks.h"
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

// The note's typography, as print has it: a number's negative sign (a "-"
// before a digit) is the minus sign U+2212 ("-6" -> "−6", "1E-5" -> "1E−5",
// "non-zero" stays), and its unit stands after a no-break space U+00A0
// ("16 mm" never breaks); the window and the copy text keep "-".
std::string withMinus(std::string text);
RichText withMinus(RichText text);  // in every piece
std::string unit(std::string_view name);  // "mm" -> "\u00A0mm"
// A text's units after their numbers joined to them: "= 144 mm" -> "= 144\u00A0mm", "(99,2 %)" likewise.
std::string joinUnits(std::string text);
RichText joinUnits(RichText text);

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

// One row of the check section's summary table.
struct ReportCheckRow {
    std::string name;         // "ścinanie nitów", with " (decyduje)" for the governing check
    RichText value;           // "τ = 62,201 MPa"
    RichText limit;           // "≤ k_n = 75 MPa", "∈ 48 ÷ 80 mm"
    std::string utilisation;  // "82,9 %", "" for a range
    std::string verdict;      // "spełniony"
    bool governing = false;
    bool met = true;
    friend bool operator==(const ReportCheckRow&, const ReportCheckRow&) = default;
};

// "Sprawdzenie", after the results and their drawing: the joint as it is to be built, from
// core/checks.h, each line ready to set:
//   Wartości przyjęte
//     szerokość blach do wykonania  przyjęto b_p = 137 mm ≥ b_min = 136,17 mm, ≥ (n_rz − 1)·t + 2·1,5·d = 96 mm
//   Warunki nośności i rozmieszczenia
//     ścinanie nitów  τ = 4000·F / (3,14·d_o²·m·n_s) = 4000·100 / (3,14·16²·1·8) = 62,201 MPa ≤ k_n = 75 MPa
//                     (82,9 %, spełniony)
//     podziałka       t = 48 mm ∈ (3÷5)·d = 3·16 ÷ 5·16 = 48 ÷ 80 mm (spełniony)
//     długość zakładki  L = 2·e + (r − 1)·a = 2·24 + (4 − 1)·32 = 144 mm
//   Zestawienie   Warunek | Wartość | Granica | Wykorzystanie | Wynik, and the verdict sentence
//   Uwagi, Założenia
// The section's numbers follow the note's rules (no-break space before a unit, minus sign).
struct ReportChecks {
    std::string heading, adoptedHeading, conditionsHeading, summaryHeading, remarksHeading, assumptionsHeading;
    std::optional<std::string> error;     // a typed value not read: then only this sentence
    std::vector<ReportResult> adopted;    // meaning: what it is; line: "przyjęto ..."
    std::vector<ReportResult> conditions; // each check, then the joint's length
    std::array<std::string, 5> columns;   // of the summary table
    std::vector<ReportCheckRow> summary;
    std::string verdict;                  // "Połączenie spełnia wszystkie warunki; decyduje: ..."
    std::vector<RichText> remarks;
    std::vector<RichText> assumptions;
};

// The check section of a joint's checks.
ReportChecks checkSection(const JointCheck& check);

// The drawing's box on the page, millimetres.
inline constexpr double kSketchWidthMm = 170, kSketchHeightMm = 100;

// The drawing's caption: its kind, its scale or why it is schematic, the rows
// shown (`rows` the joint's rows per side, "" when not known) (report_sketch.cpp):
//   "Rysunek: połączenie zakładkowe, skala 1:2,5, wymiary w mm; pokazano dwa rzędy nitów, w połączeniu r = 4"
//   "Rysunek: połączenie zakładkowe, rysunek schematyczny, nie w skali (rząd nitów nie mieści się
//    w szerokości blachy), wymiary w mm; ..."
std::string drawingCaption(const Sketch& drawing, int jointKind, const std::string& rows);
// Why a drawing is schematic, with its numbers, for the check section's remarks; none when it is to scale:
//   "Rysunek jest schematyczny: rząd 3 nitów z łbami potrzebuje (n_rz − 1)·t + 2·0,8·d =
//    (3 − 1)·240 + 2·0,8·80 = 608 mm, a blacha ma b_p = 267,5 mm."
std::optional<RichText> schematicRemark(const SketchInput& input, const Sketch& drawing);

struct Report {
    std::string title = "Obliczenia połączenia nitowego";
    std::string date;  // "22.12.2026"
    std::string inputsHeading = "Dane";
    std::vector<ReportInput> inputs;
    std::vector<RichText> method;  // the sentences under the inputs: long typed texts, kind and method, separator
    std::string resultsHeading = "Wyniki obliczeń";
    std::vector<ReportResult> results;
    std::optional<RichText> warning;  // after the results, when the calculation warned
    ReportChecks checks;              // after the drawing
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
// without the file part when there is no file name; footerStart is the part
// before the page numbers ("nity 1.0.0 · plik: polaczenie-nitowe.pdf"), the
// page numbers are Text::NotePage ("strona {} z {}").
std::string pageFooter(std::string_view fileName, int page, int pages);
std::string footerStart(std::string_view fileName);

// The line at the head of each page after the first, so that a loose sheet
// says what it belongs to: "Projekt: Hala · Element: W1"; a field not given
// is left out, and with neither the line is "" (none is set).
std::string runningHeader(const ReportProject& project);

// The signature places at the note's end, label and name:
// {"Opracował", "Jan"}, {"Sprawdził", ""}; each gets a line to sign on
// with Text::NoteSignature under it.
std::array<std::pair<std::string, std::string>, 2> signatures(const ReportProject& project);

// The note of a completed run, its numbers written with the current separator,
// checked with the values typed in `adopted` (none: every value its default).
Report makeReport(const Run& run, const Date& date, const AdoptedTexts& adopted = {});

// "caption<TAB>value" lines; TABs and line breaks inside a value become blanks.
std::string copyText(const Report& report);

}  // namespace core
