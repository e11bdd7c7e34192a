#include "core/report.h"

#include "core/Dane.h"
#include "core/coefficients.h"
#include "core/errors.h"
#include "core/extended.h"
#include "core/joint_kinds.h"
#include "core/numtext.h"
#include "core/version.h"

#include <cstdio>
#include <ctime>

namespace core {

namespace {

using Kind = ReportLine::Kind;

std::size_t index(Output output) { return static_cast<std::size_t>(output); }

// A stored value as a formula shows it: 15 digits, bracketed when a sign or an
// exponent would make the formula ambiguous.
std::string number(double value)
{
    std::string text = writeReal(Extended::fromDouble(value), 15, 0);
    if (value < 0 || text.find('E') != std::string::npos) text = "(" + text + ")";
    return text;
}

// A value as the input lines show it: 15 digits, no brackets.
std::string plain(double value) { return writeReal(Extended::fromDouble(value), 15, 0); }

std::string gradeName(int position, const GradeTable& table)
{
    if (position >= 0 && position < kListSize) return std::string(listEntry(table, position));
    return std::string(text(Text::NotChosen));
}

// A coefficient as the formulas write it.
std::string factor(int value) { return writeInteger(value); }
std::string factor(double value) { return plain(value); }

std::string typed(const std::string& text) { return " (wpisano „" + text + "”)"; }

}  // namespace

Date today()
{
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    if (local == nullptr) return {};
    return {local->tm_year + 1900, local->tm_mon + 1, local->tm_mday};
}

std::string formatDate(const Date& date)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", date.day, date.month, date.year);
    return text;
}

void RunRecorder::show(Output output, const std::string& text)
{
    texts_.at(index(output)) = text;
    if (shown_ != nullptr) shown_->show(output, text);
}

void RunRecorder::warn(const std::string& message)
{
    warned_ = true;
    if (shown_ != nullptr) shown_->warn(message);
}

Run RunRecorder::run(const CalculationInput& input, const JointValues& values) const
{
    return {input, values, texts_, warned_};
}

