// SPDX-License-Identifier: MIT
// Chunks of whole lines give the lines one reader gives, and answered on
// several threads they are written as one thread writes them, whatever the
// sizes read, the line ends, long lines, failed reads and failed writes.
#include "cli/parallel_batch.h"
#include "cli/streams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#ifdef _WIN32
#include <process.h>
#endif

namespace {

using cli::ChunkReader;
using cli::LineReader;
constexpr std::size_t kMax = LineReader::kMaxLine;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A temporary file, removed when closed. Windows' tmpfile() names its files in
// the drive's root folder, unique only within one process: under wine the
// tests run as processes at once, so there each takes a name of its own.
File temporaryFile()
{
#ifdef _WIN32
    static int count = 0;
    const std::string path =
        ::testing::TempDir() + "nity-batch-" + std::to_string(_getpid()) + "-" + std::to_string(count++);
    return File(std::fopen(path.c_str(), "w+bD"));  // D: deleted when closed
#else
    return File(std::tmpfile());
#endif
}

File fileWith(const std::string& text)
{
    File file = temporaryFile();
    if (!file) return file;
    std::fwrite(text.data(), 1, text.size(), file.get());
    std::rewind(file.get());
    return file;
}

std::vector<std::string> linesOf(LineReader& in)
{
    std::vector<std::string> lines;
    std::string_view line;
    while (in.next(line)) lines.emplace_back(line);
    return lines;
}

std::vector<std::string> linesOf(ChunkReader& in)
{
    std::vector<std::string> lines;
    ChunkReader::Chunk chunk;
    while (in.next(chunk)) {
        EXPECT_TRUE(chunk.overlongFirst || !chunk.text.empty());
        ChunkReader::forEachLine(chunk, [&](std::string_view line) { lines.emplace_back(line); });
    }
    return lines;
}

std::string repeat(std::size_t count, char c) { return std::string(count, c); }

// Line ends, CR LF pairs, lines at and past the longest kept, the last line
// without its LF: read in pieces of every size, a chunk boundary falls
// everywhere, inside a CR LF and inside a long line too.
const std::vector<std::pair<const char*, std::string>> kInputs = {
    {"empty", ""},
    {"one_lf", "\n"},
    {"one_line_without_lf", "a"},
    {"one_line", "a\n"},
    {"empty_lines", "\n\nx\n\n"},
    {"crlf", "ab\r\ncd\r\n\r\nef"},
    {"lone_cr_kept", "a\rb\ncd\r"},
    {"longest_kept", repeat(kMax, '5') + "\nx\n"},
    {"longest_kept_with_crlf", repeat(kMax, '5') + "\r\nx\r\n"},
    {"one_past_longest", "a\n" + repeat(kMax + 1, '5') + "\nb\n"},
    {"one_past_longest_with_crlf", repeat(kMax + 1, '5') + "\r\nb"},
    {"longest_plus_cr_without_lf", "a\n" + repeat(kMax, '5') + "\r"},
    {"overlong_at_the_end", "a\n" + repeat(3 * kMax, '5')},
    {"overlong_at_the_end_with_lf", "a\n" + repeat(3 * kMax, '5') + "\n"},
    {"overlongs_in_a_row", repeat(2 * kMax, '5') + "\n" + repeat(kMax + 7, '6') + "\r\n\n" + repeat(kMax + 2, '7') + "\nz"},
    {"many_short_lines",
     [] {
         std::string text;
         for (int i = 0; i < 5000; ++i) text += std::to_string(i) + (i % 3 == 0 ? "\r\n" : "\n");
         return text;
     }()},
};

TEST(ChunkReader, GivesTheLinesOfTheLineReaderWhateverTheSizesRead)
{
    for (const auto& [name, text] : kInputs) {
        const File whole = fileWith(text);
        ASSERT_TRUE(whole);
        LineReader lineReader(whole.get());
        const std::vector<std::string> expected = linesOf(lineReader);
        EXPECT_EQ(lineReader.error(), 0);
        for (const std::size_t readSize : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{61},
                                           std::size_t{4096}, kMax, kMax + 1, std::size_t{1} << 20}) {
            if (readSize < 4 && text.size() > 20000) continue;  // the long ones read byte by byte take long
            SCOPED_TRACE(std::string(name) + ", read size " + std::to_string(readSize));
            const File file = fileWith(text);
            ChunkReader chunks(file.get(), readSize);
            EXPECT_EQ(linesOf(chunks), expected);
            EXPECT_TRUE(chunks.ended());
            EXPECT_EQ(chunks.error(), 0);
        }
    }
}

