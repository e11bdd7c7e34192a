// SPDX-License-Identifier: MIT
// The calculator as scripts use it: its options, its lines and its exit status.
#include "cli/options.h"
#include "cli/usage.h"
#include "core/Dane.h"
#include "core/data_file.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <variant>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Drives nity-calc through a shell the way scripts do and compares its text lines, JSON lines,
// data files and exit statuses with fixed expectations, and calls the option parser directly where
// no process is needed. calc() returns standard output and the status; tests that need standard
// error, a broken stream or a memory figure build their own command. Tables of cases feed the
// parameterized tests, and case A's arguments, batch line and expected output are shared
// constants, so a change of its wording or numbers shows in many tests at once. The decimal
// separator is mostly given explicitly, because both the reading of numbers and the printed
// results depend on it.
struct CalcRun {
    std::string out;
    int status;
};

// Runs nity-calc with arguments (shell words) and optional standard input; stderr is dropped.
CalcRun calc(const std::string& args, const std::string& input = "")
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test->name();
    // A parameterized test is named like Output/lf. The slash would point into a directory that
    // does not exist, so the file name uses Output_lf.
    std::replace(name.begin(), name.end(), '/', '_');  // parameterized tests
    const std::string inputFile = ::testing::TempDir() + "nity-calc-" + name + ".txt";
    // The file is written even for empty input, so the calculator meets an immediate end of file
    // and does not wait on the test's own standard input. Binary mode keeps CR and NUL bytes as
    // they are. Calls within one test reuse the name, each replacing the content.
    std::ofstream(inputFile, std::ios::binary) << input;
    const std::string command = std::string(NITY_CALC) + " " + args + " <" + inputFile + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    // The status stays -1 if the shell cannot be started or the command does not exit normally, a
    // value no test expects.
    CalcRun run{"", -1};
    if (pipe == nullptr) return run;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
    // The pipe is closed after it has been read to its end; closing it earlier could make the
    // calculator fail on writing and change its status.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A shell word holding any bytes but NUL.
std::string quote(const std::string& text)
{
    std::string result = "'";
    // Nothing can be escaped inside single quotes, so an apostrophe closes the quotes, adds an
    // escaped one and opens them again: it's becomes 'it'\''s'.
    for (const char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

std::string readFile(const std::string& path)
{
    // A file that cannot be opened gives an empty text, so a comparison fails on content and not
    // with an exception.
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Splits at LF and drops it. A blank line in the middle stays as an empty string, which keeps the
// indexes used on batch output right, while the LF at the very end adds no extra element.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) result.push_back(line);
    return result;
}

// No separator is included, so each test appends the one it needs.
const std::string kCaseAArgs = "--plate St3S --rivet St3N --force 100 --thickness 8 --per-row 2";

TEST(Calculator, CaseA)
{
    const CalcRun run = calc("--plate St3S --rivet St3N --force 100 --thickness 8 --per-row 2 --decimal-separator ,");
    EXPECT_EQ(run.status, 0);
    // The whole output is compared, so order, TAB placement and wording are all fixed. The numbers
    // can be followed by hand: the expected 48, 24 and 32 are 3, 1.5 and 2 times the diameter 16,
    // and 100000 / (8 · 120) + 16 = 120.17, with one more diameter giving 136.17.
    EXPECT_EQ(run.out,
              "Edit3\tkr [MPa]\t120\n"
              "Edit5\tkn[MPa]\t75\n"
              "Label5\tLiczba nitów\t8\n"
              "Label8\tSrednica nita [mm]\t16\n"
              "Label17\tPodziałka t\t48\n"
              "Label18\tOdległośc skrajnych nitów od krawędzi blach e\t24\n"
              "Label19\tOdległośc skrajnych nitów od krawędzi nakładki e1\t0\n"
              "Label20\tOdległość rzędów nitów a\t32\n"
              "Label22\tSzerokość blach [mm]\t120,17\n"
              "Label26\tMinimalna szerokość elementów łączonych\t136,17\n");
}

TEST(Calculator, WarningAtItsPlaceAndFailureWithFullStop)
{
    // The grades are given by position and quoted, because an unquoted word starting with # begins
    // a shell comment. Fifteen rivets per row exceed the number needed, which is a warning between
    // the diameter and the pitch, not a failure, so the status stays 0.
    CalcRun run = calc("--plate '#2' --rivet '#2' --force=100 --thickness 8 --per-row 15 --kind cover --decimal-separator .");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Label8\tSrednica nita [mm]\t16\nmessage\t\tWpisana liczba nitów w rzędzie przekracza "
                           "całkowitą liczbę nitów.\nLabel17\t"),
              std::string::npos)
        << run.out;

    run = calc("--decimal-separator ,");  // every field "0", nothing chosen: as at start-up
    EXPECT_EQ(run.status, 1);
    // Both stresses are printed before the failure, so the lines reached so far remain and the
    // error comes last.
    EXPECT_EQ(run.out, "Edit3\tkr [MPa]\t0\nEdit5\tkn[MPa]\t0\nerror\t\tInvalid floating point operation.\n");

    // The value begins with a minus and is still taken as the force, not as an option. A comma is
    // not accepted while the point is in use, and the text is refused before a stress is printed.
    run = calc("--force -100,5 --decimal-separator .");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "error\t\t'-100,5' is not a valid floating point value.\n");
}

