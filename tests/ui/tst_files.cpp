// SPDX-License-Identifier: MIT
// The file dialogs: they list a folder from the names in it, never opening a
// file, and a run that opens one and cancels it leaves no file behind. The
// whole test runs with a home and configuration folder of its own.
#include "support.h"

#include "core/numtext.h"
#include "platform/file_dialog.h"
#include "platform/language.h"
#include "platform/settings.h"
#include "report_actions.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QAbstractButton>
#include <QCompleter>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QtTest>

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

QTemporaryDir* home = nullptr;

const QString kOwnSettings = QStringLiteral("/.config/nity/nity.conf");

// Every file under the test's home folder.
QStringList filesUnderHome()
{
    QStringList files;
    QDirIterator it(home->path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next().mid(home->path().size());
    return files;
}

// The same, but for the program's own settings file, which holds what the
// user entered in the report's fields before the first save or print.
QStringList strayFiles()
{
    QStringList files = filesUnderHome();
    files.removeAll(kOwnSettings);
    return files;
}

// The report's fields, asked for before the first save or print: accepted as
// they stand (stored in the program's own settings, as the user's entry).
bool acceptedReportFields(QWidget* modal)
{
    if (modal == nullptr || modal->objectName() != QLatin1String("reportFields")) return false;
    qobject_cast<QDialog*>(modal)->accept();
    return true;
}

// A folder with a FIFO (opened, it would block until a writer comes), a file
// whose name says nothing but whose contents are a PDF's, and a PDF by name
// whose contents are text.
struct Folder {
    QTemporaryDir dir;
    Folder()
    {
        if (mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0600) != 0) qFatal("mkfifo");
        write(QStringLiteral("notes"), "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
        write(QStringLiteral("raport.pdf"), "plain text\n");
        // Last read long before it was written: reading it now sets its access time.
        const timespec times[2] = {{1577836800, 0}, {0, UTIME_OMIT}};
        if (utimensat(AT_FDCWD, notesPath().constData(), times, 0) != 0) qFatal("utimensat");
    }
    QByteArray notesPath() const { return QFile::encodeName(dir.filePath(QStringLiteral("notes"))); }
    // Whether the contents of "notes" have been read (on a file system that
    // keeps access times).
    bool notesRead() const
    {
        struct stat info {};
        return stat(notesPath().constData(), &info) == 0 && info.st_atim.tv_sec != 1577836800;
    }
    void write(const QString& name, const char* contents)
    {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write the test folder");
        file.write(contents);
    }
};

// Ends the test run when a dialog is stuck reading a file (the main thread or
// the dialog's listing thread waits forever on the FIFO).
class Watchdog {
public:
    explicit Watchdog(int seconds)
    {
        // The thread outlives the watchdog by up to a tenth of a second: the flag is shared.
        std::thread([done = done_, seconds] {
            for (int i = 0; i < seconds * 10 && !*done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!*done) {
                std::fputs("FAIL: a file dialog is stuck reading a file of its folder\n", stderr);
                std::_Exit(1);
            }
        }).detach();
    }
    ~Watchdog() { *done_ = true; }

private:
    std::shared_ptr<std::atomic<bool>> done_ = std::make_shared<std::atomic<bool>>(false);
};

QString typeShown(QFileDialog& dialog, const QString& folder, const QString& name)
{
    auto* model = dialog.findChild<QFileSystemModel*>();
    return model ? model->type(model->index(folder + u'/' + name)) : QString();
}

}  // namespace

class FilesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { core::setDecimalSeparator(","); }
    // First: before any other dialog of the run has been prepared.
    void cancelledSaveLeavesNoFile();
    void folderListedByNames();
    void entriesDrawnWithIcons_data();
    void entriesDrawnWithIcons();
    void dialogsOpenedByQtArePrepared();
    void printerFileChooserPrepared();
    void ownSettingsStillStored();
    // Last: it installs the languages' catalogues.
    void kindsNamedInTheLanguage_data();
    void kindsNamedInTheLanguage();
};

