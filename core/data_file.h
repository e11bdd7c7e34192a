// SPDX-License-Identifier: MIT
#pragma once
// The data file: a case's inputs as the user typed them, kept in a small JSON
// document (extension .nity) that the window, the calculator and the page all
// open and save. Written as
//
//   {
//     "format": "nity",
//     "version": 1,
//     "decimal_separator": ",",
//     "plate": {"text": "St3S", "position": 2, "grade": "St3S"},
//     "rivet": {"text": "St3N", "position": 2, "grade": "St3N"},
//     "thickness": "8",
//     "force": "100",
//     "per_row": "2",
//     "kind": "lap",
//     "adopted": {"covers": "2", "b": "150"},
//     "project": {"project": "Hala H2", "author": "Jan Kowalski"}
//   }
//
// A list whose field was typed into (no entry chosen) has only its "text".
// "kr" and "kn", texts of stresses given directly, are the calculator's and
// are written only when given. "adopted" holds the values typed for the
// checks (core/checks.h), each a text as typed, by its field's fileKey ("d",
// "hole", "per_side", "rows", "covers", "cover_thickness", "b", "ko", "t",
// "a", "e", "e1"), and is left out when none is typed. "project" holds the note's header fields
// (core::ReportProject) that are not empty, and is left out when all are.
// "decimal_separator" is the separator the number texts were typed with
// (thickness, force, per_row, kr, kn, the adopted values); a file opened where another one is in
// use has them read with that one (see withSeparator), so a case typed with
// Polish settings computes where the separator is ".". A file without it is
// read as it stands.
// Reading is strict: anything missing, of the wrong type or out of place
// refuses the whole file with one reason; fields this version does not know
// are ignored, so a later program can add some.
#include "core/Dane.h"
#include "core/calculation.h"
#include "core/checks.h"
#include "core/report.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace core {

inline constexpr std::string_view kDataFormatName = "nity";
inline constexpr int kDataFormatVersion = 1;
inline constexpr std::string_view kDataFileSuffix = ".nity";
inline constexpr std::string_view kDataMediaType = "application/x-nity+json";
inline constexpr std::size_t kDataFileLimit = std::size_t{1} << 20;  // bytes

// A material list as the user left it: the field's text and the chosen entry's
// position (0 "Inny", 1..17 a grade), -1 when none is chosen.
struct ListState {
    std::string text{core::text(Text::OtherGrade)};  // as the field shows it at start
    int position = -1;
    friend bool operator==(const ListState&, const ListState&) = default;
};

struct CaseData {
    ListState plate, rivet;
    std::string thickness = "0", force = "0", perRow = "0";  // Edit1, Edit2, Edit4
    int jointKind = Lap;
    std::optional<std::string> plateStress, rivetStress;  // kr, kn given directly
    ReportProject project;  // the note's header fields; all empty when the file gives none
    AdoptedTexts adopted;   // the values typed for the checks; none when the file gives none
    // The separator the number texts are typed with, written when known; none
    // after reading, whose texts are then those of the separator read with.
    std::optional<std::string> separator;
    friend bool operator==(const CaseData&, const CaseData&) = default;
};

// The document, UTF-8 (texts that are not UTF-8 are written with U+FFFD): as a
// file, indented and ending in a line feed; or on one line without one, as
// the calculator's JSON lines carry it.
enum class DataLayout { File, OneLine };
std::string writeCaseData(const CaseData& data, DataLayout layout = DataLayout::File);

// The case in `bytes`, or the one reason (for the user, in the language in use)
// why it is refused; its number texts as read with `separator` (the one in
// use unless given).
using CaseReading = std::variant<CaseData, std::string>;
CaseReading readCaseData(std::string_view bytes, const std::string& separator);
CaseReading readCaseData(std::string_view bytes);

// A number text typed with the separator `typedWith`, as it is read where
// `separator` is in use: a text that holds `typedWith` and not `separator` has
// each `typedWith` made `separator`; any other text stays as it was typed.
//   "1234,56" "," "." -> "1234.56"     "1,5,0" "," "." -> "1.5.0"     "8" "," "." -> "8"
//   "1234.56" "," "." -> "1234.56"     "1.234,5" "," "." -> "1.234,5" (holds both)
//   "2.5" "." "," -> "2,5"             "2,5" "," "٫" -> "2٫5"         "2,5" "," "," -> "2,5"
std::string withSeparator(std::string_view text, std::string_view typedWith, std::string_view separator);

// Why the window and the page, which take the stresses from their lists and
// whose fields hold at most core::kFieldLength units, do not open a case; none when they do.
std::optional<std::string> refusedByTheWindow(const CaseData& data);
// The error box's text for a file that is not opened: its name and the reason.
std::string notOpenedMessage(std::string_view fileName, std::string_view reason);

// The calculation the case describes.
CalculationInput calculationInput(const CaseData& data);
// The case of a calculation input: a list with an entry chosen shows that entry.
CaseData caseOf(const CalculationInput& input);

// A file name from the inputs: "St3S-St3N-100kN.nity"; characters a file name
// cannot hold on Windows or Linux become "_".
std::string suggestedFileName(const CaseData& data);

}  // namespace core