// A line is answered as "[line]"; lines with 's' answer slowly, so chunks are
// answered out of order and the slots fill behind a slow one.
cli::LineAnswerer answerer()
{
    return [](std::string_view line, std::string& out) {
        if (line == LineReader::kOverlongLine) {
            out += "overlong\n";
            return;
        }
        if (line.find('s') != std::string_view::npos) std::this_thread::sleep_for(std::chrono::microseconds(300));
        out.append("[").append(line).append("]\n");
    };
}

// What one thread writes: LineReader's lines answered one by one.
std::string oneThread(std::FILE* in)
{
    LineReader reader(in);
    const cli::LineAnswerer answer = answerer();
    std::string out;
    std::string_view line;
    while (reader.next(line)) answer(line, out);
    return out;
}

struct Parallel {
    std::string out;
    cli::BatchResult result;
};

Parallel threads(std::FILE* in, std::FILE* out, int jobs, std::size_t readSize)
{
    ChunkReader reader(in, readSize);
    cli::OutputBuffer buffer(out);
    Parallel run;
    run.result = cli::answerInParallel(reader, buffer, jobs, answerer);
    buffer.finish();
    std::rewind(out);
    char block[4096];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, out)) > 0;) run.out.append(block, got);
    return run;
}

TEST(ParallelBatch, WritesWhatOneThreadWrites)
{
    std::string mixed;
    for (int i = 0; i < 3000; ++i) {
        mixed += i % 97 == 0 ? "slow line " + std::to_string(i) : std::to_string(i);
        mixed += i % 5 == 0 ? "\r\n" : "\n";
        if (i % 1000 == 999) mixed += repeat(kMax + 1 + i % 3, '9') + "\n";
    }
    for (const auto& [name, text] : kInputs) {
        std::vector<std::pair<std::string, std::string>> inputs = {{name, text}};
        if (std::string(name) == "empty") inputs.emplace_back("mixed", mixed);
        for (const auto& [input, bytes] : inputs) {
            const File one = fileWith(bytes);
            ASSERT_TRUE(one);
            const std::string expected = oneThread(one.get());
            for (const int jobs : {2, 3, 8}) {
                for (const std::size_t readSize : {std::size_t{7}, std::size_t{500}, std::size_t{8192}}) {
                    if (readSize < 100 && bytes.size() > 20000) continue;  // tens of thousands of chunks
                    SCOPED_TRACE(input + ", " + std::to_string(jobs) + " jobs, read size " + std::to_string(readSize));
                    const File in = fileWith(bytes);
                    const File out = temporaryFile();
                    ASSERT_TRUE(in && out);
                    const Parallel run = threads(in.get(), out.get(), jobs, readSize);
                    EXPECT_EQ(run.out, expected);
                    EXPECT_EQ(run.result.readError, 0);
                    EXPECT_EQ(run.result.writeError, 0);
                }
            }
        }
    }
}

// Streams of the test's own: reading fails with EIO after the input, writing
// fails after `room` bytes.
#if defined(__GLIBC__)
struct Ends {
    std::string input;
    std::size_t at = 0;
    std::string written{};
    std::size_t room = 0;
};

