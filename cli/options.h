// SPDX-License-Identifier: MIT
#pragma once
// Reading the calculator's command line and batch lines.
#include "core/calculation.h"
#include "core/data_file.h"
#include "core/report.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// A usage problem, named for the user.
struct UsageError {
    std::string message;
};

enum class Format { Tsv, Json };

struct Options {
    core::CalculationInput input;
    std::string plate = "#-1", rivet = "#-1";  // the grades as given
    std::optional<std::string> separator;  // none: the locale's
    Format format = Format::Tsv;
    core::Language language = core::Language::Polish;  // of the captions, the warning and the note
    std::optional<std::string> reportPath;  // --report FILE.html
    std::optional<std::string> inputPath;   // --input FILE.nity
    std::optional<std::string> savePath;    // --save FILE.nity
    std::vector<std::string> given;         // the case's options given, by name ("--force")
    core::ReportProject project;            // --project, --element, --author, --checker, --note
    core::AdoptedTexts adopted;             // --adopt-d, --hole, ...: the values adopted for the checks
    bool check = false;                     // --check: the checks of the joint as built, after the results
    bool batch = false;
    int jobs = 1;  // --jobs: threads of a batch, 1 to kMaxJobs
    bool jobsGiven = false;
    bool listGrades = false;
    bool help = false;
    bool version = false;
};

// The most threads a batch runs on; --jobs 0 takes the processor count, up to this.
inline constexpr int kMaxJobs = 64;

// One row per option of the command line; parsing, --help and the manual page
// are all made from these rows, so an option is added as one row and its handling.
//   {"--force", "", "TEXT", Role::Case, kSingle, "tensile force [kN]...", ".BI ...", set}
//   nity-calc --force 100  -> set(options, "100");  --force=100 the same
enum class Role {
    Mode,     // what the run does: --batch, --list-grades, --help, --version
    Setting,  // how it runs or writes: --format, --decimal-separator, --jobs, --lang
    Case,     // a field of the single case, kept in Options::given (wins over --input's file)
    File,     // a file of the single case: --report, --input, --save
    Note,     // a field of the note's header: needs --report or --save; kept in Options::given
};

// The usages (the synopsis lines) an option is shown in.
inline constexpr unsigned kSingle = 1;  // nity-calc [OPTION]...
inline constexpr unsigned kBatch = 2;   // nity-calc --batch ...
inline constexpr unsigned kGrades = 4;  // nity-calc --list-grades ...

struct OptionRow {
    std::string_view name;     // "--force"
    std::string_view alias;    // a short name ("-h") or empty
    std::string_view value;    // the value's name ("TEXT"), its choices ("tsv|json"), empty for a flag
    Role role;
    unsigned usages;           // kSingle | kBatch | kGrades: the synopsis lines it is shown in
    std::string_view help;     // --help's text; lines after the first are indented by the writer
    std::string_view manual;   // the manual page's paragraph (roff); empty: shares the next row's
    // Takes the value (empty for a flag); the usage problem when it is refused.
    std::optional<std::string> (*apply)(Options& options, const std::string& value);
};

// Every option, in the order --help and the manual page list them.
std::span<const OptionRow> optionTable();

// Either the options or what is wrong with them.
struct Parsed {
    Options options;
    std::optional<UsageError> error;
};

Parsed parseArguments(const std::vector<std::string>& args);

// The single case with the note's fields: the options given, over the data
// file's case when one was read (an option given beside --input wins over the
// file's value, field by field also for the note's).
core::CaseData givenCase(const Options& options, const core::CaseData* file = nullptr);

// GRADE: an entry's text ("Inny" or "Other", a grade name of that list) or "#N", N from -1 to 17.
std::optional<int> parsePlateGrade(std::string_view text);
std::optional<int> parseRivetGrade(std::string_view text);
// "lap" or "cover".
std::optional<int> parseKind(std::string_view text);

// A decimal separator for --decimal-separator: core::isUsableDecimalSeparator.
bool isDecimalSeparator(std::string_view text);

// A text for one line of output, by the rule every echo follows (core::lineEscaped):
// control characters and backslashes written as escapes (\\ \r \n \t, and \xNN
// for the other C0 codes, NUL as \x00, and DEL), so that a line never holds a raw
// control character.
//   "a\rb" -> "a\\rb"   "x\ty" -> "x\\ty"   "\x01" -> "\\x01"   "a\\b" -> "a\\\\b"   "Zażółć" unchanged
std::string escaped(std::string_view text);

// A text echoed in a reason: escaped, and when longer than kEchoedBytes cut at
// the last character start within them, ending in "…".
constexpr std::size_t kEchoedBytes = 64;
std::string visible(std::string_view text);

// One batch line: force, thickness, per-row, plate, rivet, kind, and optionally
// kr and kn (8 fields), separated by TABs; an empty kr or kn field means the
// list's lookup. The line comes without its LF (and without a CR right before
// it); any CR left in it makes it malformed. Fills `input`, reusing its strings'
// storage, and returns the reason when the line is malformed.
// `grades` receives the plate and rivet fields as given (views into `line`).
struct GivenGrades {
    std::string_view plate = "#-1";
    std::string_view rivet = "#-1";
};
std::optional<std::string> parseBatchLine(std::string_view line, core::CalculationInput& input, GivenGrades& grades);

}  // namespace cli
