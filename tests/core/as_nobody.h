// SPDX-License-Identifier: MIT
#pragma once
// Runs a test's body as the unprivileged user nobody, for targets that must
// not be replaced or read by the user who runs the program.
#include <functional>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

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

}  // namespace testing_support
