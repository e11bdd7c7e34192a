// SPDX-License-Identifier: MIT
#include "cli/streams.h"

#include <cerrno>
#include <cstring>

namespace cli {

namespace {
constexpr std::size_t kBlock = 1u << 16;
}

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

// Reads the next block behind what is kept; false when reading failed.
bool LineReader::read()
{
    const std::size_t kept = buffer_.size();
    buffer_.resize(kept + kBlock);
    errno = 0;
    const std::size_t got = std::fread(buffer_.data() + kept, 1, kBlock, file_);
    buffer_.resize(kept + got);
    if (got < kBlock) {
        if (std::ferror(file_)) {
            error_ = errno != 0 ? errno : EIO;
            return false;
        }
        if (std::feof(file_)) end_ = true;
    }
    return true;
}

bool LineReader::next(std::string_view& line)
{
    bool skipping = false;  // inside a line too long to keep: its bytes are dropped
    for (;;) {
        const char* data = buffer_.data();
        if (const void* lf = std::memchr(data + begin_, '\n', buffer_.size() - begin_)) {
            const auto end = static_cast<std::size_t>(static_cast<const char*>(lf) - data);
            const std::size_t start = begin_;
            std::size_t length = end - start;
            if (length > 0 && data[end - 1] == '\r') --length;  // CR LF
            begin_ = end + 1;
            line = skipping || length > kMaxLine ? kOverlongLine : std::string_view(data + start, length);
            return true;
        }
        if (end_) {
            if (begin_ == buffer_.size() && !skipping) return false;
            const std::size_t length = buffer_.size() - begin_;
            line = skipping || length > kMaxLine ? kOverlongLine : std::string_view(data + begin_, length);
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
        if (!read()) return false;
    }
}

}  // namespace cli
