// SPDX-License-Identifier: MIT
// The program as it ships, started with a hostile settings file: it starts,
// works with its defaults (or what a readable file holds), says once on stderr
// why the file is not used, and never writes through it or beside it; each
// run chooses a language in the menu and opens a data file, which are both
// remembered. One case per run (ctest gives its name):
//   tst_settings_files CASE    CASE: regular, device-link, fifo, socket, folder,
//                              dangling-link, unreadable, huge, read-only, other-owner
// A case that needs a target the user must not replace runs as nobody (as
// root it prepares the files, then drops to nobody); without root those and
// the device node are skipped (exit 77).
#define main nityMain
#include "../../ui/main.cpp"
#undef main

#include "support.h"
#include "../core/special_files.h"

#include "core/data_file.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QtTest>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

int failures = -1;
QString caseFile;

class SettingsFilesTest : public QObject {
    Q_OBJECT
private slots:
    void startsAndWorks()
    {
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        // The data file on the command line was opened (and is to be remembered).
        QTRY_COMPARE(support::textOf("Edit2"), QStringLiteral("100"));
        // The language chosen in the menu applies at once, remembered or not.
        bool chosen = false;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            auto* languages = menu ? menu->findChild<QMenu*>(QStringLiteral("languageMenu")) : nullptr;
            QAction* english = languages ? languages->findChild<QAction*>(QStringLiteral("languageEnglish")) : nullptr;
            if (menu) menu->close();
            if (english) english->trigger();
            chosen = english != nullptr;
        });
        QWidget* client = support::control("client");
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 300), client->mapToGlobal(QPoint(4, 300)));
        QApplication::sendEvent(client, &event);
        QVERIFY(chosen);
        QCoreApplication::processEvents();  // the LanguageChange events
        QCOMPARE(support::textOf("Button1"), QStringLiteral("CALCULATE"));
        QCOMPARE(platform::rememberedLanguage(), std::optional(core::Language::English));
    }
};

void onceTheLoopRuns()
{
    QTimer::singleShot(0, [] {
        SettingsFilesTest test;
        failures = QTest::qExec(&test);
        Form1->close();
    });
}

std::string read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// What stands in the settings folder: each name, its kind, and a small file's owner, mode and bytes.
std::string snapshot(const QString& folder)
{
    std::string seen;
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                     QDir::Name);
    for (const QString& name : names) {
        const std::string path = QFile::encodeName(folder + u'/' + name).toStdString();
        struct stat info {};
        ::lstat(path.c_str(), &info);
        seen += name.toStdString() + " " + std::to_string(info.st_mode) + " " + std::to_string(info.st_uid);
        if (S_ISREG(info.st_mode) && info.st_size < 100000) seen += " " + read(path);
        seen += "\n";
    }
    return seen;
}

struct Case {
    std::string name;
    bool asNobody;
    std::string said;      // the one line on stderr; empty: none
    bool remembered;       // whether the file then holds the choices
};

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(onceTheLoopRuns)

