// SPDX-License-Identifier: MIT
// Data files in the window: saved and opened again, by the window and by the
// calculator, refused with a reason, dropped on the window, remembered.
#include "support.h"

#include "core/data_file.h"
#include "core/errors.h"
#include "core/numtext.h"
#include "data_actions.h"
#include "report_actions.h"
#include "report_fields.h"
#include "platform/settings.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest/QtTest>

#include <cerrno>
#include <cstring>
#include <variant>

using support::BoxWatch;

// Qt Test keeps table cells in QVariants, so a type of the program's own must be declared as a
// metatype, at global scope, before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(core::CaseData)
Q_DECLARE_METATYPE(core::ReportProject)

namespace {

// Looked up anew on each call, because the tests close and restart the windows midway and a kept
// pointer would belong to the earlier window.
DataActions* actions() { return Form1->findChild<DataActions*>(); }

// Everything the window shows that a handler may change.
QStringList windowState()
{
    QStringList state;
    // The line edit inside a combo box is skipped here, since the next loop records that text
    // together with the chosen index. The same text typed or chosen can thus still give two
    // different states.
    for (QLineEdit* field : Form1->findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(field->parentWidget())) state << field->objectName() + "=" + field->text();
    for (QComboBox* list : Form1->findChildren<QComboBox*>())
        state << list->objectName() + "=" + list->currentText() + "#" + QString::number(list->currentIndex());
    // Visibility is asked relative to Form1, so a label counts as hidden only for a reason inside
    // the window, not because the window itself is not on the screen.
    for (QLabel* label : Form1->findChildren<QLabel*>())
        state << label->objectName() + "=" + label->text() + (label->isVisibleTo(Form1) ? "" : " (hidden)");
    for (QRadioButton* item : Form1->findChildren<QRadioButton*>())
        state << item->objectName() + (item->isChecked() ? "=on" : "=off");
    // Sorting makes states of two different windows comparable whatever order findChildren returns
    // the controls in.
    state.sort();
    return state;
}

// Puts a case into the window with the user's own keys and clicks.
void enter(const core::CaseData& data)
{
    for (auto [name, list] : {std::pair{"ComboBox1", &data.plate}, {"ComboBox2", &data.rivet}}) {
        // A position of 0 or more is an entry of the list, reached with the arrow keys; -1 means
        // the text was typed. The distinction matters because the tests expect the position back
        // as well as the text.
        if (list->position >= 0)
            support::choose(support::list(name), list->position, support::Choose::ArrowKeys);
        else
            support::typeInto(support::list(name)->lineEdit(), QString::fromStdString(list->text));
    }
    support::typeInto(support::edit("Edit1"), QString::fromStdString(data.thickness));
    support::typeInto(support::edit("Edit2"), QString::fromStdString(data.force));
    support::typeInto(support::edit("Edit4"), QString::fromStdString(data.perRow));
    support::clickKind(data.jointKind);
}

// Sets the seven inputs only. The decimal separator and the note's fields keep the defaults of
// core::CaseData, and a test that needs others sets them itself.
core::CaseData makeCase(core::ListState plate, core::ListState rivet, const char* thickness, const char* force,
                        const char* perRow, int kind)
{
    core::CaseData data;
    data.plate = std::move(plate);
    data.rivet = std::move(rivet);
    data.thickness = thickness;
    data.force = force;
    data.perRow = perRow;
    data.jointKind = kind;
    return data;
}

// The reference case for much of the file. Its texts are also edited by caseAWith and repeated in
// the calculator's arguments, so changing a value here means changing those places and the
// expected texts as well.
const core::CaseData kCaseA = makeCase({"St3S", 2}, {"St3N", 2}, "8", "100", "2", core::Lap);

// None of these texts holds a character that HTML escapes, which lets noteFieldsWithTheCalculator
// look for them in the report as they stand.
const core::ReportProject kFields{"Hala magazynowa H2", "Węzeł W1, pas dolny", "inż. Jan Kowalski", "inż. Anna Nowak",
                                  "Obliczenia wstępne"};

// The fields the window's notes are written with.
core::ReportProject noteFields() { return Form1->findChild<ReportActions*>()->project(); }

// What the dialog "Dane raportu" shows, read and cancelled.
core::ReportProject dialogFields()
{
    core::ReportProject shown;
    bool seen = false;
    // The timer is armed before the dialog opens because editProjectFields holds control until the
    // dialog closes. The dialog's own event loop runs the lambda, which reads the fields and
    // rejects the dialog to let the call return.
    QTimer::singleShot(50, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // These helpers return values, and QVERIFY can only be used in a function that returns
        // void, so a broken assumption ends the whole run with qFatal instead.
        if (!dialog) qFatal("no dialog");
        const auto text = [dialog](const char* name) {
            auto* field = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
            if (!field) qFatal("no field %s", name);
            return field->text().toStdString();
        };
        // The order is that of core::ReportProject's members. The dialog's field "remarks" fills
        // the last one, which the struct calls note.
        shown = {text("project"), text("element"), text("author"), text("checker"), text("remarks")};
        seen = true;
        dialog->reject();
    });
    Form1->findChild<ReportActions*>()->editProjectFields();
    // If the call returned before the timer fired, shown would still be empty and could pass for a
    // real set of empty fields.
    if (!seen) qFatal("the dialog did not open");
    return shown;
}