TEST(Calculator, UsageErrorsPrintNothingOnStdout)
{
    // The grades fail for different reasons: St3N exists only in the rivet list, St3S only in the
    // plate list, #18 lies past the last position 17 and #-2 below -1, which means nothing chosen.
    // The --jobs values cover use without --batch, a missing number, numbers out of range, and
    // texts that are not plain digits.
    for (const char* args : {"--bogus", "--plate St3N", "--rivet St3S", "--plate '#18'", "--rivet '#-2'",
                             "--kind butt", "--force", "--decimal-separator ab", "--decimal-separator ''",
                             "--batch --force 1", "--jobs 2", "--batch --jobs", "--batch --jobs -1",
                             "--batch --jobs 65", "--batch --jobs 2x", "--batch --jobs ''", "--batch --jobs +2"}) {
        const CalcRun run = calc(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_EQ(run.out, "") << args;
    }
}

TEST(Calculator, BatchStartsEachCaseAfreshAndReportsBadLines)
{
    // The lines are a good case, one with too few fields, one with an unknown kind and a CR LF
    // ending, one that fails in the calculation, and a last one without LF. Bad and failing lines
    // are answered in place and the batch goes on, so the status is 0.
    const CalcRun run = calc("--batch --decimal-separator ,",
                         "100\t8\t2\tSt3S\tSt3N\tlap\n"
                         "100\t8\t2\n"
                         "100\t8\t2\tSt3S\tSt3N\tbutt\r\n"
                         "0\t8\t2\tInny\tSt3N\tlap\n"
                         "314\t20\t2\t35\t35\tcover");
    EXPECT_EQ(run.status, 0);
    const std::string caseA =
        "Edit3\tkr [MPa]\t120\nEdit5\tkn[MPa]\t75\nLabel5\tLiczba nitów\t8\nLabel8\tSrednica nita [mm]\t16\n"
        "Label17\tPodziałka t\t48\nLabel18\tOdległośc skrajnych nitów od krawędzi blach e\t24\n"
        "Label19\tOdległośc skrajnych nitów od krawędzi nakładki e1\t0\nLabel20\tOdległość rzędów nitów a\t32\n"
        "Label22\tSzerokość blach [mm]\t120,17\nLabel26\tMinimalna szerokość elementów łączonych\t136,17\n\n";
    // Every answer ends in a blank line, which is how a reader tells the blocks apart. In the
    // fourth case the force and kr are both 0, and the calculation gets as far as the diameter
    // before it stops.
    const std::string expected = caseA + "invalid\t\texpected 6 or 8 TAB-separated fields, found 3\n\n" +
                                 "invalid\t\tunknown joint kind 'butt' (lap or cover)\n\n" +
                                 "Edit3\tkr [MPa]\t0\nEdit5\tkn[MPa]\t75\nLabel5\tLiczba nitów\t1\n"
                                 "Label8\tSrednica nita [mm]\t16\nerror\t\tInvalid floating point operation.\n\n";
    ASSERT_EQ(run.out.substr(0, expected.size()), expected);
    // The search starts behind the four compared blocks, so the match must belong to the last
    // case, the one without an LF.
    EXPECT_NE(run.out.find("Label5\tLiczba nitów\t6\n", expected.size()), std::string::npos);
}

// The same text is tried against both lists. nullopt means refused, while -1 is an accepted value
// that means nothing is chosen.
struct GradeCase {
    const char* name;
    std::string text;
    std::optional<int> plate;
    std::optional<int> rivet;
};

// The rows separate names known to one list from names known to both, and from positions. Position
// 0 is Inny, the last is 17, and #-1 is allowed as the empty choice. Names are matched with their
// case, and a position must be digits to its end, so #3x is not read as 3.
const GradeCase kGrades[] = {
    {"inny", "Inny", 0, 0},
    {"plate_only_name", "St3S", 2, std::nullopt},
    {"rivet_only_name", "St0N", std::nullopt, 1},
    {"shared_name", "15HGM", 17, 17},
    {"position", "#11", 11, 11},
    {"nothing_chosen", "#-1", -1, -1},
    {"position_beyond_list", "#18", std::nullopt, std::nullopt},
    {"case_matters", "inny", std::nullopt, std::nullopt},
    {"bare_hash", "#", std::nullopt, std::nullopt},
    {"trailing_garbage", "#3x", std::nullopt, std::nullopt},
};

class Grade : public ::testing::TestWithParam<GradeCase> {};

TEST_P(Grade, ParsesToListPosition)
{
    EXPECT_EQ(cli::parsePlateGrade(GetParam().text), GetParam().plate);
    EXPECT_EQ(cli::parseRivetGrade(GetParam().text), GetParam().rivet);
}

INSTANTIATE_TEST_SUITE_P(Texts, Grade, ::testing::ValuesIn(kGrades),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Arguments, TextsAreTakenAsTyped)
{
    // The parser stores the number texts untouched: blanks stay, and $A, which is no decimal
    // number, passes. Judging them is left to the calculation, whose message can then quote what
    // was typed.
    const cli::Parsed parsed = cli::parseArguments({"--force", "-5", "--thickness", "  8 ", "--per-row", "$A"});
    ASSERT_FALSE(parsed.error);
    EXPECT_EQ(parsed.options.input.force, "-5");
    EXPECT_EQ(parsed.options.input.thickness, "  8 ");
    EXPECT_EQ(parsed.options.input.perRow, "$A");
    // What was not given keeps its start value: no plate chosen, joint kind 0, and no separator,
    // which is different from an empty one.
    EXPECT_EQ(parsed.options.input.platePosition, -1);
    EXPECT_EQ(parsed.options.input.jointKind, 0);
    EXPECT_FALSE(parsed.options.separator);
}

// Without arguments the calculator says how it is used, with an example that
// runs as written, instead of computing the start-up state.
TEST(Calculator, NoArgumentsGivesUsageAndStatus2)
{
    const std::string err = ::testing::TempDir() + "nity-calc-no-arguments.err";
    const std::string out = ::testing::TempDir() + "nity-calc-no-arguments.out";
    // calc() drops standard error and this test needs it, so the command is built here with a file
    // for each stream.
    const int status = std::system((std::string(NITY_CALC) + " </dev/null >" + out + " 2>" + err).c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(readFile(out), "");
    const std::string usage = readFile(err);
    EXPECT_EQ(usage, cli::shortUsage());
    EXPECT_EQ(usage.rfind("Usage: nity-calc ", 0), 0u) << usage;
    // The two leading blanks tell the example line from the first line, where a single blank
    // stands between "Usage:" and the program name.
    const std::string example = "  nity-calc ";
    const auto at = usage.find(example);
    ASSERT_NE(at, std::string::npos) << usage;
    // Takes the rest of the example line after the 12 characters of the prefix. If the line starts
    // at 40 and its LF is at 100, the length is 100 - 40 - 12 = 48.
    const std::string args = usage.substr(at + example.size(), usage.find('\n', at) - at - example.size());
    const CalcRun run = calc(args);
    EXPECT_EQ(run.status, 0) << args;
    EXPECT_NE(run.out.find("Label26\t"), std::string::npos) << run.out;
}

// Each row of the option table is parsed, listed by --help and by the manual's
// synopsis and options; a flag takes no value and a valued option needs one.
TEST(Arguments, EveryTableRowIsParsedAndDocumented)
{
    const std::string help = cli::helpText();
    const std::string synopsis = cli::manualSynopsis();
    const std::string manual = cli::manualOptions();
    // A manual page writes a hyphen in an option as \-, so --force is searched for as \-\-force.
    const auto roff = [](std::string_view name) {
        std::string text;
        for (const char c : name) text += c == '-' ? std::string("\\-") : std::string(1, c);
        return text;
    };
    for (const cli::OptionRow& row : cli::optionTable()) {
        const std::string name(row.name);
        // The label is built as the help prints it: a new line, two blanks, the name, then the
        // alias and the placeholder if the row has them. The blank added in the search stops one
        // option from being found as the beginning of a longer one.
        std::string label = "\n  " + name;
        if (!row.alias.empty()) label += ", " + std::string(row.alias);
        if (!row.value.empty()) label += " " + std::string(row.value);
        EXPECT_NE(help.find(label + " "), std::string::npos) << name;
        EXPECT_NE(manual.find(" " + roff(row.name)), std::string::npos) << name;
        // Rows that belong to a usage line or select a mode must appear in the synopsis. Other
        // rows need only the options section.
        if (row.usages != 0 || row.role == cli::Role::Mode)
            EXPECT_NE(synopsis.find(roff(row.name)), std::string::npos) << name;
        // An empty placeholder marks a flag, which must parse alone and refuse "=x". A row with a
        // placeholder must fail when nothing follows the name.
        if (row.value.empty()) {
            EXPECT_FALSE(cli::parseArguments({name}).error) << name;
            EXPECT_TRUE(cli::parseArguments({name + "=x"}).error) << name;
        } else {
            EXPECT_TRUE(cli::parseArguments({name}).error) << name;
        }
    }
}

// A NUL inside a typed text does not cut the message short.
TEST(Calculator, TextWithNulGivesWholeMessage)
{
    // The literal is split after \0 because \05 would be read as one octal escape. The length 5 is
    // passed explicitly, since otherwise the string would end at the NUL.
    const std::string force("1.\0" "5x", 5);
    const std::string line = force + "\t8\t2\tSt3S\tSt3N\tlap\n";
    CalcRun run = calc("--batch --decimal-separator ,", line);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "error\t\t'1.\u24005x' is not a valid floating point value.\n\n");  // NUL as the box shows it

    run = calc("--batch --format json --decimal-separator ,", line);
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["error"], "'1.\u24005x' is not a valid floating point value.");  // the box's text too
    // The message shows the NUL as a picture, but the input member must return the bytes as given,
    // otherwise the case could not be computed again from it.
    EXPECT_EQ(json["input"]["force"], force);

    // Bytes that are not UTF-8 become U+FFFD in JSON instead of stopping the output.
    run = calc("--batch --format json --decimal-separator ,", "1\xFF\xC0\t8\t2\tSt3S\tSt3N\tlap\n");
    EXPECT_EQ(run.status, 0);
    // Two bad bytes give two replacement characters, so neither is dropped nor are they merged
    // into one.
    EXPECT_EQ(nlohmann::json::parse(run.out)["error"], "'1\uFFFD\uFFFD' is not a valid floating point value.");
}

