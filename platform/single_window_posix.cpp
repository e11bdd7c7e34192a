// SPDX-License-Identifier: MIT
// The single window's socket on Linux: in the user's runtime folder.
#include "platform/single_window.h"

#include <QFile>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::detail {

QString userSocketName()
{
    // The folder must be the user's and closed to others, as the desktop
    // makes it; anything else (none, a link, another owner, open to others)
    // could let another user take the name.
    const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || folder.front() != '/') return {};
    struct stat info {};
    if (lstat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
        (info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return {};
    return QFile::decodeName(folder) + QStringLiteral("/nity-window");
}

bool peerIsThisUser(qintptr descriptor)
{
    struct ucred peer {};
    socklen_t size = sizeof peer;
    if (getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof peer) return false;
    return peer.uid == getuid();
}

void allowPeerToComeForward(qintptr) {}

}  // namespace platform::detail