// The texts of the calculation's outputs after "OBLICZ", any box closed.
std::map<QString, QString> calculated()
{
    // Must exist before the click: a message box raised by the calculation would otherwise wait
    // for a user and stall the test.
    BoxWatch closeAnyBox;
    support::clickButton("Button1");
    return support::outputTexts();
}

QString calcProgram() { return QStringLiteral(NITY_CALC); }

// The calculator's TSV lines as CONTROL -> TEXT.
std::map<QString, QString> calculatorTexts(const QStringList& arguments)
{
    QProcess calc;
    // The comma matches the separator that init() gives the window, so the texts of both programs
    // can be compared directly. The callers' own arguments follow it.
    calc.start(calcProgram(), QStringList{"--decimal-separator", ","} + arguments);
    if (!calc.waitForFinished(30000)) qFatal("nity-calc did not finish");
    std::map<QString, QString> texts;
    for (const QString& line : QString::fromUtf8(calc.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split('\t');
        // Only lines of exactly three tab-separated fields with a non-empty middle one count: "A,
        // b, c" gives A -> c, while "A, (empty), c" is skipped. The exit code is not looked at
        // here, so a refused command line shows up as a map without the expected entries.
        if (fields.size() == 3 && !fields[1].isEmpty()) texts[fields[0]] = fields[2];
    }
    return texts;
}

// An existing file at the path is overwritten. The QFile closes when the function returns, so the
// bytes are on their way to the reader before a test opens the path.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("cannot write %s", qPrintable(path));
}

QByteArray caseAFile() { return QByteArray::fromStdString(core::writeCaseData(kCaseA)); }

// Replaces each occurrence of `from` in the text that writeCaseData produces. The match is exact
// to the byte, spaces included, so a change in the written layout stops the run here instead of
// letting a row test an unaltered case A.
QByteArray caseAWith(const QByteArray& from, const QByteArray& to)
{
    QByteArray bytes = caseAFile();
    if (!bytes.contains(from)) qFatal("not in case A: %s", from.constData());
    return bytes.replace(from, to);
}

// Sends a drag of `urls` over `widget` and drops it there; whether it was taken.
bool dropOn(QWidget* widget, const QList<QUrl>& urls)
{
    // The two events hold only a pointer to this object, so it has to outlive both of them.
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = widget->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(widget, &enter);
    // A drag that the widget does not accept on entering gets no drop, as in a real drag.
    // sendEvent delivers at once, so the accepted flag can be read right after it.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(widget, &drop);
    return drop.isAccepted();
}

}  // namespace

// Most tests follow one pattern: enter a case, take windowState(), then save, open or drop a file
// and compare with that state or with the calculator. Qt Test calls init() and cleanup() around
// each row, not just each slot, so every row begins with new windows and no settings. The
// temporary folder dir_ is the exception, as it lasts for the whole run.
class DataTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The order counts: the separator is put back to the comma, since travelsBetweenSeparators
        // changes it, and the settings are removed, both before the windows start and can use
        // them.
        core::setDecimalSeparator(",");
        QDir(settingsDir()).removeRecursively();
        support::startWindows();
    }
    void cleanup() { support::closeWindows(); }

    void menuItemsAndKeys();
    void windowToFileToWindow_data();
    void windowToFileToWindow();
    void calculatorToFileToWindow();
    void windowToFileToCalculator();
    void calculatorJsonLineOpens();
    void travelsBetweenSeparators();
    void badFiles_data();
    void badFiles();
    void refusedSave_data();
    void refusedSave();
    void noteFieldsWindowToFileToWindow_data();
    void noteFieldsWindowToFileToWindow();
    void noteFieldsOnOpening_data();
    void noteFieldsOnOpening();
    void noteFieldsWithTheCalculator();
    void longNoteFieldsRememberedBounded();
    void recentFiles();
    void dropped();
    void saveAndOpenThroughTheDialogs();

public:
    // Depends on main() having set XDG_CONFIG_HOME. init() deletes this folder recursively, so the
    // variable has to point to a folder of the run and not to the user's own configuration.
    static QString settingsDir() { return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/nity"); }

private:
    // Shared by all tests and rows, with files of earlier ones still in it. A new test should pick
    // a file name that others do not rely on being absent, such as "missing.nity" or "nowhere".
    QTemporaryDir dir_;
};

