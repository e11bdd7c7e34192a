// SPDX-License-Identifier: MIT
// The window's files over every hostile kind: opening a data file, saving
// one and saving the note. Each is refused with the reason in its box, or
// handled; nothing is written through or beside the target, nothing waits.
// The kinds a user must not replace run with nobody's effective ids (the test
// is root then; without root they and the device node are skipped).
// And texts of any length: a data file's 900 000 characters, a field's 32 767,
// entered and calculated through the window system, each box appearing and
// the window answering after it.
#include "data_actions.h"
#include "report_actions.h"
#include "support.h"
#include "../core/special_files.h"

#include "core/data_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QClipboard>
#include <QLineEdit>
#include <QWindow>
#include <QtTest/QtTest>
#include <qpa/qwindowsysteminterface.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using support::BoxWatch;

namespace {

constexpr uid_t kNobody = 65534;

std::string read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs `body` with nobody's effective ids when asked (and root may), else as is.
template <class Body>
auto maybeAsNobody(bool asNobody, Body body)
{
    if (asNobody) {
        QVERIFY2(::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0, std::strerror(errno));
    }
    struct Back {
        bool active;
        ~Back()
        {
            if (active && (::seteuid(0) != 0 || ::setegid(0) != 0)) qFatal("cannot take root's ids back");
        }
    } back{asNobody};
    body();
}

// What the folder holds: each name, its kind, and a small file's owner, mode and bytes.
std::string snapshot(const QString& folder)
{
    std::string seen;
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                      QDir::Name)) {
        const std::string path = QFile::encodeName(folder + u'/' + name).toStdString();
        struct stat info {};
        ::lstat(path.c_str(), &info);
        seen += name.toStdString() + " " + std::to_string(info.st_mode) + " " + std::to_string(info.st_uid) + " " +
                std::to_string(info.st_size);
        if (S_ISREG(info.st_mode) && info.st_size < 100000) seen += " " + read(path);
        seen += "\n";
    }
    return seen;
}

DataActions* dataActions() { return Form1->findChild<DataActions*>(); }
ReportActions* reportActions() { return Form1->findChild<ReportActions*>(); }

}  // namespace

class HostileFilesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { support::startWindows(); }
    void cleanupTestCase() { support::closeWindows(); }
    void init()
    {
        QVERIFY(dir_.emplace().isValid());
        ::chmod(QFile::encodeName(dir_->path()).constData(), 0777);  // not sticky: nobody could replace root's files
    }
    void cleanup() { dir_.reset(); }

    void everyKind_data();
    void everyKind();
    void longTexts();

private:
    // Makes `kind` at `path`; false when it cannot be made here (and the row is skipped).
    bool make(const QString& kind, const QString& path);
    std::optional<QTemporaryDir> dir_;
};

void HostileFilesTest::everyKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("asNobody");
    QTest::addColumn<QString>("opening");  // the reason, or "" when the file opens
    QTest::addColumn<QString>("saving");   // the window's sentence, or "" when it is replaced
    const QString device = QStringLiteral("To jest urządzenie, a nie zwykły plik.");
    QTest::newRow("link to a device node of its own") << "device" << false << "to jest urządzenie, nie zwykły plik" << device;
    QTest::newRow("FIFO") << "fifo" << false << "to jest potok nazwany (FIFO), nie zwykły plik"
                          << "To jest potok nazwany (FIFO), a nie zwykły plik.";
    QTest::newRow("socket") << "socket" << false << "to jest gniazdo, nie zwykły plik" << "To jest gniazdo, a nie zwykły plik.";
    QTest::newRow("folder") << "folder" << false << "to jest folder, nie plik" << "To jest folder, a nie plik.";
    QTest::newRow("dangling link") << "dangling" << false << "to jest dowiązanie symboliczne do nieistniejącego pliku"
                                   << "To jest dowiązanie symboliczne do nieistniejącego pliku.";
    QTest::newRow("unreadable") << "unreadable" << true << "nie można go odczytać: Permission denied"
                                << "To plik tylko do odczytu.";
    QTest::newRow("100 MB") << "huge" << false << "plik jest większy niż 1 MiB" << "";
    QTest::newRow("read-only file") << "read-only" << false << "" << "To plik tylko do odczytu.";
    QTest::newRow("another owner's file") << "other-owner" << true << "" << "Ten plik należy do innego użytkownika.";
}

bool HostileFilesTest::make(const QString& kind, const QString& path)
{
    const std::string name = QFile::encodeName(path).toStdString();
    const bool root = ::geteuid() == 0;
    if (kind == QStringLiteral("device")) {
        const QString node = dir_->filePath(QStringLiteral("zero"));
        return root && testing_support::makeEndlessDevice(QFile::encodeName(node).toStdString()) &&
               ::symlink("zero", name.c_str()) == 0;
    }
    if (kind == QStringLiteral("fifo")) return ::mkfifo(name.c_str(), 0666) == 0;
    if (kind == QStringLiteral("socket")) return testing_support::makeSocket(name);
    if (kind == QStringLiteral("folder")) return QDir().mkpath(path);
    if (kind == QStringLiteral("dangling")) return ::symlink("nowhere", name.c_str()) == 0;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (kind == QStringLiteral("huge")) return file.resize(qint64{100} << 20);
    core::CaseData data;
    data.force = "100";
    file.write(core::writeCaseData(data).c_str());
    file.close();
    const mode_t mode = kind == QStringLiteral("unreadable") ? 0600 : kind == QStringLiteral("read-only") ? 0444 : 0666;
    return ::chmod(name.c_str(), mode) == 0 && (root || kind == QStringLiteral("read-only"));
}

