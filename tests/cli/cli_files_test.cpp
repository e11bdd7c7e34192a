// SPDX-License-Identifier: MIT
// nity-calc and the files named on its command line: every hostile kind of
// file as --input, --save and --report is refused with its reason or handled,
// nothing is written through it, and no run waits (each is cut off after 20 s).
#include "core/data_file.h"
#include "../core/file_bytes.h"
#include "../core/special_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs the calculator as a child process through the shell, inside a scratch folder, and judges it
// by its exit status, its stderr and what the folder holds afterwards. A table of target kinds
// drives two parameterised tests: each makes the target, takes a snapshot of the folder, runs the
// calculator and compares again, so the first snapshot has to come before the run. Making the
// targets takes root, and without it these tests are skipped. Two further groups of tests use
// folders of their own and check how a file name is echoed and that long names can be saved.
const std::string kCaseA = "--plate St3S --rivet St3N --force 100 --thickness 8 --per-row 2 --decimal-separator ,";
constexpr uid_t kNobody = 65534;

using testing_support::put;
using testing_support::read;

// A kind of target, made in the test's folder under the name `target`.
struct Hostile {
    // Also becomes the test's name once its other characters are replaced, so two entries must
    // still differ after that.
    const char* name;
    // Returns void because the ASSERT_ macros need that; a failure in it ends this function alone
    // and is recorded against the running test.
    std::function<void(const fs::path& dir, const fs::path& target)> make;
    bool asNobody;  // run the calculator as nobody (the target is root's)
    // What each option does with it: the reason on stderr, or "" when it is used.
    const char* asInput;
    const char* asOutput;
};

// A default case in the program's own format, formed once. A target holding it is a good data file
// in all but owner or mode, so those alone can explain a refusal.
const std::string& caseFile()
{
    static const std::string bytes = core::writeCaseData(core::CaseData{});
    return bytes;
}

const Hostile kHostile[] = {
    {"link to a device node of its own",
     [](const fs::path& dir, const fs::path& target) {
         // The link's text is relative and resolves from the link's own folder, so it reaches the
         // node made here and not one of the system's.
         ASSERT_TRUE(testing_support::makeEndlessDevice((dir / "zero").string())) << std::strerror(errno);
         fs::create_symlink("zero", target);
     },
     false, "to jest urządzenie, nie zwykły plik", "to jest urządzenie, nie zwykły plik"},
    {"FIFO", [](const fs::path&, const fs::path& target) { ASSERT_EQ(::mkfifo(target.c_str(), 0666), 0); }, false,
     "to jest potok nazwany (FIFO), nie zwykły plik", "to jest potok nazwany (FIFO), nie zwykły plik"},
    {"socket", [](const fs::path&, const fs::path& target) { ASSERT_TRUE(testing_support::makeSocket(target.string())) << std::strerror(errno); }, false,
     "to jest gniazdo, nie zwykły plik", "to jest gniazdo, nie zwykły plik"},
    {"folder", [](const fs::path&, const fs::path& target) { fs::create_directory(target); }, false,
     "to jest folder, nie plik", "to jest folder, nie plik"},
    {"dangling link", [](const fs::path&, const fs::path& target) { fs::create_symlink("nowhere", target); }, false,
     "to jest dowiązanie symboliczne do nieistniejącego pliku", "to jest dowiązanie symboliczne do nieistniejącego pliku"},
    {"unreadable",
     [](const fs::path&, const fs::path& target) {
         put(target, caseFile());
         ::chmod(target.c_str(), 0600);
     },
     true, "nie można go odczytać: Permission denied", "plik tylko do odczytu"},
    {"100 MB",
     [](const fs::path&, const fs::path& target) {
         put(target, "");
         // 100 << 20 is 104,857,600 bytes, far above the 1 MiB accepted as input. As output the
         // size does not matter, since the old content is replaced.
         fs::resize_file(target, std::uintmax_t{100} << 20);
     },
     false, "plik jest większy niż 1 MiB", ""},
    {"read-only file",
     [](const fs::path&, const fs::path& target) {
         // The calculator runs as root here, whom mode 0444 does not normally stop: the refusal to
         // write has to come from its own look at the mode.
         put(target, caseFile());
         ::chmod(target.c_str(), 0444);
     },
     false, "", "plik tylko do odczytu"},
    {"another owner's file",
     [](const fs::path&, const fs::path& target) {
         // Mode 0666 lets nobody write the file and the folder is open too, so only the owner is
         // left as a reason to refuse.
         put(target, caseFile());
         ::chmod(target.c_str(), 0666);
     },
     true, "", "plik należy do innego użytkownika"},
};