void DataTest::menuItemsAndKeys()
{
    QStringList items;
    // Queued before the event is sent, because the open menu may keep control in its own event
    // loop. The lambda notes the items and closes the menu; if no menu came up, items stays empty
    // and the comparison below fails.
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions())
                if (!action->isSeparator()) items << action->text();
            menu->close();
        }
    });
    QWidget* background = support::control("client");
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 300), background->mapToGlobal(QPoint(4, 300)));
    QApplication::sendEvent(background, &event);
    // The language's item comes last.
    QCOMPARE(items.mid(items.size() - 4),
             (QStringList{"Otwórz dane…", "Zapisz dane…", "Ostatnie pliki", "Język / Language"}));
    QCOMPARE(actions()->openAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(actions()->saveAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    // Opening the menu reads no settings and writes none.
    QVERIFY(!QFileInfo::exists(settingsDir()));
}

void DataTest::windowToFileToWindow_data()
{
    QTest::addColumn<core::CaseData>("data");
    QTest::newRow("case A, entries chosen") << kCaseA;
    // The leading space, the exponent and the "$A" must come back from the file exactly as typed:
    // the file carries the user's texts, not numbers read from them.
    QTest::newRow("lists typed into, cover plate")
        << makeCase({"St3", -1}, {"", -1}, " 12,5", "1E2", "$A", core::CoverPlate);
    // Covers both ends of the position range used here, 0 in the plate list and 17 in the rivet
    // list.
    QTest::newRow("Inny and the last grade") << makeCase({"Inny", 0}, {"15HGM", 17}, "8", "100", "2", core::Lap);
    QTest::newRow("typed over a chosen entry") << makeCase({"St3Sx", -1}, {"St0N", 1}, "0", "0", "0", core::Lap);
}

void DataTest::windowToFileToWindow()
{
    QFETCH(core::CaseData, data);
    enter(data);
    // Taken before the calculation is asked for, so it can be compared with a reopened window
    // where "OBLICZ" has not been pressed either.
    const QStringList entered = windowState();
    QCOMPARE(Form1->caseData(), data);
    const QString path = dir_.filePath(QStringLiteral("case.nity"));
    QVERIFY(actions()->save(path));

    // A fresh window: the file brings back every input as it was entered, and
    // the stresses its lists show; the results wait for "OBLICZ".
    support::closeWindows();
    support::startWindows();
    // The texts of an untouched window. After opening, the five result labels must still show
    // these, which proves that open() does not calculate.
    const std::map<QString, QString> before = support::outputTexts();
    QVERIFY(actions()->open(path));
    QCOMPARE(windowState(), entered);
    QCOMPARE(Form1->caseData(), data);
    for (const char* result : {"Label5", "Label8", "Label17", "Label22", "Label26"})
        QCOMPARE(support::textOf(result), before.at(QString::fromLatin1(result)));
    // The expected texts come from the case itself and not from the window, so they check the
    // reopened window independently of what the first one showed.
    const support::Expected expected = support::expectedFor(core::calculationInput(data));
    const std::map<QString, QString> shown = calculated();
    for (const auto& [control, text] : expected.texts) QCOMPARE(shown.at(control), text);
}

void DataTest::calculatorToFileToWindow()
{
    const QString path = dir_.filePath(QStringLiteral("from-calc.nity"));
    // "--rivet" is given twice on purpose. The later "20HG" counts, which the list's index 16
    // confirms below.
    const auto fromCalc = calculatorTexts({"--plate", "St4S", "--rivet", "#-1", "--force", "250", "--thickness", "10",
                                           "--per-row", "3", "--kind", "cover", "--rivet", "20HG", "--save", path});
    QVERIFY(!fromCalc.empty());
    QVERIFY(actions()->open(path));
    QCOMPARE(support::textOf("ComboBox1"), QStringLiteral("St4S"));
    QCOMPARE(support::list("ComboBox2")->currentIndex(), 16);
    QCOMPARE(support::textOf("Edit5"), QStringLiteral("240"));
    QVERIFY(support::control<QRadioButton>("RadioGroup1Item1")->isChecked());
    // Whole maps are compared, so the window and the calculator must report the same set of
    // controls as well as the same texts.
    QCOMPARE(calculated(), fromCalc);
}

void DataTest::windowToFileToCalculator()
{
    const core::CaseData data = makeCase({"20", 9}, {"St0N", 1}, "6", "80,5", "4", core::CoverPlate);
    enter(data);
    const QString path = dir_.filePath(QStringLiteral("from-window.nity"));
    QVERIFY(actions()->save(path));
    QCOMPARE(calculatorTexts({"--input", path}), calculated());
    // An option given beside the file wins over the file's value.
    support::choose(support::list("ComboBox2"), 5, support::Choose::ArrowKeys);
    QCOMPARE(calculatorTexts({"--input", path, "--rivet", "St6"}), calculated());
}

void DataTest::calculatorJsonLineOpens()
{
    QProcess calc;
    calc.start(calcProgram(), {"--batch", "--format", "json"});
    // The fields of a batch line are force, thickness, rivets per row, plate, rivet and kind,
    // separated by tabs. These are the values of case A, which the last comparison relies on.
    calc.write("100\t8\t2\tSt3S\tSt3N\tlap\n");
    // Closing the channel is the end of input for the calculator. Without it the batch would go on
    // waiting for lines and waitForFinished would time out.
    calc.closeWriteChannel();
    QVERIFY(calc.waitForFinished(30000));
    const QByteArray line = calc.readAllStandardOutput();
    const QByteArray prefix = "{\"input\":";
    QVERIFY(line.startsWith(prefix));
    // The object after "input" alone, cut out of the line.
    const qsizetype end = line.indexOf("},\"kr\":");
    QVERIFY(end > 0);
    const QString path = dir_.filePath(QStringLiteral("cut.nity"));
    // `end` is the position of the object's closing brace, hence the 1 added to take it along.
    // With the prefix of 9 bytes and an end of 120, the cut starts at 9 and is 112 bytes long.
    writeBytes(path, line.mid(prefix.size(), end + 1 - prefix.size()));
    QVERIFY(actions()->open(path));
    QCOMPARE(Form1->caseData(), kCaseA);
}

// Case A typed with "," and saved: opened where "." is in use (the window and
// the calculator) and where "," is, it computes in each, its texts in the
// separator in use.
void DataTest::travelsBetweenSeparators()
{
    enter(makeCase({"St3S", 2}, {"St3N", 2}, "8,0", "100,0", "2", core::Lap));
    const QString path = dir_.filePath(QStringLiteral("typed with a comma.nity"));
    QVERIFY(actions()->save(path));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The file records the separator its texts were typed with, which lets a reader using another
    // one convert them.
    QVERIFY(saved.readAll().contains("\"decimal_separator\": \",\""));
    const std::map<QString, QString> underComma = calculatorTexts({"--input", path});
    // Makes sure the key exists before the at() in the loop, which would throw for a missing one.
    QVERIFY(underComma.count(QStringLiteral("Label8")) == 1);
    for (const QString separator : {QStringLiteral("."), QStringLiteral(",")}) {
        support::closeWindows();
        // Changed while no window is open, so that the next window starts with the new separator
        // and none lives through the change.
        core::setDecimalSeparator(separator.toStdString());
        support::startWindows();
        QVERIFY(actions()->open(path));
        // The digits stay as typed and only the separator changes: "8,0" becomes "8.0" under the
        // point and remains "8,0" under the comma.
        QCOMPARE(support::textOf("Edit1"), QStringLiteral("8") + separator + QStringLiteral("0"));
        QCOMPARE(support::textOf("Edit2"), QStringLiteral("100") + separator + QStringLiteral("0"));
        const support::Expected expected = support::expectedFor(core::calculationInput(Form1->caseData()));
        QCOMPARE(expected.error, QString());
        const std::map<QString, QString> shown = calculated();
        for (const auto& [control, text] : expected.texts) QCOMPARE(shown.at(control), text);
        // Compared with the text from the comma run as it stands, so Label8 has to read the same
        // under either separator.
        QCOMPARE(shown.at(QStringLiteral("Label8")), underComma.at(QStringLiteral("Label8")));
    }
    // The calculator where "." is in use computes it too.
    QProcess calc;
    // Run directly and not through calculatorTexts, which would put "--decimal-separator ," in
    // front.
    calc.start(calcProgram(), {"--decimal-separator", ".", "--input", path});
    QVERIFY(calc.waitForFinished(30000));
    QCOMPARE(calc.exitCode(), 0);
    QVERIFY(calc.readAllStandardOutput().contains("Label8"));
}

void DataTest::badFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");  // none: the name is not a file
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "missing.nity" << QByteArray() << "plik nie istnieje";
    QTest::newRow("folder") << "folder.nity" << QByteArray() << "to jest folder, nie plik";
    QTest::newRow("not JSON") << "a.nity" << QByteArray("St3S;St3N;100") << "plik nie jest poprawnym dokumentem JSON (błąd przy bajcie 1)";
    QTest::newRow("other program's JSON") << "b.nity" << QByteArray("{\"format\":\"other\"}")
                                          << "to nie jest plik danych połączenia nitowego (brak pola „format” o wartości „nity”)";
    QTest::newRow("later version") << "c.nity" << caseAWith("\"version\": 1", "\"version\": 3")
                                   << "plik jest w wersji 3, a program czyta tylko wersję 1";
    QTest::newRow("missing field") << "d.nity" << caseAWith("\"per_row\": \"2\",", "") << "brak pola „per_row”";
    QTest::newRow("grade not in the tables") << "e.nity" << caseAWith("\"grade\": \"St3N\"", "\"grade\": \"S355\"")
                                             << "gatunku „S355” nie ma w tabeli nitów";
    // The reason names the position of the stray byte, 228, so this row depends on the length of
    // all that writeCaseData puts before the force. A change of layout there shifts the number.
    QTest::newRow("not UTF-8") << "f.nity" << caseAWith("\"100\"", "\"100\xB3\"") << "plik nie jest tekstem w UTF-8 (bajt 228)";
    // The spaces alone are 1048576 bytes, exactly 1 MiB, and the rest of the case takes the file
    // over the limit.
    QTest::newRow("over 1 MiB") << "g.nity" << caseAWith("\"100\"", "\"" + QByteArray(1 << 20, ' ') + "\"")
                                << "plik jest większy niż 1 MiB";
    QTest::newRow("note's fields not an object") << "i.nity" << caseAWith("\"kind\": \"lap\"", "\"kind\": \"lap\", \"project\": [\"Hala\"]")
                                                 << "pole „project” nie jest obiektem";
    // A fault inside the note's fields is named by its path, "project.checker". The valid
    // "project" text next to it does not save the file.
    QTest::newRow("note's field not a text") << "j.nity"
                                             << caseAWith("\"kind\": \"lap\"", "\"kind\": \"lap\", \"project\": {\"project\": \"Hala\", \"checker\": 7}")
                                             << "pole „project.checker” nie jest tekstem";
    QTest::newRow("stress given directly") << "h.nity" << caseAWith("\"kind\": \"lap\"", "\"kind\": \"lap\", \"kr\": \"235\"")
                                           << "plik podaje naprężenie dopuszczalne wpisane wprost (kr albo kn), które "
                                              "przyjmuje tylko nity-calc";
}

