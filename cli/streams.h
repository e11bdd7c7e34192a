// SPDX-License-Identifier: MIT
#pragma once
// The calculator's standard input and output, with their failures kept.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace cli {

// Output gathered in a buffer and written in large blocks. A failed write
// (a full disk, a closed pipe) is kept; nothing more is written after it.
class OutputBuffer {
public:
    explicit OutputBuffer(std::FILE* file);
    std::string& text() { return buffer_; }
    // Writes the buffer when it has grown large; false once writing has failed.
    bool flushIfFull();
    // Writes what is gathered and then `text` as it stands, without copying it
    // into the buffer; false once writing has failed.
    bool writeBlock(std::string_view text);
    // Writes everything and flushes the stream; false when writing failed.
    bool finish();
    int error() const { return error_; }  // errno of the failed write

private:
    bool write();
    bool writeAll(const char* data, std::size_t size);
    std::FILE* file_;
    std::string buffer_;
    int error_ = 0;
};

// Lines of an input stream, read in large blocks. A line is given without its
// LF and without a CR right before that LF; the last line may lack its LF.
// A line longer than kMaxLine bytes (its CR LF or LF not counted) is not kept:
// it is read through to its end and given as kOverlongLine, a text no line can
// be (it holds an LF), so the memory held stays a few blocks whatever the input.
class LineReader {
public:
    static constexpr std::size_t kMaxLine = 65536;
    static constexpr std::string_view kOverlongLine = "\n";
    static constexpr const char* kTooLong = "line longer than 65536 bytes";

    explicit LineReader(std::FILE* file);
    // False at the end of the input or when reading failed (see error()): the
    // whole lines read before a failure are given, the one it cut short is not.
    bool next(std::string_view& line);
    // The line `length` bytes long at `begin` as next() gives it: without the CR
    // before its LF (`endsWithLf`), or kOverlongLine when it is too long to keep.
    static std::string_view kept(const char* begin, std::size_t length, bool endsWithLf);
    int error() const { return error_; }  // errno of the failed read, 0 at a plain end

private:
    void read();
    std::FILE* file_;
    std::string buffer_;
    std::size_t begin_ = 0;  // start of the unread part of buffer_
    bool end_ = false;
    int error_ = 0;
};

// The same lines read in chunks of whole lines, for chunks answered apart: a
// chunk ends at a LF (the last one of the input may lack it) and its lines,
// given by forEachLine, are those LineReader gives, whatever the sizes read and
// wherever reading fails. A line too long to keep is dropped as it is read; the
// chunk after it starts with it (overlongFirst).
class ChunkReader {
public:
    struct Chunk {
        bool overlongFirst = false;  // kOverlongLine comes before the lines of text
        std::string text;            // whole lines with their ends
    };
    // Reads `readSize` bytes at a time, about the size of a chunk: a few
    // hundred cases, whose answers are some 20 times as large (tests use tiny sizes).
    explicit ChunkReader(std::FILE* file, std::size_t readSize = 8 * 1024);
    // Fills `chunk` with the next lines; false when none are left or reading failed.
    bool next(Chunk& chunk);
    bool ended() const { return end_; }   // no chunk follows
    int error() const { return error_; }  // errno of the failed read, 0 at a plain end
    std::size_t readSize() const { return readSize_; }

    // Calls `take` with each line of `chunk`, in order.
    template <class Take>
    static void forEachLine(const Chunk& chunk, Take&& take)
    {
        if (chunk.overlongFirst) take(LineReader::kOverlongLine);
        const char* data = chunk.text.data();
        const char* const end = data + chunk.text.size();
        while (data != end) {
            const auto* lf = static_cast<const char*>(std::memchr(data, '\n', static_cast<std::size_t>(end - data)));
            const char* const lineEnd = lf != nullptr ? lf : end;
            take(LineReader::kept(data, static_cast<std::size_t>(lineEnd - data), lf != nullptr));
            data = lf != nullptr ? lf + 1 : end;
        }
    }

private:
    void read(std::string& text);
    std::FILE* file_;
    std::size_t readSize_;
    std::string carry_;     // the start of a line whose end is not read yet
    bool skipping_ = false;  // inside a line too long to keep
    bool end_ = false;
    int error_ = 0;
};

}  // namespace cli
