// SPDX-License-Identifier: MIT
#include "platform/single_window.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace platform {

namespace {

const QByteArray kRequestStart = QByteArrayLiteral("NITY-OPEN ");
const QByteArray kAnswer = QByteArrayLiteral("OK\n");
constexpr qsizetype kHeaderRoom = 10 + 7 + 1;  // the start, up to 7 digits, the line feed
constexpr int kConnectMs = 1000, kAnswerMs = 15000;
// A connection that does not bring a whole request in this time is dropped.
constexpr int kRequestMs = 5000;

// The length a header gives, once the header is whole; -1 while it is not,
// -2 for one that cannot be.
qsizetype announcedLength(const QByteArray& bytes, qsizetype& pathAt)
{
    const qsizetype known = std::min(bytes.size(), kRequestStart.size());
    if (bytes.left(known) != kRequestStart.left(known)) return -2;
    const qsizetype end = bytes.indexOf('\n');
    if (end < 0) return bytes.size() < kHeaderRoom ? -1 : -2;
    const QByteArray digits = bytes.mid(kRequestStart.size(), end - kRequestStart.size());
    if (digits.isEmpty() || digits.size() > 7 || (digits.size() > 1 && digits.startsWith('0'))) return -2;
    for (const char c : digits)
        if (c < '0' || c > '9') return -2;
    const qsizetype length = digits.toLongLong();
    if (length < 1 || length > kLongestPath) return -2;
    pathAt = end + 1;
    return length;
}

}  // namespace

QString windowSocketName() { return detail::userSocketName(); }

QByteArray openRequest(const QString& absolutePath)
{
    const QByteArray path = absolutePath.toUtf8();
    return kRequestStart + QByteArray::number(path.size()) + '\n' + path;
}

std::optional<QString> requestedPath(const QByteArray& request)
{
    qsizetype at = 0;
    const qsizetype length = announcedLength(request, at);
    if (length < 0 || request.size() != at + length) return std::nullopt;
    const QByteArray bytes = request.mid(at);
    if (bytes.contains('\0')) return std::nullopt;
    const QString path = QString::fromUtf8(bytes);
    if (path.toUtf8() != bytes) return std::nullopt;  // not UTF-8: U+FFFD came in
    if (!QDir::isAbsolutePath(path)) return std::nullopt;
    return path;
}

bool isUnfinishedRequest(const QByteArray& bytes)
{
    qsizetype at = 0;
    const qsizetype length = announcedLength(bytes, at);
    return length == -1 || (length >= 0 && bytes.size() < at + length);
}

bool passToRunningProgram(const QString& path, const QString& socketName)
{
    if (socketName.isEmpty()) return false;
    QLocalSocket socket;
    socket.connectToServer(socketName);
    if (!socket.waitForConnected(kConnectMs)) return false;
    if (!detail::peerIsThisUser(socket.socketDescriptor())) return false;
    detail::allowPeerToComeForward(socket.socketDescriptor());
    socket.write(openRequest(QFileInfo(path).absoluteFilePath()));
    if (!socket.waitForBytesWritten(kAnswerMs)) return false;
    // The answer may come together with the running program's closing of the
    // connection: what was read before the close counts.
    QByteArray answer;
    while (answer.size() < kAnswer.size()) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(kAnswerMs)) break;
        answer += socket.read(kAnswer.size() - answer.size());
    }
    if (answer.size() < kAnswer.size()) answer += socket.read(kAnswer.size() - answer.size());
    return answer == kAnswer;
}

WindowServer::WindowServer(QObject* parent) : QObject(parent), server_(new QLocalServer(this))
{
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) take(socket);
    });
}

WindowServer::~WindowServer() { server_->close(); }

bool WindowServer::listen(const QString& socketName)
{
    if (socketName.isEmpty()) return false;
    // A program that answers there is the user's running one: this one is a
    // program of its own and leaves the name to it.
    QLocalSocket probe;
    probe.connectToServer(socketName);
    if (probe.waitForConnected(kConnectMs)) return false;
    if (server_->listen(socketName)) return true;
    // What stays of a program that ended without closing its socket.
    if (server_->serverError() != QAbstractSocket::AddressInUseError) return false;
    QLocalServer::removeServer(socketName);
    return server_->listen(socketName);
}

void WindowServer::take(QLocalSocket* socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(kRequestMs, socket, [socket] { socket->abort(); });
    if (!detail::peerIsThisUser(socket->socketDescriptor())) {
        socket->abort();
        return;
    }
    // The request read so far, owned by the connection below: gone with it,
    // whichever of the socket and this server goes first.
    auto request = std::make_shared<QByteArray>();
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, request] {
        // Never more than a whole request is read.
        *request += socket->read(kHeaderRoom + kLongestPath - request->size());
        const std::optional<QString> path = requestedPath(*request);
        if (!path) {
            if (!isUnfinishedRequest(*request)) socket->abort();
            return;
        }
        // The starting program closes the connection once it has read the
        // answer (or the timer above ends it): closing it here first could
        // take the answer with it on a Windows pipe.
        socket->write(kAnswer);
        socket->flush();
        emit fileRequested(*path);
    });
}

void bringToFront(QWidget* window)
{
    if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    // A box that keeps the program modal stays above its window.
    QWidget* front = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : window;
    front->raise();
    front->activateWindow();
}

}  // namespace platform
