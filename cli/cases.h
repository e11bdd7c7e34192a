// SPDX-License-Identifier: MIT
#pragma once
// One case of the calculator, run and written as TSV lines or as one JSON object.
#include "cli/options.h"
#include "core/report.h"

#include <string>
#include <string_view>

namespace cli {

// Writes cases into a text buffer. TSV: one line per event, CONTROL TAB CAPTION
// TAB TEXT, the warning and the failure at their places; in a batch each case is
// followed by an empty line. JSON: one object per case on one line (JSON Lines),
// the case first as a data file holds it (core/data_file.h), so that it can be
// cut out and opened:
//   {"input":{"format":"nity","version":1,"plate":{"text":"St3S","position":2,"grade":"St3S"},
//             "rivet":{...},"thickness":"8","force":"100","per_row":"2","kind":"lap"},
//    "kr":{"text":"120","value":120},"kn":{"text":"75","value":75},"d":{"text":"16","value":16},
//    "n":{"text":"8","value":8,"unrounded":6.631...},"t":...,"e":...,"e1":...,"a":...,
//    "b":{"text":"120,17","value":120.16666666666667},"bmin":...,"warning":false,"error":null}
// A result the calculation did not reach is null; "value" is the stored double
// (for n the shown whole count, with the stored real as "unrounded"); "error" is
// the error box text. Bytes that are not UTF-8 come out as U+FFFD.
class CaseWriter {
public:
    CaseWriter(Format format, bool batch) : format_(format), batch_(batch) {}

    // Runs the case from the start-up state; false when the calculation failed.
    // A completed run is kept in `record` when one is asked for (for the report).
    // `asGiven`: the case as the options and a data file gave it (list texts
    // included), for the JSON "input"; without it, the case of `input`.
    bool run(const core::CalculationInput& input, std::string& out, core::Run* record = nullptr,
             const core::CaseData* asGiven = nullptr) const;
    // A batch line that is not a case.
    void invalid(std::string_view reason, std::string& out) const;

private:
    bool runJson(const core::CalculationInput& input, std::string& out, core::Run* record,
                 const core::CaseData* asGiven) const;

    Format format_;
    bool batch_;
};

// The 17 grades: list position, plate name, rivet name, kr, kn (TSV lines or JSON objects).
void writeGrades(Format format, std::string& out);

}  // namespace cli
