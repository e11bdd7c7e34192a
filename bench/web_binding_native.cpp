// SPDX-License-Identifier: MIT
// The page's calculation natively: the loop bench/web_binding_cost.js runs
// through the WebAssembly binding, over the same cases, so that the two per-case
// costs stand side by side.
//   web-binding-native CASES PASSES   (CASES: force, thickness, per row, plate,
//   rivet, kind and separator per line, tab-separated) prints per pass two
//   nanoseconds-per-case figures: the binding's loop (the calculation, its
//   record for the note, its moment, the events as one string), and the bare
//   calculation into a sink that keeps only the texts' lengths.
#include "core/calculation.h"
#include "core/errors.h"
#include "core/report.h"
#include "web/flat_events.h"
#include "counting_sink.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Case {
    core::CalculationInput input;
    std::string separator;
};

std::vector<Case> readCases(const char* path)
{
    std::ifstream file(path);
    std::vector<Case> cases;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        Case c;
        std::string plate, rivet, kind;
        std::getline(fields, c.input.force, '\t');
        std::getline(fields, c.input.thickness, '\t');
        std::getline(fields, c.input.perRow, '\t');
        std::getline(fields, plate, '\t');
        std::getline(fields, rivet, '\t');
        std::getline(fields, kind, '\t');
        std::getline(fields, c.separator, '\t');
        c.input.platePosition = std::stoi(plate);
        c.input.rivetPosition = std::stoi(rivet);
        c.input.jointKind = std::stoi(kind);
        cases.push_back(std::move(c));
    }
    return cases;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: web-binding-native CASES PASSES\n";
        return 2;
    }
    const std::vector<Case> cases = readCases(argv[1]);
    const int passes = std::atoi(argv[2]);
    if (cases.empty() || passes < 1) return 2;
    // As the binding keeps them: the page's stored quantities, the last run and its moment.
    core::JointValues values;
    std::optional<core::Run> run;
    std::time_t moment = 0;
    std::string events;  // its room kept from case to case, as the binding keeps it
    std::size_t bytes = 0;
    for (int pass = 0; pass < passes; ++pass) {
        const auto start = std::chrono::steady_clock::now();
        for (const Case& c : cases) {
            web::calculateFlat(events, c.input, values, run, c.separator);
            if (run) moment = std::time(nullptr);
            bytes += events.size();
        }
        const auto middle = std::chrono::steady_clock::now();
        CountingSink counting;
        for (const Case& c : cases) {
            core::setDecimalSeparator(c.separator);
            try {
                core::calculate(c.input, values, counting);
            } catch (const core::Error&) {
                ++counting.bytes;
            }
        }
        bytes += counting.bytes;
        const std::chrono::duration<double, std::nano> loop = middle - start;
        const std::chrono::duration<double, std::nano> bare = std::chrono::steady_clock::now() - middle;
        const auto count = static_cast<double>(cases.size());
        std::printf("%.1f\t%.1f\n", loop.count() / count, bare.count() / count);
    }
    // Keeps the results alive for the optimiser; never true.
    if (bytes == 1) std::printf("%lld\n", static_cast<long long>(moment));
    return 0;
}
