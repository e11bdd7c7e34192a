// SPDX-License-Identifier: MIT
// Writing a whole file in place of another: what is replaced, what is refused,
// and that nothing planted beside the target is written through.
#include "core/safe_file.h"
#include "file_bytes.h"
#include "core/texts.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include "special_files.h"

#include <pwd.h>
#include <cctype>
#include <csignal>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Kind = core::WriteFailure::Kind;

using testing_support::put;
using testing_support::read;

class SafeFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string name = (fs::temp_directory_path() / "nity-safe-XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        dir = name;
    }
    void TearDown() override { fs::remove_all(dir); }

    // The names in the folder, to see that no temporary file was left behind.
    std::vector<std::string> entries() const { return testing_support::names(dir); }

    fs::path dir;
};

TEST_F(SafeFile, CreatesOrReplacesARegularFileWhole)
{
    const fs::path target = dir / "r.html";
    EXPECT_FALSE(core::writeFileAtomically(target.string(), "first"));
    EXPECT_EQ(read(target), "first");
    ::chmod(target.c_str(), 0640);
    EXPECT_FALSE(core::writeFileAtomically(target.string(), std::string(100000, 'x')));
    EXPECT_EQ(read(target), std::string(100000, 'x'));
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u) << "a replaced file keeps its permissions";
    EXPECT_EQ(entries(), std::vector<std::string>{"r.html"});
}

TEST_F(SafeFile, ALinkIsFollowedToTheFileItNamesAndStaysALink)
{
    put(dir / "real.html", "old");
    fs::create_symlink("real.html", dir / "link.html");
    EXPECT_FALSE(core::writeFileAtomically((dir / "link.html").string(), "new"));
    EXPECT_TRUE(fs::is_symlink(dir / "link.html"));
    EXPECT_EQ(read(dir / "real.html"), "new");
}

// Each target that is not a regular file is refused and left as it was.
TEST_F(SafeFile, RefusesWhatIsNotARegularFile)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        Kind kind;
    };
    const std::vector<Case> cases{
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, Kind::Folder},
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, Kind::Fifo},
        {"socket", [](const fs::path& p) { ASSERT_TRUE(testing_support::makeSocket(p.string())) << std::strerror(errno); },
         Kind::Socket},
        {"device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, Kind::Device},
        {"link to a folder", [this](const fs::path& p) { fs::create_directory(dir / "sub"); fs::create_symlink("sub", p); }, Kind::Folder},
        {"link to a fifo", [this](const fs::path& p) { ::mkfifo((dir / "pipe").c_str(), 0600); fs::create_symlink("pipe", p); }, Kind::Fifo},
        {"link to nothing", [](const fs::path& p) { fs::create_symlink("missing.html", p); }, Kind::BrokenLink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directory(dir);
        const fs::path target = dir / "target";
        c.make(target);
        const auto before = entries();
        const fs::file_status status = fs::symlink_status(target);
        const auto failure = core::writeFileAtomically(target.string(), "page");
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->kind, c.kind) << core::describe(*failure);
        EXPECT_FALSE(core::describe(*failure).empty());
        EXPECT_EQ(fs::symlink_status(target).type(), status.type());
        EXPECT_EQ(entries(), before) << "nothing is left beside it";
        EXPECT_FALSE(fs::exists(dir / "missing.html"));
    }
}

TEST_F(SafeFile, ADeviceIsNeverWritten)
{
    // As root a device would take the bytes; /dev/full shows it: a write there fails.
    const auto failure = core::writeFileAtomically("/dev/full", "page");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, Kind::Device);
    struct stat info {};
    ASSERT_EQ(::stat("/dev/full", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

// A link planted under any name beside the target is not written through.
TEST_F(SafeFile, APlantedLinkBesideTheTargetIsNotFollowed)
{
    put(dir / "victim.txt", "victim");
    for (const char* planted : {"out.html.part", "out.html.tmp", ".out.html.tmp", "out.html~"})
        fs::create_symlink("victim.txt", dir / planted);
    EXPECT_FALSE(core::writeFileAtomically((dir / "out.html").string(), "page"));
    EXPECT_EQ(read(dir / "out.html"), "page");
    EXPECT_EQ(read(dir / "victim.txt"), "victim");
    EXPECT_EQ(entries().size(), 6u);
}

TEST_F(SafeFile, AMissingFolderIsASystemReason)
{
    const auto failure = core::writeFileAtomically((dir / "no" / "r.html").string(), "page");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, Kind::System);
    EXPECT_EQ(core::describe(*failure), "nie można utworzyć pliku obok niego: No such file or directory");
    // The step and the reason apart, for a text in the window's language.
    EXPECT_EQ(failure->step, core::WriteFailure::Step::CreateBeside);
    EXPECT_EQ(failure->reason, "No such file or directory");
}

// Targets the user may not replace, as nobody: root's files in every kind of
// shared folder, and nobody's own read-only file. Each is refused with its
// reason and kept; nothing is left beside it.
TEST_F(SafeFile, WhatTheUserMayNotReplaceIsReportedAndKept)
{
    struct Case {
        const char* name;
        mode_t folderMode;
        bool rootOwns;
        mode_t fileMode;
        Kind kind;
        const char* reason;  // for System
    };
    const Case cases[] = {
        {"root's 0644 file in a non-sticky 0777 folder", 0777, true, 0644, Kind::ReadOnly, ""},
        {"root's 0666 file in a non-sticky 0777 folder", 0777, true, 0666, Kind::OtherOwner, ""},
        {"root's 0666 file in a sticky folder", 01777, true, 0666, Kind::OtherOwner, ""},
        {"nobody's own 0444 file", 0777, false, 0444, Kind::ReadOnly, ""},
        {"a new file in a folder of root's", 0755, true, 0, Kind::System,
         "nie można utworzyć pliku obok niego: Permission denied"},
    };
    if (::geteuid() != 0) GTEST_SKIP() << "not root: cannot run a case as another user";
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr) GTEST_SKIP() << "no user nobody";
    ::chmod(dir.c_str(), 0755);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir / "shared";
        fs::remove_all(folder);
        fs::create_directory(folder);
        ::chmod(folder.c_str(), c.folderMode);
        const fs::path target = folder / "report.html";
        if (c.fileMode != 0) {
            put(target, "kept");
            ::chmod(target.c_str(), c.fileMode);
            if (!c.rootOwns) {
                ASSERT_EQ(::chown(target.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
            }
        }
        const int status = testing_support::asNobody([&] {
            const auto failure = core::writeFileAtomically(target.string(), "page");
            if (!failure) return 1;
            if (failure->kind != c.kind) return 2;
            return c.kind != Kind::System || core::describe(*failure) == c.reason ? 0 : 3;
        });
        if (status == -1) GTEST_SKIP() << "cannot drop privileges to nobody";
        EXPECT_EQ(status, 0);
        if (c.fileMode != 0) {
            EXPECT_EQ(read(target), "kept");
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), c.fileMode != 0 ? 1 : 0);
    }
}

