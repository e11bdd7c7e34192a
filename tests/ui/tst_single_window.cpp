// SPDX-License-Identifier: MIT
// One window per user: the program as it ships runs here, started with a data
// file; later starts of the real `nity` with a file pass it to this window and
// end; requests that are not one are refused; a socket left behind is taken over
// and a live one is left alone; an unsafe runtime folder means no socket at all.
#define main nityMain
#include "../../ui/main.cpp"
#undef main

#include "support.h"

#include "core/data_file.h"
#include "platform/single_window.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QtTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <future>
#include <memory>

namespace {

QTemporaryDir* folder = nullptr;

QString runtimeFolder() { return folder->filePath(QStringLiteral("run")); }

QString caseFile(const char* name, const char* force)
{
    core::CaseData data;
    data.plate = {"St3S", 2};
    data.rivet = {"St3N", 2};
    data.thickness = "8";
    data.force = force;
    data.perRow = "2";
    const QString path = folder->filePath(QString::fromUtf8(name));
    QFile file(path);
    const std::string text = core::writeCaseData(data);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size()))
        return {};
    return path;
}

// The real program started with `arguments`, to its end.
struct Run {
    int exitCode = -1;
    QString errors;
};
Run runNity(const QStringList& arguments)
{
    QProcess nity;
    nity.setProgram(QStringLiteral(NITY_PROGRAM));
    nity.setArguments(arguments);
    nity.setWorkingDirectory(folder->path());
    nity.start();
    Run run;
    // This process's event loop answers it meanwhile.
    if (!QTest::qWaitFor([&nity] { return nity.state() == QProcess::NotRunning; }, 20000)) {
        nity.kill();
        nity.waitForFinished();
        return run;
    }
    run.exitCode = nity.exitStatus() == QProcess::NormalExit ? nity.exitCode() : -1;
    run.errors = QString::fromUtf8(nity.readAllStandardError());
    return run;
}

// A socket file with no program behind it, as a program killed while it
// listened leaves it.
bool leaveStaleSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd < 0 || size_t(name.size()) >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound && QFileInfo(path).exists();
}

// A later start's passing, made from another thread while this one's event
// loop runs the window that takes it.
bool passed(const QString& path, const QString& name = platform::windowSocketName())
{
    auto passing = std::async(std::launch::async, [=] { return platform::passToRunningProgram(path, name); });
    if (!QTest::qWaitFor([&] { return passing.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                         20000))
        return false;
    return passing.get();
}

// What the running window answers to `request`: "OK\n", or nothing when it
// drops the connection.
QByteArray answerTo(const QByteArray& request)
{
    QLocalSocket socket;
    socket.connectToServer(platform::windowSocketName());
    if (!socket.waitForConnected(2000)) return "not connected";
    socket.write(request);
    socket.flush();
    QByteArray answer;
    const bool ended = QTest::qWaitFor([&] {
        answer += socket.readAll();
        return answer.size() >= 3 || socket.state() == QLocalSocket::UnconnectedState;
    }, 10000);
    if (!ended) return "no answer";
    return answer + socket.readAll();
}

}  // namespace

class SingleWindowTest : public QObject {
    Q_OBJECT
private slots:
    void firstFileOpened();
    void laterStartOpensInThisWindow();
    void severalFilesFirstPassedOthersNamed();
    void requestsThatAreNotOneRefused_data();
    void requestsThatAreNotOneRefused();
    void requestForm_data();
    void requestForm();
    void staleSocketTakenOverLiveOneLeftAlone();
    void serverGoneWithARequestUnfinished();
    void unsafeRuntimeFolderNoSocket_data();
    void unsafeRuntimeFolderNoSocket();
};

void SingleWindowTest::firstFileOpened()
{
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QTRY_COMPARE(support::textOf("Edit2"), QStringLiteral("100"));
    QVERIFY(QFileInfo(platform::windowSocketName()).exists());
}

