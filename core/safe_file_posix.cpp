// SPDX-License-Identifier: MIT
// The whole-file writer on POSIX: lstat/realpath for the target, open with
// O_CREAT|O_EXCL|O_NOFOLLOW for the new file, fsync, rename.
#include "core/safe_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

// Replaces a file as a whole by writing a new one in the same folder and renaming it over the old.
// writeFileAtomically first settles which path to replace and lets refuseKind turn away what is
// not a regular file. It then creates the temporary, fills it through writeAll, syncs and closes
// it, and renames last, so a failure before the rename leaves the target's content as it was.
// System errors become text here from their errno value.
WriteFailure systemFailure(WriteFailure::Step step, int error) { return core::systemFailure(step, std::strerror(error)); }

std::optional<WriteFailure> refuseKind(mode_t mode)
{
    if (S_ISREG(mode)) return std::nullopt;
    if (S_ISDIR(mode)) return WriteFailure{WriteFailure::Kind::Folder, {}, {}, {}};
    if (S_ISCHR(mode) || S_ISBLK(mode)) return WriteFailure{WriteFailure::Kind::Device, {}, {}, {}};
    if (S_ISFIFO(mode)) return WriteFailure{WriteFailure::Kind::Fifo, {}, {}, {}};
    if (S_ISSOCK(mode)) return WriteFailure{WriteFailure::Kind::Socket, {}, {}, {}};
    return WriteFailure{WriteFailure::Kind::NotRegular, {}, {}, {}};
}

// A name no one can guess beside `target`: ".NAME.XXXXXXXXXXXX.tmp".
std::string temporaryBeside(const std::string& target)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    std::string suffix(12, 'x');
    for (char& c : suffix) c = kLetters[random() % (sizeof kLetters - 1)];
    const std::size_t slash = target.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // The folder part stays in front, since rename works only within one file system: "out/a.html"
    // becomes "out/.a.html.", 12 random characters and ".tmp".
    return target.substr(0, nameStart) + "." + target.substr(nameStart) + "." + suffix + ".tmp";
}

bool writeAll(int fd, std::string_view bytes)
{
    // write may take fewer bytes than asked, so the loop goes on with the rest; a call interrupted
    // by a signal (EINTR) is simply repeated.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::optional<WriteFailure> writeFileAtomically(const std::string& path, std::string_view bytes)
{
    if (path.empty()) return systemFailure(WriteFailure::Step::EmptyName, ENOENT);
    // The file to replace: the target itself, or the file its link names.
    std::string target = path;
    struct stat info {};
    bool exists = false;
    if (::lstat(path.c_str(), &info) == 0) {
        exists = true;
        if (S_ISLNK(info.st_mode)) {
            // stat follows the link and overwrites `info`, so the kind check and the permissions
            // below concern the file behind it.
            if (::stat(path.c_str(), &info) != 0) {
                if (errno == ENOENT) return WriteFailure{WriteFailure::Kind::BrokenLink, {}, {}, {}};
                return systemFailure(WriteFailure::Step::FollowLink, errno);
            }
            // Renaming over the given path would replace the link itself, so the target becomes
            // the path the link leads to.
            char* resolved = ::realpath(path.c_str(), nullptr);
            if (resolved == nullptr) return systemFailure(WriteFailure::Step::FollowLink, errno);
            target = resolved;
            std::free(resolved);
        }
        if (auto refused = refuseKind(info.st_mode)) return refused;
    } else if (errno != ENOENT) {
        return systemFailure(WriteFailure::Step::LookAt, errno);
    }

    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = temporaryBeside(target);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return systemFailure(WriteFailure::Step::CreateBeside, errno);

    // `error` arrives by value, so close and unlink cannot change the errno that is reported.
    auto abandon = [&](WriteFailure::Step step, int error) {
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        return systemFailure(step, error);
    };
    if (exists) {
        // A replaced file keeps its owner (when root replaces it) and its permissions;
        // neither failing stops the write.
        if (::geteuid() == 0 && ::fchown(fd, info.st_uid, info.st_gid) != 0) {
        }
        // Needed because the umask cuts the 0666 given to open; it follows fchown, which may clear
        // the set-user-ID and set-group-ID bits.
        if (::fchmod(fd, info.st_mode & 07777) != 0) {
        }
    }
    if (!writeAll(fd, bytes)) return abandon(WriteFailure::Step::Write, errno);
    if (::fsync(fd) != 0) return abandon(WriteFailure::Step::WriteToDisk, errno);
    const int closed = ::close(fd);
    // Marked closed even when close failed, so that abandon does not close the same number a
    // second time.
    fd = -1;
    if (closed != 0) return abandon(WriteFailure::Step::Write, errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0) return abandon(WriteFailure::Step::Replace, errno);

    // The rename itself reaches the disk with its folder.
    const std::size_t slash = target.rfind('/');
    // "a.html" gives ".", "/a.html" gives "/", "/out/a.html" gives "/out". Failing to open or sync
    // the folder is not reported, as the new file is already in place.
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return std::nullopt;
}

}  // namespace core
