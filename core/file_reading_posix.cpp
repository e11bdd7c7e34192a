// SPDX-License-Identifier: MIT
// The bounded reader on POSIX: stat for the kind before opening anything,
// open with O_NONBLOCK (a FIFO or device that slips in between is not waited
// on), fstat on the open file for the kind and size that are really read.
#include "core/file_reading.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

using Kind = ReadFailure::Kind;

ReadFailure unreadable(int error) { return {Kind::Unreadable, std::strerror(error), 0}; }

std::optional<ReadFailure> refuseKind(mode_t mode)
{
    if (S_ISREG(mode)) return std::nullopt;
    if (S_ISDIR(mode)) return ReadFailure{Kind::Folder, {}, 0};
    if (S_ISCHR(mode) || S_ISBLK(mode)) return ReadFailure{Kind::Device, {}, 0};
    if (S_ISFIFO(mode)) return ReadFailure{Kind::Fifo, {}, 0};
    if (S_ISSOCK(mode)) return ReadFailure{Kind::Socket, {}, 0};
    return ReadFailure{Kind::NotRegular, {}, 0};
}

// Why `path` cannot be looked at (stat failed with `error`).
ReadFailure notFound(const std::string& path, int error)
{
    struct stat link {};
    if (error == ENOENT && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
        return {Kind::BrokenLink, {}, 0};
    if (error == ENOENT) return {Kind::Missing, {}, 0};
    return unreadable(error);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

FileReading readFileBounded(const std::string& path, std::size_t limit)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return notFound(path, errno);
    if (auto refused = refuseKind(info.st_mode)) return *refused;

    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) return errno == ENOENT ? notFound(path, errno) : unreadable(errno);
    if (::fstat(file.get(), &info) != 0) return unreadable(errno);
    if (auto refused = refuseKind(info.st_mode)) return *refused;
    if (static_cast<unsigned long long>(info.st_size) > limit) return ReadFailure{Kind::TooLarge, {}, limit};

    // Read to the bound and one byte past it: a file that grew meanwhile is refused too.
    std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t have = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (have > limit) return ReadFailure{Kind::TooLarge, {}, limit};
            bytes.resize(std::min(limit + 1, bytes.size() * 2));
        }
        const ssize_t got = ::read(file.get(), bytes.data() + have, bytes.size() - have);
        if (got < 0) {
            if (errno == EINTR) continue;
            return unreadable(errno);
        }
        if (got == 0) break;
        have += static_cast<std::size_t>(got);
    }
    if (have > limit) return ReadFailure{Kind::TooLarge, {}, limit};
    bytes.resize(have);
    return bytes;
}

}  // namespace core