void DataTest::badFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const QString path = dir_.filePath(name);
    if (name.startsWith(QStringLiteral("folder")))
        QDir().mkpath(path);
    else if (!bytes.isNull())
        writeBytes(path, bytes);
    // A window with a case of its own and its results.
    enter(makeCase({"St5", 4}, {"St3", -1}, "9", "120", "3", core::CoverPlate));
    calculated();
    const QStringList before = windowState();
    // Created after the calculation, so the single box counted below can only be the one from
    // open().
    BoxWatch watch;
    QVERIFY(!actions()->open(path));
    QCOMPARE(watch.boxes().size(), 1);
    const support::Box& box = watch.boxes().constFirst();
    QCOMPARE(box.icon, QMessageBox::Critical);
    // The table gives its reasons without a closing full stop, and withFullStop adds it in the
    // same way for each row.
    QCOMPARE(box.text, QStringLiteral("Nie można otworzyć danych z pliku „%1”:\n%2")
                           .arg(path, QString::fromStdString(core::withFullStop(reason.toStdString()))));
    QCOMPARE(windowState(), before);
    QVERIFY(!QFileInfo::exists(settingsDir()));  // nothing remembered
}

void DataTest::refusedSave_data()
{
    QTest::addColumn<QString>("kind");  // what stands at the path
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder") << "folder" << "To jest folder, a nie plik.";
#ifdef Q_OS_UNIX
    QTest::newRow("FIFO") << "fifo" << "To jest potok nazwany (FIFO), a nie zwykły plik.";
    QTest::newRow("link to nothing") << "broken link" << "To jest dowiązanie symboliczne do nieistniejącego pliku.";
#endif
    // The step the system refused is named in Polish too; the reason is the system's.
    QTest::newRow("missing folder") << "missing folder"
                                    << QStringLiteral("System odmówił (nie można utworzyć pliku obok niego: %1).")
                                           .arg(QString::fromLocal8Bit(std::strerror(ENOENT)));
}

