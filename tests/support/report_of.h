// SPDX-License-Identifier: MIT
#pragma once
// The note of a case and its texts as lines, for the tests to hold against
// what the window, the calculator and the page make of the same case.
#include "core/report.h"

#include <optional>
#include <string>

namespace core {

// Runs the calculation from the start-up state; a report when it completes,
// checked with the values typed in `adopted` (none: every value its default),
// none (and `error` set to the error box's text) when it fails:
//   case A (100 kN, 8 mm, 2 per row, St3S, St3N, lap) -> its note
//   force "abc"                                      -> none, error "'abc' is not a valid floating point value."
std::optional<Report> reportFor(const CalculationInput& input, const Date& date, std::string* error = nullptr,
                                const AdoptedTexts& adopted = {});

// The note's texts without the project fields and the footer, one line each
// ending in "\n", subscripts written flat; an input row's cells parted by TABs;
// then the checks' section (adopted values, conditions, the summary table's
// rows parted by TABs, the verdict, remarks and assumptions):
//   the title, the inputs' heading, "F\tSiła rozciągająca\t100\tkN", ...
std::string reportText(const Report& report);

}  // namespace core
