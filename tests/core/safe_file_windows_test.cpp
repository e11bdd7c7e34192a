// SPDX-License-Identifier: MIT
// Writing a whole file in place of another on Windows: a program that ends
// while the new file is written leaves the target as it was and nothing beside it.
#include "core/safe_file.h"
#include "file_bytes.h"

#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testing_support::put;
using testing_support::read;

bool isTemporaryName(const std::string& name) { return name.starts_with(".nity-") && name.ends_with(".tmp"); }

class SafeFileWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One name for the test and its child, which runs the test again up to the statement it is for.
        dir = fs::temp_directory_path() / ("nity-safe-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<std::string> entries() const { return testing_support::names(dir); }

    fs::path dir;
};

TEST_F(SafeFileWindows, CreatesOrReplacesAFileWhole)
{
    const fs::path target = dir / "a.nity";
    EXPECT_FALSE(core::writeFileAtomically(target.string(), "first"));
    EXPECT_FALSE(core::writeFileAtomically(target.string(), "second"));
    EXPECT_EQ(read(target), "second");
    EXPECT_EQ(entries(), std::vector<std::string>{"a.nity"});
}

// The program ended at once (as Ctrl+C, a closed console or the task manager
// ends it) while the new file is written: the system removes the new file.
TEST_F(SafeFileWindows, AnEndMidWriteLeavesNoTemporaryFile)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path target = dir / "big.nity", seen = dir / "seen";
    put(target, "old");
    const std::string bytes(std::size_t{256} << 20, 'x');
    bool caught = false;
    for (int attempt = 0; attempt < 10 && !caught; ++attempt) {
        // The child ends itself as soon as the new file holds its first bytes (it is marked
        // before they are written); or after the write, when it came too late.
        EXPECT_EXIT(
            {
                std::thread watcher([&] {
                    for (;;) {
                        for (const auto& entry : fs::directory_iterator(dir)) {
                            std::error_code error;
                            if (isTemporaryName(entry.path().filename().string()) &&
                                fs::file_size(entry.path(), error) > 0 && !error) {
                                put(seen, "");
                                TerminateProcess(GetCurrentProcess(), 3);
                            }
                        }
                    }
                });
                core::writeFileAtomically(target.string(), bytes);
                TerminateProcess(GetCurrentProcess(), 4);
            },
            [](int code) { return code == 3 || code == 4; }, "");
        caught = fs::exists(seen);
        fs::remove(seen);
        if (!caught) put(target, "old");
    }
    ASSERT_TRUE(caught) << "the write always ended before the child could end";
    // The system may take a moment after the process has gone to close its handles.
    for (int wait = 0; wait < 200 && entries() != std::vector<std::string>{"big.nity"}; ++wait) Sleep(10);
    EXPECT_EQ(entries(), std::vector<std::string>{"big.nity"});
    EXPECT_EQ(read(target), "old");
}

}  // namespace
