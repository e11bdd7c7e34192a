// SPDX-License-Identifier: MIT
#include "report_of.h"

#include "core/calculation.h"
#include "core/errors.h"
#include "core/rich_text.h"

namespace core {

// Runs one calculation from a fresh state, turns its recorded run into a note, and writes a note
// out as plain lines that tests can compare or search. reportFor hands the same values and
// recorder to calculate and then to makeReport, so the note is built only after a run that came to
// its end. reportText needs nothing but the finished report, so it serves equally for a note taken
// from the window.
std::optional<Report> reportFor(const CalculationInput& input, const Date& date, std::string* error,
                                const AdoptedTexts& adopted)
{
    JointValues values;
    RunRecorder recorder;
    try {
        calculate(input, values, recorder);
    } catch (const Error& failure) {
        // Written on failure alone: after a completed run the caller's string keeps whatever it
        // held before.
        if (error != nullptr) *error = withFullStop(failure.message());
        return std::nullopt;
    }
    return makeReport(recorder.run(input, values), date, adopted);
}

std::string reportText(const Report& report)
{
    std::string text = report.title + "\n";
    text.append(report.inputsHeading).append("\n");
    for (const ReportInput& input : report.inputs)
        text.append(flat(input.symbol)).append("\t").append(input.meaning).append("\t").append(input.value).append("\t")
            .append(input.unit).append("\n");
    for (const RichText& sentence : report.method) text.append(flat(sentence)).append("\n");
    text.append(report.resultsHeading).append("\n");
    for (const ReportResult& result : report.results)
        text.append(result.meaning).append("\n").append(flat(result.line)).append("\n");
    if (report.warning) text.append(flat(*report.warning)).append("\n");
    text.append(report.drawingCaption).append("\n");
    const ReportChecks& checks = report.checks;
    text.append(checks.heading).append("\n");
    if (checks.error) text.append(*checks.error).append("\n");
    const auto results = [&text](const std::string& heading, const std::vector<ReportResult>& lines) {
        // An empty list drops its heading too, so no heading stands in the text without lines
        // under it.
        if (lines.empty()) return;
        text.append(heading).append("\n");
        for (const ReportResult& result : lines) text.append(result.meaning).append("\n").append(flat(result.line)).append("\n");
    };
    results(checks.adoptedHeading, checks.adopted);
    results(checks.conditionsHeading, checks.conditions);
    if (!checks.summary.empty()) {
        text.append(checks.summaryHeading).append("\n");
        // The TAB goes before each column but the first, so three columns a, b, c give "a\tb\tc"
        // with no TAB at the end.
        for (std::size_t i = 0; i < checks.columns.size(); ++i) text.append(i ? "\t" : "").append(checks.columns[i]);
        text.append("\n");
        for (const ReportCheckRow& row : checks.summary)
            text.append(row.name).append("\t").append(flat(row.value)).append("\t").append(flat(row.limit)).append("\t")
                .append(row.utilisation).append("\t").append(row.verdict).append("\n");
    }
    if (!checks.verdict.empty()) text.append(checks.verdict).append("\n");
    const auto sentences = [&text](const std::string& heading, const std::vector<RichText>& lines) {
        if (lines.empty()) return;
        text.append(heading).append("\n");
        for (const RichText& line : lines) text.append(flat(line)).append("\n");
    };
    sentences(checks.remarksHeading, checks.remarks);
    sentences(checks.assumptionsHeading, checks.assumptions);
    return text;
}

}  // namespace core