void HostileFilesTest::everyKind()
{
    QFETCH(QString, kind);
    QFETCH(bool, asNobody);
    QFETCH(QString, opening);
    QFETCH(QString, saving);
    support::calculateCaseA();
    const QString folder = dir_->path();
    const struct {
        const char* what;
        QString name;
    } uses[] = {{"open", QStringLiteral("case.nity")}, {"save data", QStringLiteral("saved.nity")}, {"save note", QStringLiteral("note.pdf")}};
    for (const auto& use : uses) {
        const QString path = folder + u'/' + use.name;
        if (!make(kind, path)) QSKIP("cannot be made here (needs root)");
        const std::string before = snapshot(folder);
        BoxWatch watch;
        QString why;
        bool done = false;
        maybeAsNobody(asNobody, [&] {
            if (use.what == std::string("open")) done = dataActions()->open(path);
            else if (use.what == std::string("save data")) done = dataActions()->save(path);
            else done = reportActions()->savePdf(path, &why);
        });
        const QString expected = use.what == std::string("open") ? opening : saving;
        QVERIFY2(done == expected.isEmpty(), use.what);
        if (use.what == std::string("open") && !done) {
            QCOMPARE(watch.boxes().size(), 1);
            QCOMPARE(watch.boxes().constFirst().text,
                     QStringLiteral("Nie można otworzyć danych z pliku „%1”:\n%2.").arg(path, expected));
        } else if (use.what == std::string("save data") && !done) {
            QCOMPARE(watch.boxes().size(), 1);
            QCOMPARE(watch.boxes().constFirst().text,
                     QStringLiteral("Nie można zapisać danych w pliku „%1”\n%2").arg(path, expected));
        } else if (!done) {
            QCOMPARE(why, expected);
        }
        if (!done || use.what == std::string("open")) QCOMPARE(snapshot(folder), before);
        // Emptied for the next use, as root.
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        ::chmod(QFile::encodeName(folder).constData(), 0777);
    }
}

namespace {

QWindow* mainWindow() { return Form1->windowHandle(); }

void deliver()
{
    QWindowSystemInterface::flushWindowSystemEvents();
    QCoreApplication::processEvents();
}

void clickInWindow(QWidget* widget)
{
    QTest::mouseClick(mainWindow(), Qt::LeftButton, {}, widget->mapTo(Form1, widget->rect().center()));
    deliver();
}

}  // namespace

void HostileFilesTest::longTexts()
{
    QLineEdit* thickness = support::edit("Edit1");
    // The data file: a thickness of 900 000 digits, well within the file's bound, more than a field holds.
    core::CaseData data;
    data.thickness = std::string(900000, '7');
    const QString path = dir_->filePath(QStringLiteral("long.nity"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(core::writeCaseData(data).c_str());
    file.close();
    {
        BoxWatch watch;
        QVERIFY(!dataActions()->open(path));
        QCOMPARE(watch.boxes().size(), 1);
        QCOMPARE(watch.boxes().constFirst().text,
                 QStringLiteral("Nie można otworzyć danych z pliku „%1”:\ntekst pola „Grubość blach [mm]” jest dłuższy "
                                "niż 32767 znaków, które mieści pole.").arg(path));
    }
    // A field's whole 32 767 characters, pasted and calculated with real input.
    const QString typed = QString(32766, QLatin1Char('7')) + u'x';
    QApplication::clipboard()->setText(typed + QStringLiteral("more"));
    clickInWindow(thickness);
    QTest::keyClick(mainWindow(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(mainWindow(), Qt::Key_V, Qt::ControlModifier);
    deliver();
    QCOMPARE(thickness->text(), typed);
    {
        BoxWatch watch;
        clickInWindow(support::control("Button1"));
        QTRY_COMPARE(watch.boxes().size(), 1);
        QCOMPARE(QString(watch.boxes().constFirst().text).remove(QChar(0x200B)),  // the box's break chances
                 QStringLiteral("'%1(… 32\u00a0767 znaków)' is not a valid floating point value.").arg(typed.left(256)));
    }
    // The window answers: a typed key lands in the field.
    clickInWindow(thickness);
    QTest::keyClick(mainWindow(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(mainWindow(), Qt::Key_8);
    deliver();
    QCOMPARE(thickness->text(), QStringLiteral("8"));
}

int main(int argc, char* argv[])
{
    // The settings go to a folder of this run.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    HostileFilesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hostile_files.moc"
