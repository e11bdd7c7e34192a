#pragma once
// Reading the calculator's command line and batch lines.
#include "core/calculation.h"

#include <optional>
#include <string>
#include <vector>

namespace cli {

// A usage problem, named for the user.
struct UsageError {
    std::string message;
};

struct Options {
    core::CalculationInput input;
    std::optional<std::string> separator;  // none: the locale's
    std::optional<std::string> reportPath;  // --report FILE.html
    bool batch = false;
    bool help = false;
    bool version = false;
};

// Either the options or what is wrong with them.
struct Parsed {
    Options options;
    std::optional<UsageError> error;
};

Parsed parseArguments(const std::vector<std::string>& args);

// GRADE: an entry's text ("Inny", a grade name of that list) or "#N", N from -1 to 17.
std::optional<int> parsePlateGrade(const std::string& text);
std::optional<int> parseRivetGrade(const std::string& text);
// "lap" or "cover".
std::optional<int> parseKind(const std::string& text);

// One batch line: force, thickness, per-row, plate, rivet, kind, separated by TABs.
struct BatchCase {
    core::CalculationInput input;
    std::optional<std::string> invalid;  // the reason when the line is malformed
};
BatchCase parseBatchLine(const std::string& line);

}  // namespace cli