// A target that is not a regular file is left as it was, and the box says why.
void DataTest::refusedSave()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    // Only "missing folder" points into a directory that does not exist; the other kinds are made
    // directly in dir_ under their own names.
    const QString path = kind == QStringLiteral("missing folder") ? dir_.filePath(QStringLiteral("missing/case.nity"))
                                                                  : dir_.filePath(kind + QStringLiteral(".nity"));
    if (kind == QStringLiteral("folder"))
        QVERIFY(QDir().mkpath(path));
    else if (kind == QStringLiteral("missing folder"))
        QVERIFY(!QFileInfo::exists(QFileInfo(path).path()));
    else if (kind == QStringLiteral("fifo"))
        QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {path}), 0);
    else
        QVERIFY(QFile::link(dir_.filePath(QStringLiteral("nowhere")), path));
    const QFileInfo before(path);
    enter(kCaseA);
    BoxWatch watch;
    QVERIFY(!actions()->save(path));  // a FIFO opened for writing would block here
    QCOMPARE(watch.boxes().size(), 1);
    const support::Box& box = watch.boxes().constFirst();
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.text, QStringLiteral("Nie można zapisać danych w pliku „%1”\n%2").arg(QDir::toNativeSeparators(path), reason));
    const QFileInfo after(path);
    QCOMPARE(after.isDir(), before.isDir());
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QVERIFY(!after.isFile());
    // A save that followed the broken link would have created this target.
    QVERIFY(!QFileInfo::exists(dir_.filePath(QStringLiteral("nowhere"))));
    QVERIFY(!QFileInfo::exists(settingsDir()));  // nothing remembered
}

