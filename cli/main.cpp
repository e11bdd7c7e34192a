// SPDX-License-Identifier: MIT
// nity-calc: the joint calculation from the command line, for scripts and tables of variants.
#include "cli/cases.h"
#include "cli/console.h"
#include "cli/options.h"
#include "cli/parallel_batch.h"
#include "cli/streams.h"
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

constexpr const char* kHelp = R"(Usage:
  nity-calc [--force TEXT] [--thickness TEXT] [--per-row TEXT]
            [--plate GRADE] [--rivet GRADE] [--kind lap|cover]
            [--kr TEXT] [--kn TEXT]
            [--format tsv|json] [--decimal-separator C] [--report FILE.html]
            [--input FILE.nity] [--save FILE.nity]
            [--project TEXT] [--element TEXT] [--author TEXT] [--checker TEXT]
            [--note TEXT] [--lang pl|en]
  nity-calc --batch [--format tsv|json] [--decimal-separator C] [--jobs N] [--lang pl|en]
  nity-calc --list-grades [--format tsv|json]
  nity-calc --help | --version

Sizes a riveted joint exactly as the window's "OBLICZ" does.
  --force TEXT        tensile force [kN], typed as into the field (default "0")
  --thickness TEXT    plate thickness [mm] (default "0")
  --per-row TEXT      rivets per row (default "0")
  --plate GRADE       plate material: "Inny" (or "Other"), a grade name (St3S, 35, 15HGM, ...)
  --rivet GRADE       rivet material: "Inny" (or "Other"), a grade name (St3N, 35, 15HGM, ...)
                      or #N for list position N, -1 to 17 (default #-1, none chosen)
  --kind lap|cover    joint kind (default lap)
  --kr TEXT           allowable tensile stress of the plate [MPa], for a steel the
                      list does not hold: read as a typed field, replaces the plate
                      list's lookup and is shown as Edit3 shows a stress
  --kn TEXT           the same for the allowable shear stress of the rivet (Edit5)
  --format tsv|json   output form (default tsv, below)
  --decimal-separator C   the separator to read and write (default: the locale's);
                      one character, not a digit, sign, E, e, space, TAB or control
  --report FILE.html  also write the calculation note (inputs, each formula with
                      its numbers, results, drawing) as one self-contained HTML
                      page; nothing is written when the calculation fails; only
                      a regular file (or the one a link names) is replaced, whole
  --input FILE.nity   take the case from a data file, as the window saves it,
                      and the note's fields it holds; an option given beside it
                      wins over the file's value
  --save FILE.nity    also write the case and the note's fields as a data file
                      that the window opens (written whether or not the
                      calculation succeeds; replaced whole, as the report is)
  --project TEXT      the note's header: project (Projekt), element or joint
  --element TEXT      (Element), author (Opracował), checker (Sprawdził) and
  --author TEXT       a line of remarks (Uwagi); only with --report or --save,
  --checker TEXT      empty when not given
  --note TEXT
  --list-grades       the 17 grades: list position, plate name, rivet name, kr, kn
  --jobs N            with --batch: compute on N threads (default 1; 0 = one per
                      processor, at most 64); the output is the same as with 1
  --lang pl|en        the language of the captions, the row-count warning and the
                      note (default pl, as the window); the error texts are
                      English in both, and the keys of tsv and json stay as they are

Output (tsv): one line per event, CONTROL<TAB>CAPTION<TAB>TEXT, in the order the
calculation writes them; the row-count warning as "message<TAB><TAB>TEXT" at its
place; a failure ends with "error<TAB><TAB>TEXT" as the error box shows it.
Output (json): one object per case on one line, with "input" (the case as a
data file holds it: that object alone can be saved as FILE.nity), then kr, kn, d, n, t, e, e1, a, b, bmin,
each {"text": as shown, "value": the number} or null when not reached (n: the
shown rivet count, with the real count before rounding as "unrounded"),
"warning" (true/false) and "error" (the error box text or null). Bytes that are
not UTF-8 are written as U+FFFD.
Exit status: 0 done (warning or not), 1 the calculation failed or the output
could not be written or the input (or the data file) read, 2 usage error,
3 the report could not be written, 4 the data file could not be written.

--batch reads one case per line from standard input: force, thickness, per-row,
plate GRADE, rivet GRADE, kind, and optionally kr and kn TEXT (an empty field
means the list's stress), separated by TABs; lines end in LF or CR LF. Each case
starts afresh; in tsv its lines are followed by one empty line, in json it is
one line (JSON Lines). A malformed line (also one with a CR inside, or one
longer than 65536 bytes) gives "invalid<TAB><TAB>REASON" ({"invalid": REASON} in
json); a text of the line echoed in it ends after 64 bytes in "…". In tsv
"invalid" and "error" lines write a backslash as \\, CR as \r, LF as \n, TAB as
\t and other control bytes (NUL, ESC, DEL...) as \xNN. Exit status 0 once all
input is read.
)";

// One line on stderr for a failed read or write; the exit status is 1.
int ioFailure(const char* what, int error)
{
    std::fprintf(stderr, "nity-calc: cannot %s: %s\n", what, std::strerror(error));
    return 1;
}

// The text replaces the target whole or not at all; the reason when it does not.
std::optional<std::string> writeFile(const std::string& path, const std::string& text)
{
    if (const auto failure = core::writeFileAtomically(path, text)) return core::describe(*failure);
    return std::nullopt;
}

std::optional<std::string> writeReport(const std::string& path, const core::Run& run, const core::ReportProject& project)
{
    const core::Report report = core::makeReport(run, core::today());
    return writeFile(path, core::reportHtml(report, project, std::filesystem::path(path).filename().string()));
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

int finish(cli::OutputBuffer& out, int status)
{
    return out.finish() ? status : ioFailure("write the output", out.error());
}

// Answers batch lines one by one; one per thread.
class BatchLines {
public:
    explicit BatchLines(cli::Format format) : writer_(format, true) {}
    void answer(std::string_view line, std::string& out)
    {
        if (line == cli::LineReader::kOverlongLine)
            writer_.invalid(cli::LineReader::kTooLong, out);
        else if (const auto invalid = cli::parseBatchLine(line, input_, grades_))
            writer_.invalid(*invalid, out);
        else
            writer_.run(input_, out);
    }

private:
    const cli::CaseWriter writer_;
    core::CalculationInput input_;
    cli::GivenGrades grades_;
};

int runParallelBatch(cli::Format format, int jobs)
{
    cli::ChunkReader in(stdin);
    cli::OutputBuffer out(stdout);
    const cli::BatchResult result = cli::answerInParallel(in, out, jobs, [format]() -> cli::LineAnswerer {
        return [lines = std::make_shared<BatchLines>(format)](std::string_view line, std::string& text) {
            lines->answer(line, text);
        };
    });
    if (result.writeError != 0) return ioFailure("write the output", result.writeError);
    if (result.readError != 0) {
        out.finish();  // what was read before stays answered
        return ioFailure("read the input", result.readError);
    }
    return finish(out, 0);
}

int runBatch(cli::Format format, int jobs)
{
    if (jobs > 1) return runParallelBatch(format, jobs);
    cli::LineReader in(stdin);
    cli::OutputBuffer out(stdout);
    BatchLines lines(format);
    std::string_view line;
    while (in.next(line)) {
        lines.answer(line, out.text());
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
    const cli::Parsed parsed = cli::parseArguments(cli::arguments(argc, argv));
    if (parsed.error) {
        std::cerr << "nity-calc: " << parsed.error->message << " (see --help)\n";
        return 2;
    }
    const cli::Options& options = parsed.options;
    cli::OutputBuffer out(stdout);
    if (options.help) {
        out.text() = kHelp;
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
        if (const auto why = writeFile(*options.savePath, core::writeCaseData(given))) {
            std::cerr << "nity-calc: cannot write the data file '" << cli::visible(*options.savePath) << "': " << *why
                      << "\n";
            return 4;
        }
    }
    const cli::CaseWriter writer(options.format, false);
    core::Run run;
    const bool done = writer.run(core::calculationInput(given), out.text(), options.reportPath ? &run : nullptr, &given);
    const int status = finish(out, done ? 0 : 1);
    if (options.reportPath) {
        if (!done) {
            std::cerr << "nity-calc: the calculation failed, so no report was written\n";
        } else if (const auto why = writeReport(*options.reportPath, run, given.project)) {
            std::cerr << "nity-calc: cannot write the report to '" << cli::visible(*options.reportPath)
                      << "': " << *why << "\n";
            return status != 0 ? status : 3;
        }
    }
    return status;
}