void SingleWindowTest::laterStartOpensInThisWindow()
{
    // Another window in front, and the main one minimised: the file brings it back.
    Form2->show();
    QTRY_VERIFY(Form2->isActiveWindow());
    Form1->showMinimized();
    QTRY_VERIFY(Form1->isMinimized());
    const QString path = caseFile("przypadek B.nity", "250");
    // Named as the desktop names it, relative to where it was started.
    const Run run = runNity({QFileInfo(path).fileName()});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.errors, QString());
    QTRY_COMPARE(support::textOf("Edit2"), QStringLiteral("250"));
    QTRY_VERIFY(!Form1->isMinimized());
    QTRY_VERIFY(Form1->isActiveWindow());
    QCOMPARE(DataActions::recentFiles().value(0), path);
}

void SingleWindowTest::severalFilesFirstPassedOthersNamed()
{
    const QString first = caseFile("c.nity", "300");
    const Run run = runNity({QStringLiteral("-platform"), QStringLiteral("offscreen"), first,
                             QStringLiteral("d.nity"), QStringLiteral("e\x01.nity")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.errors, QStringLiteral("nity: one file is opened at a time; not opened: 'd.nity' 'e\u2401.nity'\n"));
    QTRY_COMPARE(support::textOf("Edit2"), QStringLiteral("300"));
}

void SingleWindowTest::requestsThatAreNotOneRefused_data()
{
    QTest::addColumn<QByteArray>("request");
    const QByteArray path = QFile::encodeName(caseFile("f.nity", "400"));
    const auto request = [](const QByteArray& bytes) {
        return "NITY-OPEN " + QByteArray::number(bytes.size()) + '\n' + bytes;
    };
    QTest::newRow("relative path") << request("f.nity");
    QTest::newRow("another start") << ("OPEN " + path + '\n');
    QTest::newRow("length beyond the bound") << QByteArray("NITY-OPEN 9999999\n/");
    QTest::newRow("header without its end") << QByteArray(40, 'N');
    QTest::newRow("NUL in the path") << request(path + '\0' + "x");
    QTest::newRow("not UTF-8") << request(path + "\xC0\xAF");
    QTest::newRow("bytes after the path") << (request(path) + "/etc/passwd");
    QTest::newRow("length with a sign") << ("NITY-OPEN +" + QByteArray::number(path.size()) + '\n' + path);
}

void SingleWindowTest::requestsThatAreNotOneRefused()
{
    QFETCH(QByteArray, request);
    const QString before = support::textOf("Edit2");
    QCOMPARE(answerTo(request), QByteArray());
    // The window still takes a request that is one, and the refused one left nothing behind.
    QVERIFY(passed(caseFile("g.nity", "500")));
    QTRY_COMPARE(support::textOf("Edit2"), QStringLiteral("500"));
    QVERIFY(before != QStringLiteral("500"));
    QVERIFY(passed(caseFile("h.nity", "100")));
    QTRY_COMPARE(support::textOf("Edit2"), QStringLiteral("100"));
}

void SingleWindowTest::requestForm_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("plain") << QStringLiteral("/home/a/x.nity");
    QTest::newRow("Polish letters and a space") << QStringLiteral("/home/a/przypadek żółć.nity");
    QTest::newRow("line feed in the name") << QStringLiteral("/tmp/a\nb.nity");
    QTest::newRow("longest") << (QStringLiteral("/") + QString(platform::kLongestPath - 1, u'a'));
}

void SingleWindowTest::requestForm()
{
    QFETCH(QString, path);
    const QByteArray request = platform::openRequest(path);
    QCOMPARE(platform::requestedPath(request), std::optional<QString>(path));
    // Every start of it is unfinished; the whole one and one byte more are not.
    for (qsizetype size : {qsizetype(0), qsizetype(5), qsizetype(12), request.size() - 1})
        QVERIFY(platform::isUnfinishedRequest(request.left(size)));
    QVERIFY(!platform::isUnfinishedRequest(request));
    QVERIFY(!platform::isUnfinishedRequest(request + 'x'));
    QVERIFY(!platform::requestedPath(request + 'x'));
    if (path.toUtf8().size() == platform::kLongestPath)
        QVERIFY(!platform::requestedPath(platform::openRequest(path + u'a')));
}