Report makeReport(const Run& run, const Date& date)
{
    const CalculationInput& in = run.input;
    const JointValues& v = run.values;
    const auto shown = [&run](Output output) -> const std::string& { return run.texts.at(index(output)); };
    const JointKindRow& kind = jointKind(in.jointKind);
    const std::string pitch = factor(kind.pitchFactor);
    const std::string doubled = kind.countFactor == 1 ? "" : factor(kind.countFactor) + "·";
    const std::string dPerG = factor(kDiameterFactor), aPerD = factor(kRowSpacingFactor);
    const std::string ePerD = factor(kEdgeFactor), e1PerD = factor(kind.coverEdgeFactor);
    const std::string countNumerator = factor(kCountNumerator), widthNumerator = factor(kWidthNumerator);
    const std::string pi = writeReal(kPi314, 15, 0);
    // A stress given as a number belongs to a steel the list does not hold: "Inny".
    const std::string plateName = in.plateStress ? std::string(text(Text::OtherGrade)) : gradeName(in.platePosition, PlateGrades);
    const std::string rivetName = in.rivetStress ? std::string(text(Text::OtherGrade)) : gradeName(in.rivetPosition, RivetGrades);
    const std::int64_t rounded = displayedRivetCount(v.n) - 1;
    const std::string roundedText = rounded < 0 ? "(" + writeInteger(rounded) + ")" : writeInteger(rounded);

    Report report;
    report.jointKind = in.jointKind;
    auto line = [&report](Kind kind, std::string text) { report.lines.push_back({kind, std::move(text)}); };
    auto result = [&](Output output, std::string formula) {
        line(Kind::Caption, std::string(caption(output)));
        line(Kind::Formula, std::move(formula));
    };

    line(Kind::Title, "Obliczenia połączenia nitowego");
    line(Kind::Info, "Program: " + std::string(kProgramName) + " " + std::string(kVersion));
    line(Kind::Info, "Data: " + formatDate(date));

    line(Kind::Heading, "Dane");
    line(Kind::Input, "Materiał blach: " + plateName + ", kr = " + shown(Output::Edit3) + " MPa");
    line(Kind::Input, "Grubość blach: g = " + plain(v.g) + " mm" + typed(in.thickness));
    line(Kind::Input, "Materiał nitów: " + rivetName + ", kn = " + shown(Output::Edit5) + " MPa");
    line(Kind::Input, "Siła rozciągająca: F = " + plain(v.F) + " kN" + typed(in.force));
    line(Kind::Input, "Ilość nitów w rzędzie: m = " + plain(v.nRow) + typed(in.perRow));
    line(Kind::Input, "Rodzaj połączenia: " + std::string(text(kind.name)));

    line(Kind::Heading, "Wyniki obliczeń");
    result(Output::Label8, "d = " + dPerG + "·g = " + dPerG + "·" + number(v.g) + " = " + shown(Output::Label8) + " mm");
    result(Output::Label5, "n = " + doubled + countNumerator + "·F / (π·d²·kn) = " + doubled + countNumerator + "·" +
                               number(v.F) + " / (" + pi + "·" + number(v.d) + "²·" + number(v.kn) +
                               ") = " + writeReal(Extended::fromDouble(v.n), 5, 6));
    line(Kind::Formula, "i = zaokr(n) + 1 = " + roundedText + " + 1 = " + shown(Output::Label5));
    result(Output::Label17,
           "t = " + pitch + "·d = " + pitch + "·" + number(v.d) + " = " + shown(Output::Label17) + " mm");
    result(Output::Label18, "e = " + ePerD + "·d = " + ePerD + "·" + number(v.d) + " = " +
                                shown(Output::Label18) + " mm");
    if (kind.coverEdgeFactor == 0)
        result(Output::Label19, "e1 = " + shown(Output::Label19) + " mm" + std::string(text(kind.noCoverRemark)));
    else
        result(Output::Label19, "e1 = " + e1PerD + "·d = " + e1PerD + "·" + number(v.d) + " = " +
                                    shown(Output::Label19) + " mm");
    result(Output::Label20, "a = " + aPerD + "·d = " + aPerD + "·" + number(v.d) + " = " + shown(Output::Label20) + " mm");
    result(Output::Label22, "b = " + widthNumerator + "·F / (g·kr) + d = " + widthNumerator + "·" + number(v.F) +
                                " / (" + number(v.g) + "·" + number(v.kr) + ") + " + number(v.d) + " = " +
                                shown(Output::Label22) + " mm");
    result(Output::Label26, "bmin = " + widthNumerator + "·F / (kr·g) + m·d = " + widthNumerator + "·" +
                                number(v.F) + " / (" + number(v.kr) + "·" + number(v.g) + ") + " + number(v.nRow) +
                                "·" + number(v.d) + " = " + shown(Output::Label26) + " mm");
    if (run.warned) line(Kind::Warning, "Uwaga: " + std::string(text(Text::RowCountWarning)));
    line(Kind::Drawing, std::string(text(kind.drawingCaption)));

    auto field = [&report](std::string_view name, std::string value) {
        report.fields.emplace_back(std::string(name), std::move(value));
    };
    field("Materiał blach", plateName);
    field(caption(Output::Edit3), shown(Output::Edit3));
    field("Grubość blach [mm]", plain(v.g));
    field("Materiał nitów", rivetName);
    field(caption(Output::Edit5), shown(Output::Edit5));
    field("Siła rozciągająca [kN]", plain(v.F));
    field("Ilość nitów w rzędzie", plain(v.nRow));
    field("Rodzaj połączenia", std::string(text(kind.name)));
    for (Output output : {Output::Label8, Output::Label5, Output::Label17, Output::Label18, Output::Label19,
                          Output::Label20, Output::Label22, Output::Label26})
        field(caption(output), shown(output));
    if (run.warned) field("Uwaga", std::string(text(Text::RowCountWarning)));
    return report;
}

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
    std::string text;
    for (const ReportLine& line : report.lines) text.append(line.text).append("\n");
    return text;
}

std::string copyText(const Report& report)
{
    std::string text;
    for (const auto& [name, value] : report.fields) {
        std::string cell = value;
        for (char& c : cell)
            if (c == '\t' || c == '\n' || c == '\r') c = ' ';
        text.append(name).append("\t").append(cell).append("\n");
    }
    return text;
}

}  // namespace core