void DataTest::noteFieldsWindowToFileToWindow_data()
{
    QTest::addColumn<bool>("given");  // whether the user has given the fields before saving
    QTest::addColumn<core::ReportProject>("fields");
    // Differs from "confirmed empty" in that nothing is stored at all. Both must read back as five
    // empty fields, and both let the remembered fields stand on opening.
    QTest::newRow("none given") << false << core::ReportProject{};
    QTest::newRow("all five") << true << kFields;
    QTest::newRow("remarks only") << true << core::ReportProject{"", "", "", "", "Obliczenia wstępne"};
    QTest::newRow("confirmed empty") << true << core::ReportProject{};
    QTest::newRow("texts a note escapes") << true << core::ReportProject{"Wiata <P1> & „Ł”", "", "mgr inż. Ewa Lis", "", ""};
}

void DataTest::noteFieldsWindowToFileToWindow()
{
    QFETCH(bool, given);
    QFETCH(core::ReportProject, fields);
    if (given) note::storeProjectFields(fields);
    const core::CaseData data = makeCase({"St4S", 3}, {"St3", -1}, "10", "250", "3", core::CoverPlate);
    enter(data);
    const QString path = dir_.filePath(QStringLiteral("fields.nity"));
    QVERIFY(actions()->save(path));
    const auto saved = DataActions::readFile(path);
    // The variant holds either a case or a failure. The check comes first because std::get on the
    // wrong alternative throws.
    QVERIFY(std::holds_alternative<core::CaseData>(saved));
    QVERIFY(std::get<core::CaseData>(saved).project == fields);

    // A later run that remembers another project's fields opens the file.
    support::closeWindows();
    const core::ReportProject other{"Most M1", "Dźwigar D3", "Jan Nowak", "Ewa Lis", "inne"};
    // Stored before the new window starts, so the window finds another project's fields already
    // remembered, and fields coming from the file can be told from old ones.
    note::storeProjectFields(other);
    support::startWindows();
    QVERIFY(actions()->open(path));
    QCOMPARE(Form1->caseData(), data);
    // The file's fields when it has any (all five, the empty ones too), else the remembered ones.
    const core::ReportProject expected = fields == core::ReportProject{} ? other : fields;
    QVERIFY(noteFields() == expected);
    QVERIFY(dialogFields() == expected);
    QVERIFY(note::projectFieldsKnown());
    // Saved again, the same file.
    const QString again = dir_.filePath(QStringLiteral("again.nity"));
    QVERIFY(actions()->save(again));
    // When the file had no fields, the second save carries the remembered ones and the two files
    // rightly differ, so the bytes are compared only in the other case.
    if (expected == fields) {
        QFile first(path), second(again);
        QVERIFY(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
        QCOMPARE(second.readAll(), first.readAll());
    }
}

void DataTest::noteFieldsOnOpening_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<core::ReportProject>("fields");  // the note's fields after it
    const QByteArray kind = "\"kind\": \"lap\"";
    QTest::newRow("no fields") << caseAFile() << true << kFields;
    QTest::newRow("fields null") << caseAWith(kind, kind + ", \"project\": null") << true << kFields;
    // An object whose texts are all empty counts as having no fields, so the remembered ones stay.
    QTest::newRow("fields all empty") << caseAWith(kind, kind + ", \"project\": {\"author\": \"\"}") << true << kFields;
    // The unknown key "stamp" is ignored although its value is a number, and the four fields not
    // given become empty instead of keeping their values from kFields.
    QTest::newRow("one field") << caseAWith(kind, kind + ", \"project\": {\"author\": \"Ewa Lis\", \"stamp\": 1}") << true
                               << core::ReportProject{"", "", "Ewa Lis", "", ""};
    // Unlike "stamp", "note" is a known field, so a value that is not a text refuses the whole
    // file, along with its valid "project".
    QTest::newRow("a field not a text") << caseAWith(kind, kind + ", \"project\": {\"project\": \"Most\", \"note\": true}")
                                        << false << kFields;
    QTest::newRow("stress given directly") << caseAWith(kind, kind + ", \"kn\": \"90\", \"project\": {\"project\": \"Most\"}")
                                           << false << kFields;
}

// Opening takes the note's fields only from a file that opens and has some.
void DataTest::noteFieldsOnOpening()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, opens);
    QFETCH(core::ReportProject, fields);
    // Stored first so that each row can tell fields taken from the file from fields left alone.
    note::storeProjectFields(kFields);
    enter(makeCase({"St5", 4}, {"St3", -1}, "9", "120", "3", core::CoverPlate));
    calculated();
    const QStringList before = windowState();
    const QString path = dir_.filePath(QStringLiteral("open.nity"));
    writeBytes(path, bytes);
    BoxWatch watch;
    QCOMPARE(actions()->open(path), opens);
    QCOMPARE(watch.boxes().size(), opens ? 0 : 1);
    if (opens)
        QCOMPARE(Form1->caseData(), kCaseA);
    else
        QCOMPARE(windowState(), before);
    QVERIFY(noteFields() == fields);
    // init() cleared the settings, so the list holds this file alone if it opened and nothing if
    // it was refused.
    QCOMPARE(DataActions::recentFiles().size(), opens ? 1 : 0);
}

