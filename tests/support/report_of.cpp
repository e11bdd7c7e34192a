// SPDX-License-Identifier: MIT
#include "report_of.h"

#include "core/calculation.h"
#include "core/errors.h"
#include "core/rich_text.h"

namespace core {

std::optional<Report> reportFor(const CalculationInput& input, const Date& date, std::string* error)
{
    JointValues values;
    RunRecorder recorder;
    try {
        calculate(input, values, recorder);
    } catch (const Error& failure) {
        if (error != nullptr) *error = withFullStop(failure.message());
        return std::nullopt;
    }
    return makeReport(recorder.run(input, values), date);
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
    return text;
}

}  // namespace core