// Root is refused a file without any write permission too, as an editor asks first.
TEST_F(SafeFile, AReadOnlyFileIsRefusedAndKept)
{
    const fs::path target = dir / "case.nity";
    put(target, "kept");
    ::chmod(target.c_str(), 0444);
    const auto failure = core::writeFileAtomically(target.string(), "new");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, Kind::ReadOnly);
    EXPECT_EQ(core::describe(*failure), "plik tylko do odczytu");
    core::setLanguage(core::Language::English);
    EXPECT_EQ(core::describe(*failure), "read-only file");
    core::setLanguage(core::Language::Polish);
    EXPECT_EQ(read(target), "kept");
    EXPECT_EQ(entries(), std::vector<std::string>{"case.nity"});
}

// The new file's name is short whatever the target's: a name of 255 bytes (the
// folder's limit), with Polish letters too, is saved.
TEST_F(SafeFile, TheLongestNameTheFolderTakesIsSaved)
{
    std::string polish;
    while (polish.size() + 2 <= 250) polish += "ł";
    for (const std::string& name : {std::string(250, 'n'), std::string(255, 'n'), polish}) {
        SCOPED_TRACE(name.size());
        EXPECT_FALSE(core::writeFileAtomically((dir / name).string(), "page"));
        EXPECT_EQ(read(dir / name), "page");
        EXPECT_FALSE(core::writeFileAtomically((dir / name).string(), "again"));
        EXPECT_EQ(read(dir / name), "again");
        fs::remove(dir / name);
    }
    EXPECT_TRUE(entries().empty());
}

// The name the writer gives its new file: ".nity-" and 12 letters or digits, ".tmp".
bool isTemporaryName(std::string_view name)
{
    constexpr std::string_view kStart = ".nity-", kEnd = ".tmp";
    if (name.size() != kStart.size() + 12 + kEnd.size() || name.substr(0, kStart.size()) != kStart ||
        name.substr(name.size() - kEnd.size()) != kEnd)
        return false;
    for (const char c : name.substr(kStart.size(), 12))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// SIGTERM or SIGINT while the new file is written removes it and ends the
// program by the signal, the target as it was.
TEST_F(SafeFile, ASignalMidWriteLeavesNoTemporaryFile)
{
    const fs::path target = dir / "big.nity";
    put(target, "old");
    const std::string bytes(std::size_t{64} << 20, 'x');
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        bool caught = false;
        for (int attempt = 0; attempt < 20 && !caught; ++attempt) {
            const pid_t child = ::fork();
            if (child == 0) {
                core::writeFileAtomically(target.string(), bytes);
                ::_exit(0);
            }
            // Sent as soon as the new file is there.
            bool seen = false;
            int status = 0;
            while (!seen && ::waitpid(child, &status, WNOHANG) == 0) {
                for (const auto& entry : fs::directory_iterator(dir))
                    seen = seen || isTemporaryName(entry.path().filename().string());
            }
            if (seen) ::kill(child, signal);
            if (seen) ::waitpid(child, &status, 0);
            caught = seen && WIFSIGNALED(status) && WTERMSIG(status) == signal;
            if (!caught) put(target, "old");
        }
        ASSERT_TRUE(caught) << "the write always ended before the signal could be sent";
        EXPECT_EQ(entries(), std::vector<std::string>{"big.nity"});
        EXPECT_EQ(read(target), "old");
    }
}

}  // namespace