class CalcFiles : public ::testing::TestWithParam<Hostile> {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0) GTEST_SKIP() << "not root: device nodes and another user's files cannot be made";
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        dir = fs::path(::testing::TempDir()) / ("nity-files-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        ::chmod(dir.c_str(), 0777);  // not sticky: the folder itself would let nobody replace root's files
    }
    // Runs after a skip in SetUp too; dir is then still empty, and removing a path that names
    // nothing does nothing.
    void TearDown() override { fs::remove_all(dir); }

    struct Run {
        // The exit status, or -1 when the shell did not exit normally. A run cut off by timeout
        // gives 124, which no test expects.
        int status;
        std::string err;
    };
    // The arguments go into the shell command unquoted, so they must be plain words. The shell
    // opens out.txt and err.txt before setpriv changes the user, so they can be written for a run
    // as nobody as well.
    Run calc(const std::string& args, bool asNobody) const
    {
        const std::string user = asNobody ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
        const std::string command = "cd '" + dir.string() + "' && " + user + "timeout 20 " + NITY_CALC + " " + args +
                                    " >out.txt 2>err.txt </dev/null";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(dir / "err.txt")};
    }

    // The target's kind, size, content (of a small regular file) and the folder's names.
    std::string snapshot(const fs::path& target) const
    {
        std::string seen;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            // The run itself makes these two between the snapshots.
            if (name == "out.txt" || name == "err.txt") continue;
            seen += name + ":" + std::to_string(static_cast<int>(fs::symlink_status(entry.path()).type())) + " ";
        }
        struct stat info {};
        // lstat does not follow a link, and only a regular file is read below: opening a FIFO here
        // would wait for a writer. The mode is written in decimal, so 0444 shows as 292.
        if (::lstat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            seen += std::to_string(info.st_size) + " " + std::to_string(info.st_uid) + " " +
                    std::to_string(info.st_mode & 07777) + (info.st_size < 100000 ? " " + read(target) : "");
        return seen;
    }

    fs::path dir;
};

TEST_P(CalcFiles, AsInput)
{
    const Hostile& c = GetParam();
    if (c.asNobody && !testing_support::nobodyReachesThisProgram())
        GTEST_SKIP() << "nobody cannot reach the build folder (a folder above it is closed to other users)";
    const fs::path target = dir / "case.nity";
    c.make(dir, target);
    const std::string before = snapshot(target);
    const Run run = calc(kCaseA + " --input case.nity", c.asNobody);
    if (*c.asInput == '\0') {
        EXPECT_EQ(run.status, 0) << run.err;
    } else {
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "nity-calc: cannot open the data file 'case.nity': " + std::string(c.asInput) + "\n");
    }
    // Holds for a file that was used as well: reading leaves it as it was.
    EXPECT_EQ(snapshot(target), before);
}

