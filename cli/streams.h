// SPDX-License-Identifier: MIT
#pragma once
// The calculator's standard input and output, with their failures kept.
#include <cstdio>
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
    // False at the end of the input or when reading failed (see error()).
    bool next(std::string_view& line);
    int error() const { return error_; }  // errno of the failed read, 0 at a plain end

private:
    bool read();
    std::FILE* file_;
    std::string buffer_;
    std::size_t begin_ = 0;  // start of the unread part of buffer_
    bool end_ = false;
    int error_ = 0;
};

}  // namespace cli