void FilesTest::folderListedByNames()
{
    const Watchdog watchdog(60);
    const Folder folder;
    const QString path = folder.dir.path();
    {
        QFileDialog dialog(nullptr, QStringLiteral("Zapisz"), path);
        platform::prepareFileDialog(dialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.show();
        auto* model = dialog.findChild<QFileSystemModel*>();
        QVERIFY(model != nullptr);
        QTRY_COMPARE(model->rowCount(model->index(path)), 2);  // the FIFO is gathered, not shown
        // Named by their names: the contents of "notes" are not looked at.
        QTRY_COMPARE(typeShown(dialog, path, QStringLiteral("notes")), QStringLiteral("File"));
        QCOMPARE(dialog.iconProvider()->type(QFileInfo(folder.dir.filePath(QStringLiteral("fifo")))), QStringLiteral("File"));
        QVERIFY(typeShown(dialog, path, QStringLiteral("raport.pdf")).contains(QStringLiteral("PDF")));
        // Typing the folder's path into the name field, as a user does.
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name != nullptr);
        QTest::keyClicks(name, path + u'/');
        QVERIFY(name->completer() != nullptr);
        QTRY_VERIFY(name->completer()->completionCount() > 0);  // the completer has listed the folder
        QCOMPARE(typeShown(dialog, path, QStringLiteral("notes")), QStringLiteral("File"));
        dialog.reject();
    }
    QVERIFY(!folder.notesRead());
    QCOMPARE(strayFiles(), QStringList());
}

void FilesTest::entriesDrawnWithIcons_data()
{
    QTest::addColumn<QString>("entry");  // in the test folder, or "/" for the root
    QTest::newRow("folder") << "";
    QTest::newRow("file") << "notes";
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("root") << "/";
}

// Every entry has an icon, also on a desktop without an icon theme, and making
// the dialog, whose side bar draws each place at 32 pixels, warns of nothing.
void FilesTest::entriesDrawnWithIcons()
{
    QFETCH(QString, entry);
    const Folder folder;
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    QFileDialog dialog(nullptr, QStringLiteral("Otwórz dane"), folder.dir.path());
    platform::prepareFileDialog(dialog);
    const QFileInfo info(entry == QStringLiteral("/") ? entry : folder.dir.filePath(entry));
    QVERIFY(!dialog.iconProvider()->icon(info).isNull());
    for (auto kind : {QAbstractFileIconProvider::Computer, QAbstractFileIconProvider::Folder, QAbstractFileIconProvider::File,
                      QAbstractFileIconProvider::Drive})
        QVERIFY(!dialog.iconProvider()->icon(kind).isNull());
    QVERIFY(!folder.notesRead());
}

void FilesTest::kindsNamedInTheLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("file");
    QTest::newRow("Polish") << int(core::Language::Polish) << "Katalog" << "Plik";
    QTest::newRow("English") << int(core::Language::English) << "Folder" << "File";
}

// The kind column names a folder and a file of no known type in the dialog's
// language, as the rest of the dialog does.
void FilesTest::kindsNamedInTheLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, folder);
    QFETCH(QString, file);
    const Folder place;
    platform::useLanguage(core::Language(language));
    QFileDialog dialog(nullptr, QStringLiteral("Otwórz dane"), place.dir.path());
    platform::prepareFileDialog(dialog);
    QCOMPARE(dialog.iconProvider()->type(QFileInfo(place.dir.path())), folder);
    QCOMPARE(dialog.iconProvider()->type(QFileInfo(place.dir.filePath(QStringLiteral("notes")))), file);
    QVERIFY(!place.notesRead());
}

void FilesTest::dialogsOpenedByQtArePrepared()
{
    const Watchdog watchdog(60);
    const Folder folder;
    const QString notes = folder.dir.filePath(QStringLiteral("notes"));
    bool seen = false, ownDialog = false;
    QString notesType;
    QTimer look;
    connect(&look, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || seen) return;
        seen = true;
        ownDialog = dialog->testOption(QFileDialog::DontUseNativeDialog);
        if (dialog->iconProvider()) notesType = dialog->iconProvider()->type(QFileInfo(notes));
        dialog->reject();
    });
    look.start(20);
    {
        const platform::FileDialogsPrepared prepared;
        // As the printer dialog asks for the file to print to.
        QFileDialog::getSaveFileName(nullptr, QStringLiteral("Print To File ..."), folder.dir.path(), QString(), nullptr,
                                     QFileDialog::DontConfirmOverwrite);
    }
    QVERIFY(seen);
    QVERIFY(ownDialog);
    QCOMPARE(notesType, QStringLiteral("File"));
    QCOMPARE(strayFiles(), QStringList());
}

