// SPDX-License-Identifier: MIT
#include "cli/streams.h"

#include <cerrno>
#include <cstring>

namespace cli {

namespace {
constexpr std::size_t kBlock = 1u << 16;

// Reads up to `size` bytes behind what `text` holds. A failed read ends the
// input there: what it read before failing is kept.
void readBehind(std::FILE* file, std::string& text, std::size_t size, int& error, bool& end)
{
    const std::size_t kept = text.size();
    text.resize(kept + size);
    errno = 0;
    const std::size_t got = std::fread(text.data() + kept, 1, size, file);
    text.resize(kept + got);
    if (got < size) {
        if (std::ferror(file)) error = errno != 0 ? errno : EIO;
        if (error != 0 || std::feof(file)) end = true;
    }
}
}  // namespace

OutputBuffer::OutputBuffer(std::FILE* file) : file_(file) { buffer_.reserve(2 * kBlock); }

bool OutputBuffer::writeAll(const char* data, std::size_t size)
{
    if (error_ != 0) return false;
    if (size == 0) return true;
    errno = 0;
    if (std::fwrite(data, 1, size, file_) != size) {
        error_ = errno != 0 ? errno : EIO;
        return false;
    }
    return true;
}

bool OutputBuffer::write()
{
    if (!writeAll(buffer_.data(), buffer_.size())) return false;
    buffer_.clear();
    return true;
}

bool OutputBuffer::writeBlock(std::string_view text) { return write() && writeAll(text.data(), text.size()); }

bool OutputBuffer::flushIfFull() { return buffer_.size() < kBlock ? error_ == 0 : write(); }

bool OutputBuffer::finish()
{
    if (!write()) return false;
    errno = 0;
    if (std::fflush(file_) != 0 || std::ferror(file_)) {
        error_ = errno != 0 ? errno : EIO;
        return false;
    }
    return true;
}

LineReader::LineReader(std::FILE* file) : file_(file) { buffer_.reserve(kMaxLine + 2 * kBlock); }

void LineReader::read() { readBehind(file_, buffer_, kBlock, error_, end_); }

std::string_view LineReader::kept(const char* begin, std::size_t length, bool endsWithLf)
{
    if (endsWithLf && length > 0 && begin[length - 1] == '\r') --length;  // CR LF
    return length > kMaxLine ? kOverlongLine : std::string_view(begin, length);
}

bool LineReader::next(std::string_view& line)
{
    bool skipping = false;  // inside a line too long to keep: its bytes are dropped
    for (;;) {
        const char* data = buffer_.data();
        if (const void* lf = std::memchr(data + begin_, '\n', buffer_.size() - begin_)) {
            const auto end = static_cast<std::size_t>(static_cast<const char*>(lf) - data);
            const std::size_t start = begin_;
            begin_ = end + 1;
            line = skipping ? kOverlongLine : kept(data + start, end - start, true);
            return true;
        }
        if (end_) {
            // The line a failed read cut short is not given.
            if (error_ != 0 || (begin_ == buffer_.size() && !skipping)) return false;
            line = skipping ? kOverlongLine : kept(data + begin_, buffer_.size() - begin_, false);
            begin_ = buffer_.size();
            return true;  // the last line, without LF
        }
        // Keep the unfinished line and read the next block behind it; once it
        // has outgrown any line that is kept (a CR before its LF spared), drop it.
        buffer_.erase(0, begin_);
        begin_ = 0;
        if (buffer_.size() > kMaxLine + 1) {
            skipping = true;
            buffer_.clear();
        }
        read();
    }
}

ChunkReader::ChunkReader(std::FILE* file, std::size_t readSize) : file_(file), readSize_(readSize < 1 ? 1 : readSize) {}

void ChunkReader::read(std::string& text) { readBehind(file_, text, readSize_, error_, end_); }

bool ChunkReader::next(Chunk& chunk)
{
    std::string& text = chunk.text;
    text.clear();
    text.swap(carry_);  // the unfinished line first; its storage goes on as the next carry's
    chunk.overlongFirst = false;
    while (!end_) {
        read(text);
        if (skipping_) {
            const void* lf = std::memchr(text.data(), '\n', text.size());
            if (lf == nullptr) {
                text.clear();
                continue;
            }
            text.erase(0, static_cast<std::size_t>(static_cast<const char*>(lf) - text.data()) + 1);
            skipping_ = false;
            chunk.overlongFirst = true;
        }
        const std::size_t lf = text.rfind('\n');  // what was carried holds none
        if (lf != std::string::npos) {
            if (!end_) carry_.assign(text, lf + 1);
            if (!end_ || error_ != 0) text.resize(lf + 1);  // the line a failed read cut short is not given
            return true;
        }
        if (chunk.overlongFirst) {
            if (!end_) carry_.swap(text);
            if (error_ != 0) text.clear();
            return true;
        }
        // A line that has outgrown any line that is kept (a CR before its LF spared).
        if (text.size() > LineReader::kMaxLine + 1) {
            skipping_ = true;
            text.clear();
        }
    }
    // The input has ended: what is left is its last line, without a LF,
    // unless a failed read cut it short.
    if (error_ != 0) {
        text.clear();
        return false;
    }
    if (skipping_) {
        skipping_ = false;
        chunk.overlongFirst = true;
    }
    return chunk.overlongFirst || !text.empty();
}

}  // namespace cli