File failingReader(Ends& ends)
{
    cookie_io_functions_t io{};
    io.read = [](void* cookie, char* buffer, std::size_t size) -> ssize_t {
        Ends& e = *static_cast<Ends*>(cookie);
        if (e.at == e.input.size()) {
            errno = EIO;
            return -1;
        }
        const std::size_t given = std::min(size, e.input.size() - e.at);
        e.input.copy(buffer, given, e.at);
        e.at += given;
        return static_cast<ssize_t>(given);
    };
    return File(fopencookie(&ends, "r", io));
}

File failingWriter(Ends& ends)
{
    cookie_io_functions_t io{};
    io.write = [](void* cookie, const char* buffer, std::size_t size) -> ssize_t {
        Ends& e = *static_cast<Ends*>(cookie);
        const std::size_t taken = std::min(size, e.room - e.written.size());
        if (taken == 0) errno = ENOSPC;  // 0 is how a cookie tells of a failed write
        e.written.append(buffer, taken);
        return static_cast<ssize_t>(taken);
    };
    return File(fopencookie(&ends, "w", io));
}

// Every whole line read before the failure is answered, as with one thread,
// wherever the failure falls; the line it cuts short is not.
TEST(ParallelBatch, AnswersWhatWasReadBeforeAFailedRead)
{
    std::string text;
    for (int i = 0; i < 4000; ++i) text += (i % 151 == 0 ? "s" : "") + std::to_string(i) + "\n";
    for (const std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{5}, std::size_t{9000}, text.size() - 1,
                                  text.size()}) {
        Ends oneEnds{text.substr(0, cut)};
        const File one = failingReader(oneEnds);
        ASSERT_TRUE(one);
        LineReader lineReader(one.get());
        const std::vector<std::string> lines = linesOf(lineReader);
        EXPECT_EQ(lineReader.error(), EIO);
        const std::string upToCut = text.substr(0, cut);
        EXPECT_EQ(lines.size(), static_cast<std::size_t>(std::count(upToCut.begin(), upToCut.end(), '\n')));
        std::string expected;
        const cli::LineAnswerer answer = answerer();
        for (const std::string& line : lines) answer(line, expected);
        for (const int jobs : {1, 4}) {
            for (const std::size_t readSize : {std::size_t{3}, std::size_t{8192}}) {
                SCOPED_TRACE("cut at " + std::to_string(cut) + ", " + std::to_string(jobs) + " jobs, read size " +
                             std::to_string(readSize));
                Ends ends{text.substr(0, cut)};
                const File in = failingReader(ends);
                const File out = temporaryFile();
                ASSERT_TRUE(in && out);
                const Parallel run = threads(in.get(), out.get(), jobs, readSize);
                EXPECT_EQ(run.out, expected);
                EXPECT_EQ(run.result.readError, EIO);
                EXPECT_EQ(run.result.writeError, 0);
            }
        }
    }
}

// A write that fails stops the batch: what went out is the start of one
// thread's answer, and the threads end however far ahead they were.
TEST(ParallelBatch, StopsAtAFailedWrite)
{
    std::string text;
    for (int i = 0; i < 20000; ++i) text += (i % 499 == 0 ? "s" : "") + std::to_string(i) + "\n";
    const File one = fileWith(text);
    ASSERT_TRUE(one);
    const std::string expected = oneThread(one.get());
    for (const std::size_t room : {std::size_t{0}, std::size_t{10}, std::size_t{100000}, expected.size() - 1}) {
        for (const int jobs : {2, 8}) {
            SCOPED_TRACE("room " + std::to_string(room) + ", " + std::to_string(jobs) + " jobs");
            const File in = fileWith(text);
            Ends ends;
            ends.room = room;
            const File out = failingWriter(ends);
            ASSERT_TRUE(in && out);
            std::setvbuf(out.get(), nullptr, _IONBF, 0);
            ChunkReader reader(in.get(), 500);
            cli::OutputBuffer buffer(out.get());
            const cli::BatchResult result = cli::answerInParallel(reader, buffer, jobs, answerer);
            EXPECT_NE(result.writeError, 0);  // stdio does not keep a cookie's errno
            EXPECT_EQ(ends.written, expected.substr(0, room));
        }
    }
}
#endif

}  // namespace
