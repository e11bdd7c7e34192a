// The calculator as scripts use it: its options, its lines and its exit status.
#include "cli/options.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace {

// These runs go through a POSIX shell (its quoting, redirection and exit status).
// On Windows, tools/windows-check.sh runs the calculator instead and compares its
// output and exit status with the Linux build's.
#ifndef _WIN32

struct CalcRun {
    // The output comes first here, and the initialiser in calc() depends on that order.
    std::string out;
    int status;
};

// Runs nity-calc with arguments (shell words) and optional standard input; stderr is dropped.
CalcRun calc(const std::string& args, const std::string& input = "")
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // A second call in the same test overwrites this file, which is fine because each run has
    // ended before calc() returns.
    const std::string inputFile = ::testing::TempDir() + "nity-calc-" + test->name() + ".txt";
    // The temporary stream closes at the end of the statement, so the input is on disk before the
    // command starts. Binary mode keeps the "\r\n" of the batch test as it is.
    std::ofstream(inputFile, std::ios::binary) << input;
    const std::string command = std::string(NITY_CALC) + " " + args + " <" + inputFile + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    CalcRun run{"", -1};
    // The status is still -1 here, which none of the tests expects, so a failed start cannot pass
    // as a result.
    if (pipe == nullptr) return run;
    char buffer[4096];
    // fread returns 0 at the end of the output. Appending by count keeps whatever bytes the
    // program wrote, including NULs.
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(Calculator, CaseA)
{
    const CalcRun run = calc("--plate St3S --rivet St3N --force 100 --thickness 8 --per-row 2 --decimal-separator ,");
    EXPECT_EQ(run.status, 0);
    // The whole output is compared, so a line added, dropped or moved fails the test. The lengths
    // follow the diameter of 16: 48 is three times it, 24 one and a half times, 32 twice, and
    // 136,17 is 120,17 plus 16.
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
    // The quotes stop the shell from reading #2 as the start of a comment. The options mix the
    // "--name value" and "--name=value" forms. A warning appears among the results and leaves the
    // status at 0.
    CalcRun run = calc("--plate '#2' --rivet '#2' --force=100 --thickness 8 --per-row 15 --kind cover --decimal-separator .");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Label8\tSrednica nita [mm]\t16\nmessage\t\tWpisana liczba nitów w rzędzie przekracza "
                           "całkowitą liczbę nitów.\nLabel17\t"),
              std::string::npos)
        << run.out;

    run = calc("--decimal-separator ,");  // every field "0", nothing chosen: as at start-up
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "Edit3\tkr [MPa]\t0\nEdit5\tkn[MPa]\t0\nerror\t\tInvalid floating point operation.\n");

    // The value starts with a dash and is still taken as the force. Under "." its comma makes it
    // no number, which is a failed calculation (1), not a usage error (2).
    run = calc("--force -100,5 --decimal-separator .");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "error\t\t'-100,5' is not a valid floating point value.\n");
}

TEST(Calculator, UsageErrorsPrintNothingOnStdout)
{
    // St3N is a name in the rivet list only and St3S in the plate list only. Positions run from -1
    // for nothing chosen to 17, so #18 and #-2 fall just outside.
    for (const char* args : {"--bogus", "--plate St3N", "--rivet St3S", "--plate '#18'", "--rivet '#-2'",
                             "--kind butt", "--force", "--decimal-separator ab", "--decimal-separator ''",
                             "--batch --force 1"}) {
        const CalcRun run = calc(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_EQ(run.out, "") << args;
    }
}

TEST(Calculator, BatchStartsEachCaseAfreshAndReportsBadLines)
{
    // The last line has no newline and must still be calculated. The third ends in "\r\n", and its
    // message must name 'butt' without the carriage return. Refused lines and a failed case leave
    // the exit status at 0.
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
    // Each block ends with an empty line. In the fourth case kr is 0, not the 120 of the first,
    // which shows that nothing is carried over.
    const std::string expected = caseA + "invalid\t\texpected 6 TAB-separated fields, found 3\n\n" +
                                 "invalid\t\tunknown joint kind 'butt' (lap or cover)\n\n" +
                                 "Edit3\tkr [MPa]\t0\nEdit5\tkn[MPa]\t75\nLabel5\tLiczba nitów\t1\n"
                                 "Label8\tSrednica nita [mm]\t16\nerror\t\tInvalid floating point operation.\n\n";
    ASSERT_EQ(run.out.substr(0, expected.size()), expected);
    // The search starts after the compared part, so the line must come from the last case.
    EXPECT_NE(run.out.find("Label5\tLiczba nitów\t6\n", expected.size()), std::string::npos);
}

#endif  // _WIN32

// `name` becomes part of the test's name, where a text such as "#-1" would not be allowed. An
// empty optional means the text is refused, while -1 is a valid answer for nothing chosen.
struct GradeCase {
    const char* name;
    std::string text;
    std::optional<int> plate;
    std::optional<int> rivet;
};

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
    // The parser keeps spaces and does not judge whether a text is a number; "-5" is a value here
    // although it starts with a dash.
    const cli::Parsed parsed = cli::parseArguments({"--force", "-5", "--thickness", "  8 ", "--per-row", "$A"});
    ASSERT_FALSE(parsed.error);
    EXPECT_EQ(parsed.options.input.force, "-5");
    EXPECT_EQ(parsed.options.input.thickness, "  8 ");
    EXPECT_EQ(parsed.options.input.perRow, "$A");
    EXPECT_EQ(parsed.options.input.platePosition, -1);
    EXPECT_EQ(parsed.options.input.jointKind, 0);
    EXPECT_FALSE(parsed.options.separator);
}

}  // namespace