void SingleWindowTest::staleSocketTakenOverLiveOneLeftAlone()
{
    const QString name = folder->filePath(QStringLiteral("run/stale"));
    QVERIFY(leaveStaleSocket(name));
    platform::WindowServer first;
    QVERIFY(first.listen(name));
    QString received;
    connect(&first, &platform::WindowServer::fileRequested, this, [&received](const QString& path) { received = path; });
    // A second program finds this one answering and leaves it listening.
    platform::WindowServer second;
    QVERIFY(!second.listen(name));
    QVERIFY(passed(QStringLiteral("/tmp/x.nity"), name));
    QTRY_COMPARE(received, QStringLiteral("/tmp/x.nity"));
    // Nothing listens at a name that is not a socket's.
    QVERIFY(!platform::passToRunningProgram(QStringLiteral("/tmp/x.nity"), folder->filePath(QStringLiteral("run/none"))));
}

// The running program ends while a later start's request is still coming:
// what it had read of it goes with it (the sanitizer build sees a leak).
void SingleWindowTest::serverGoneWithARequestUnfinished()
{
    const QString name = folder->filePath(QStringLiteral("run/unfinished"));
    auto server = std::make_unique<platform::WindowServer>();
    QVERIFY(server->listen(name));
    QLocalSocket client;
    client.connectToServer(name);
    QVERIFY(client.waitForConnected(2000));
    client.write(platform::openRequest(QStringLiteral("/tmp/x.nity")).left(12));
    client.flush();
    QTRY_VERIFY(!server->findChildren<QLocalSocket*>().isEmpty());
    server.reset();
    QTRY_COMPARE(client.state(), QLocalSocket::UnconnectedState);
}

void SingleWindowTest::unsafeRuntimeFolderNoSocket_data()
{
    QTest::addColumn<QString>("runtime");
    QTest::addColumn<bool>("safe");
    const QString base = folder->filePath(QStringLiteral("folders"));
    QDir().mkpath(base + QStringLiteral("/open"));
    QFile::setPermissions(base + QStringLiteral("/open"), QFileDevice::Permissions(0x7755));
    QDir().mkpath(base + QStringLiteral("/closed"));
    QFile::setPermissions(base + QStringLiteral("/closed"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::link(base + QStringLiteral("/closed"), base + QStringLiteral("/link"));
    QTest::newRow("the user's, closed to others") << base + QStringLiteral("/closed") << true;
    QTest::newRow("none") << QString() << false;
    QTest::newRow("relative") << QStringLiteral("run") << false;
    QTest::newRow("open to others") << base + QStringLiteral("/open") << false;
    QTest::newRow("a link to the user's") << base + QStringLiteral("/link") << false;
    QTest::newRow("missing") << base + QStringLiteral("/missing") << false;
}

void SingleWindowTest::unsafeRuntimeFolderNoSocket()
{
    QFETCH(QString, runtime);
    QFETCH(bool, safe);
    const QByteArray kept = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    const QString name = platform::windowSocketName();
    qputenv("XDG_RUNTIME_DIR", kept);
    QCOMPARE(name.isEmpty(), !safe);
    if (safe) QCOMPARE(name, runtime + QStringLiteral("/nity-window"));
}

namespace {

int failures = -1;

void onceTheLoopRuns()
{
    QTimer::singleShot(0, [] {
        SingleWindowTest test;
        failures = QTest::qExec(&test);
        Form1->close();
    });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(onceTheLoopRuns)

int main(int, char*[])
{
    QTemporaryDir dir;
    folder = &dir;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    if (!QDir().mkpath(runtimeFolder()) || ::chmod(QFile::encodeName(runtimeFolder()).constData(), 0700) != 0) return 1;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder()));
    // A socket left behind by a program that ended without closing it.
    if (!leaveStaleSocket(runtimeFolder() + QStringLiteral("/nity-window"))) return 1;
    QByteArray program = "nity", argument = QFile::encodeName(caseFile("przypadek A.nity", "100"));
    char* argv[] = {program.data(), argument.data(), nullptr};
    const int exitCode = nityMain(2, argv);
    if (exitCode != 0) std::fprintf(stderr, "FAIL: exit code %d\n", exitCode);
    // Closing the window takes its socket away.
    const bool socketGone = !QFileInfo::exists(runtimeFolder() + QStringLiteral("/nity-window"));
    if (!socketGone) std::fprintf(stderr, "FAIL: the socket stayed\n");
    return failures == 0 && exitCode == 0 && socketGone ? 0 : 1;
}

#include "tst_single_window.moc"
