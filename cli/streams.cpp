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

LineReader::LineReader(std::FILE* file) : file_(file) { buffer_.reserve(4 * kBlock); }

bool LineReader::next(std::string_view& line)
{
    for (;;) {
        const char* data = buffer_.data();
        if (const void* lf = std::memchr(data + begin_, '\n', buffer_.size() - begin_)) {
            const auto end = static_cast<std::size_t>(static_cast<const char*>(lf) - data);
            std::size_t length = end - begin_;
            if (length > 0 && data[end - 1] == '\r') --length;  // CR LF
            line = std::string_view(data + begin_, length);
            begin_ = end + 1;
            return true;
        }
        if (end_) {
            if (begin_ == buffer_.size()) return false;
            line = std::string_view(data + begin_, buffer_.size() - begin_);  // the last line, without LF
            begin_ = buffer_.size();
            return true;
        }
        // Keep the unfinished line and read the next block behind it.
        buffer_.erase(0, begin_);
        begin_ = 0;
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
    }
}

}  // namespace cli
