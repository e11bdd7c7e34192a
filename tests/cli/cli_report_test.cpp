// SPDX-License-Identifier: MIT
// nity-calc --report: the note as an HTML page, only for a completed calculation.
#include "core/data_file.h"
#include "../core/file_bytes.h"
#include "core/report_html.h"
#include "tests/support/report_of.h"
#include "tests/core/separator_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <variant>

namespace {

namespace fs = std::filesystem;

// Runs nity-calc as a separate process in a throwaway directory and compares the HTML note it
// writes with the page that core::reportHtml builds in the test process for the same case. A test
// passes its options to calc(), which returns the exit status and both output streams, then reads
// the files left in dir. Because the page carries a date and numbers with a decimal separator, the
// tests set the same separator in their own process and take the date near the run. The other
// tests pin what happens when no page may be written: the status, the message and the files left
// untouched.
const std::string kCaseA = "--plate St3S --rivet St3N --force 100 --thickness 8 --per-row 2 --decimal-separator ,";

using testing_support::read;

// One finished run, with the two streams kept apart so that a test can require an empty err beside
// a filled out. A status of -1 means that the command did not end by a normal exit.
struct CalcRun {
    int status;
    std::string out;
    std::string err;
};

// A fresh directory for the test, and nity-calc run with `args` (shell words) inside it.
class CalcReport : public ::testing::Test {
protected:
    // The directory name joins the test's name and the process id, so tests running in parallel
    // processes do not share files. It is emptied first because a run that was killed may have
    // left a directory with the same name.
    void SetUp() override
    {
        dir = fs::path(::testing::TempDir()) /
              ("nity-report-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The shell changes into dir first, so relative names in args, such as r.html, land there and
    // are removed by TearDown. For the same reason NITY_CALC has to be a path that holds from
    // another directory. A second call in one test overwrites out.txt and err.txt, which is why
    // their contents are returned by value. Standard input is /dev/null, so a run cannot wait for
    // a terminal.
    CalcRun calc(const std::string& args) const
    {
        const std::string command = "cd '" + dir.string() + "' && " + NITY_CALC + " " + args + " >out.txt 2>err.txt </dev/null";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code, so it has to be unpacked before it
        // can be compared with 0, 2 or 3.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(dir / "out.txt"), read(dir / "err.txt")};
    }

    fs::path dir;
};

TEST_F(CalcReport, CaseAWritesThePageOfItsRun)
{
    // The date is taken before the run as well as after it, because the run may cross midnight and
    // the page could then carry either day.
    const core::Date before = core::today();
    const CalcRun run = calc(kCaseA + " --report 'case A.html'");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("Label26\tMinimalna szerokość elementów łączonych\t136,17\n"), std::string::npos);

    // The expected page is formatted in this process, so its separator must be the one the command
    // line gave to the calculator.
    WithSeparator comma(",");
    // The two 2s are the list positions of St3S and St3N. kCaseA names no joint kind, so a match
    // with Lap here also pins the default kind.
    core::CalculationInput caseA{"100", "8", "2", 2, 2, core::Lap};
    const std::string page = read(dir / "case A.html");
    bool matches = false;
    // On an ordinary day both dates are equal and the page is compared twice with the same text.
    // Around midnight one of the two has to match.
    for (const core::Date& date : {before, core::today()}) {
        const auto report = core::reportFor(caseA, date);
        ASSERT_TRUE(report);
        matches = matches || page == core::reportHtml(*report, {}, "case A.html");
    }
    EXPECT_TRUE(matches) << page.substr(0, 2000);
    // The neighbouring name with .part must be gone after a successful write, otherwise users
    // would find a stray file beside their note.
    EXPECT_FALSE(fs::exists(dir / "case A.html.part"));
}

TEST_F(CalcReport, CoverPlateCarriesItsOwnDrawing)
{
    // This run uses the --report=r.html form, while the case above passes the file name as a
    // separate word, so both spellings are covered.
    const CalcRun run = calc("--plate St3S --rivet St3N --force 100 --thickness 8 --per-row 2 --kind cover --decimal-separator , --report=r.html");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string page = read(dir / "r.html");
    EXPECT_NE(page.find("Połączenie nakładkowe obliczone"), std::string::npos);
    EXPECT_NE(page.find("Rysunek: połączenie nakładkowe"), std::string::npos);
    EXPECT_NE(page.find("e<sub>1</sub> = 1,5·d"), std::string::npos) << page.substr(0, 3000);
}

TEST_F(CalcReport, ProjectFieldsInTheHeader)
{
    // The shell quotes keep < and > from being taken as redirections. The fields mix the two
    // spellings, an option followed by its value and an option joined to it by an equals sign.
    const CalcRun run = calc(kCaseA + " --report r.html --project 'Hala <B1>' --element='Węzeł W1' --author 'J. Kowalski'"
                                      " --checker 'A. Nowak' --note 'wg rys. 3'");
    EXPECT_EQ(run.status, 0) << run.err;
    WithSeparator comma(",");
    const auto report = core::reportFor({"100", "8", "2", 2, 2, core::Lap}, core::today());
    ASSERT_TRUE(report);
    // The braces list the fields in the order project, element, author, checker, note. The last
    // argument is the file name as it was given to --report.
    EXPECT_EQ(read(dir / "r.html"),
              core::reportHtml(*report, {"Hala <B1>", "Węzeł W1", "J. Kowalski", "A. Nowak", "wg rys. 3"}, "r.html"));
    // The comparison above would also pass if reportHtml left the brackets raw, since both sides
    // come from it. This line checks the escaped text itself.
    EXPECT_NE(read(dir / "r.html").find("Hala &lt;B1&gt;"), std::string::npos);
}

// The note's fields kept in a data file with the case: --save writes those
// given, --input brings them to the note, and one given beside the file wins.
TEST_F(CalcReport, ProjectFieldsThroughADataFile)
{
    const CalcRun save = calc(kCaseA + " --save a.nity --project 'Hala <B1>' --author 'J. Kowalski' --note 'wg rys. 3'");
    EXPECT_EQ(save.status, 0) << save.err;
    EXPECT_FALSE(fs::exists(dir / "r.html"));
    const core::CaseReading saved = core::readCaseData(read(dir / "a.nity"));
    // The reading is a variant of the case or an error text. The text after << is evaluated when
    // the assertion fails, so std::get<std::string> is not reached while the variant holds a case.
    ASSERT_TRUE(std::holds_alternative<core::CaseData>(saved)) << std::get<std::string>(saved);
    core::CaseData expected = core::caseOf({"100", "8", "2", 2, 2, core::Lap});
    // Element and checker were not given to --save, and they read back as empty texts.
    expected.project = {"Hala <B1>", "", "J. Kowalski", "", "wg rys. 3"};
    EXPECT_TRUE(std::get<core::CaseData>(saved) == expected) << read(dir / "a.nity");

    // Each row gives the options set beside --input and the five fields that must result. An empty
    // value counts as given: in the last row --project '' and --note= clear the file's texts,
    // --element adds W2, and the author, which is not mentioned, still comes from the file.
    const struct {
        const char* beside;
        core::ReportProject fields;
    } kCases[] = {
        {"", {"Hala <B1>", "", "J. Kowalski", "", "wg rys. 3"}},
        {"--author 'E. Lis' --checker=A.Nowak", {"Hala <B1>", "", "E. Lis", "A.Nowak", "wg rys. 3"}},
        {"--project '' --element W2 --note=", {"", "W2", "J. Kowalski", "", ""}},
    };
    WithSeparator comma(",");
    for (const auto& c : kCases) {
        const core::Date before = core::today();
        // One run both writes the note and saves the case again, so the page and b.nity can be
        // checked against the same row.
        const CalcRun run = calc("--input a.nity --decimal-separator , --report r.html --save b.nity " + std::string(c.beside));
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string page = read(dir / "r.html");
        bool matches = false;
        for (const core::Date& date : {before, core::today()}) {
            const auto report = core::reportFor({"100", "8", "2", 2, 2, core::Lap}, date);
            ASSERT_TRUE(report);
            matches = matches || page == core::reportHtml(*report, c.fields, "r.html");
        }
        EXPECT_TRUE(matches) << c.beside << "\n" << page.substr(0, 3000);
        // Saved again, the file holds the fields the note was written with.
        const core::CaseReading again = core::readCaseData(read(dir / "b.nity"));
        ASSERT_TRUE(std::holds_alternative<core::CaseData>(again)) << std::get<std::string>(again);
        EXPECT_TRUE(std::get<core::CaseData>(again).project == c.fields) << c.beside;
    }
    // The JSON line's case is the file's, fields and all.
    const CalcRun json = calc("--input a.nity --format json");
    EXPECT_EQ(json.status, 0) << json.err;
    // The case is cut out of the raw line, between this prefix and the member kr that follows it,
    // instead of being parsed. Parsing would hide differences in member order and spacing, and the
    // text must equal the one-line layout of a data file exactly.
    const std::string prefix = "{\"input\":";
    const std::size_t end = json.out.find(",\"kr\":{");
    ASSERT_TRUE(json.out.rfind(prefix, 0) == 0 && end != std::string::npos) << json.out;
    EXPECT_EQ(json.out.substr(prefix.size(), end - prefix.size()),
              core::writeCaseData(expected, core::DataLayout::OneLine));
    // Without --report or --save a field has nowhere to go, with a file or not.
    const CalcRun unused = calc("--input a.nity --checker A");
    EXPECT_EQ(unused.status, 2);
    EXPECT_NE(unused.err.find("'--checker' belongs to the note: it needs --report or --save"), std::string::npos)
        << unused.err;
}

// Printed by a browser, the note is A4 sheets, each with its page numbers in
// the note's language and, after the first, the project it belongs to; a
// project name of 400 characters and a remark longer than a page lose nothing.
TEST_F(CalcReport, PrintedByChromiumOnA4Pages)
{
    // The test depends on external programs, so it is skipped where they are absent instead of
    // failing.
    if (std::system("command -v chromium >/dev/null 2>&1 && command -v pdfinfo >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "chromium or pdfinfo (poppler-utils) is missing";
    std::string longName;
    while (longName.size() < 400) longName += "Przebudowa hali magazynowej H" + std::to_string(longName.size()) + " ";
    // The loop stops at the first length of 400 or more, so the text is cut back to exactly 400.
    // The pieces are plain ASCII, so the cut cannot split a character. Each piece ends in the
    // length reached before it, H0, H31, H63 and so on, which makes a lost piece noticeable.
    longName.resize(400);
    std::string longRemark;
    // The running number makes the words differ, uwaga0, uwaga1 and onwards, so the search below
    // can tell a missing word from a repeated one.
    for (int i = 0; longRemark.size() < 6000; ++i) longRemark += "uwaga" + std::to_string(i) + " ";
    const struct {
        const char* name;
        std::string args;
        std::string text;    // on the pages, compared without blanks
        // This is used as the snprintf format, so it must hold exactly two %d: the page's number,
        // then the page count.
        const char* pageOf;  // "strona {} z {}" in the note's language, {} the page numbers
    } cases[] = {
        {"A", "--per-row 2 --project '" + longName + "'", longName, "strona %d z %d"},
        {"B", "--per-row 2 --kind cover --project 'Hala H2'", "Hala H2", "strona %d z %d"},
        {"D", "--per-row 9 --project 'Hala H2' --note 'Uwaga do obliczeń'", "Uwaga do obliczeń", "strona %d z %d"},
        {"E", "--per-row 2 --lang en --project 'Hala H2' --element W1 --note '" + longRemark + "'", longRemark,
         "page %d of %d"},
    };
    for (const auto& c : cases) {
        const std::string name = c.name, page = name + ".html", pdf = name + ".pdf";
        const CalcRun run = calc("--plate St3S --rivet St3N --force 100 --thickness 8 --decimal-separator , " + c.args +
                                 " --author 'Jan Kowalski' --report " + page);
        ASSERT_EQ(run.status, 0) << run.err;
        // A profile of its own, so a browser running beside the test (or another test) cannot take
        // the print over; the sandbox cannot start as root.
        const std::string print = "cd '" + dir.string() + "' && chromium --headless --disable-gpu " +
                                  std::string(geteuid() == 0 ? "--no-sandbox " : "") +
                                  "--user-data-dir=profile-" + name + " --no-first-run --disable-background-networking "
                                  "--disable-component-update --disable-sync "
                                  "--no-pdf-header-footer --print-to-pdf=" + pdf + " " + page +
                                  " >/dev/null 2>&1 && pdfinfo " + pdf + " >info.txt && pdftotext -enc UTF-8 " + pdf +
                                  " text.txt && pdftotext -f 2 -l 2 -enc UTF-8 " + pdf + " second.txt";
        // The steps are joined by &&, so a failed print, pdfinfo or pdftotext gives a non-zero
        // status here. After success info.txt describes the document, text.txt holds the text of
        // the whole note and second.txt that of page 2 alone.
        ASSERT_EQ(std::system(print.c_str()), 0) << name;
        const std::string info = read(dir / "info.txt");
        EXPECT_NE(info.find(" pts (A4)\n"), std::string::npos) << info;
        const std::size_t at = info.find("Pages:");
        ASSERT_NE(at, std::string::npos) << info;
        // The 6 is the length of "Pages:", and atoi skips the blanks that pdfinfo puts before the
        // number.
        const int pages = std::atoi(info.c_str() + at + 6);
        EXPECT_GE(pages, 2) << name;  // the signature places close the note
        std::string text = read(dir / "text.txt");
        for (int i = 1; i <= pages; ++i) {
            char numbers[64];
            std::snprintf(numbers, sizeof numbers, c.pageOf, i, pages);
            EXPECT_NE(text.find(numbers), std::string::npos) << name << " " << numbers;
        }
        // The page words of the other language must be absent, which catches a note that is only
        // partly translated.
        EXPECT_EQ(text.find(name == "E" ? "strona" : "page "), std::string::npos) << name;
        EXPECT_NE(text.find((name == "E" ? "file: " : "plik: ") + page + "\n"), std::string::npos) << name;
        // The heading is looked for on page 2, since it starts after the first page. Only its
        // label is checked for the Polish notes, because the 400-character name of case A may be
        // broken over lines.
        EXPECT_NE(read(dir / "second.txt").find(name == "E" ? "Project: Hala H2 · Element: W1\n" : "Projekt: "),
                  std::string::npos)
            << name;
        EXPECT_NE(text.find("Jan Kowalski"), std::string::npos) << name;
        EXPECT_NE(text.find("bp = "), std::string::npos) << name;  // the drawing's width, as built
        EXPECT_NE(text.find(name == "E" ? "Checks\n" : "Sprawdzenie\n"), std::string::npos) << name;
        // Every word of the long text, in its order, over the page breaks.
        std::size_t from = 0;
        // The text is compared word by word because the PDF breaks lines and pages at places the
        // test cannot know.
        std::istringstream words(c.text);
        for (std::string word; words >> word;) {
            // The search starts behind the previous word, so the words must occur in their order,
            // and a word that is repeated must be found as often as it is given.
            from = text.find(word, from);
            ASSERT_NE(from, std::string::npos) << name << ": " << word;
            from += word.size();
        }
    }
}

TEST_F(CalcReport, FailedCalculationWritesNothingAndLeavesAnOlderFile)
{
    std::ofstream(dir / "old.html") << "older";
    // The rivet grade Inny gives kn = 0, so the calculation stops at a division by zero. Two
    // report names are given to show that neither an existing file is replaced nor a new one
    // created.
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
    // Status 3 is kept for a report that could not be written. The calculation itself succeeded,
    // so its results still appear on standard output.
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "nity-calc: cannot write the report to 'missing/dir/r.html': nie można utworzyć pliku obok "
                       "niego: No such file or directory\n");
    EXPECT_NE(run.out.find("Label22\tSzerokość blach [mm]\t120,17\n"), std::string::npos);
}

// What is not a regular file is refused with its reason (in the chosen
// language) and exit status 3, and left as it was; a link planted beside the
// target is not written through.
TEST_F(CalcReport, OnlyARegularFileIsReplaced)
{
    // Each row makes an obstacle with make and then asks for a report at target. The refusal has
    // to come before the target is opened for writing: opening a FIFO without a reader would
    // block, and the link to /dev/full would lead to the device.
    const struct {
        const char* make;  // shell commands run in the test's folder
        const char* target;
        const char* reason;
    } cases[] = {
        {"mkdir d", "d", "'d': it is a folder, not a file\n"},
        {"mkfifo p", "p", "'p': it is a named pipe (FIFO), not a regular file\n"},
        {"ln -s /dev/full f", "f", "'f': it is a device, not a regular file\n"},
        {"ln -s nowhere.html l", "l", "'l': it is a symbolic link to nothing\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.make);
        ASSERT_EQ(std::system(("cd '" + dir.string() + "' && " + c.make).c_str()), 0);
        // symlink_status looks at the link itself and does not follow it. A link replaced by a
        // regular file would therefore show up as a changed type.
        const auto type = fs::symlink_status(dir / c.target).type();
        const CalcRun run = calc(kCaseA + " --lang en --report " + c.target);
        EXPECT_EQ(run.status, 3);
        EXPECT_EQ(run.err, std::string("nity-calc: cannot write the report to ") + c.reason);
        EXPECT_EQ(fs::symlink_status(dir / c.target).type(), type);
    }
    // Writing through the link l would have created this file.
    EXPECT_FALSE(fs::exists(dir / "nowhere.html"));

    std::ofstream(dir / "victim.txt") << "victim";
    // The link takes the name that ends in .part. If the program opened that name and followed the
    // link, victim.txt would be overwritten, so its content is compared after the successful run.
    fs::create_symlink("victim.txt", dir / "out.html.part");
    const CalcRun run = calc(kCaseA + " --report out.html");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read(dir / "victim.txt"), "victim");
    EXPECT_NE(read(dir / "out.html").find("<html"), std::string::npos);
}

TEST_F(CalcReport, UsageErrors)
{
    // Status 2 marks a wrong command line: a report together with --batch, a missing file name and
    // an empty one.
    EXPECT_EQ(calc("--batch --report r.html").status, 2);
    EXPECT_EQ(calc(kCaseA + " --report").status, 2);
    EXPECT_EQ(calc(kCaseA + " --report=").status, 2);
    // The note's fields belong to a note.
    const CalcRun alone = calc(kCaseA + " --project P");
    EXPECT_EQ(alone.status, 2);
    EXPECT_NE(alone.err.find("'--project' belongs to the note: it needs --report"), std::string::npos) << alone.err;
    EXPECT_EQ(calc(kCaseA + " --report r.html --author").status, 2);
    EXPECT_EQ(calc("--batch --report r.html --checker C").status, 2);
    // The directory is shared by the runs above, so one check shows that none of them wrote a page
    // before refusing its options.
    EXPECT_FALSE(fs::exists(dir / "r.html"));
}

TEST_F(CalcReport, Documented)
{
    const CalcRun run = calc("--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("--report FILE.html"), std::string::npos);
    // The placeholder is part of the searched text, so help that lists a field without saying that
    // it takes a value fails too.
    for (const char* option : {"--project TEXT", "--element TEXT", "--author TEXT", "--checker TEXT", "--note TEXT"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    EXPECT_NE(run.out.find("3 the report could not be written"), std::string::npos);
}

}  // namespace
