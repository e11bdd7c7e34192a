// SPDX-License-Identifier: MIT
// Costs of the calculator's work per case: one full calculation of case A, and
// one batch line from text to output text. Baselines in the same binary: the C
// library's strtold/strtol/snprintf on the numbers of case A, the batch path
// as it was (line split into a vector of strings, each stress text written per
// case), the essential parts of the same lines beside batchPerCase, the same
// lines as JSON beside TSV, and the JSON lines' numbers beside std::to_chars alone
// and the serializer's dump.
#include "cli/cases.h"
#include "cli/json_line.h"
#include "cli/options.h"
#include "core/Dane.h"
#include "core/calculation.h"
#include "core/errors.h"
#include "core/numtext.h"
#include "counting_sink.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void fullCalculationCaseA(benchmark::State& state)
{
    core::setDecimalSeparator(",");
    const core::CalculationInput input{"100", "8", "2", 2, 2, core::Lap, {}, {}};
    CountingSink sink;
    for (auto _ : state) {
        core::JointValues values;
        core::calculate(input, values, sink);
        benchmark::DoNotOptimize(values);
    }
    benchmark::DoNotOptimize(sink.bytes);
}
BENCHMARK(fullCalculationCaseA);

// The C library converting the same numbers: two reals and a whole number read,
// nine reals written with 18 digits and the rivet count in decimal.
void baselineCLibraryCaseA(benchmark::State& state)
{
    const std::string force = "100", thickness = "8", perRow = "2";
    char buffer[64];
    for (auto _ : state) {
        const long double F = std::strtold(force.c_str(), nullptr);
        const long double g = std::strtold(thickness.c_str(), nullptr);
        const long nRow = std::strtol(perRow.c_str(), nullptr, 10);
        const long double kr = 120, kn = 75, d = 2 * g;
        const long double n = 4000 * F / (d * d * 3.14L * kn);
        const long double results[] = {kr, kn, d, 3 * d, 1.5L * d, 0, 2 * d, 1000 * F / (g * kr) + d,
                                       1000 * F / (kr * g) + nRow * d};
        std::size_t bytes = 0;
        for (const long double value : results)
            bytes += static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%.17Le", value));
        bytes += static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%lld", std::llrint(n) + 1));
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(baselineCLibraryCaseA);

// Batch lines of the shape tools/calc-cases.py --valid writes, from a fixed seed.
std::vector<std::string> batchLines(std::size_t count)
{
    std::uint64_t seed = 20261222;
    auto next = [&seed](std::uint64_t range) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return (seed >> 33) % range;
    };
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < count; ++i) {
        const auto row = static_cast<int>(next(17)) + 1;
        std::string line = std::to_string(1 + next(2000)) + "," + std::to_string(next(1000)) + "\t" +
                           std::to_string(1 + next(60)) + "," + std::to_string(next(100)) + "\t" +
                           std::to_string(1 + next(11)) + "\t";
        line += next(5) == 0 ? "#" + std::to_string(row) : std::string(core::PlateGrades[row].Name);
        line += "\t" + std::string(core::RivetGrades[static_cast<int>(next(17)) + 1].Name);
        line += next(2) == 0 ? "\tlap" : "\tcover";
        lines.push_back(std::move(line));
    }
    return lines;
}

constexpr std::size_t kLines = 1000;

// `lines` of a batch in `format`, from text to output text.
void batchLinesIn(benchmark::State& state, cli::Format format, const std::vector<std::string>& lines)
{
    const cli::CaseWriter writer(format, true);
    core::CalculationInput input;
    cli::GivenGrades grades;
    std::string out;
    for (auto _ : state) {
        out.clear();
        for (const std::string& line : lines) {
            if (const auto invalid = cli::parseBatchLine(line, input, grades))
                writer.invalid(*invalid, out);
            else
                writer.run(input, out);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * lines.size()));
}

// The batch's usual lines in `format`.
void batchLinesIn(benchmark::State& state, cli::Format format)
{
    core::setDecimalSeparator(",");
    batchLinesIn(state, format, batchLines(kLines));
}

void batchPerCase(benchmark::State& state) { batchLinesIn(state, cli::Format::Tsv); }
BENCHMARK(batchPerCase);

