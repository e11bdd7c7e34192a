// SPDX-License-Identifier: MIT
// Writing a whole file in place of another: what is replaced, what is refused,
// and that nothing planted beside the target is written through.
#include "core/safe_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Kind = core::WriteFailure::Kind;

std::string read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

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
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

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
        {"socket",
         [](const fs::path& p) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             std::strncpy(address.sun_path, p.c_str(), sizeof address.sun_path - 1);
             ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
             ::close(fd);
         },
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
    EXPECT_EQ(core::describe(*failure), "cannot create a file beside it: No such file or directory");
    // The step and the reason apart, for a text in the window's language.
    EXPECT_EQ(failure->step, core::WriteFailure::Step::CreateBeside);
    EXPECT_EQ(failure->reason, "No such file or directory");
}

// Runs `body` as the user nobody in a child process; its exit status, or -1 when
// this process cannot drop its privileges (then the test is skipped).
int asNobody(const std::function<int()>& body)
{
    if (::geteuid() != 0) return -1;
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

// Targets the user may not replace: root's file in a sticky folder, a file in
// a folder the user may not write. The reason is told, the file kept.
TEST_F(SafeFile, WhatTheUserMayNotReplaceIsReportedAndKept)
{
    struct Case {
        const char* name;
        mode_t folderMode;
        const char* reason;
    };
    const Case cases[] = {
        {"sticky folder", 01777, "cannot replace it: Operation not permitted"},
        {"folder of root's", 0755, "cannot create a file beside it: Permission denied"},
    };
    if (::geteuid() != 0) GTEST_SKIP() << "not root: cannot run a case as another user";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir / "shared";
        fs::remove_all(folder);
        fs::create_directory(folder);
        ::chmod(dir.c_str(), 0755);
        ::chmod(folder.c_str(), c.folderMode);
        const fs::path target = folder / "report.html";
        put(target, "root's");
        ::chmod(target.c_str(), 0666);  // even writable: replacing it is what is refused
        const int status = asNobody([&] {
            const auto failure = core::writeFileAtomically(target.string(), "page");
            if (!failure) return 1;
            return core::describe(*failure) == c.reason ? 0 : 2;
        });
        if (status == -1 || status == 100) GTEST_SKIP() << "cannot drop privileges to nobody";
        EXPECT_EQ(status, 0);
        EXPECT_EQ(read(target), "root's");
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
    }
}

}  // namespace