// A data file's long note fields (500 KB, 400 KB) are remembered by their first
// 4 KiB each (cut between characters), so the settings file stays within its
// own bound; the run that opened the file keeps them whole for its notes.
void DataTest::longNoteFieldsRememberedBounded()
{
    // One byte for "x" and two for each of 200000 "ł", 400001 bytes in all. The odd first byte
    // puts the 4096-byte limit in the middle of a character.
    const QByteArray remarks = QByteArray("x") + QByteArray(200000, '\xC5').replace("\xC5", "\xC5\x82");  // "xłłł…"
    const QString path = dir_.filePath(QStringLiteral("long-note.nity"));
    writeBytes(path, caseAWith("\"kind\": \"lap\"", "\"kind\": \"lap\", \"project\": {\"project\": \"" +
                                                   QByteArray(500000, 'p') + "\", \"note\": \"" + remarks + "\"}"));
    BoxWatch watch;
    QVERIFY(actions()->open(path));
    QCOMPARE(watch.boxes().size(), 0);
    // This run's note has them whole; the settings file their first 4 KiB.
    const core::ReportProject fields = note::storedProjectFields();
    QCOMPARE(fields.project, std::string(500000, 'p'));
    QCOMPARE(fields.note, remarks.toStdString());
    QCOMPARE(platform::setting(QStringLiteral("note/project")).toString(), QString(4096, u'p'));
    // "x" and 2047 two-byte letters make 4095 bytes; one more letter would end at 4097, past the
    // limit, so it is left out whole.
    QCOMPARE(platform::setting(QStringLiteral("note/remarks")).toString().toUtf8(), remarks.left(4095));  // "x" and 2047 "ł"
    const QFileInfo settings(settingsDir() + QStringLiteral("/nity.conf"));
    // The lower bound shows that both shortened texts did reach the file, the upper one that
    // neither long text did.
    QVERIFY2(settings.size() > 8192 && settings.size() < 64 * 1024, qPrintable(QString::number(settings.size())));
}

