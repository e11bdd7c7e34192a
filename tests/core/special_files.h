// SPDX-License-Identifier: MIT
#pragma once
// What the tests of hostile files share (POSIX): the special files they make
// in their own folders, and a body run as the unprivileged user nobody, for
// targets that must not be replaced or read by the user who runs the program.
#include <climits>
#include <cstring>
#include <functional>
#include <pwd.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

// A socket bound at `path` (and closed: the name stays).
inline bool makeSocket(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// A character device node of the test's own with /dev/zero's numbers (reading
// it never ends); root only.
inline bool makeEndlessDevice(const std::string& path) { return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0; }

// `body`'s exit status from a child process running as nobody, or -1 when this
// process cannot drop its privileges (not root, no user nobody, setuid refused):
// the test is then skipped.
inline int asNobody(const std::function<int()>& body)
{
    if (::geteuid() != 0) return -1;
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 100) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

// Whether nobody can reach this test's own program, and so the build's folder
// with the programs it runs: a checkout in a folder closed to other users (a
// home of mode 0700) cannot run them as nobody, and the tests that must are
// then skipped, not failed.
inline bool nobodyReachesThisProgram()
{
    char path[PATH_MAX] = {};
    if (::readlink("/proc/self/exe", path, sizeof path - 1) <= 0) return false;
    return asNobody([&] { return ::access(path, X_OK) == 0 ? 0 : 1; }) == 0;
}

}  // namespace testing_support
