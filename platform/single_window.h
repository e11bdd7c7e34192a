// SPDX-License-Identifier: MIT
#pragma once
// One window per user: a data file named to a later start (`nity FILE`, a
// double click) opens in the window that already runs, which comes to the
// front. The running program listens on a local socket of the user's own, a
// later start with a file passes the file's path there and ends; a start
// without a file is a program of its own, as ever.
//
// Where: on Linux a socket in the user's runtime folder (XDG_RUNTIME_DIR, used
// only when it is a folder of the user's with no access for others; without
// one every start is a program of its own); on Windows a named pipe of the
// user's session. Both ends make sure the other runs as the same user, and
// the socket is open to the user alone. A socket left behind by a program that
// ended without closing it is taken over.
//
// A request is bounded, holds one absolute path in UTF-8 and nothing else:
//   "NITY-OPEN 13\n/home/a/x.nity"   -> "/home/a/x.nity"
//   "NITY-OPEN 5\nx.nity"            -> refused: not absolute
//   "NITY-OPEN 99999999\n..."        -> refused: longer than kLongestRequest
//   a NUL, bytes that are not UTF-8, any other start, bytes after the path -> refused
// The running program answers "OK\n" once it has taken the path.
#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

class QLocalServer;
class QWidget;
class QLocalSocket;

namespace platform {

inline constexpr qsizetype kLongestPath = 128 * 1024;  // bytes of UTF-8 (Windows allows 32,767 UTF-16 units)

// The socket's name (a full path on Linux, a pipe name on Windows); empty where
// there is no place that only the user can reach.
QString windowSocketName();

QByteArray openRequest(const QString& absolutePath);
// The path a whole request asks for; none for a request refused as above.
std::optional<QString> requestedPath(const QByteArray& request);
// Whether `bytes` are a request's start that more bytes may still make whole.
bool isUnfinishedRequest(const QByteArray& bytes);

// Passes `path` (made absolute) to this user's running program and waits for
// its answer; false when no program of the user's took it.
bool passToRunningProgram(const QString& path, const QString& socketName = windowSocketName());

// The running program's end.
class WindowServer : public QObject {
    Q_OBJECT
public:
    explicit WindowServer(QObject* parent = nullptr);
    ~WindowServer() override;
    // Starts listening; false where another program of the user's already
    // listens, or there is no safe place to.
    bool listen(const QString& socketName = windowSocketName());

signals:
    void fileRequested(const QString& path);

private:
    void take(QLocalSocket* socket);
    QLocalServer* server_;
};

// Brings a top-level window to the front as the desktop lets a program do it:
// restored when minimised, raised and made active.
void bringToFront(QWidget* window);

namespace detail {
// Whether the program at the other end of a connected socket runs as this
// user (one source file per platform).
bool peerIsThisUser(qintptr descriptor);
// Lets the program at the other end come to the front (Windows lets the
// program the user just started hand this on); nothing elsewhere.
void allowPeerToComeForward(qintptr descriptor);
// The user's own place for the socket (one source file per platform).
QString userSocketName();
}  // namespace detail

}  // namespace platform