// Standard output that cannot be written, or input that cannot be read: one line
// on stderr and status 1, whatever was being written.
struct IoCase {
    const char* name;
    std::string args;
    std::string input;   // a file for standard input, empty for a short batch file
    bool closedPipe;     // stdout a pipe whose reader has gone; otherwise /dev/full
};

// At 22 bytes a line this is 440,000 bytes of input, and the answers are many times larger. The
// output therefore cannot sit in a buffer until the end, and the write error arises while the
// batch is still running.
const std::string kManyCases = [] {
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "100\t8\t2\tSt3S\tSt3N\tlap\n";
    return text;
}();

// The rows cross the kinds of output (help, version, a case, the grade list, batches as text or
// JSON, with and without --jobs) with the ways a stream can fail. An input of "/" redirects a
// directory to standard input: opening it succeeds and reading from it fails.
const IoCase kIoCases[] = {
    {"help_to_full_disk", "--help", "", false},
    {"version_to_full_disk", "--version", "", false},
    {"case_to_full_disk", kCaseAArgs, "", false},
    {"failed_case_to_full_disk", "--decimal-separator ,", "", false},
    {"batch_to_full_disk", "--batch", "", false},
    {"json_batch_to_full_disk", "--batch --format json", "", false},
    {"grades_to_full_disk", "--list-grades", "", false},
    {"help_to_closed_pipe", "--help", "", true},
    {"case_to_closed_pipe", kCaseAArgs, "", true},
    {"long_batch_to_closed_pipe", "--batch", "", true},
    {"batch_from_directory", "--batch", "/", false},
    {"jobs_batch_to_full_disk", "--batch --jobs 3", "", false},
    {"jobs_long_batch_to_closed_pipe", "--batch --jobs 3", "", true},
    {"jobs_json_batch_to_closed_pipe", "--batch --jobs 3 --format json", "", true},
    {"jobs_batch_from_directory", "--batch --jobs 3", "/", false},
};

class IoFailure : public ::testing::TestWithParam<IoCase> {};

TEST_P(IoFailure, OneLineOnStderrAndStatus1)
{
    const IoCase& c = GetParam();
    const std::string base = ::testing::TempDir() + "nity-calc-io-" + c.name;
    std::string input = c.input;
    if (input.empty()) {
        input = base + ".in";
        // The closed-pipe rows get the long batch and the others a single line. For rows without
        // --batch the content does not matter.
        std::ofstream(input, std::ios::binary) << (c.closedPipe ? kManyCases : "100\t8\t2\tSt3S\tSt3N\tlap\n");
    }
    std::string command = std::string(NITY_CALC) + " " + c.args + " <" + input + " 2>" + base + ".err";
    int fds[2] = {-1, -1};
    if (c.closedPipe) {
        ASSERT_EQ(pipe(fds), 0);
        // The reading end is closed before the command starts, so a write to the pipe fails at
        // once with EPIPE. The signal SIGPIPE would by default end the process, which the shell
        // would report as a status above 128, so status 1 requires the program to handle the error
        // itself.
        close(fds[0]);
        // The shell inherits the descriptor and makes it the calculator's standard output. It must
        // stay open here until std::system returns.
        command += " >&" + std::to_string(fds[1]);
    } else if (c.input == "/") {
        // For an unreadable input the output has to work, otherwise it would be unclear which of
        // the two failures was reported.
        command += " >/dev/null";
    } else {
        command += " >/dev/full";
    }
    const int status = std::system(command.c_str());
    if (c.closedPipe) close(fds[1]);
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string err = readFile(base + ".err");
    // Only the beginning is compared, because the reason after it comes from the system.
    const char* expected = c.input == "/" ? "nity-calc: cannot read the input: " : "nity-calc: cannot write the output: ";
    EXPECT_EQ(err.rfind(expected, 0), 0u) << err;
    // Exactly one LF, and that as the last character, means one complete line. With several jobs
    // failing together the message must still appear once.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(err.back(), '\n');
}