// The same lines, each made to end in an error at one of the steps that can
// fail: the force not a number (step 1), the rivets per row not a whole number
// (3), "Inny" rivets (a division by zero at the count, 7), "Inny" plates (at
// the width, 15), a force past the double range (its store). Beside batchPerCase:
// what a failing line costs against a valid one.
void errorBatchPerCase(benchmark::State& state)
{
    core::setDecimalSeparator(",");
    std::vector<std::string> lines = batchLines(kLines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string& line = lines[i];
        std::vector<std::string> fields;
        for (std::size_t start = 0;;) {
            const std::size_t tab = line.find('\t', start);
            fields.push_back(line.substr(start, tab - start));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        switch (i % 5) {
        case 0: fields[0] = "1O0"; break;
        case 1: fields[2] = "2,0"; break;
        case 2: fields[4] = "Inny"; break;
        case 3: fields[3] = "Inny"; break;
        default: fields[0] = "1E400"; break;
        }
        line = fields[0];
        for (std::size_t f = 1; f < fields.size(); ++f) line += "\t" + fields[f];
    }
    batchLinesIn(state, cli::Format::Tsv, lines);
}
BENCHMARK(errorBatchPerCase);

// The essential parts of the same cases, with nothing around them: the fields
// already split, 2 readReal + 1 readInteger, the Extended operations of the
// calculation with each stored value rounded to a double once and read back
// once, 7 writeReal + 1 writeInteger. batchPerCase over this is the cost of
// everything else: splitting lines, grade lookups, sinks, output lines.
struct SplitCase {
    std::string force, thickness, perRow;
    double kr, kn;
    bool cover;
};

void essentialPartsPerCase(benchmark::State& state)
{
    core::setDecimalSeparator(",");
    std::vector<SplitCase> cases;
    {
        core::CalculationInput input;
        cli::GivenGrades grades;
        for (const std::string& line : batchLines(kLines)) {
            if (cli::parseBatchLine(line, input, grades)) continue;
            cases.push_back({input.force, input.thickness, input.perRow, core::plateStress(input.platePosition),
                             core::rivetStress(input.rivetPosition), input.jointKind == core::CoverPlate});
        }
    }
    using core::Extended;
    const Extended two = Extended::fromInt64(2), three = Extended::fromInt64(3), four = Extended::fromInt64(4);
    const Extended oneAndHalf = Extended::fromDouble(1.5), thousand = Extended::fromInt64(1000);
    const Extended fourThousand = Extended::fromInt64(4000);
    const Extended pi314 = Extended::fromParts(false, 16384, 0xC8F5C28F5C28F5C3ULL);
    auto stored = [](Extended x) { return Extended::fromDouble(x.toDouble()); };
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const SplitCase& c : cases) {
            const Extended F = stored(core::readReal(c.force));
            const Extended g = stored(core::readReal(c.thickness));
            const Extended nRow = Extended::fromInt64(core::readInteger(c.perRow));
            const Extended kr = Extended::fromDouble(c.kr), kn = Extended::fromDouble(c.kn);
            const Extended d = stored(two * g);
            Extended n = stored(fourThousand * F / (d * d * pi314 * kn));
            if (c.cover) n = stored(two * n);
            const Extended t = stored((c.cover ? four : three) * d);
            const Extended e1 = c.cover ? stored(oneAndHalf * d) : Extended();
            const Extended a = stored(two * d), e = stored(oneAndHalf * d);
            const Extended force = thousand * F;
            const Extended b = stored(force / (g * kr) + d);
            const Extended bMin = stored(force / (kr * g) + nRow * d);
            bytes += core::writeInteger(std::llrint(n.toDouble()) + 1).size();
            bytes += core::writeReal(d, 3, 6).size() + core::writeReal(t, 3, 6).size();
            bytes += core::writeReal(e, 3, 6).size() + core::writeReal(e1, 3, 6).size();
            bytes += core::writeReal(a, 3, 6).size() + core::writeReal(b, 5, 6).size();
            bytes += core::writeReal(bMin, 5, 6).size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * cases.size()));
}
BENCHMARK(essentialPartsPerCase);

