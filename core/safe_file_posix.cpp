// SPDX-License-Identifier: MIT
// The whole-file writer on POSIX: lstat/realpath for the target, open with
// O_CREAT|O_EXCL|O_NOFOLLOW for the new file, fsync, rename; SIGINT and SIGTERM
// caught while the new file exists, to remove it before the program ends.
#include "core/safe_file.h"

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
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

// A name no one can guess in the folder of `target`, as short as any target's:
// ".nity-XXXXXXXXXXXX.tmp": a dot, the program's name, 12 random letters or digits.
std::string temporaryBeside(const std::string& target)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    std::string suffix(12, 'x');
    for (char& c : suffix) c = kLetters[random() % (sizeof kLetters - 1)];
    const std::size_t slash = target.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    return target.substr(0, nameStart) + ".nity-" + suffix + ".tmp";
}

// The user may write the file: the system says so, and for root (whom the
// system lets write anything) the file has a write permission at all, as an
// editor asks before it overwrites a read-only file.
bool mayWrite(const std::string& target, const struct stat& info)
{
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return false;
    return ::geteuid() != 0 || (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

// The new file while it is written, for the signal handler to remove; one
// write at a time holds it (the mutex).
std::mutex writing;
std::array<char, PATH_MAX + 1> pendingName{};
volatile std::sig_atomic_t pending = 0;
constexpr std::array<int, 2> kSignals{SIGINT, SIGTERM};
std::array<struct sigaction, kSignals.size()> previous{};
std::array<bool, kSignals.size()> caught{};

extern "C" void removePendingAndResignal(int signal)
{
    if (pending != 0) ::unlink(pendingName.data());
    pending = 0;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        if (kSignals[i] == signal) ::sigaction(signal, &previous[i], nullptr);
    // Blocked while this handler runs: delivered as the program would have had it once it returns.
    ::raise(signal);
}

// Holds SIGINT and SIGTERM back for its lifetime, so that the new file and the
// handler's record of it come and go together.
class SignalsHeld {
public:
    SignalsHeld()
    {
        sigset_t set;
        sigemptyset(&set);
        for (const int signal : kSignals) sigaddset(&set, signal);
        pthread_sigmask(SIG_BLOCK, &set, &before_);
    }
    ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t before_;
};

// Called with the signals held: from now on a signal removes `name`.
void removeOnSignal(const std::string& name)
{
    if (name.size() >= pendingName.size()) return;
    std::memcpy(pendingName.data(), name.c_str(), name.size() + 1);
    pending = 1;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        struct sigaction action {};
        action.sa_handler = removePendingAndResignal;
        sigemptyset(&action.sa_mask);
        caught[i] = false;
        if (::sigaction(kSignals[i], nullptr, &previous[i]) != 0) continue;
        if (!(previous[i].sa_flags & SA_SIGINFO) && previous[i].sa_handler == SIG_IGN) continue;  // stays ignored
        caught[i] = ::sigaction(kSignals[i], &action, nullptr) == 0;
    }
}

// Called with the signals held: the new file is gone or renamed.
void forgetOnSignal()
{
    pending = 0;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        if (caught[i]) ::sigaction(kSignals[i], &previous[i], nullptr);
    caught = {};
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
            if (::stat(path.c_str(), &info) != 0) {
                if (errno == ENOENT) return WriteFailure{WriteFailure::Kind::BrokenLink, {}, {}, {}};
                return systemFailure(WriteFailure::Step::FollowLink, errno);
            }
            char* resolved = ::realpath(path.c_str(), nullptr);
            if (resolved == nullptr) return systemFailure(WriteFailure::Step::FollowLink, errno);
            target = resolved;
            std::free(resolved);
        }
        if (auto refused = refuseKind(info.st_mode)) return refused;
        if (!mayWrite(target, info)) return WriteFailure{WriteFailure::Kind::ReadOnly, {}, {}, {}};
        if (::geteuid() != 0 && info.st_uid != ::geteuid())
            return WriteFailure{WriteFailure::Kind::OtherOwner, {}, {}, {}};
    } else if (errno != ENOENT) {
        return systemFailure(WriteFailure::Step::LookAt, errno);
    }

    const std::lock_guard<std::mutex> one(writing);
    std::string temporary;
    int fd = -1;
    {
        const SignalsHeld held;
        for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
            temporary = temporaryBeside(target);
            fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd < 0 && errno != EEXIST) break;
        }
        if (fd < 0) return systemFailure(WriteFailure::Step::CreateBeside, errno);
        removeOnSignal(temporary);
    }

    auto abandon = [&](WriteFailure::Step step, int error) {
        if (fd >= 0) ::close(fd);
        const SignalsHeld held;
        ::unlink(temporary.c_str());
        forgetOnSignal();
        return systemFailure(step, error);
    };
    if (exists) {
        // A replaced file keeps its owner (when root replaces it) and its permissions;
        // neither failing stops the write.
        if (::geteuid() == 0 && ::fchown(fd, info.st_uid, info.st_gid) != 0) {
        }
        if (::fchmod(fd, info.st_mode & 07777) != 0) {
        }
    }
    if (!writeAll(fd, bytes)) return abandon(WriteFailure::Step::Write, errno);
    if (::fsync(fd) != 0) return abandon(WriteFailure::Step::WriteToDisk, errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return abandon(WriteFailure::Step::Write, errno);
    {
        const SignalsHeld held;
        if (::rename(temporary.c_str(), target.c_str()) != 0) {
            const int error = errno;
            ::unlink(temporary.c_str());
            forgetOnSignal();
            return systemFailure(WriteFailure::Step::Replace, error);
        }
        forgetOnSignal();
    }

    // The rename itself reaches the disk with its folder.
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return std::nullopt;
}

}  // namespace core
