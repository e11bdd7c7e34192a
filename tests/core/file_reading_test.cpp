// SPDX-License-Identifier: MIT
// Reading a file someone named: every hostile kind refused with its reason,
// without opening what is not a regular file and without waiting on anything.
#include "core/file_reading.h"
#include "file_bytes.h"
#include "core/texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#ifndef _WIN32
#include "special_files.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using Kind = core::ReadFailure::Kind;

using testing_support::put;

class FileReading : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("nity-read-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(FileReading, ARegularFileUpToTheBoundIsReadWhole)
{
    put(dir / "case.nity", std::string(1000, 'a'));
    const core::FileReading reading = core::readFileBounded((dir / "case.nity").string(), 1000);
    ASSERT_TRUE(std::holds_alternative<std::string>(reading));
    EXPECT_EQ(std::get<std::string>(reading), std::string(1000, 'a'));
    put(dir / "empty.nity", "");
    EXPECT_EQ(std::get<std::string>(core::readFileBounded((dir / "empty.nity").string(), 10)), "");
}

// The portable refusals, also on Windows.
TEST_F(FileReading, MissingFolderAndTooLargeAreRefusedWithTheirReasons)
{
    put(dir / "big.nity", std::string(1001, 'a'));
    fs::create_directory(dir / "folder.nity");
    const struct {
        const char* name;
        Kind kind;
        const char* polish;
        const char* english;
    } cases[] = {
        {"missing.nity", Kind::Missing, "plik nie istnieje", "the file does not exist"},
        {"folder.nity", Kind::Folder, "to jest folder, nie plik", "it is a folder, not a file"},
        {"big.nity", Kind::TooLarge, "plik jest większy niż 1000 B", "the file is larger than 1000 B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const core::FileReading reading = core::readFileBounded((dir / c.name).string(), 1000);
        ASSERT_TRUE(std::holds_alternative<core::ReadFailure>(reading));
        const auto& failure = std::get<core::ReadFailure>(reading);
        EXPECT_EQ(failure.kind, c.kind);
        EXPECT_EQ(core::describe(failure), c.polish);
        core::setLanguage(core::Language::English);
        EXPECT_EQ(core::describe(failure), c.english);
        core::setLanguage(core::Language::Polish);
    }
}

TEST(SizeText, NamesTheBoundAsAReasonDoes)
{
    EXPECT_EQ(core::sizeText(65536), "64 KiB");
    EXPECT_EQ(core::sizeText(std::size_t{1} << 20), "1 MiB");
    EXPECT_EQ(core::sizeText(1000), "1000 B");
}

#ifndef _WIN32

// Every kind that is not a regular file, made in the test's own folder (the
// device nodes by mknod, as root), refused before anything could wait: a FIFO
// without a writer, a device that never ends (/dev/zero's numbers), a socket.
TEST_F(FileReading, WhatIsNotARegularFileIsRefusedUnread)
{
    struct Case {
        const char* name;
        std::function<bool(const fs::path&)> make;  // false: cannot be made here
        Kind kind;
    };
    const auto device = [](const fs::path& p) { return testing_support::makeEndlessDevice(p.string()); };
    const std::vector<Case> cases{
        {"fifo", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; }, Kind::Fifo},
        {"link to a fifo", [&](const fs::path& p) { return ::mkfifo((dir / "pipe").c_str(), 0600) == 0 && ::symlink("pipe", p.c_str()) == 0; }, Kind::Fifo},
        {"socket", [](const fs::path& p) { return testing_support::makeSocket(p.string()); }, Kind::Socket},
        {"device node of its own (zero)", [&](const fs::path& p) { return device(p); }, Kind::Device},
        {"link to a device node of its own", [&](const fs::path& p) { return device(dir / "zero") && ::symlink("zero", p.c_str()) == 0; }, Kind::Device},
        {"link to a folder", [&](const fs::path& p) { fs::create_directory(dir / "sub"); return ::symlink("sub", p.c_str()) == 0; }, Kind::Folder},
        {"link to nothing", [](const fs::path& p) { return ::symlink("nowhere.nity", p.c_str()) == 0; }, Kind::BrokenLink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path target = dir / "target.nity";
        if (!c.make(target)) {
            // Only a device node may be out of reach, and only for a user who is not root.
            EXPECT_TRUE(::geteuid() != 0 && std::string(c.name).find("device") != std::string::npos) << std::strerror(errno);
            continue;
        }
        const core::FileReading reading = core::readFileBounded(target.string(), 1000);
        ASSERT_TRUE(std::holds_alternative<core::ReadFailure>(reading));
        EXPECT_EQ(std::get<core::ReadFailure>(reading).kind, c.kind) << core::describe(std::get<core::ReadFailure>(reading));
    }
}

// A sparse 100 MB file is refused from its size, nothing of it read.
TEST_F(FileReading, AHugeFileIsRefusedFromItsSize)
{
    const fs::path target = dir / "huge.nity";
    put(target, "");
    fs::resize_file(target, std::uintmax_t{100} << 20);
    const core::FileReading reading = core::readFileBounded(target.string(), std::size_t{1} << 20);
    ASSERT_TRUE(std::holds_alternative<core::ReadFailure>(reading));
    EXPECT_EQ(core::describe(std::get<core::ReadFailure>(reading)), "plik jest większy niż 1 MiB");
}

// A file the user may not read, as nobody: the system's reason.
TEST_F(FileReading, AnUnreadableFileGivesTheSystemsReason)
{
    const fs::path target = dir / "secret.nity";
    put(target, "{}");
    ::chmod(target.c_str(), 0600);
    ::chmod(dir.c_str(), 0755);
    const int status = testing_support::asNobody([&] {
        const core::FileReading reading = core::readFileBounded(target.string(), 1000);
        const auto* failure = std::get_if<core::ReadFailure>(&reading);
        if (failure == nullptr || failure->kind != Kind::Unreadable) return 1;
        return core::describe(*failure) == "nie można go odczytać: Permission denied" ? 0 : 2;
    });
    if (status == -1) GTEST_SKIP() << "cannot run as nobody";
    EXPECT_EQ(status, 0);
}

#endif

}  // namespace
