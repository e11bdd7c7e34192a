// SPDX-License-Identifier: MIT
#pragma once
// The page's side of the joint's checks (core/checks.h): the values the user
// typed in the checks panel, kept for the whole page as the window's checks
// window keeps them, so that a data file saved from the page carries them.
// The panel reads the checks of the last completed calculation as one JSON
// text (web/checks_binding.cpp, web/checks_calls.js).
#include "core/checks.h"
#include "core/report.h"

#include <string>
#include <vector>

namespace web {

// The values typed in the panel; none typed at start.
core::AdoptedTexts& adoptedTexts();

// The last calculation that ran to its end (web/binding.cpp); none before
// one and after one that failed.
const core::Run* lastRun();

// A data file's typed values as texts in AdoptedKey order, one per field:
// "" when not typed, "=" and the text when typed (so that a typed "" stays one):
//   {Width: "150"} -> "", "", "", "", "", "", "=150", "", "", "", "", ""
std::vector<std::string> adoptedRecords(const core::AdoptedTexts& adopted);

}  // namespace web
