// SPDX-License-Identifier: MIT
// nity-calc --report: the note as an HTML page, only for a completed calculation.
#include "core/drawings.h"
#include "core/report_html.h"
#include "separator_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// The comma chosen here shows up in the expected output, as in 136,17. Tests append their own
// options to this string, so it has to stay a complete set of inputs.
const std::string kCaseA = "--plate St3S --rivet St3N --force 100 --thickness 8 --per-row 2 --decimal-separator ,";

// A file that cannot be opened gives an empty string, because a failed stream yields no
// characters; a missing file therefore shows up as wrong content, not as an error.
std::string read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct CalcRun {
    int status;
    std::string out;
    std::string err;
};

// A fresh directory for the test, and nity-calc run with `args` (shell words) inside it.
class CalcReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Named after the running test, so tests of this fixture do not share a directory.
        // Clearing it first removes what a run that never reached TearDown left behind.
        dir = fs::path(::testing::TempDir()) /
              ("nity-report-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    CalcRun calc(const std::string& args) const
    {
        // The cd makes relative report paths land in the test's directory, and a relative
        // NITY_CALC would be looked up from there too. `args` is pasted in unquoted, so callers
        // quote their own words, as in 'case A.html'. Input comes from /dev/null so that a run
        // cannot wait for the terminal.
        const std::string command = "cd '" + dir.string() + "' && " + NITY_CALC + " " + args + " >out.txt 2>err.txt </dev/null";
        const int status = std::system(command.c_str());
        // Braced initialisers are evaluated left to right, after the command has ended, so both
        // files are complete when read. An exit status lies between 0 and 255, so -1 cannot be
        // mistaken for one.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(dir / "out.txt"), read(dir / "err.txt")};
    }

    fs::path dir;
};

TEST_F(CalcReport, CaseAWritesThePageOfItsRun)
{
    // The page depends on the date. Taking the day before the run and again after it lets the
    // comparison hold even when midnight passes in between.
    const core::Date before = core::today();
    const CalcRun run = calc(kCaseA + " --report 'case A.html'");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("Label26\tMinimalna szerokość elementów łączonych\t136,17\n"), std::string::npos);

    // The expected page is built in this process, so the separator given on the command line must
    // be in use here as well.
    WithSeparator comma(",");
    core::CalculationInput caseA{"100", "8", "2", 2, 2, core::Lap};
    const std::string page = read(dir / "case A.html");
    bool matches = false;
    for (const core::Date& date : {before, core::today()}) {
        const auto report = core::reportFor(caseA, date);
        ASSERT_TRUE(report);
        matches = matches || page == core::reportHtml(*report, core::jointDrawingBmp(core::Lap));
    }
    EXPECT_TRUE(matches) << page.substr(0, 2000);
    EXPECT_FALSE(fs::exists(dir / "case A.html.part"));
}

TEST_F(CalcReport, CoverPlateCarriesItsOwnDrawing)
{
    const CalcRun run = calc("--plate St3S --rivet St3N --force 100 --thickness 8 --per-row 2 --kind cover --report=r.html");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string page = read(dir / "r.html");
    EXPECT_NE(page.find(core::base64(core::jointDrawingBmp(core::CoverPlate))), std::string::npos);
    EXPECT_NE(page.find("Rodzaj połączenia: Nakładkowe"), std::string::npos);
}

TEST_F(CalcReport, FailedCalculationWritesNothingAndLeavesAnOlderFile)
{
    std::ofstream(dir / "old.html") << "older";
    // Whichever of the two paths the program picks, the outcome must be the same: no new file and
    // the old one unchanged.
    const CalcRun run = calc("--plate St3S --rivet Inny --force 100 --thickness 8 --per-row 2 --report old.html --report new.html");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("error\t\tFloating point division by zero.\n"), std::string::npos);
    EXPECT_NE(run.err.find("no report was written"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(dir / "new.html"));
    EXPECT_EQ(read(dir / "old.html"), "older");
}

TEST_F(CalcReport, UnwritablePlaceIsReported)
{
    const CalcRun run = calc(kCaseA + " --report missing/dir/r.html");
    // Status 3 sets a failed write apart from a failed calculation, which ends with 1. The results
    // are still printed.
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "nity-calc: cannot write the report to 'missing/dir/r.html': cannot create a file beside it: "
                       "No such file or directory\n");
    EXPECT_NE(run.out.find("Label22\tSzerokość blach [mm]\t120,17\n"), std::string::npos);
}

// What is not a regular file is refused with its reason and exit status 3, and
// left as it was; a link planted beside the target is not written through.
TEST_F(CalcReport, OnlyARegularFileIsReplaced)
{
    const struct {
        const char* make;  // shell commands run in the test's folder
        const char* target;
        const char* reason;
    } cases[] = {
        {"mkdir d", "d", "'d': it is a folder\n"},
        {"mkfifo p", "p", "'p': it is a named pipe (FIFO), not a regular file\n"},
        {"ln -s /dev/full f", "f", "'f': it is a device, not a regular file\n"},
        {"ln -s nowhere.html l", "l", "'l': it is a symbolic link to nothing\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.make);
        ASSERT_EQ(std::system(("cd '" + dir.string() + "' && " + c.make).c_str()), 0);
        // symlink_status looks at the link itself, so replacing a link with a regular file would
        // change the type compared after the run.
        const auto type = fs::symlink_status(dir / c.target).type();
        const CalcRun run = calc(kCaseA + " --report " + c.target);
        EXPECT_EQ(run.status, 3);
        EXPECT_EQ(run.err, std::string("nity-calc: cannot write the report to ") + c.reason);
        EXPECT_EQ(fs::symlink_status(dir / c.target).type(), type);
    }
    EXPECT_FALSE(fs::exists(dir / "nowhere.html"));

    std::ofstream(dir / "victim.txt") << "victim";
    // The link's relative target is resolved from the link's own directory, so it points at
    // victim.txt above.
    fs::create_symlink("victim.txt", dir / "out.html.part");
    const CalcRun run = calc(kCaseA + " --report out.html");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read(dir / "victim.txt"), "victim");
    EXPECT_NE(read(dir / "out.html").find("<html"), std::string::npos);
}

TEST_F(CalcReport, UsageErrors)
{
    EXPECT_EQ(calc("--batch --report r.html").status, 2);
    EXPECT_EQ(calc(kCaseA + " --report").status, 2);
    EXPECT_EQ(calc(kCaseA + " --report=").status, 2);
    EXPECT_FALSE(fs::exists(dir / "r.html"));
}

TEST_F(CalcReport, Documented)
{
    const CalcRun run = calc("--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("--report FILE.html"), std::string::npos);
    EXPECT_NE(run.out.find("3 the report could not be written"), std::string::npos);
}

}  // namespace
