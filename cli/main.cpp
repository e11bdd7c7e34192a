// SPDX-License-Identifier: MIT
// nity-calc: the joint calculation from the command line, for scripts and tables of variants.
#include "cli/cases.h"
#include "cli/check_lines.h"
#include "cli/console.h"
#include "cli/options.h"
#include "cli/parallel_batch.h"
#include "cli/streams.h"
#include "cli/usage.h"
#include "core/file_reading.h"
#include "core/numtext.h"
#include "core/report.h"
#include "core/report_html.h"
#include "core/safe_file.h"
#include "core/version.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

// One line on stderr for a failed read or write; the exit status is 1.
int ioFailure(const char* what, int error)
{
    // The error number comes in as an argument instead of being read from errno here, so calls
    // made between the failure and this message cannot change it.
    std::fprintf(stderr, "nity-calc: cannot %s: %s\n", what, std::strerror(error));
    return 1;
}

// The text replaces the target whole or not at all; the reason when it does not.
std::optional<std::string> writeFile(const std::string& path, const std::string& text)
{
    // An empty optional means the file was written; a failure is turned into its text here, so
    // callers only have to print it.
    if (const auto failure = core::writeFileAtomically(path, text)) return core::describe(*failure);
    return std::nullopt;
}

std::optional<std::string> writeReport(const std::string& path, const core::Run& run, const core::CaseData& given)
{
    const core::Report report = core::makeReport(run, core::today(), given.adopted);
    return writeFile(path, core::reportHtml(report, given.project, std::filesystem::path(path).filename().string()));
}

// The case in a data file, or why it is not read: only a regular file is
// opened, without waiting on it, and read to the data files' bound.
std::variant<core::CaseData, std::string> readDataFile(const std::string& path)
{
    core::FileReading reading = core::readFileBounded(path, core::kDataFileLimit);
    if (const auto* failure = std::get_if<core::ReadFailure>(&reading)) {
        if (failure->kind == core::ReadFailure::Kind::TooLarge) return std::string(core::text(core::Text::TooLarge));
        return core::describe(*failure);
    }
    return core::readCaseData(std::get<std::string>(reading));
}

// The last step for an output buffer: a failed write overrides the status handed in, so
// finish(out, 0) gives 1 when the output cannot be written.
int finish(cli::OutputBuffer& out, int status)
{
    return out.finish() ? status : ioFailure("write the output", out.error());
}

// Answers batch lines one by one; one per thread.
class BatchLines {
public:
    // The second argument is true for batch lines and false for the single case in main().
    explicit BatchLines(cli::Format format) : writer_(format, true) {}
    void answer(std::string_view line, std::string& out)
    {
        // The reader hands over a marker in place of a line that is too long. It is tested before
        // the parser, which would otherwise take the marker for a case.
        if (line == cli::LineReader::kOverlongLine)
            writer_.invalid(cli::LineReader::kTooLong, out);
        else if (const auto invalid = cli::parseBatchLine(line, input_, grades_))
            writer_.invalid(*invalid, out);
        else
            writer_.run(input_, out);
    }

private:
    const cli::CaseWriter writer_;
    // Kept from line to line and passed to the parser each time, as the grades are. A case has to
    // start afresh, so nothing of an earlier line may remain: six fields after a line with its own
    // kr must not take over that kr. This changing state is also why an object serves one thread
    // only.
    core::CalculationInput input_;
    cli::GivenGrades grades_;
};

int runParallelBatch(cli::Format format, int jobs)
{
    cli::ChunkReader in(stdin);
    cli::OutputBuffer out(stdout);
    // The outer lambda is a factory: each call makes a BatchLines of its own, and the answerer it
    // returns holds that object through a shared pointer. Copies of one answerer therefore share
    // one object, while answerers from separate calls share nothing.
    const cli::BatchResult result = cli::answerInParallel(in, out, jobs, [format]() -> cli::LineAnswerer {
        return [lines = std::make_shared<BatchLines>(format)](std::string_view line, std::string& text) {
            lines->answer(line, text);
        };
    });
    // A write error is looked at first and returns without finishing the buffer, since the output
    // no longer takes anything.
    if (result.writeError != 0) return ioFailure("write the output", result.writeError);
    if (result.readError != 0) {
        // The result is ignored on purpose: the status is 1 either way, and the read error is the
        // one reported.
        out.finish();  // what was read before stays answered
        return ioFailure("read the input", result.readError);
    }
    return finish(out, 0);
}

