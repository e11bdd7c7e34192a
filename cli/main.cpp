// nity-calc: the joint calculation from the command line, for scripts and tables of variants.
#include "cli/console.h"
#include "cli/options.h"
#include "core/calculation.h"
#include "core/errors.h"
#include "core/numtext.h"
#include "core/report_html.h"
#include "core/drawings.h"
#include "core/version.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr const char* kHelp = R"(Usage:
  nity-calc [--force TEXT] [--thickness TEXT] [--per-row TEXT]
            [--plate GRADE] [--rivet GRADE] [--kind lap|cover]
            [--decimal-separator C] [--report FILE.html]
  nity-calc --batch [--decimal-separator C]
  nity-calc --help | --version

Sizes a riveted joint exactly as the window's "OBLICZ" does.
  --force TEXT        tensile force [kN], typed as into the field (default "0")
  --thickness TEXT    plate thickness [mm] (default "0")
  --per-row TEXT      rivets per row (default "0")
  --plate GRADE       plate material: "Inny", a grade name (St3S, 35, 15HGM, ...)
  --rivet GRADE       rivet material: "Inny", a grade name (St3N, 35, 15HGM, ...)
                      or #N for list position N, -1 to 17 (default #-1, none chosen)
  --kind lap|cover    joint kind (default lap)
  --decimal-separator C   the separator to read and write (default: the locale's)
  --report FILE.html  also write the calculation note (inputs, each formula with
                      its numbers, results, drawing) as one self-contained HTML
                      page; nothing is written when the calculation fails

Output: one line per event, CONTROL<TAB>CAPTION<TAB>TEXT, in the order the
calculation writes them; the row-count warning as "message<TAB><TAB>TEXT" at its
place; a failure ends with "error<TAB><TAB>TEXT" as the error box shows it.
Exit status: 0 done (warning or not), 1 the calculation failed, 2 usage error,
3 the report could not be written.

--batch reads one case per line from standard input: force, thickness, per-row,
plate GRADE, rivet GRADE, kind, separated by TABs. Each case starts afresh and
its lines are followed by one empty line; a malformed line gives
"invalid<TAB><TAB>REASON". Exit status 0 once all input is read.
)";

// Writes the calculation's events as lines of text.
class LineSink : public core::CalculationSink {
public:
    explicit LineSink(std::string& out) : out_(out) {}
    void show(core::Output output, const std::string& text) override
    {
        out_.append(core::controlName(output)).append("\t").append(core::caption(output));
        out_.append("\t").append(text).append("\n");
    }
    void warn(const std::string& message) override { out_.append("message\t\t").append(message).append("\n"); }

private:
    std::string& out_;
};

// Runs one case, appending its lines; false when it failed. A completed run
// goes to `run` when one is asked for.
bool runCase(const core::CalculationInput& input, std::string& out, core::Run* run = nullptr)
{
    core::JointValues values;  // every case starts from the start-up state
    LineSink lines(out);
    core::RunRecorder recorder(&lines);
    core::CalculationSink& sink = run != nullptr ? static_cast<core::CalculationSink&>(recorder) : lines;
    try {
        core::calculate(input, values, sink);
        if (run != nullptr) *run = recorder.run(input, values);
        return true;
    } catch (const core::Error& error) {
        out.append("error\t\t").append(core::withFullStop(error.what())).append("\n");
        return false;
    }
}

// Writes the page beside its place first, so a failed write leaves any older file as it was.
bool writeReport(const std::string& path, const core::Run& run)
{
    const core::Report report = core::makeReport(run, core::today());
    const std::string page = core::reportHtml(report, core::jointDrawingBmp(report.jointKind));
    const std::filesystem::path target(path);
    std::filesystem::path part = target;
    part += ".part";
    {
        std::ofstream file(part, std::ios::binary | std::ios::trunc);
        file.write(page.data(), static_cast<std::streamsize>(page.size()));
        file.close();
        if (!file) {
            std::error_code ignored;
            std::filesystem::remove(part, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(part, target, error);
    if (error) std::filesystem::remove(part, error);
    return !error;
}

int runBatch()
{
    std::ios::sync_with_stdio(false);
    std::string line;
    std::string out;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const cli::BatchCase parsed = cli::parseBatchLine(line);
        if (parsed.invalid)
            out.append("invalid\t\t").append(*parsed.invalid).append("\n");
        else
            runCase(parsed.input, out);
        out.append("\n");
        if (out.size() > (1u << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const cli::Console console;  // UTF-8 and LF line ends on every platform
    const cli::Parsed parsed = cli::parseArguments(cli::arguments(argc, argv));
    if (parsed.error) {
        std::cerr << "nity-calc: " << parsed.error->message << " (see --help)\n";
        return 2;
    }
    const cli::Options& options = parsed.options;
    if (options.help) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (options.version) {
        std::cout << core::kProgramName << ' ' << core::kVersion << '\n';
        return std::cout.flush() ? 0 : 1;
    }
    core::setDecimalSeparator(options.separator ? *options.separator : core::localeDecimalSeparator());
    if (options.batch) return runBatch();

    std::string out;
    core::Run run;
    const bool done = runCase(options.input, out, &run);
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
    if (options.reportPath) {
        if (!done) {
            std::cerr << "nity-calc: the calculation failed, so no report was written\n";
        } else if (!writeReport(*options.reportPath, run)) {
            std::cerr << "nity-calc: cannot write the report to '" << *options.reportPath << "'\n";
            return 3;
        }
    }
    return done ? 0 : 1;
}