// The same lines as JSON, to set beside batchPerCase (TSV).
void jsonBatchPerCase(benchmark::State& state) { batchLinesIn(state, cli::Format::Json); }
BENCHMARK(jsonBatchPerCase);

// The doubles a JSON line of the same cases stores, in the order it writes them.
std::vector<double> storedValues()
{
    core::setDecimalSeparator(",");
    std::vector<double> values;
    core::CalculationInput input;
    cli::GivenGrades grades;
    CountingSink sink;
    for (const std::string& line : batchLines(kLines)) {
        if (cli::parseBatchLine(line, input, grades)) continue;
        core::JointValues v;
        try {
            core::calculate(input, v, sink);
        } catch (const core::Error&) {
            continue;
        }
        for (const double value : {v.kr, v.kn, v.d, v.n, v.t, v.e, v.e1, v.a, v.b, v.bMin}) values.push_back(value);
    }
    return values;
}

// The JSON lines' number writer on those values, beside std::to_chars alone
// (the shortest digits it lays out) and nlohmann's dump of each number.
void jsonNumbers(benchmark::State& state)
{
    const std::vector<double> values = storedValues();
    std::string out;
    for (auto _ : state) {
        out.clear();
        {
            cli::JsonLine json(out);
            for (const double value : values) json.number(value);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}
BENCHMARK(jsonNumbers);

void baselineToChars(benchmark::State& state)
{
    const std::vector<double> values = storedValues();
    std::string out;
    char buffer[64];
    for (auto _ : state) {
        out.clear();
        for (const double value : values)
            out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}
BENCHMARK(baselineToChars);

void baselineDumpNumbers(benchmark::State& state)
{
    const std::vector<double> values = storedValues();
    std::string out;
    for (auto _ : state) {
        out.clear();
        for (const double value : values) out.append(nlohmann::json(value).dump());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}
BENCHMARK(baselineDumpNumbers);

// The batch path before: fields copied into a vector of strings, every stress
// text written anew for each case, each output line assembled from pieces.
class LegacyLineSink : public core::CalculationSink {
public:
    LegacyLineSink(std::string& out, int plate, int rivet) : out_(out), plate_(plate), rivet_(rivet) {}
    void show(core::Output output, const std::string& text) override
    {
        out_.append(core::controlName(output)).append("\t").append(core::caption(output)).append("\t");
        if (output == core::Output::Edit3)
            out_.append(core::writeReal(core::Extended::fromDouble(core::plateStress(plate_)), 15, 0));
        else if (output == core::Output::Edit5)
            out_.append(core::writeReal(core::Extended::fromDouble(core::rivetStress(rivet_)), 15, 0));
        else
            out_.append(text);
        out_.append("\n");
    }
    void warn(const std::string& message) override { out_.append("message\t\t").append(message).append("\n"); }

private:
    std::string& out_;
    int plate_, rivet_;
};

void legacyBatchPerCase(benchmark::State& state)
{
    core::setDecimalSeparator(",");
    const std::vector<std::string> lines = batchLines(kLines);
    std::string out;
    for (auto _ : state) {
        out.clear();
        for (const std::string& line : lines) {
            std::vector<std::string> fields;
            for (std::size_t start = 0;;) {
                const std::size_t tab = line.find('\t', start);
                fields.push_back(line.substr(start, tab - start));
                if (tab == std::string::npos) break;
                start = tab + 1;
            }
            core::CalculationInput input;
            input.force = fields[0];
            input.thickness = fields[1];
            input.perRow = fields[2];
            input.platePosition = *cli::parsePlateGrade(fields[3]);
            input.rivetPosition = *cli::parseRivetGrade(fields[4]);
            input.jointKind = *cli::parseKind(fields[5]);
            core::JointValues values;
            LegacyLineSink sink(out, input.platePosition, input.rivetPosition);
            try {
                core::calculate(input, values, sink);
            } catch (const core::Error& error) {
                out.append("error\t\t").append(core::withFullStop(error.message())).append("\n");
            }
            out.append("\n");
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kLines));
}
BENCHMARK(legacyBatchPerCase);

}  // namespace