int runBatch(cli::Format format, int jobs)
{
    // One job stays on this thread and in the loop below; both ways answer lines through
    // BatchLines, so they give the same text.
    if (jobs > 1) return runParallelBatch(format, jobs);
    cli::LineReader in(stdin);
    cli::OutputBuffer out(stdout);
    BatchLines lines(format);
    std::string_view line;
    // next() returns false at the end of the input as well as on a failed read; in.error() after
    // the loop tells the two apart.
    while (in.next(line)) {
        lines.answer(line, out.text());
        // Output is handed on as it fills up, so a long input does not gather in memory, and a
        // reader that has gone away ends the loop instead of the rest being calculated for
        // nothing.
        if (!out.flushIfFull()) return ioFailure("write the output", out.error());
    }
    if (in.error() != 0) {
        out.finish();  // what was read before stays answered
        return ioFailure("read the input", in.error());
    }
    return finish(out, 0);
}

}  // namespace

int main(int argc, char** argv)
{
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);  // a closed pipe is a write error with a message, not a silent death
#endif
    const cli::Console console;  // UTF-8 and LF line ends on every platform
    const std::vector<std::string> args = cli::arguments(argc, argv);
    if (args.empty()) {
        std::cerr << cli::shortUsage();
        return 2;
    }
    const cli::Parsed parsed = cli::parseArguments(args);
    if (parsed.error) {
        std::cerr << "nity-calc: " << parsed.error->message << " (see --help)\n";
        return 2;
    }
    const cli::Options& options = parsed.options;
    cli::OutputBuffer out(stdout);
    if (options.help) {
        out.text() = cli::helpText();
        return finish(out, 0);
    }
    if (options.listGrades) {
        cli::writeGrades(options.format, out.text());
        return finish(out, 0);
    }
    if (options.version) {
        out.text().append(core::kProgramName).append(" ").append(core::kVersion).append("\n");
        return finish(out, 0);
    }
    core::setLanguage(options.language);
    if (options.separator) {
        core::setDecimalSeparator(*options.separator);
    } else if (const auto unusable = core::rereadDecimalSeparator()) {
        std::cerr << "nity-calc: the locale's decimal separator '" << cli::visible(*unusable)
                  << "' cannot be used; give one with --decimal-separator (see --help)\n";
        return 2;
    }
    if (options.batch) return runBatch(options.format, options.jobs);

    std::optional<core::CaseData> file;
    if (options.inputPath) {
        auto reading = readDataFile(*options.inputPath);
        if (const auto* reason = std::get_if<std::string>(&reading)) {
            std::cerr << "nity-calc: cannot open the data file '" << cli::visible(*options.inputPath) << "': " << cli::escaped(*reason)
                      << "\n";
            return 1;
        }
        file = std::get<core::CaseData>(std::move(reading));
    }
    const core::CaseData given = cli::givenCase(options, file ? &*file : nullptr);
    // The case is kept whether or not it calculates: the inputs are what the file holds.
    if (options.savePath) {
        core::CaseData saved = given;
        saved.separator = core::decimalSeparator();  // the texts' own, so that the file opens under any other
        if (const auto why = writeFile(*options.savePath, core::writeCaseData(saved))) {
            std::cerr << "nity-calc: cannot write the data file '" << cli::visible(*options.savePath) << "': " << *why
                      << "\n";
            return 4;
        }
    }
    const cli::CaseWriter writer(options.format, false);
    core::Run run;
    const bool done = writer.run(core::calculationInput(given), out.text(),
                                 options.reportPath || options.check ? &run : nullptr, &given);
    // A verdict is a result: only a typed value that is not one fails the run.
    const bool checked = !options.check || !done ||
                         cli::writeChecks(core::checkJoint(run.values, run.input.jointKind, given.adopted),
                                          options.format, out.text());
    const int status = finish(out, done && checked ? 0 : 1);
    if (options.reportPath) {
        if (!done) {
            std::cerr << "nity-calc: the calculation failed, so no report was written\n";
        } else if (const auto why = writeReport(*options.reportPath, run, given)) {
            std::cerr << "nity-calc: cannot write the report to '" << cli::visible(*options.reportPath)
                      << "': " << *why << "\n";
            return status != 0 ? status : 3;
        }
    }
    return status;
}
