// SPDX-License-Identifier: MIT
#pragma once
// The checks of the joint as built (core/checks.h), as the calculator writes
// them after a case's results with --check. Symbols and formulas are written
// in their marked form, a subscript after "_" ("d_o", "b_{min}").
//
// TSV, case A (subscripts marked, TABs shown as |):
//   adopted|d|16        ... one line per adopted value, by its data-file key
//   check|shear|62,201|75|82,9|spełniony      utilisation in per cent
//   check|pitch|48|48 ÷ 80||spełniony         a range has no utilisation
//   governing|plate-net|99,2
//   summary||Połączenie spełnia wszystkie warunki; decyduje: ... (99,2 %).
//   length||L = 2·e + (r − 1)·a = 2·24 + (4 − 1)·32 = 144 mm
//   remark||TEXT        ... one line per remark, none for case A
// A typed value that is not one: "error|KEY|MESSAGE", and nothing else.
//
// JSON: the case's object gains "adopted" ({key: {"text", "value", "typed"}}),
// "checks" (an array of {"check", "name", "symbol", "formula", "numbers",
// "value": {"text", "value"}, "relation", "allowable": {"text", "value"} or for
// a range {"text", "ranges": [[low, high], ...]}, "utilisation": {"text",
// "value"} or null, "verdict", "met", "strength"}), "governing", "made",
// "holds", "summary", "length" ({"name", "text", "value"}), "remarks" and
// "assumptions"; a refused typed value gives "checks": null and
// "check_error": {"field", "message"}. A number that is not finite is null.
#include "cli/options.h"
#include "core/checks.h"

#include <string>

namespace cli {

// `out` holds the case as the writer of cases.h left it (in JSON its one line).
// False when a typed value is refused.
bool writeChecks(const core::JointCheck& result, Format format, std::string& out);

// A rich text in its marked form: "d", sub "o" -> "d_o"; "b", sub "min" -> "b_{min}".
std::string marked(const core::RichText& text);

}  // namespace cli