int main(int argc, char* argv[])
{
    const std::string name = argc > 1 ? argv[1] : "";
    QTemporaryDir dir;
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    const QString config = dir.filePath(QStringLiteral("config"));
    const QString folder = config + QStringLiteral("/nity");
    const QString settings = folder + QStringLiteral("/nity.conf");
    const std::string target = QFile::encodeName(settings).toStdString();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    QDir().mkpath(folder);
    ::chmod(QFile::encodeName(config).constData(), 0755);
    ::chmod(QFile::encodeName(folder).constData(), 0777);  // not sticky: nobody could replace root's file
    caseFile = dir.filePath(QStringLiteral("case.nity"));
    core::CaseData data;
    data.force = "100";
    if (QFile file(caseFile); !file.open(QIODevice::WriteOnly) || file.write(core::writeCaseData(data).c_str()) < 0) return 1;
    ::chmod(QFile::encodeName(caseFile).constData(), 0644);

    const std::string shown = settings.toStdString();
    const std::string notRead = "nity: ustawienia nie są czytane z pliku " + shown + ": ";
    const std::string notWritten = "nity: ustawienia nie są zapisywane w pliku " + shown + ": ";
    const std::vector<Case> cases{
        {"regular", false, "", true},
        {"device-link", false, notRead + "to jest urządzenie, nie zwykły plik", false},
        {"fifo", false, notRead + "to jest potok nazwany (FIFO), nie zwykły plik", false},
        {"socket", false, notRead + "to jest gniazdo, nie zwykły plik", false},
        {"folder", false, notRead + "to jest folder, nie plik", false},
        {"dangling-link", false, notRead + "to jest dowiązanie symboliczne do nieistniejącego pliku", false},
        {"unreadable", true, notRead + "nie można go odczytać: Permission denied", false},
        {"huge", false, notRead + "plik jest większy niż 64 KiB", false},
        {"read-only", false, notWritten + "plik tylko do odczytu", false},
        {"other-owner", true, notWritten + "plik należy do innego użytkownika", false},
    };
    const Case* c = nullptr;
    for (const Case& known : cases)
        if (known.name == name) c = &known;
    if (c == nullptr) return 1;
    const bool root = ::geteuid() == 0;
    if ((c->asNobody || name == "device-link") && !root) return 77;

    bool made = true;
    const QByteArray polish = "[General]\nlanguage=pl\n";
    if (name == "device-link")
        made = testing_support::makeEndlessDevice(QFile::encodeName(folder + QStringLiteral("/zero")).toStdString()) &&
               ::symlink("zero", target.c_str()) == 0;
    else if (name == "fifo")
        made = ::mkfifo(target.c_str(), 0666) == 0;
    else if (name == "socket")
        made = testing_support::makeSocket(target);
    else if (name == "folder")
        made = QDir().mkpath(settings);
    else if (name == "dangling-link")
        made = ::symlink("nowhere.conf", target.c_str()) == 0;
    else if (name == "huge") {
        QFile file(settings);  // 100 MB, sparse
        made = file.open(QIODevice::WriteOnly) && file.resize(qint64{100} << 20);
    } else if (name != "regular") {
        QFile file(settings);
        made = file.open(QIODevice::WriteOnly) && file.write(polish) == polish.size();
        file.close();
        ::chmod(target.c_str(), name == "unreadable" ? 0600 : name == "read-only" ? 0444 : 0666);
    }
    if (!made) {
        std::fprintf(stderr, "FAIL: cannot make the case: %s\n", std::strerror(errno));
        return 1;
    }
    const std::string before = snapshot(folder);

    // The program's stderr goes to a file of the test's, read afterwards.
    const std::string errPath = QFile::encodeName(dir.filePath(QStringLiteral("err.txt"))).toStdString();
    const auto run = [&]() -> int {
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        const int saved = ::dup(2);
        ::dup2(err, 2);
        ::close(err);
        std::vector<std::string> words{"nity", QFile::encodeName(caseFile).toStdString()};
        std::vector<char*> args;
        for (std::string& word : words) args.push_back(word.data());
        args.push_back(nullptr);
        const int exitCode = nityMain(int(words.size()), args.data());
        std::fflush(stderr);
        ::dup2(saved, 2);
        return exitCode;
    };
    int exitCode = 0;
    if (c->asNobody) {
        if (!testing_support::nobodyReachesThisProgram()) {
            std::fprintf(stderr, "skipped: nobody cannot reach the build folder (a folder above it is closed to others)\n");
            return 77;
        }
        ::close(::open(errPath.c_str(), O_WRONLY | O_CREAT, 0666));
        if (::chown(errPath.c_str(), 65534, 65534) != 0) return 1;
        const pid_t child = ::fork();
        if (child == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
            qputenv("HOME", QFile::encodeName(dir.path()));
            const int code = run();
            ::_exit(failures == 0 && code == 0 ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) == 100) return 77;
        failures = WEXITSTATUS(status) == 0 ? 0 : 1;
    } else {
        exitCode = run();
    }

    // What stderr said: the lines of the program's own, not Qt's warnings.
    std::string said;
    const std::string err = read(errPath);
    for (std::size_t at = 0; at < err.size();) {
        const std::size_t end = err.find('\n', at);
        const std::string line = err.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.rfind("nity: ", 0) == 0) said += line + "\n";
        at = end == std::string::npos ? err.size() : end + 1;
    }
    std::fputs(err.c_str(), stderr);
    bool good = failures == 0 && exitCode == 0;
    if (said != (c->said.empty() ? std::string() : c->said + "\n")) {
        std::fprintf(stderr, "FAIL: stderr said\n%s instead of\n%s\n", said.c_str(), c->said.c_str());
        good = false;
    }
    const std::string after = snapshot(folder);
    if (c->remembered) {
        const std::string kept = read(target);
        if (kept.find("language=en") == std::string::npos || kept.find("recentFiles") == std::string::npos) {
            std::fprintf(stderr, "FAIL: the choices were not remembered:\n%s\n", kept.c_str());
            good = false;
        }
    } else if (after != before) {
        std::fprintf(stderr, "FAIL: the settings folder changed:\n%s\ninstead of\n%s\n", after.c_str(), before.c_str());
        good = false;
    }
    return good ? 0 : 1;
}

#include "tst_settings_files.moc"