void FilesTest::cancelledSaveLeavesNoFile()
{
    support::startWindows();
    support::calculateCaseA();
    // The report's fields asked for and cancelled: nothing at all is written.
    QTimer cancelFields;
    connect(&cancelFields, &QTimer::timeout, [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == QLatin1String("reportFields")) qobject_cast<QDialog*>(modal)->reject();
    });
    cancelFields.start(20);
    QTest::keyClick(support::edit("Edit4"), Qt::Key_S, Qt::ControlModifier);
    cancelFields.stop();
    QCOMPARE(filesUnderHome(), QStringList());
    Form1->activateWindow();  // as the window manager does when the dialog goes
    QVERIFY(QTest::qWaitForWindowActive(Form1));

    // The fields entered, the save dialog cancelled: only what the user entered is kept.
    bool seen = false;
    QTimer cancel;
    connect(&cancel, &QTimer::timeout, [&] {
        if (acceptedReportFields(QApplication::activeModalWidget())) return;
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            seen = true;
            dialog->reject();
        }
    });
    cancel.start(20);
    QTest::keyClick(support::edit("Edit4"), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(seen);
    support::closeWindows();
    QCoreApplication::processEvents();
    QCOMPARE(strayFiles(), QStringList());
}

// Ctrl+P, the printer dialog's field for the file to print to, then its "...":
// the field's completion and the file dialog list that file's folder by names.
void FilesTest::printerFileChooserPrepared()
{
    const Watchdog watchdog(60);
    const Folder folder;
    const QString path = folder.dir.path();
    support::startWindows();
    support::calculateCaseA();
    enum { Printer, Chooser, Done } stage = Printer;
    QString notesType;
    QElapsedTimer waited;
    QTimer step;
    connect(&step, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (acceptedReportFields(modal)) return;
        if (stage == Printer && modal && modal->inherits("QPrintDialog")) {
            auto* file = modal->findChild<QLineEdit*>(QStringLiteral("filename"));
            auto* browse = modal->findChild<QAbstractButton*>(QStringLiteral("fileBrowser"));
            if (!file || !browse) {
                stage = Done;
                qobject_cast<QDialog*>(modal)->reject();
                return;
            }
            // Typed, as a user does: the field completes from the folder.
            file->selectAll();
            QTest::keyClicks(file, path + QStringLiteral("/"));
            // Until the field's completer has listed the folder (or a stuck listing ends the run).
            // (A listing that never comes shows in the chooser's stage below.)
            static_cast<void>(QTest::qWaitFor(
                [file] { return file->completer() && file->completer()->completionCount() > 0; }, 5000));
            QTest::keyClicks(file, QStringLiteral("out.pdf"));
            stage = Chooser;
            waited.start();
            // Once this step has returned: a timer does not step while its own step runs.
            QTimer::singleShot(0, browse, &QAbstractButton::click);
        } else if (stage == Chooser) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (dialog == nullptr) return;
            notesType = typeShown(*dialog, path, QStringLiteral("notes"));
            if (notesType.isEmpty() && waited.elapsed() < 5000) return;  // still listing
            stage = Done;
            dialog->reject();
        } else if (stage == Done && modal && modal->inherits("QPrintDialog")) {
            qobject_cast<QDialog*>(modal)->reject();
        }
    });
    step.start(20);
    QTest::keyClick(support::edit("Edit4"), Qt::Key_P, Qt::ControlModifier);
    step.stop();
    support::closeWindows();
    QCOMPARE(stage, Done);
    QCOMPARE(notesType, QStringLiteral("File"));
    QVERIFY(!folder.notesRead());
    QCOMPARE(strayFiles(), QStringList());
}

// After the dialogs, the program's own settings file is where it always was.
void FilesTest::ownSettingsStillStored()
{
    QCOMPARE(strayFiles(), QStringList());
    platform::setSetting(QStringLiteral("test/used"), 1);
    QCOMPARE(filesUnderHome(), QStringList{kOwnSettings});
    QCOMPARE(platform::setting(QStringLiteral("test/used")).toInt(), 1);
}

int main(int argc, char* argv[])
{
    // A home and configuration folder of the test's own, before Qt looks at either.
    QTemporaryDir folder;
    home = &folder;
    qputenv("HOME", QFile::encodeName(folder.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral(".config"))));
    QApplication app(argc, argv);
    FilesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_files.moc"
