#include "cli/cases.h"

#include "core/Dane.h"
#include "core/joint_kinds.h"
#include "core/errors.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cstdint>

namespace cli {

namespace {

constexpr std::size_t kOutputs = core::kOutputCount;

std::size_t index(core::Output output) { return static_cast<std::size_t>(output); }

// "CONTROL\tCAPTION\t" of every output, built once for each language.
const std::array<std::string, kOutputs>& tsvPrefixes()
{
    using Prefixes = std::array<std::string, kOutputs>;
    static const std::array<Prefixes, 2> prefixes = [] {
        std::array<Prefixes, 2> result;
        for (const core::Language language : {core::Language::Polish, core::Language::English})
            for (std::size_t i = 0; i < kOutputs; ++i) {
                const auto output = static_cast<core::Output>(i);
                result[static_cast<std::size_t>(language)][i]
                    .append(core::controlName(output))
                    .append("\t")
                    .append(core::text(core::captionText(output), language))
                    .append("\t");
            }
        return result;
    }();
    return prefixes[static_cast<std::size_t>(core::language())];
}

class TsvSink : public core::CalculationSink {
public:
    explicit TsvSink(std::string& out) : out_(out), prefixes_(tsvPrefixes()) {}
    void show(core::Output output, const std::string& text) override
    {
        out_.append(prefixes_[index(output)]).append(text).push_back('\n');
    }
    void warn(const std::string& message) override { out_.append("message\t\t").append(message).push_back('\n'); }

private:
    std::string& out_;
    const std::array<std::string, kOutputs>& prefixes_;
};

// Keeps the texts as shown, for one JSON object at the end.
class CollectingSink : public core::CalculationSink {
public:
    std::array<std::optional<std::string>, kOutputs> texts;
    bool warned = false;
    void show(core::Output output, const std::string& text) override { texts[index(output)] = text; }
    void warn(const std::string&) override { warned = true; }
};

using Json = nlohmann::ordered_json;

std::string dump(const Json& json)
{
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json orNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

// The calculation, recorded on the way when a record is asked for.
void calculate(const core::CalculationInput& input, core::JointValues& values, core::CalculationSink& sink,
               core::Run* record)
{
    if (record == nullptr) return core::calculate(input, values, sink);
    core::RunRecorder recorder(&sink);
    core::calculate(input, values, recorder);
    *record = recorder.run(input, values);
}

// The case as a data file holds it, on one line.
std::string inputObject(const core::CalculationInput& input, const core::CaseData* asGiven)
{
    return core::writeCaseData(asGiven != nullptr ? *asGiven : core::caseOf(input), core::DataLayout::OneLine);
}

}  // namespace

bool CaseWriter::run(const core::CalculationInput& input, std::string& out, core::Run* record,
                     const core::CaseData* asGiven) const
{
    core::JointValues values;  // every case starts from the start-up state
    if (format_ == Format::Tsv) {
        TsvSink sink(out);
        bool done = true;
        try {
            calculate(input, values, sink, record);
        } catch (const core::Error& error) {
            out.append("error\t\t").append(core::withFullStop(error.message())).push_back('\n');
            done = false;
        }
        if (batch_) out.push_back('\n');
        return done;
    }

    CollectingSink sink;
    std::optional<std::string> failure;
    try {
        calculate(input, values, sink, record);
    } catch (const core::Error& error) {
        failure = core::withFullStop(error.message());
    }
    Json json;
    using core::Output;
    auto result = [&](const char* name, Output output, double value) {
        const auto& text = sink.texts[index(output)];
        json[name] = text ? Json{{"text", *text}, {"value", value}} : Json(nullptr);
    };
    result("kr", Output::Edit3, values.kr);
    result("kn", Output::Edit5, values.kn);
    result("d", Output::Label8, values.d);
    if (const auto& count = sink.texts[index(Output::Label5)]) {
        std::int64_t whole = 0;
        std::from_chars(count->data(), count->data() + count->size(), whole);
        json["n"] = {{"text", *count}, {"value", whole}, {"unrounded", values.n}};
    } else {
        json["n"] = nullptr;
    }
    result("t", Output::Label17, values.t);
    result("e", Output::Label18, values.e);
    result("e1", Output::Label19, values.e1);
    result("a", Output::Label20, values.a);
    result("b", Output::Label22, values.b);
    result("bmin", Output::Label26, values.bMin);
    json["warning"] = sink.warned;
    json["error"] = orNull(failure);
    // "input" leads the line: {"input":{...},"kr":...}
    out.append("{\"input\":").append(inputObject(input, asGiven)).push_back(',');
    out.append(dump(json), 1).push_back('\n');
    return !failure;
}

void CaseWriter::invalid(std::string_view reason, std::string& out) const
{
    if (format_ == Format::Tsv) {
        out.append("invalid\t\t").append(reason).push_back('\n');
        if (batch_) out.push_back('\n');
    } else {
        out.append(dump(Json{{"invalid", reason}})).push_back('\n');
    }
}

void writeGrades(Format format, std::string& out)
{
    for (int row = core::GradeTable::kFirstRow; row <= core::GradeTable::kLastRow; ++row) {
        const core::Grade& plate = core::PlateGrades[row];
        const core::Grade& rivet = core::RivetGrades[row];
        if (format == Format::Tsv) {
            out.append(std::to_string(row)).append("\t").append(plate.Name).append("\t").append(rivet.Name);
            out.append("\t").append(std::to_string(plate.Kr)).append("\t").append(std::to_string(rivet.Kt));
        } else {
            out.append(dump(Json{{"position", row},
                                 {"plate", plate.Name},
                                 {"rivet", rivet.Name},
                                 {"kr", plate.Kr},
                                 {"kn", rivet.Kt}}));
        }
        out.push_back('\n');
    }
}

}  // namespace cli