TEST_P(CalcFiles, AsSavedDataAndReport)
{
    const Hostile& c = GetParam();
    if (c.asNobody && !testing_support::nobodyReachesThisProgram())
        GTEST_SKIP() << "nobody cannot reach the build folder (a folder above it is closed to other users)";
    // For each option: the file to write, the exit status of a refusal and the start of its
    // message.
    for (const auto& [option, name, status, what] :
         {std::tuple{"--save", "case.nity", 4, "cannot write the data file"},
          std::tuple{"--report", "r.html", 3, "cannot write the report to"}}) {
        SCOPED_TRACE(option);
        const fs::path target = dir / name;
        c.make(dir, target);
        const std::string before = snapshot(target);
        const Run run = calc(kCaseA + " " + option + " " + name, c.asNobody);
        if (*c.asOutput == '\0') {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_TRUE(fs::is_regular_file(target));
            // Only the 100 MB target gets here, so a size under 1 MiB shows that the old content
            // did not stay behind the new.
            EXPECT_LT(fs::file_size(target), std::uintmax_t{1} << 20) << "replaced by the new content";
        } else {
            EXPECT_EQ(run.status, status);
            EXPECT_EQ(run.err, std::string("nity-calc: ") + what + " '" + name + "': " + c.asOutput + "\n");
            EXPECT_EQ(snapshot(target), before) << "nothing written through or beside it";
        }
        // The second option calls make again, which needs names such as `zero` to be free.
        fs::remove_all(dir);
        fs::create_directories(dir);
        ::chmod(dir.c_str(), 0777);
    }
}

INSTANTIATE_TEST_SUITE_P(Hostile, CalcFiles, ::testing::ValuesIn(kHostile), [](const auto& test) {
    std::string name;
    // GoogleTest takes only letters, digits and underscores here: "100 MB" becomes 100_MB. The
    // cast is needed because isalnum is undefined for negative values.
    for (const char ch : std::string(test.param.name)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

// A name's raw bytes never reach the terminal: --input echoes it escaped as
// --save and --report do.
TEST(CalcEcho, AFileNameIsEscapedOnStderr)
{
    const fs::path dir = fs::path(::testing::TempDir()) / ("nity-echo-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // The shell's printf turns \033 into a real escape byte, the start of the sequence that clears
    // a terminal; the quotes keep the name one argument.
    const std::string command = "cd '" + dir.string() + "' && " + NITY_CALC + " --input \"$(printf 'a\\033[2Jb')\" 2>err.txt";
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_EQ(read(dir / "err.txt"), "nity-calc: cannot open the data file 'a\\x1B[2Jb': plik nie istnieje\n");
    // With --lang en the reason is in English too; the words before it are the same in both
    // languages.
    const std::string english = "cd '" + dir.string() + "' && " + NITY_CALC + " --lang en --input . 2>err.txt";
    EXPECT_NE(std::system(english.c_str()), 0);
    EXPECT_EQ(read(dir / "err.txt"), "nity-calc: cannot open the data file '.': it is a folder, not a file\n");
    fs::remove_all(dir);
}

}  // namespace

namespace {

// Any name the folder takes is saved: 250 bytes, Polish letters among them.
TEST(CalcLongName, ADataFileAndReportOf250BytesAreSaved)
{
    const fs::path dir = fs::path(::testing::TempDir()) / ("nity-long-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // This letter takes two bytes in UTF-8, so the loop adds 243 more to reach 245, and either
    // five-byte ending makes 250. Common Linux file systems stop at 255, which leaves little room
    // for a longer temporary name beside it.
    std::string name = "ł";
    while (name.size() < 245) name += "x";
    for (const std::string& file : {name + ".nity", name + ".html"}) {
        ASSERT_EQ(file.size(), 250u);
        const std::string option = file.back() == 'y' ? " --save '" : " --report '";
        const std::string command = "cd '" + dir.string() + "' && " + NITY_CALC + " " + kCaseA + option + file + "' >/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << file;
        EXPECT_GT(fs::file_size(dir / file), 100u);
    }
    // Just the two saved files: no temporary file stays behind. Stdout goes to /dev/null so that
    // it adds no entry.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 2);
    fs::remove_all(dir);
}

}  // namespace