INSTANTIATE_TEST_SUITE_P(Streams, IoFailure, ::testing::ValuesIn(kIoCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The separator is one character that cannot be taken for part of a number or of the output.
struct SeparatorCase {
    const char* name;
    std::string text;
    bool accepted;
};

// Accepted separators may be ASCII or take several bytes in UTF-8. Refused are characters that
// occur in numbers (digits, signs and the exponent letter), blanks and control characters, which
// would disturb the TAB-separated lines, byte sequences that are not valid UTF-8, and anything
// other than exactly one character.
const SeparatorCase kSeparators[] = {
    {"comma", ",", true},
    {"point", ".", true},
    {"middle_dot", "\u00B7", true},
    {"arabic_decimal_separator", "\u066B", true},
    {"apostrophe", "'", true},
    {"highest_code_point", "\xF4\x8F\xBF\xBF", true},
    {"digit", "5", false},
    {"upper_e", "E", false},
    {"lower_e", "e", false},
    {"plus", "+", false},
    {"minus", "-", false},
    {"space", " ", false},
    {"tab", "\t", false},
    {"carriage_return", "\r", false},
    {"delete", "\x7F", false},
    {"c1_next_line", "\xC2\x85", false},
    {"c1_first", "\xC2\x80", false},
    {"c1_last", "\xC2\x9F", false},
    {"overlong_slash", "\xC0\xAF", false},
    {"overlong_three_bytes", "\xE0\x80\xAC", false},
    {"surrogate", "\xED\xA0\x80", false},
    {"beyond_unicode", "\xF4\x90\x80\x80", false},
    {"lone_continuation", "\x80", false},
    {"cut_sequence", "\xC5", false},
    {"two_characters", ",,", false},
    {"empty", "", false},
};

class Separator : public ::testing::TestWithParam<SeparatorCase> {};

TEST_P(Separator, AcceptedOnlyWhenItCannotBeMisread)
{
    const SeparatorCase& c = GetParam();
    // The rule is checked twice, by calling the function and by running the program, so an option
    // that forgot to use the function would be noticed.
    EXPECT_EQ(cli::isDecimalSeparator(c.text), c.accepted);
    const CalcRun run = calc(kCaseAArgs + " --decimal-separator " + quote(c.text));
    // A refused separator is a usage error, status 2 with nothing printed. An accepted one must
    // appear unchanged in the results, as in 120,17 for the comma.
    EXPECT_EQ(run.status, c.accepted ? 0 : 2);
    if (c.accepted)
        EXPECT_NE(run.out.find("\t120" + c.text + "17\n"), std::string::npos) << run.out;
    else
        EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(Texts, Separator, ::testing::ValuesIn(kSeparators),
                         [](const auto& info) { return std::string(info.param.name); });

// A CR belongs only right before the LF; elsewhere it makes the line invalid,
// and no reason ever carries a raw control character.
struct BatchLineCase {
    const char* name;
    std::string input;
    std::string out;  // what the batch writes for it
};

// Case A as a batch prints it. Unlike the output of a single run, it ends in a blank line.
const std::string kCaseAOut =
    "Edit3\tkr [MPa]\t120\nEdit5\tkn[MPa]\t75\nLabel5\tLiczba nitów\t8\nLabel8\tSrednica nita [mm]\t16\n"
    "Label17\tPodziałka t\t48\nLabel18\tOdległośc skrajnych nitów od krawędzi blach e\t24\n"
    "Label19\tOdległośc skrajnych nitów od krawędzi nakładki e1\t0\nLabel20\tOdległość rzędów nitów a\t32\n"
    "Label22\tSzerokość blach [mm]\t120,17\nLabel26\tMinimalna szerokość elementów łączonych\t136,17\n\n";
const std::string kCrInside = "invalid\t\ta carriage return (CR) inside the line\n\n";

const std::string kCaseALine = "100\t8\t2\tSt3S\tSt3N\tlap";
// Kept without the blank line as well, because the memory test compares just this line at the
// start of an output.
const std::string kTooLongLine = "invalid\t\tline longer than 65536 bytes\n";
const std::string kTooLong = kTooLongLine + "\n";
// Case A's line padded with blanks before the force (which reads them) to `bytes`.
std::string caseALineOf(std::size_t bytes) { return std::string(bytes - kCaseALine.size(), ' ') + kCaseALine; }

// The rows fix the limits of a line. Its ending, LF or CR LF, does not count towards the 65536
// bytes, and an overlong line costs only itself, so the case after it is still answered. Refused
// words are cut at 64 bytes and escaped, while a failed number shows control characters as
// pictures and is cut at 256 characters with its full length: 300 sevens and an x give 301. The
// explicit length 21 keeps the NUL row whole.
const BatchLineCase kBatchLines[] = {
    {"lf", "100\t8\t2\tSt3S\tSt3N\tlap\n", kCaseAOut},
    {"cr_lf", "100\t8\t2\tSt3S\tSt3N\tlap\r\n", kCaseAOut},
    {"last_line_without_lf", "100\t8\t2\tSt3S\tSt3N\tlap", kCaseAOut},
    {"cr_in_a_field", "1\r00\t8\t2\tSt3S\tSt3N\tlap\n", kCrInside},
    {"cr_before_tab", "100\r\t8\t2\tSt3S\tSt3N\tlap\n", kCrInside},
    {"cr_at_end_without_lf", "100\t8\t2\tSt3S\tSt3N\tlap\r", kCrInside},
    {"two_crs_before_lf", "100\t8\t2\tSt3S\tSt3N\tlap\r\r\n", kCrInside},
    {"lone_cr_joining_two_cases", "100\t8\t2\tSt3S\tSt3N\tlap\r100\t8\t2\tSt3S\tSt3N\tlap\n", kCrInside},
    {"control_characters_escaped", "100\t8\t2\tSt3S\x01\\\tSt3N\tlap\n",
     "invalid\t\tunknown plate grade 'St3S\\x01\\\\'\n\n"},
    {"tab_in_kind_counts_fields", "100\t8\t2\tSt3S\tSt3N\tla\tp\n",
     "invalid\t\texpected 6 or 8 TAB-separated fields, found 7\n\n"},
    {"empty_line", "\n", "invalid\t\texpected 6 or 8 TAB-separated fields, found 1\n\n"},
    {"given_stresses_empty", "100\t8\t2\tSt3S\tSt3N\tlap\t\t\n", kCaseAOut},
    // 65536 bytes are a line; one more is too long, skipped to its end, and the next line is read.
    {"line_of_65536_bytes", caseALineOf(65536) + "\n", kCaseAOut},
    {"line_of_65536_bytes_cr_lf", caseALineOf(65536) + "\r\n", kCaseAOut},
    {"line_of_65537_bytes", caseALineOf(65537) + "\n" + kCaseALine + "\n", kTooLong + kCaseAOut},
    {"long_line_over_blocks_cr_lf", caseALineOf(300000) + "\r\n" + kCaseALine + "\r\n", kTooLong + kCaseAOut},
    {"long_last_line_without_lf", kCaseALine + "\n" + caseALineOf(65537), kCaseAOut + kTooLong},
    // Echoed texts end after 64 bytes (never inside a character) in "…".
    {"long_grade_cut", "100\t8\t2\t" + std::string(70, 'x') + "\tSt3N\tlap\n",
     "invalid\t\tunknown plate grade '" + std::string(64, 'x') + "…'\n\n"},
    {"long_grade_cut_at_a_character", "100\t8\t2\tx" + std::string(100, '\xC5') + "\tSt3N\tlap\n",
     "invalid\t\tunknown plate grade 'x" + std::string(63, '\xC5') + "…'\n\n"},
    // A failure's text is the error box's: the field's control characters as their pictures.
    {"error_shows_control_pictures", std::string("\x1B[2J\a\x7F\\1\t8\t2\tSt3S\tSt3N\tlap\n"),
     "error\t\t'\u241B[2J\u2407\u2421\\\\1' is not a valid floating point value.\n\n"},
    {"error_shows_nul_as_its_picture", std::string("1\0\t8\t2\tSt3S\tSt3N\tlap\n", 21),
     "error\t\t'1\u2400' is not a valid floating point value.\n\n"},
    {"error_shows_a_long_text_by_its_start", std::string(300, '7') + "x\t8\t2\tSt3S\tSt3N\tlap\n",
     "error\t\t'" + std::string(256, '7') + "(… 301 znaków)' is not a valid floating point value.\n\n"},
};

class BatchLine : public ::testing::TestWithParam<BatchLineCase> {};

TEST_P(BatchLine, Output)
{
    const CalcRun run = calc("--batch --decimal-separator ,", GetParam().input);
    // The status is 0 for the invalid and failing rows too, since the batch itself ran to its end.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Lines, BatchLine, ::testing::ValuesIn(kBatchLines),
                         [](const auto& info) { return std::string(info.param.name); });

// The peak memory (KiB) of the largest process a shell command runs, measured
// in a child of its own so that no earlier run counts.
long peakKiB(const std::string& command)
{
    // The child passes its figure back through this pipe, because a forked process cannot change
    // the parent's variables.
    int channel[2];
    if (::pipe(channel) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // The peak stays -1 if the command fails, so a broken pipeline is not mistaken for a small
        // one.
        long peak = -1;
        if (std::system(command.c_str()) == 0) {
            rusage usage{};
            ::getrusage(RUSAGE_CHILDREN, &usage);
            // For waited-for children, getrusage gives the largest single process, not the sum,
            // and on Linux in KiB. The shell and the programs feeding the pipe are included, so
            // the figure is an upper bound for the calculator.
            peak = usage.ru_maxrss;
        }
        const ssize_t written = ::write(channel[1], &peak, sizeof peak);
        ::_exit(written == sizeof peak ? 0 : 1);
    }
    ::close(channel[1]);
    long peak = -1;
    // If fork failed or the child ended early, nothing arrives and the result is -1.
    if (::read(channel[0], &peak, sizeof peak) != sizeof peak) peak = -1;
    ::close(channel[0]);
    ::waitpid(child, nullptr, 0);
    return peak;
}

// Whatever the input, a batch holds a few blocks: a 100 MB line, a million lines.
TEST(Calculator, BatchMemoryIsBoundedWhateverTheInput)
{
#if defined(__SANITIZE_ADDRESS__)
    // Freed blocks wait in the sanitizer's quarantine (256 MB) before they are reused;
    // without it what is counted is what the program holds.
    const std::string calc = "ASAN_OPTIONS=quarantine_size_mb=0 " + std::string(NITY_CALC) + " --batch --decimal-separator ,";
#else
    // This string hides the function calc() inside the test. The commands here need pipes and
    // large inputs that the function does not offer.
    const std::string calc = std::string(NITY_CALC) + " --batch --decimal-separator ,";
#endif
    const std::string out = ::testing::TempDir() + "nity-calc-bounded.txt";
    // Makes one line of 100 million digits by turning zero bytes into 5, followed by case A. The
    // data is generated on the fly, so neither the test nor the disk has to hold it.
    const std::string hugeLine = "{ head -c 100000000 /dev/zero | tr '\\0' 5; printf '\\n100\\t8\\t2\\tSt3S\\tSt3N\\tlap\\n'; }";
    // One million lines, of which those numbered 0, 1000, 2000 and so on are case A. The other
    // 999,000 consist of x and are answered as invalid.
    const std::string manyLines =
        "awk 'BEGIN { for (i = 0; i < 1000000; i++) print (i % 1000 == 0 ? \"100\\t8\\t2\\tSt3S\\tSt3N\\tlap\" : \"x\") }'";
    // A one-line batch gives the baseline to subtract where a sanitizer or an emulator adds memory
    // of its own. Requiring more than 0 also shows that the measurement works.
    const long small = peakKiB("printf '100\\t8\\t2\\tSt3S\\tSt3N\\tlap\\n' | " + calc + " >/dev/null");
    ASSERT_GT(small, 0);
    // The order of both loops matters: the file out is overwritten by each run, and the count
    // below expects the last one to be the million lines in JSON.
    for (const std::string& input : {hugeLine, manyLines}) {
        for (const char* format : {" --jobs 4", "", " --format json"}) {
            SCOPED_TRACE(input.substr(0, 30) + format);
            const long peak = peakKiB(input + " | " + calc + format + " >" + out);
#if defined(__SANITIZE_ADDRESS__) || defined(NITY_CALC_EMULATED)
            // The sanitizer's or the emulator's own memory is there for any input.
            EXPECT_LT(peak - small, 16 * 1024);
#else
            // The limit is 16 MiB, far below the 100 MB line, so a program that kept the whole
            // line would fail here.
            EXPECT_LT(peak, 16 * 1024);
#endif
            // A failed command gives -1, which would pass the upper limit, so it is ruled out
            // separately.
            EXPECT_GT(peak, 0);
        }
    }
    // The last run, a million lines in JSON, answered each in one line.
    const std::string last = readFile(out);
    // One LF for each input line shows that no line was lost or answered twice while the memory
    // stayed small.
    EXPECT_EQ(std::count(last.begin(), last.end(), '\n'), 1000000);
    // The huge line is one invalid line, and the case after it is answered.
    for (const char* jobs : {"", " --jobs 4"}) {
        // The runs above measured memory only, and their output for the huge line has been
        // overwritten. It is produced again, without and with several jobs, to check the content.
        ASSERT_EQ(std::system((hugeLine + " | " + calc + jobs + " >" + out).c_str()), 0);
        EXPECT_EQ(readFile(out).substr(0, kTooLongLine.size()), kTooLongLine) << jobs;
        EXPECT_NE(readFile(out).find("Label26\tMinimalna szerokość elementów łączonych\t136,17\n"), std::string::npos);
    }
}

// Stresses given as texts replace the lookups and are shown as the fields show them.
struct StressCase {
    const char* name;
    std::string args;
    int status;
    std::string out;
};

// The rows show when a stress is used. With kr = 0 the rivet count and the diameter are still
// printed, because kr is needed only for the width; with kn = 0 the error follows the two stresses
// directly. The width 69,191 is 100000 / (8 · 235) + 16. An empty text given as an option is
// refused, whereas an empty batch field means that the list's value is used.
const StressCase kStresses[] = {
    {"plate_stress", "--kr 235", 0,
     "Edit3\tkr [MPa]\t235\nEdit5\tkn[MPa]\t75\n*Label22\tSzerokość blach [mm]\t69,191\n*"},
    {"rivet_stress_with_fraction", "--kn 137,5", 0, "Edit3\tkr [MPa]\t120\nEdit5\tkn[MPa]\t137,5\n*Label5\tLiczba nitów\t5\n*"},
    {"stress_as_typed_with_blanks", "--kn '  1E2 '", 0, "Edit3\tkr [MPa]\t120\nEdit5\tkn[MPa]\t100\n*"},
    {"stress_with_15_digits", "--kr 123,456789012345678", 0, "Edit3\tkr [MPa]\t123,456789012346\n*"},
    {"replaces_inny", "--plate Inny --rivet Inny --kr 120 --kn 75", 0, "Edit3\tkr [MPa]\t120\nEdit5\tkn[MPa]\t75\n*136,17\n"},
    {"point_refused_with_comma", "--kr 1.5", 1, "error\t\t'1.5' is not a valid floating point value.\n"},
    {"empty_refused", "--kn ''", 1, "Edit3\tkr [MPa]\t120\nerror\t\t'' is not a valid floating point value.\n"},
    {"beyond_double_range", "--kr 1E400", 1, "error\t\tFloating point overflow.\n"},
    {"zero_plate_stress", "--kr 0", 1, "Edit3\tkr [MPa]\t0\n*Label8\tSrednica nita [mm]\t16\nerror\t\tFloating point division by zero.\n"},
    {"zero_rivet_stress", "--kn 0", 1, "Edit3\tkr [MPa]\t120\nEdit5\tkn[MPa]\t0\nerror\t\tFloating point division by zero.\n"},
    {"force_read_first", "--force x --kr y", 1, "error\t\t'x' is not a valid floating point value.\n"},
};

class GivenStress : public ::testing::TestWithParam<StressCase> {};

// `out` is matched piece by piece: "*" skips lines, the pieces come in order.
TEST_P(GivenStress, Output)
{
    const StressCase& c = GetParam();
    const CalcRun run = calc(kCaseAArgs + " --decimal-separator , " + c.args);
    EXPECT_EQ(run.status, c.status);
    std::size_t at = 0;
    // The pattern is split at "*". A pattern ending in "*" leaves no empty piece after it, so
    // "a*b*" gives a and b.
    std::stringstream pieces(c.out);
    bool first = true;
    for (std::string piece; std::getline(pieces, piece, '*'); first = false) {
        // The search begins where the previous piece ended, which makes the pieces appear in order
        // and without overlap.
        const std::size_t found = run.out.find(piece, at);
        ASSERT_NE(found, std::string::npos) << piece << "\nin\n" << run.out;
        // The first piece must stand at the very start, so output before it is an error.
        if (first) EXPECT_EQ(found, 0u) << run.out;
        at = found + piece.size();
    }
    // Without a final "*" the last piece has to reach the end of the output. This is how the error
    // rows make sure that nothing follows the error line.
    if (c.out.back() != '*') EXPECT_EQ(at, run.out.size()) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Options, GivenStress, ::testing::ValuesIn(kStresses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Calculator, GivenStressesInBatchFields)
{
    // Lines with eight fields carry kr and kn at the end, and either may be empty. The first gives
    // only kr, the second only kn, and the third has six fields, to show that the values of
    // earlier lines do not linger.
    const CalcRun run = calc("--batch --decimal-separator ,",
                             "100\t8\t2\tSt3S\tSt3N\tlap\t235\t\n"
                             "100\t8\t2\tInny\tInny\tlap\t\t75\n"
                             "100\t8\t2\tSt3S\tSt3N\tlap\n");
    const std::vector<std::string> out = lines(run.out);
    // A complete case takes 11 lines, ten results and a blank one. The second case therefore
    // starts at index 11, and its error is at index 15, after kr, kn, the count and the diameter.
    // The assertion protects these indexes.
    ASSERT_GE(out.size(), 16u);
    EXPECT_EQ(out[0], "Edit3\tkr [MPa]\t235");
    EXPECT_EQ(out[8], "Label22\tSzerokość blach [mm]\t69,191");
    EXPECT_EQ(out[11], "Edit3\tkr [MPa]\t0");  // the plate list's Inny; only kn was given
    EXPECT_EQ(out[12], "Edit5\tkn[MPa]\t75");
    EXPECT_EQ(out[15], "error\t\tFloating point division by zero.");  // in step 15, kr = 0
    EXPECT_EQ(run.out.substr(run.out.size() - kCaseAOut.size()), kCaseAOut);  // a case without them uses the lists
}

// The calculation note names a given stress's steel as one the list does not hold.
TEST(Calculator, GivenStressInTheReport)
{
    const std::string page = ::testing::TempDir() + "nity-calc-given-stress.html";
    const CalcRun run = calc(kCaseAArgs + " --decimal-separator , --kr 235 --kn 80,5 --report " + page);
    EXPECT_EQ(run.status, 0);
    const std::string html = readFile(page);
    // The searched text joins the description, the grade name and the value cell, so the value
    // must stand in the row of its own stress. The command named St3S and St3N, yet the note has
    // to say Inny.
    EXPECT_NE(html.find("dopuszczalne naprężenia rozciągające blach, materiał Inny</td><td class=\"value\">235</td>"),
              std::string::npos);
    EXPECT_NE(html.find("dopuszczalne naprężenia ścinające nitów, materiał Inny</td><td class=\"value\">80,5</td>"),
              std::string::npos);
}

TEST(Calculator, ListGrades)
{
    CalcRun run = calc("--list-grades");
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> tsv = lines(run.out);
    // The list holds the 17 real grades. Position 0, Inny, is left out, so index i shows position
    // i + 1, the number that a # position on the command line refers to.
    ASSERT_EQ(tsv.size(), 17u);
    EXPECT_EQ(tsv[0], "1\tSt0S\tSt0N\t100\t65");
    EXPECT_EQ(tsv[1], "2\tSt3S\tSt3N\t120\t75");
    EXPECT_EQ(tsv[6], "7\t10\t10\t105\t65");
    EXPECT_EQ(tsv[16], "17\t15HGM\t15HGM\t400\t255");

    run = calc("--list-grades --format json");
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> json = lines(run.out);
    ASSERT_EQ(json.size(), 17u);
    for (std::size_t i = 0; i < json.size(); ++i) {
        const auto grade = nlohmann::json::parse(json[i]);
        const std::string fields[] = {std::to_string(grade["position"].get<int>()), grade["plate"], grade["rivet"],
                                      std::to_string(grade["kr"].get<int>()), std::to_string(grade["kn"].get<int>())};
        // Each JSON object is turned back into a TSV row, so the two formats cannot drift apart in
        // order, names or stresses.
        EXPECT_EQ(fields[0] + "\t" + fields[1] + "\t" + fields[2] + "\t" + fields[3] + "\t" + fields[4], tsv[i]);
    }
    EXPECT_EQ(calc("--list-grades --batch").status, 2);
    EXPECT_EQ(calc("--list-grades --force 1").status, 2);
}

// The JSON lines of a batch say exactly what its TSV output says.
TEST(Calculator, JsonBatchMatchesTsvBatch)
{
    std::string input;
    const char* const forces[] = {"100", "0", "-100", "549,5", "1E600", "x", "1,5E3"};
    const char* const thicknesses[] = {"8", "25", "0", "500", "0,00001"};
    const char* const perRows[] = {"2", "9", "0", "$A", "2 "};
    const char* const grades[] = {"St3S", "St3N", "35", "Inny", "#-1", "#17"};
    const char* const stresses[] = {"", "235", "0", "1.5", "1E400"};
    int i = 0;
    for (const char* force : forces)
        for (const char* thickness : thicknesses)
            for (const char* perRow : perRows) {
                ++i;
                input += std::string(force) + "\t" + thickness + "\t" + perRow + "\t" + grades[i % 6] + "\t" +
                         grades[(i / 6) % 6] + "\t" + (i % 2 ? "lap" : "cover");
                // Every third line gets the two stress fields, so the batch mixes lines of six and
                // of eight fields.
                if (i % 3 == 0) input += std::string("\t") + stresses[i % 5] + "\t" + stresses[(i / 5) % 5];
                input += "\n";
            }
    // Two malformed lines follow, one with two fields and one with a CR inside, so the invalid
    // form is compared for them as well.
    input += "100\t8\n1\r2\t8\t2\tSt3S\tSt3N\tlap\n";

    const CalcRun tsv = calc("--batch --decimal-separator ,", input);
    const CalcRun json = calc("--batch --format json --decimal-separator ,", input);
    ASSERT_EQ(tsv.status, 0);
    ASSERT_EQ(json.status, 0);

    // Rebuild the TSV blocks from the JSON objects.
    const std::map<std::string, std::string> labels = {
        {"kr", "Edit3\tkr [MPa]"}, {"kn", "Edit5\tkn[MPa]"}, {"n", "Label5\tLiczba nitów"},
        {"d", "Label8\tSrednica nita [mm]"}, {"t", "Label17\tPodziałka t"},
        {"e", "Label18\tOdległośc skrajnych nitów od krawędzi blach e"},
        {"e1", "Label19\tOdległośc skrajnych nitów od krawędzi nakładki e1"},
        {"a", "Label20\tOdległość rzędów nitów a"}, {"b", "Label22\tSzerokość blach [mm]"},
        {"bmin", "Label26\tMinimalna szerokość elementów łączonych"}};
    // The map is sorted by its keys, so the order of the printed lines is kept separately here.
    const char* const order[] = {"kr", "kn", "n", "d", "t", "e", "e1", "a", "b", "bmin"};
    std::string rebuilt;
    int cases = 0;
    for (const std::string& line : lines(json.out)) {
        const auto object = nlohmann::json::parse(line);
        ++cases;
        if (object.contains("invalid")) {
            rebuilt += "invalid\t\t" + object["invalid"].get<std::string>() + "\n\n";
            continue;
        }
        for (const std::string name : order) {
            // In the text output the warning stands before the pitch. It is added even if t itself
            // is null, since a case may fail after the warning was given.
            if (name == "t" && object["warning"].get<bool>())
                rebuilt += "message\t\tWpisana liczba nitów w rzędzie przekracza całkowitą liczbę nitów.\n";
            // A null marks a result that was not reached before the calculation failed; the text
            // output has no line for it.
            if (object[name].is_null()) continue;
            const std::string text = object[name]["text"];
            rebuilt += labels.at(name) + "\t" + text + "\n";
            if (name == "n") {
                // The rivet count is a whole number, so it must agree with its text exactly and
                // not within a tolerance.
                EXPECT_EQ(std::to_string(object[name]["value"].get<long long>()), text);
                continue;
            }
            // The number is what its text shows, before the rounding to 3, 5 or 15 digits.
            const double value = object[name]["value"];
            std::string point = text;
            // std::stod expects a point in the C locale, while the texts use the comma given on
            // the command line.
            std::replace(point.begin(), point.end(), ',', '.');
            // The text is rounded, so the values may differ by up to 0.5 percent. For a value of 0
            // the tolerance is 0 as well, and the text has to be exactly 0.
            EXPECT_NEAR(value, std::stod(point), std::abs(value) * 5e-3) << line;
        }
        if (!object["error"].is_null()) rebuilt += "error\t\t" + object["error"].get<std::string>() + "\n";
        rebuilt += "\n";
    }
    // The two malformed lines at the end are answered too, which makes 177 objects.
    EXPECT_EQ(cases, i + 2);
    EXPECT_EQ(rebuilt, tsv.out);
}

// Data files: --save writes the case given, --input reads it back, and an
// option given beside --input wins over the file's value.
std::string readAll(const std::string& path)
{
    // Reads the bytes without translation, so a saved file can be compared with the writer's text
    // exactly. A missing file gives an empty text.
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

TEST(CalculatorDataFile, SavedCaseComputesTheSame)
{
    const std::string path = ::testing::TempDir() + "nity-calc-saved.nity";
    const std::string options = kCaseAArgs + " --kind cover --decimal-separator ,";
    // Saving does not replace the calculation: this run prints its results as usual, and they are
    // what the run from the file must repeat.
    const CalcRun direct = calc(options + " --save " + path);
    EXPECT_EQ(direct.status, 0);
    core::CalculationInput input{"100", "8", "2", 2, 2, core::CoverPlate};
    core::CaseData saved = core::caseOf(input);
    saved.separator = ",";  // the separator in use, which its texts were typed with
    // The file must equal the library's own text byte for byte, so the program adds nothing and
    // loses nothing.
    EXPECT_EQ(readAll(path), core::writeCaseData(saved));
    const CalcRun again = calc("--input " + path + " --decimal-separator ,");
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out, direct.out);
}

// A case saved where "," is in use computes where "." is: its texts are read with ".".
TEST(CalculatorDataFile, SavedWithCommaComputesUnderPoint)
{
    const std::string path = ::testing::TempDir() + "nity-calc-comma.nity";
    const CalcRun saved = calc("--plate St3S --rivet St3N --force 100,5 --thickness 8,5 --per-row 2 "
                               "--decimal-separator , --save " + path);
    EXPECT_EQ(saved.status, 0);
    const CalcRun point = calc("--input " + path + " --decimal-separator .");
    EXPECT_EQ(point.status, 0);
    const CalcRun direct = calc("--plate St3S --rivet St3N --force 100.5 --thickness 8.5 --per-row 2 "
                                "--decimal-separator .");
    // The comparison is with a run whose numbers were typed with points. The comma texts of the
    // file would be refused if they were read as typed, so equal output means that 100,5 was taken
    // as 100.5.
    EXPECT_EQ(point.out, direct.out);
}

struct OverCase {
    const char* name;
    std::string beside;  // options given beside --input
    std::string alone;   // the same case without a file
};

// The file's plate text matches no grade, so it computes like '#-1', nothing chosen, and that is
// what the third column says unless --plate is given. Each row changes only what its second column
// names; the rest must come from the file.
const OverCase kOverCases[] = {
    {"nothing_beside", "", "--plate '#-1' --rivet St3N --force 100 --thickness 8 --per-row 2"},
    {"force", "--force 250", "--plate '#-1' --rivet St3N --force 250 --thickness 8 --per-row 2"},
    {"plate_over_a_typed_list", "--plate 15HGM", "--plate 15HGM --rivet St3N --force 100 --thickness 8 --per-row 2"},
    {"kind_and_stress", "--kind cover --kr 235",
     "--plate '#-1' --rivet St3N --force 100 --thickness 8 --per-row 2 --kind cover --kr 235"},
};

class CalculatorInputOptions : public ::testing::TestWithParam<OverCase> {};

TEST_P(CalculatorInputOptions, WinOverTheFile)
{
    // A file whose plate list was typed into: "St3", no entry.
    const std::string path = ::testing::TempDir() + "nity-calc-typed-" + GetParam().name + ".nity";
    // Position -1 together with a text describes a list field into which something was typed that
    // is not an entry.
    core::CaseData data = core::caseOf({"100", "8", "2", -1, 2, core::Lap});
    data.plate.text = "St3";
    std::ofstream(path, std::ios::binary) << core::writeCaseData(data);
    const CalcRun over = calc("--input " + path + " " + GetParam().beside + " --format json --decimal-separator ,");
    const CalcRun alone = calc(GetParam().alone + " --format json --decimal-separator ,");
    // JSON is compared because it holds the input beside the results, and it is written for failed
    // cases too, such as those without a plate grade.
    auto overJson = nlohmann::json::parse(over.out), aloneJson = nlohmann::json::parse(alone.out);
    // The file's typed text stays unless --plate was given.
    const bool plateGiven = GetParam().beside.find("--plate") != std::string::npos;
    // The plate is checked on its own and then removed from both objects, since its text differs
    // even where the calculation is the same. The rest has to be equal.
    EXPECT_EQ(overJson["input"]["plate"]["text"], plateGiven ? aloneJson["input"]["plate"]["text"] : "St3");
    overJson["input"].erase("plate");
    aloneJson["input"].erase("plate");
    EXPECT_EQ(overJson, aloneJson);
}

INSTANTIATE_TEST_SUITE_P(Cases, CalculatorInputOptions, ::testing::ValuesIn(kOverCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each line of a JSON batch carries its case as a data file holds it.
TEST(CalculatorDataFile, JsonLineInputIsADataFile)
{
    // The eight fields choose the plate by position, leave kr empty and give kn as 90, so the
    // input member has to carry a position, the Inny entry and a stress.
    const CalcRun run = calc("--batch --format json", "100\t8\t2\t#5\tInny\tcover\t\t90\n");
    const auto line = nlohmann::json::parse(run.out);
    const core::CaseReading reading = core::readCaseData(line["input"].dump());
    ASSERT_TRUE(std::holds_alternative<core::CaseData>(reading)) << std::get<std::string>(reading);
    core::CalculationInput input{"100", "8", "2", 5, 0, core::CoverPlate};
    input.rivetStress = "90";
    EXPECT_TRUE(std::get<core::CaseData>(reading) == core::caseOf(input));
    // The position #5 is stored with the name of the entry, so a reader of the file sees a grade
    // and not the notation of the command line.
    EXPECT_EQ(std::get<core::CaseData>(reading).plate.text, "St6");
}

struct FailedDataFile {
    const char* name;
    std::string args;
    int status;
};

// The status tells the causes apart: 1 when the input cannot be read or is no data file, 4 when
// saving fails, 2 when the options do not fit together.
const FailedDataFile kFailedDataFiles[] = {
    {"missing_input", "--input /nonexistent/case.nity", 1},
    {"input_not_a_data_file", "--input /etc/hostname", 1},
    {"input_a_folder", "--input /", 1},
    {"save_where_no_folder_is", kCaseAArgs + " --save /nonexistent/case.nity", 4},
    {"input_with_batch", "--batch --input x.nity", 2},
    {"save_with_grade_list", "--list-grades --save x.nity", 2},
    {"empty_input_name", "--input=", 2},
};

class CalculatorDataFileFails : public ::testing::TestWithParam<FailedDataFile> {};

TEST_P(CalculatorDataFileFails, WithItsStatusAndNoOutput)
{
    const CalcRun run = calc(GetParam().args);
    EXPECT_EQ(run.status, GetParam().status);
    // This holds for the failed save as well: no results are printed, unlike a report that cannot
    // be written, where they still appear.
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, CalculatorDataFileFails, ::testing::ValuesIn(kFailedDataFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// The lines after the results: case A's checks as core/checks.h works them out.
TEST(CalculatorChecks, CaseAChecksAfterTheResults)
{
    // The run without --check supplies the expected beginning, so the checks may add lines after
    // the results but not alter them.
    const CalcRun plain = calc(kCaseAArgs + " --decimal-separator ,");
    const CalcRun run = calc(kCaseAArgs + " --check --decimal-separator ,");
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.out.substr(0, plain.out.size()), plain.out);
    // The lines can be recomputed from the adopted values. The net section is 100000 / ((137 - 2 ·
    // 16) · 8) = 119.05, which is 99.2 percent of 120 and the highest share, so it governs. The
    // side edge is (137 - (2 - 1) · 48) / 2 = 44.5, compared with a minimum of 24. Checks against
    // a range leave the percentage empty but keep its TAB.
    EXPECT_EQ(run.out.substr(plain.out.size()),
              "adopted\td\t16\nadopted\thole\t16\nadopted\tper_side\t8\nadopted\trows\t4\nadopted\tb\t137\n"
              "adopted\tko\t187,5\nadopted\tt\t48\nadopted\ta\t32\nadopted\te\t24\n"
              "check\tshear\t62,201\t75\t82,9\tspełniony\n"
              "check\tbearing\t97,656\t187,5\t52,1\tspełniony\n"
              "check\tplate-net\t119,05\t120\t99,2\tspełniony\n"
              "check\tplate-gross\t91,241\t120\t76\tspełniony\n"
              "check\tside-edge\t44,5\t24\t53,9\tspełniony\n"
              "check\tpitch\t48\t48 ÷ 80\t\tspełniony\n"
              "check\trow-spacing\t32\t28,8 ÷ 38,4 lub 32 ÷ 48\t\tspełniony\n"
              "check\tedge\t24\t24 ÷ 40\t\tspełniony\n"
              "governing\tplate-net\t99,2\n"
              "summary\t\tPołączenie spełnia wszystkie warunki; decyduje: zerwanie blachy w przekroju osłabionym "
              "otworami (99,2 %).\n"
              "length\t\tL = 2·e + (r − 1)·a = 2·24 + (4 − 1)·32 = 144 mm\n");
    // Values adopted without --check change none of the results.
    EXPECT_EQ(calc(kCaseAArgs + " --adopt-b 150 --hole 17 --decimal-separator ,").out, plain.out);
}

// A verdict is a result, not a failure; a typed value that is not one is.
TEST(CalculatorChecks, ExitStatusOfVerdictsAndRefusedValues)
{
    // The width is chosen too small on purpose. A thickness of 40 goes with a diameter of 80, so
    // the net section is 900000 / ((267.5 - 3 · 80) · 40) = 818.18, or 682 percent of 120. The
    // rivets alone span (3 - 1) · 240 = 480 mm, which brings the remark.
    const CalcRun fails = calc("--plate St3S --rivet St3N --force 900 --thickness 40 --per-row 3 --check "
                               "--adopt-b 267,5 --decimal-separator ,");
    EXPECT_EQ(fails.status, 0);
    EXPECT_NE(fails.out.find("\ncheck\tplate-net\t818,18\t120\t682\tniespełniony\n"), std::string::npos) << fails.out;
    EXPECT_NE(fails.out.find("\nremark\t\tRząd nitów nie mieści się w blasze: (n_rz − 1)·t = 480 mm > b_p = 267,5 mm.\n"),
              std::string::npos)
        << fails.out;
    // The hole uses a point while the comma is in force. It is read after the calculation, so the
    // results are printed first and the error line, naming the field, ends the output.
    const CalcRun refused = calc(kCaseAArgs + " --check --hole 16.5 --decimal-separator ,");
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.out.ends_with("Label26\tMinimalna szerokość elementów łączonych\t136,17\n"
                                      "error\thole\t'16.5' is not a valid floating point value.\n"))
        << refused.out;
    const CalcRun json = calc(kCaseAArgs + " --kind cover --check --covers 3 --format json");
    EXPECT_EQ(json.status, 1);
    const auto line = nlohmann::json::parse(json.out);
    // With a refused value there is no partial list of checks: the member is null, and check_error
    // names the field and the reason.
    EXPECT_TRUE(line["checks"].is_null());
    EXPECT_EQ(line["check_error"], (nlohmann::json{{"field", "covers"}, {"message", "m to 1 albo 2 nakładki, nie „3”"}}));
    // Checks need a completed calculation: a failed one ends at its error, as without --check.
    const CalcRun failed = calc("--plate St3S --rivet Inny --force 100 --thickness 8 --per-row 2 --check");
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out.find("check\t"), std::string::npos);
    // Checks are not offered for a batch, so the combination is a usage error.
    EXPECT_EQ(calc("--batch --check").status, 2);
}

// JSON: the checks as an array beside the results, the typed values in the case's input.
TEST(CalculatorChecks, JsonChecksArray)
{
    const CalcRun run = calc(kCaseAArgs + " --kind cover --covers 2 --adopt-d 18 --adopt-b 150 --check "
                                          "--format json --decimal-separator ,");
    EXPECT_EQ(run.status, 0);
    const auto line = nlohmann::json::parse(run.out);
    std::vector<std::string> keys;
    for (const auto& check : line["checks"]) keys.push_back(check["check"]);
    // The order is part of the interface, and the lines below rely on it when they index the
    // array. A cover joint has two checks more than the lap joint above, cover-net and cover-edge.
    EXPECT_EQ(keys, (std::vector<std::string>{"shear", "bearing", "plate-net", "plate-gross", "cover-net", "side-edge",
                                              "pitch", "row-spacing", "edge", "cover-edge"}));
    const auto& shear = line["checks"][0];
    EXPECT_EQ(shear["formula"], "4000·F / (3,14·d_o²·m·n_s)");
    EXPECT_EQ(shear["numbers"], "4000·100 / (3,14·18²·2·7)");
    EXPECT_EQ(shear["value"]["text"], "28,084");
    // The typed diameter 18 replaces the computed one: 3.14 · 18² · 2 · 7 = 14243.04. The number
    // keeps its full precision, while the text beside it is rounded to 28,084, and 28.084 / 75
    // gives the 37,4 percent.
    EXPECT_DOUBLE_EQ(shear["value"]["value"].get<double>(), 400000.0 / 14243.04);
    EXPECT_EQ(shear["utilisation"]["text"], "37,4");
    EXPECT_EQ(shear["met"], true);
    // The pitch is checked against a range, for which no percentage is given. The limits 72 and
    // 126 are 4 and 7 times the typed diameter.
    EXPECT_TRUE(line["checks"][6]["utilisation"].is_null());
    EXPECT_EQ(line["checks"][6]["allowable"]["ranges"], nlohmann::json::parse("[[72.0, 126.0]]"));
    EXPECT_EQ(line["governing"], "plate-net");
    EXPECT_EQ(line["holds"], true);
    // The typed flag separates values given by the user from those the program worked out. The
    // cover thickness was not given, so it is false here and true for the width.
    EXPECT_EQ(line["adopted"]["cover_thickness"], (nlohmann::json{{"text", "4"}, {"value", 4.0}, {"typed", false}}));
    EXPECT_EQ(line["adopted"]["b"]["typed"], true);
    EXPECT_EQ(line["length"]["value"], 324.0);
    // The input alone is the data file, adopted values and all.
    const core::CaseReading reading = core::readCaseData(line["input"].dump());
    ASSERT_TRUE(std::holds_alternative<core::CaseData>(reading)) << std::get<std::string>(reading);
    const core::AdoptedTexts& adopted = std::get<core::CaseData>(reading).adopted;
    EXPECT_EQ(adopted[core::AdoptedKey::Covers], "2");
    EXPECT_EQ(adopted[core::AdoptedKey::Diameter], "18");
    EXPECT_EQ(adopted[core::AdoptedKey::Width], "150");
    // A value that was not typed stays unset in the file and is not stored as the number the
    // program used.
    EXPECT_FALSE(adopted[core::AdoptedKey::Hole]);
}

// Saved with the case, read back with it; an option beside --input wins over the file's value.
TEST(CalculatorChecks, AdoptedValuesTravelInDataFiles)
{
    const std::string path = ::testing::TempDir() + "nity-calc-adopted.nity";
    const std::string adopted = " --kind cover --covers 2 --adopt-b 150 --decimal-separator ,";
    // The adopted values are saved together with the case, so the next run needs nothing but the
    // file and --check to print the same lines.
    const CalcRun saved = calc(kCaseAArgs + adopted + " --check --save " + path);
    EXPECT_EQ(saved.status, 0);
    EXPECT_EQ(calc("--input " + path + " --check --decimal-separator ,").out, saved.out);
    const CalcRun over = calc("--input " + path + " --adopt-b 160 --check --decimal-separator ,");
    // The typed 160 replaces the file's 150, while the joint kind and the number of covers still
    // come from the file. The cover thickness line shows this, since it belongs to a cover joint.
    EXPECT_NE(over.out.find("\nadopted\tb\t160\n"), std::string::npos) << over.out;
    EXPECT_NE(over.out.find("\nadopted\tcover_thickness\t4\n"), std::string::npos) << over.out;
}

}  // namespace