// The calculator's fields reach the window's note, and the window's the calculator's.
void DataTest::noteFieldsWithTheCalculator()
{
    const QString fromCalc = dir_.filePath(QStringLiteral("calc-fields.nity"));
    // No "--kind" is given, so the later comparison with case A also relies on the lap joint being
    // the calculator's default.
    QVERIFY(!calculatorTexts({"--plate", "St3S", "--rivet", "St3N", "--force", "100", "--thickness", "8", "--per-row", "2",
                              "--project", "Hala <B1>", "--checker", "A. Nowak", "--save", fromCalc})
                 .empty());
    QVERIFY(actions()->open(fromCalc));
    QCOMPARE(Form1->caseData(), kCaseA);
    QVERIFY(noteFields() == (core::ReportProject{"Hala <B1>", "", "", "A. Nowak", ""}));

    // Replaces the fields just taken from the calculator's file, so the next file carries the
    // window's own.
    note::storeProjectFields(kFields);
    const QString fromWindow = dir_.filePath(QStringLiteral("window-fields.nity"));
    QVERIFY(actions()->save(fromWindow));
    const QString page = dir_.filePath(QStringLiteral("note.html"));
    QCOMPARE(calculatorTexts({"--input", fromWindow, "--report", page}), calculated());
    QFile html(page);
    QVERIFY(html.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(html.readAll());
    for (const std::string* field : {&kFields.project, &kFields.element, &kFields.author, &kFields.checker, &kFields.note})
        QVERIFY2(text.contains(QString::fromStdString(*field)), field->c_str());
}

void DataTest::recentFiles()
{
    QVERIFY(DataActions::recentFiles().isEmpty());
    QStringList paths;
    for (int i = 1; i <= 7; ++i) {
        // The newest path goes to the front: after the loop paths[0] is case7 and paths[6] is
        // case1. The force is ten times the number, so Edit2 tells which file is open.
        paths.prepend(dir_.filePath(QStringLiteral("case%1.nity").arg(i)));
        enter(makeCase({"St3S", 2}, {"St3N", 2}, "8", QByteArray::number(i * 10).constData(), "2", core::Lap));
        QVERIFY(actions()->save(paths.constFirst()));
    }
    // Seven files were saved and five are remembered, case7 down to case3.
    QCOMPARE(DataActions::recentFiles(), paths.mid(0, 5));
    // Opening one again puts it first, once.
    QVERIFY(actions()->open(paths[3]));
    QCOMPARE(DataActions::recentFiles(), (QStringList{paths[3], paths[0], paths[1], paths[2], paths[4]}));
    QCOMPARE(support::textOf("Edit2"), QStringLiteral("40"));

    // The menu names the files; a missing one is dropped with a message.
    QMenu* menu = actions()->recentMenu();
    // The menu is filled when it is about to show. Nothing pops it up here, so the signal is
    // emitted by hand, and again later to pick up the changed order.
    emit menu->aboutToShow();
    QStringList shown;
    for (QAction* item : menu->actions()) shown << item->text();
    QCOMPARE(shown, (QStringList{"&1 case4.nity", "&2 case7.nity", "&3 case6.nity", "&4 case5.nity", "&5 case3.nity"}));
    // The second item is case7, force 70. Opening it makes the order case7, case4, case6, case5,
    // case3.
    menu->actions()[1]->trigger();
    QCOMPARE(support::textOf("Edit2"), QStringLiteral("70"));
    QVERIFY(QFile::remove(paths[1]));
    emit menu->aboutToShow();
    BoxWatch watch;
    // The third item is now case6, the file just removed. It is still listed, because a file's
    // absence is dealt with when its item is chosen and not when the menu is filled.
    menu->actions()[2]->trigger();
    QCOMPARE(watch.boxes().size(), 1);
    QCOMPARE(watch.boxes()[0].text,
             QStringLiteral("Pliku „%1” już nie ma. Usunięto go z listy ostatnich plików.").arg(paths[1]));
    QCOMPARE(DataActions::recentFiles(), (QStringList{paths[0], paths[3], paths[2], paths[4]}));
    // Still the force of case7: choosing the missing file left the open case alone.
    QCOMPARE(support::textOf("Edit2"), QStringLiteral("70"));
}

void DataTest::dropped()
{
    const QString path = dir_.filePath(QStringLiteral("dropped.nity"));
    writeBytes(path, caseAFile());
    const QString other = dir_.filePath(QStringLiteral("notes.txt"));
    // The content is a valid case A, so only the file's name can be the reason for turning it
    // away.
    writeBytes(other, caseAFile());
    // Only one .nity file is taken; the field keeps its text.
    QVERIFY(!dropOn(support::edit("Edit2"), {QUrl::fromLocalFile(other)}));
    QVERIFY(!dropOn(Form1, {QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)}));
    // "0" is the field's starting text. A line edit can take dropped text by itself, and this
    // shows that no path was pasted into it.
    QCOMPARE(support::textOf("Edit2"), QStringLiteral("0"));
    // On a field, on a label, on the picture: the file opens.
    for (const char* target : {"Edit2", "Label22", "Image2"}) {
        // A fresh window for each target; otherwise the case opened by the previous drop would
        // satisfy the checks even if this drop did nothing.
        support::closeWindows();
        support::startWindows();
        QVERIFY2(dropOn(support::control(target), {QUrl::fromLocalFile(path)}), target);
        QCOMPARE(Form1->caseData(), kCaseA);
        QCOMPARE(support::textOf("Edit3"), QStringLiteral("120"));
    }
}

void DataTest::saveAndOpenThroughTheDialogs()
{
    enter(kCaseA);
    QString offered;
    const QString folder = dir_.path();
    // Each file dialog that opens: the offered name noted, the folder set and a name typed.
    const auto answer = [&](const QString& name) {
        // The folder and the name are captured by copy because the timer fires after answer() has
        // returned, when the temporary string passed as name is gone. `offered` lives in the test
        // itself, so a reference is enough.
        QTimer::singleShot(50, [&offered, folder, name] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) qFatal("no file dialog");
            // Finds the name field by its object name inside Qt's own file dialog, so the test
            // relies on that dialog being used and not a native one.
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            offered = field->text();
            dialog->setDirectory(folder);
            support::typeInto(field, name);
            QTest::keyClick(field, Qt::Key_Return);
        });
    };
    answer(QStringLiteral("zapis.nity"));
    // The answer is armed just before the key is pressed, since the key click does not return
    // until the dialog is closed. The key goes to a field, which shows that the shortcut works
    // while typing.
    QTest::keyClick(support::edit("Edit4"), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    // The name offered is made of the case itself: plate grade, rivet grade and force, here St3S,
    // St3N and 100.
    QCOMPARE(offered, QStringLiteral("St3S-St3N-100kN.nity"));
    QFile saved(dir_.filePath(QStringLiteral("zapis.nity")));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    core::CaseData written = kCaseA;
    written.separator = ",";  // the one its texts were typed with
    QCOMPARE(saved.readAll(), QByteArray::fromStdString(core::writeCaseData(written)));

    support::closeWindows();
    support::startWindows();
    answer(QStringLiteral("zapis.nity"));
    QTest::keyClick(support::edit("Edit4"), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(Form1->caseData(), kCaseA);
}

int main(int argc, char* argv[])
{
    // The program's settings go to a folder of this run.
    QTemporaryDir config;
    // Set before the application and the first window exist, so no settings are read from the
    // user's folder. This step is why the file has its own main() and not one of Qt Test's macros.
    // `config` is declared first and therefore destroyed last, which keeps the folder in place
    // until the application is gone.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    DataTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_data.moc"
