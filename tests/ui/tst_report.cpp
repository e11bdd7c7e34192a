// SPDX-License-Identifier: MIT
// The calculation note in the window: the context menu and its keys, the
// clipboard lines, the PDF file read back with poppler's tools, the printout.
#include "support.h"

#include "core/numtext.h"
#include "platform/settings.h"
#include "report_actions.h"
#include "report_fields.h"
#include "report_page.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QtTest>

using support::BoxWatch;

// Makes the input struct a type that QVariant can carry, which notesOfCases_data() needs for its
// "input" column and QFETCH for reading it back. The macro has to stand outside every namespace
// and before the first use of the type as a column.
Q_DECLARE_METATYPE(core::CalculationInput)

namespace {

// Positions in the two material lists, not strengths. Position 2 is St3S in the plate list and
// St3N in the rivet list, as the clipboard text in copyResults() shows; position 0 taken for the
// rivets makes the calculation fail, which menuItems() uses.
constexpr int kOther = 0, kSt3 = 2;

// Numbers are passed as text because the inputs are what the user types; the calculation parses
// them. The plate's list position comes before the rivets'.
core::CalculationInput joint(const char* force, const char* thickness, const char* perRow, int plate, int rivet,
                             int kind)
{
    // The braces fill the struct in the order of its members, so this list must keep that order:
    // two neighbours of the same type, if swapped, would still compile.
    return {force, thickness, perRow, plate, rivet, kind};
}

// The base case of these tests: 100 kN, plates 8 mm thick, 2 rivets per row, lap joint. By hand: d
// = 2·8 = 16, then 400000 / (3.14·256·75) = 6.63, rounded to 7, plus 1 gives 8 rivets.
const core::CalculationInput kCaseA = joint("100", "8", "2", kSt3, kSt3, core::Lap);

// Looked up on each call and not kept, because init() starts the windows anew for every test and
// every data row; a stored pointer would belong to the windows of an earlier one.
ReportActions* actions() { return Form1->findChild<ReportActions*>(); }

// Enters the inputs and presses the button as a user would, so the report held by actions() comes
// from the window and not from a direct call of the core.
void calculate(const core::CalculationInput& input)
{
    // Must exist before the click: a warned or failed calculation opens a modal box, and the click
    // would not return until somebody closed it. Case D of notesOfCases() and the "failed" run of
    // menuItems() come this way.
    BoxWatch closeAnyBox;
    support::enterInputs(input);
    support::clickButton("Button1");
}

// Uses the core's own date format, so the expected line follows that format if it changes.
QString today() { return QString::fromStdString(core::formatDate(core::today())); }

// In the order project, element, author, checker, remarks. The remarks are left empty here;
// fieldsFromTheMenu() fills them in to test that part of the note.
const core::ReportProject kProject{"Hala magazynowa H2", "Węzeł W1, pas dolny", "inż. Jan Kowalski", "inż. Anna Nowak", ""};

// Lines of a note as pdftotext gives them back: each of these stands on a line
// of its own (subscripts come back flat, on the line).
QStringList caseALines(const QString& separator)
{
    // The literals below are cut right after each %1 because arg() reads up to two digits as the
    // marker's number: "3%114" would be marker 11 followed by a 4, not 3, separator, 14. Keep the
    // digits after a separator in a literal of their own.
    const QString s = separator;
    // The results follow from case A: b = 100000 / 960 + 16 = 104.17 + 16 = 120.17, and bmin =
    // 104.17 + 2·16 = 136.17. Only numbers with decimals depend on the separator. A change to
    // kCaseA or kProject has to be carried into this list.
    return {
        QStringLiteral("Obliczenia połączenia nitowego"),
        QStringLiteral("Hala magazynowa H2"),
        QStringLiteral("Węzeł W1, pas dolny"),
        QStringLiteral("inż. Jan Kowalski"),
        QStringLiteral("inż. Anna Nowak"),
        today(),
        QStringLiteral("kr"), QStringLiteral("kn"), QStringLiteral("g"), QStringLiteral("F"), QStringLiteral("nrz"),
        QStringLiteral("dopuszczalne naprężenia rozciągające blach, materiał St3S"),
        QStringLiteral("liczba nitów w rzędzie"),
        QStringLiteral("d = 2·g = 2·8 = 16 mm"),
        QStringLiteral("nobl = 4000·F / (3%1").arg(s) + QStringLiteral("14·d²·kn) = 4000·100 / (3%1").arg(s) +
            QStringLiteral("14·16²·75) = 6%1").arg(s) + QStringLiteral("6348"),
        QStringLiteral("n = zaokr(nobl) + 1 = 7 + 1 = 8 szt."),
        QStringLiteral("t = 3·d = 3·16 = 48 mm"),
        QStringLiteral("e1 = 0 mm (połączenie zakładkowe, bez nakładki)"),
        QStringLiteral("a = 2·d = 2·16 = 32 mm"),
        QStringLiteral("e = 1%1").arg(s) + QStringLiteral("5·d = 1%1").arg(s) + QStringLiteral("5·16 = 24 mm"),
        QStringLiteral("b = 1000·F / (g·kr) + d = 1000·100 / (8·120) + 16 = 120%1").arg(s) + QStringLiteral("17 mm"),
        QStringLiteral("bmin = 1000·F / (kr·g) + nrz·d = 1000·100 / (120·8) + 2·16 = 136%1").arg(s) +
            QStringLiteral("17 mm"),
        // The drawing's dimensions, as text.
        QStringLiteral("e = 24"), QStringLiteral("a = 32"), QStringLiteral("d = 16"), QStringLiteral("g = 8"),
        QStringLiteral("t = 48"), QStringLiteral("b = 120%1").arg(s) + QStringLiteral("17"),
        QStringLiteral("Rysunek: połączenie zakładkowe, skala 1:2%1").arg(s) +
            QStringLiteral("5, wymiary w mm; pokazano dwa rzędy nitów"),
    };
}

// Runs one of poppler's tools; its standard output.
QString poppler(const QString& tool, const QStringList& arguments)
{
    // Searches the PATH; an empty result means the tool is not installed.
    const QString program = QStandardPaths::findExecutable(tool);
    // qFatal ends the whole test program. QVERIFY is no choice here, as it returns without a value
    // and so cannot stand in a function that returns one.
    if (program.isEmpty()) qFatal("%s is missing (Debian package poppler-utils)", qPrintable(tool));
    QProcess process;
    process.start(program, arguments);
    // A tool that never started, ran longer than 60 seconds or reported an error all end here, so
    // callers can take the returned text as the output of a successful run.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(tool), process.readAllStandardError().constData());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of all pages as one list in pdftotext's order, blank lines dropped. Tests either look
// for a whole line with contains() or pass the list to missing() for a looser comparison.
QStringList textLines(const QString& pdf)
{
    QStringList lines;
    // The final "-" sends the text to standard output instead of a file, and UTF-8 is asked for
    // because poppler() decodes it as such; the Polish letters depend on both.
    for (const QString& line : poppler(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                                                     QStringLiteral("-")})
                                   .split(QLatin1Char('\n'))) {
        // pdftotext ends each page with a form feed. Left in, it would cling to the first line of
        // the next page and spoil whole-line matches.
        const QString trimmed = line.trimmed().remove(QChar(0x0C));
        if (!trimmed.isEmpty()) lines << trimmed;
    }
    return lines;
}

// Reads the number from pdfinfo's "Pages:" line, such as "Pages:  2".
int pageCount(const QString& pdf)
{
    const QString info = poppler(QStringLiteral("pdfinfo"), {pdf});
    // With the multiline option ^ and $ match at every line of the output; without it they would
    // fit only the whole text, which has many lines.
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                                             QRegularExpression::MultilineOption)
                                              .match(info);
    // -1 can equal no expected count, so an output without the line fails the caller's comparison.
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

// pdffonts' table rows: name, type, encoding, emb, sub, uni, object ID.
QList<QStringList> fonts(const QString& pdf)
{
    // A font type can itself contain a blank, so the number of cells differs from row to row. Read
    // the columns after it by counting from the end, as notesOfCases() does.
    QList<QStringList> rows;
    const QStringList lines = poppler(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first two lines are the column titles and the dashes under them.
    for (const QString& line : lines.mid(2)) rows << line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return rows;
}

// pdfimages -list rows: page num type width height color comp bpc enc interp ...
QList<QStringList> images(const QString& pdf)
{
    // Empty when the file holds no picture, which is the result the tests want.
    QList<QStringList> rows;
    const QStringList lines =
        poppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Titles and dashes are skipped here too; mid(2) of a shorter list is simply empty.
    for (const QString& line : lines.mid(2)) rows << line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return rows;
}

// The lines of `lines` that are missing from `text`. Compared without blanks:
// pdftotext joins texts that stand on one baseline (a result's meaning and its
// line, two dimensions of a chain) and sets the blanks of small texts by guess.
QStringList missing(const QStringList& lines, const QStringList& text)
{
    // Only blanks are removed. The line breaks stay in the joined text, so an expected line has to
    // be found within one line of the page and cannot be pieced together from two.
    const QString all = text.join(u'\n').remove(u' ');
    QStringList absent;
    // The copy is needed because remove() changes the string it is called on. A line may match as
    // part of a longer one: "b=120,17" is also found inside "b=120,17t=48".
    for (const QString& line : lines)
        if (!all.contains(QString(line).remove(u' '))) absent << line;
    // Returned in their original spelling, blanks included, to be readable in the failure message.
    // An empty list means that everything was found.
    return absent;
}

// The context menu that a right click at `at` in `widget` opens: its items'
// texts with "+" for enabled and "-" for disabled ones. The menu is closed again.
QStringList contextMenuAt(QWidget* widget, QPoint at)
{
    // Filled by the timer's function while the menu is open and returned after it has closed.
    QStringList items;
    bool opened = false;
    // Queued before the event is sent, because the menu runs its own event loop and sendEvent()
    // does not return until it closes. The timer fires inside that loop, reads the items and
    // closes the menu; queued afterwards, it would never get its turn.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        opened = true;
        // Separators have no text and are left out, so the lists in menuItems_data() hold only
        // real items.
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) items << (action->isEnabled() ? u'+' : u'-') + action->text();
        // Ends the menu's event loop and lets sendEvent() below return.
        menu->close();
    });
    // The event needs the place twice, in the widget's own coordinates and on the screen. It is
    // sent straight to the widget, so no mouse button has to be simulated.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    // An entry that no expected list contains, so a missing menu shows up as such in the
    // comparison and not as an empty list.
    if (!opened) items << QStringLiteral("(no menu)");
    return items;
}

// Waits for a modal dialog of type Dialog to open, hands it to `act` and
// stops waiting; `act` closes it.
template <class Dialog>
class DialogWatch : public QObject {
public:
    // The filter sits on the application and so sees the events of every widget, also of a dialog
    // that does not exist yet. Create the watch before the action that opens the dialog, and keep
    // it alive until the dialog has closed.
    explicit DialogWatch(std::function<void(Dialog*)> act) : act_(std::move(act)) { qApp->installEventFilter(this); }
    ~DialogWatch() override { qApp->removeEventFilter(this); }
    // Set at the first matching dialog; later ones are left alone. Tests also read it to make sure
    // that a dialog came up at all.
    bool seen = false;

protected:
    // Matches by type, so a watch for QDialog also catches the classes derived from it,
    // QFileDialog among them.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !seen)
            if (auto* dialog = qobject_cast<Dialog*>(watched)) {
                seen = true;
                // Deferred because the Show event comes before the dialog's event loop is running;
                // `act` should find it running. With the dialog as the timer's context, the call
                // is dropped if the dialog is gone by then. `act` must close the dialog, or the
                // code that opened it waits on.
                QTimer::singleShot(0, dialog, [this, dialog] { act_(dialog); });
            }
        // The base class returns false: the watch only looks on, and the dialog still gets its
        // Show event.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(Dialog*)> act_;
};

}  // namespace

// Qt Test runs init() before and cleanup() after each test function, and for each row of those
// with a _data() partner. Every run thus starts with fresh windows, the decimal comma and the
// fields of kProject, whatever the one before it changed.
class ReportTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The note's fields are remembered in a settings file of the test's own.
        QVERIFY(config.isValid());
        // Has to happen before anything reads or writes a setting. This function runs once, ahead
        // of the first init(), which is the first to store fields.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    }
    void init()
    {
        // Set again each time because pdfOfCaseA() switches to the decimal point for one of its
        // rows.
        core::setDecimalSeparator(",");
        // With fields already stored, a save goes straight to the file dialog.
        // fieldsAskedAtTheFirstSave() removes them again to get the question.
        note::storeProjectFields(kProject);
        support::startWindows();
    }
    // Runs after a failed test as well. A failing QVERIFY leaves the test function at once, so
    // closing the windows there would be skipped.
    void cleanup() { support::closeWindows(); }

    void menuItems_data();
    void menuItems();
    void copyResults_data();
    void copyResults();
    void editingKeysInFieldsKept();
    void reportKeepsItsOwnInputs();
    void fieldsAskedAtTheFirstSave();
    void fieldsFromTheMenu();
    void saveWithCtrlS();
    void pdfOfCaseA_data();
    void pdfOfCaseA();
    void savingRefusesWhatIsNotAFile_data();
    void savingRefusesWhatIsNotAFile();
    void refusedSaveShowsTheReason();
    void notesOfCases_data();
    void notesOfCases();
    void longProjectNameWrapsOnOnePage();
    void longTypedTextGoesOnOntoASecondPage();
    void printedPageIsTheSame();
    void printDialog();
    void printedThroughTheDialog();

private:
    // A member, so that the folder outlasts all the tests; it is deleted from the disk together
    // with this object.
    QTemporaryDir config;
};

// Crosses the state of the calculation with the place of the click. The rows with "A,failed" make
// sure that a failed calculation also takes away the note of the successful one before it.
void ReportTest::menuItems_data()
{
    QTest::addColumn<QString>("before");  // "", "A" or "failed": the calculations run first
    // The name of the control that is clicked; "client" is the window's background.
    QTest::addColumn<QString>("where");
    QTest::addColumn<QStringList>("items");
    // The note's fields can be set at any time; the checks follow a completed
    // calculation as the note does; the data files' items follow, always
    // enabled, and the language, which can be chosen at any time too.
    const QStringList data{QStringLiteral("+Otwórz dane…"), QStringLiteral("+Zapisz dane…"),
                           QStringLiteral("+Ostatnie pliki"), QStringLiteral("+Język / Language")};
    // The copy item must stay first: menuItems() reads its sign to tell whether a report is
    // expected. "Dane raportu…" is enabled in both lists.
    const QStringList disabled = QStringList{QStringLiteral("-Kopiuj wyniki"), QStringLiteral("-Zapisz raport PDF…"),
                                             QStringLiteral("-Drukuj…"), QStringLiteral("+Dane raportu…"),
                                             QStringLiteral("-Sprawdzenie…")} + data;
    const QStringList enabled = QStringList{QStringLiteral("+Kopiuj wyniki"), QStringLiteral("+Zapisz raport PDF…"),
                                            QStringLiteral("+Drukuj…"), QStringLiteral("+Dane raportu…"),
                                            QStringLiteral("+Sprawdzenie…")} + data;
    QTest::newRow("before the first calculation, background") << "" << "client" << disabled;
    QTest::newRow("before the first calculation, result label") << "" << "Label22" << disabled;
    QTest::newRow("after case A, background") << "A" << "client" << enabled;
    QTest::newRow("after case A, result label") << "A" << "Label26" << enabled;
    QTest::newRow("after case A, picture") << "A" << "Image2" << enabled;
    QTest::newRow("after case A then a failed one, background") << "A,failed" << "client" << disabled;
    QTest::newRow("after case A then a failed one, result label") << "A,failed" << "Label5" << disabled;
}

// One click checks three things that must agree: the items of the menu, the presence of a report
// and the state of the three keyed actions.
void ReportTest::menuItems()
{
    QFETCH(QString, before);
    QFETCH(QString, where);
    QFETCH(QStringList, items);
    // "A,failed" gives two calculations in that order; an empty text gives none, as empty parts
    // are skipped. The failed one differs from case A only in the rivets' list position, 0 instead
    // of 2.
    for (const QString& run : before.split(QLatin1Char(','), Qt::SkipEmptyParts))
        calculate(run == QStringLiteral("A") ? kCaseA : joint("100", "8", "2", kSt3, kOther, core::Lap));
    QWidget* widget = support::control(where.toLatin1().constData());
    QVERIFY(widget);
    // The background: a place beside every control (left of "Dane").
    const QPoint at = where == QStringLiteral("client") ? QPoint(4, 300) : widget->rect().center();
    QCOMPARE(contextMenuAt(widget, at), items);
    // report() is null until a calculation has succeeded and again after one has failed, in step
    // with the sign of the first item.
    QCOMPARE(actions()->report() != nullptr, items.first().startsWith(u'+'));
    // The keys follow the items.
    for (QAction* action : {actions()->copyAction(), actions()->saveAction(), actions()->printAction()})
        QCOMPARE(action->isEnabled(), items.first().startsWith(u'+'));
    // The shortcut has Shift in it because plain Ctrl+C belongs to the input fields, see
    // editingKeysInFieldsKept().
    QCOMPARE(actions()->copyAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    QCOMPARE(actions()->saveAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(actions()->printAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
}
void ReportTest::copyResults_data()
{
    // Both ways must put the same text on the clipboard, so the rows differ only in how the copy
    // is started.
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("Ctrl+Shift+C") << false;
    QTest::newRow("menu item") << true;
}

void ReportTest::copyResults()
{
    QFETCH(bool, byMenu);
    calculate(kCaseA);
    // Replaces what an earlier row or test has left. Without it, the second row would pass on the
    // text copied by the first even if its own copy did nothing.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    if (byMenu) {
        // As in contextMenuAt(), the timer is queued first and fires inside the menu's event loop.
        // The item is clicked at its place in the menu, which closes the menu and lets sendEvent()
        // return.
        QTimer::singleShot(0, [] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                for (QAction* action : menu->actions())
                    if (action->text() == QStringLiteral("Kopiuj wyniki")) {
                        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                        return;
                    }
        });
        // The event goes to a label and not to the background, so this also covers a right click
        // on a control.
        QWidget* label = support::label("Label8");
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), label->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(label, &event);
    } else {
        // Sent to whichever widget has the focus after the calculation, since the key has to work
        // from there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    }
    // One line per value, a tab between name and value and a line break after the last one too.
    // Inputs come first, then results. The numbers are those of case A, with the decimal comma set
    // by init().
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("Materiał blach\tSt3S\n"
                            "kr [MPa]\t120\n"
                            "Grubość blach [mm]\t8\n"
                            "Materiał nitów\tSt3N\n"
                            "kn[MPa]\t75\n"
                            "Siła rozciągająca [kN]\t100\n"
                            "Ilość nitów w rzędzie [szt.]\t2\n"
                            "Rodzaj połączenia\tZakładkowe\n"
                            "Srednica nita [mm]\t16\n"
                            "Liczba nitów [szt.]\t8\n"
                            "Podziałka t [mm]\t48\n"
                            "Odległośc skrajnych nitów od krawędzi blach e [mm]\t24\n"
                            "Odległośc skrajnych nitów od krawędzi nakładki e1 [mm]\t0\n"
                            "Odległość rzędów nitów a [mm]\t32\n"
                            "Szerokość blach [mm]\t120,17\n"
                            "Minimalna szerokość elementów łączonych [mm]\t136,17\n"));
}

// The window's shortcuts must not take the usual editing keys away from the input fields, nor the
// fields the window's.
void ReportTest::editingKeysInFieldsKept()
{
    calculate(kCaseA);
    QLineEdit* field = support::edit("Edit1");
    // Replaces the 8 that calculate() has entered; the undo below has to bring it back.
    support::typeInto(field, QStringLiteral("12,5"));
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    // The field's own text: Ctrl+C must not have copied the results.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("12,5"));
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    // One undo takes back the typed text and its replacement of the old value together.
    QCOMPARE(field->text(), QStringLiteral("8"));
    // The window's own keys still work from inside a field.
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // The first line is enough to tell the results from the field's text; copyResults() checks the
    // whole.
    QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("Materiał blach\tSt3S\n")));
    // The shortcut left no character in the field.
    QCOMPARE(field->text(), QStringLiteral("8"));
}

// The report is a snapshot of the last calculation. If it were put together from the window when
// it is read, the note could show new inputs beside old results.
void ReportTest::reportKeepsItsOwnInputs()
{
    calculate(kCaseA);
    // Kept as a string of its own to compare with after the edits.
    const std::string lines = core::reportText(*actions()->report());
    // Edited afterwards, and a list changed, but not calculated again.
    support::typeInto(support::edit("Edit2"), QStringLiteral("250"));
    // Every kind of input is changed in turn: typed fields, a list and the choice of joint, since
    // each could reach the report by a way of its own.
    support::typeInto(support::edit("Edit1"), QStringLiteral("10"));
    // The last of the list's 18 entries.
    support::choose(support::list("ComboBox1"), 17, support::Choose::ArrowKeys);
    support::clickKind(core::CoverPlate);
    // This field follows the list without a calculation. It shows that the choice really took
    // effect, so the unchanged report below means something.
    QCOMPARE(support::textOf("Edit3"), QStringLiteral("400"));
    QCOMPARE(core::reportText(*actions()->report()), lines);
    actions()->copyResults();
    const QString copied = QApplication::clipboard()->text();
    // 100 and not the 250 typed later; likewise the next lines expect 120 and not 400, and the lap
    // joint although the cover plate is now chosen.
    QVERIFY(copied.contains(QStringLiteral("Siła rozciągająca [kN]\t100\n")));
    QVERIFY(copied.contains(QStringLiteral("kr [MPa]\t120\n")));
    QVERIFY(copied.contains(QStringLiteral("Rodzaj połączenia\tZakładkowe\n")));
}

// The first save asks for the note's fields; cancelled, it saves nothing and
// remembers nothing; confirmed, the fields are remembered and the note carries them.
void ReportTest::fieldsAskedAtTheFirstSave()
{
    // Undoes the storing in init(). All five keys have to go to be back at the state before the
    // first save.
    for (const char* key : {"note/project", "note/element", "note/author", "note/checker", "note/remarks"})
        platform::removeSetting(QString::fromLatin1(key));
    // Makes sure of the starting point; with any fields known the question would not come.
    QVERIFY(!note::projectFieldsKnown());
    calculate(kCaseA);
    // Ctrl+S once; which dialogs it opened, in order (each closed as `act` says).
    const auto save = [](std::function<void(QDialog*)> fields) {
        // Filled by the two watches while the key press below is being handled. The dialogs are
        // modal, so the list is complete when that call returns.
        QStringList opened;
        // Always cancelled: this test is about which dialogs come and in what order, and the file
        // itself is saved by a direct call further down.
        DialogWatch<QFileDialog> files([&opened](QFileDialog* dialog) {
            opened << QStringLiteral("file");
            dialog->reject();
        });
        // A file dialog is a QDialog too, so this watch sees it when it is the first to open,
        // hence the early return in its function. If the fields' dialog came first, this watch is
        // already used up and only the other one reacts to the file dialog.
        DialogWatch<QDialog> first([&opened, fields](QDialog* dialog) {
            if (qobject_cast<QFileDialog*>(dialog)) return;  // the other watch closes it
            opened << dialog->windowTitle();
            fields(dialog);
        });
        // A shortcut works only in the active window, and the dialogs of the previous call took
        // the activation away.
        Form1->activateWindow();
        // qFatal again, because the lambda returns a value.
        if (!QTest::qWaitForWindowActive(Form1)) qFatal("the main window is not active");
        QTest::keyClick(support::edit("Edit4"), Qt::Key_S, Qt::ControlModifier);
        return opened;
    };
    // Cancelled: no file dialog, nothing remembered.
    QCOMPARE(save([](QDialog* dialog) { dialog->reject(); }), QStringList{QStringLiteral("Dane raportu")});
    QVERIFY(!note::projectFieldsKnown());
    // Confirmed: remembered, and the file dialog follows.
    QCOMPARE(save([](QDialog* dialog) {
                 // Found by object name, so these names are part of what the dialog has to keep.
                 auto* project = dialog->findChild<QLineEdit*>(QStringLiteral("project"));
                 auto* checker = dialog->findChild<QLineEdit*>(QStringLiteral("checker"));
                 if (!project || !checker) qFatal("no project or checker field in the dialog");
                 project->setText(QStringLiteral("Wiata <P1> & „Ł”"));  // beyond what key clicks can type
                 support::typeInto(checker, QStringLiteral("Anna Nowak"));
                 // Return inside a field confirms the dialog, as its button would.
                 QTest::keyClick(project, Qt::Key_Return);
             }),
             (QStringList{QStringLiteral("Dane raportu"), QStringLiteral("file")}));
    QVERIFY(note::projectFieldsKnown());
    const core::ReportProject stored = note::storedProjectFields();
    // The angle brackets and the ampersand must come through as typed, here and in the PDF, and
    // not be taken for markup.
    QCOMPARE(stored.project, std::string("Wiata <P1> & „Ł”"));
    QCOMPARE(stored.checker, std::string("Anna Nowak"));
    // The author was removed above and left blank in the dialog, so a name here would be a
    // leftover.
    QCOMPARE(stored.author, std::string());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.pdf"));
    // Takes the path directly and opens no dialog; the note must still carry the fields just
    // confirmed.
    QVERIFY(actions()->savePdf(path));
    const QStringList lines = textLines(path);
    QVERIFY2(lines.contains(QStringLiteral("Wiata <P1> & „Ł”")), qPrintable(lines.join(u'\n')));
    QVERIFY(lines.contains(QStringLiteral("Anna Nowak")));
    // Asked once: the next save goes straight to the file dialog.
    QCOMPARE(save([](QDialog* dialog) { dialog->reject(); }), QStringList{QStringLiteral("file")});
}

void ReportTest::fieldsFromTheMenu()
{
    // Before any calculation, from the background's context menu.
    bool asked = false;
    // In place before the menu opens, as the click on its item opens this dialog from within the
    // menu's handling.
    DialogWatch<QDialog> fields([&asked](QDialog* dialog) {
        asked = true;
        auto* author = dialog->findChild<QLineEdit*>(QStringLiteral("author"));
        auto* remarks = dialog->findChild<QLineEdit*>(QStringLiteral("remarks"));
        if (!author || !remarks) qFatal("no author or remarks field in the dialog");
        QCOMPARE(author->text(), QStringLiteral("inż. Jan Kowalski"));  // the remembered one
        author->setText(QStringLiteral("mgr inż. Ewa Lis"));
        remarks->setText(QStringLiteral("Obliczenia wstępne"));
        // Closes the dialog with the new values; `act` has to close it in any case.
        QTest::keyClick(author, Qt::Key_Return);
    });
    // The steps nest: sendEvent() opens the menu, the timer clicks the item, the dialog opens and
    // the watch above fills it in. By the time sendEvent() returns, menu and dialog are both
    // closed.
    QTimer::singleShot(0, [] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            for (QAction* action : menu->actions())
                if (action->text() == QStringLiteral("Dane raportu…")) {
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                    return;
                }
    });
    QWidget* client = support::control("client");
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 300), client->mapToGlobal(QPoint(4, 300)));
    QApplication::sendEvent(client, &event);
    // Without this check, a menu item that opened nothing would show only as a wrong author
    // further down.
    QVERIFY(asked);
    // The main window has to be active again before calculate() types into its fields.
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QCOMPARE(note::storedProjectFields().author, std::string("mgr inż. Ewa Lis"));
    calculate(kCaseA);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("m.pdf"));
    QVERIFY(actions()->savePdf(path));
    const QStringList lines = textLines(path);
    QVERIFY(lines.contains(QStringLiteral("mgr inż. Ewa Lis")));
    QVERIFY(lines.contains(QStringLiteral("Obliczenia wstępne")));
    // The heading of the remarks; kProject leaves them empty, so it is looked for here, where
    // there are some.
    QVERIFY(lines.contains(QStringLiteral("Uwagi")));
}

// The whole way of a user: key, file dialog, name, Return, file. The other tests of the note's
// content call savePdf() directly.
void ReportTest::saveWithCtrlS()
{
    calculate(kCaseA);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zapis.pdf"));
    QString offered;
    // Runs inside the dialog's event loop, while the key press below is still waiting for its
    // return.
    DialogWatch<QFileDialog> watch([&](QFileDialog* dialog) {
        // Typed into the dialog's name field, as a user does.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) qFatal("no name field in the file dialog");
        // Read before the name is typed over; compared after the dialog has closed.
        offered = name->text();
        // The folder is set first and only the bare file name is typed into the field.
        dialog->setDirectory(QFileInfo(path).path());
        support::typeInto(name, QFileInfo(path).fileName());
        QTest::keyClick(name, Qt::Key_Return);
        // If the dialog stayed open, the key press that opened it would never return and the test
        // would hang; this ends it with a reason.
        if (dialog->isVisible()) qFatal("the file dialog did not close");
    });
    QTest::keyClick(support::edit("Edit4"), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(watch.seen);
    QCOMPARE(offered, QStringLiteral("polaczenie-nitowe.pdf"));
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(pageCount(path), 1);
    const QStringList lines = textLines(path);
    QVERIFY2(missing(caseALines(QStringLiteral(",")), lines).isEmpty(), qPrintable(missing(caseALines(QStringLiteral(",")), lines).join(u'|')));
    // The footer names the file that was chosen, not the one that was offered.
    QVERIFY(lines.contains(QStringLiteral("nity 1.0.0 · plik: zapis.pdf · strona 1 z 1")));
}

void ReportTest::pdfOfCaseA_data()
{
    QTest::addColumn<QString>("separator");
    QTest::newRow("decimal comma") << ",";
    QTest::newRow("decimal point") << ".";
}

void ReportTest::pdfOfCaseA()
{
    QFETCH(QString, separator);
    // Set before the calculation, so that the results and the note are both formed with it. Case A
    // has whole numbers as inputs, so the same input is valid with either separator.
    core::setDecimalSeparator(separator.toStdString());
    calculate(kCaseA);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("polaczenie-nitowe.pdf"));
    QVERIFY(actions()->savePdf(path));
    QCOMPARE(pageCount(path), 1);
    const QStringList lines = textLines(path);
    QVERIFY2(missing(caseALines(separator), lines).isEmpty(), qPrintable(missing(caseALines(separator), lines).join(u'|')));
    // The note states in words which separator it uses, so this line has to change along with the
    // numbers.
    QVERIFY(lines.contains(separator == QStringLiteral(",") ? QStringLiteral("Liczby zapisano z przecinkiem dziesiętnym.")
                                                            : QStringLiteral("Liczby zapisano z kropką dziesiętną.")));
    // pdfinfo adds the name of the paper to the page size when it recognises it.
    QVERIFY(poppler(QStringLiteral("pdfinfo"), {path}).contains(QStringLiteral("A4")));
}

// Cases A, B (cover plate) and D (warned): the project fields, the symbols
// (n_rz, never m), the formula with 3,14, one unit after each result, the
// footer; the fonts carried; the drawing as vectors with its dimensions as text.
void ReportTest::notesOfCases_data()
{
    QTest::addColumn<core::CalculationInput>("input");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("A") << kCaseA << caseALines(QStringLiteral(","));
    // With two shear faces less than half is not needed here but the formula doubles: 2·400000 /
    // 60288 = 13.27, rounded to 13, plus 1 gives 14. The pitch is 4·d = 64, and e1 is 1.5·16 = 24,
    // where a lap joint has 0.
    QTest::newRow("B, cover plate")
        << joint("100", "8", "2", kSt3, kSt3, core::CoverPlate)
        << QStringList{QStringLiteral("Hala magazynowa H2"), QStringLiteral("inż. Anna Nowak"),
                       QStringLiteral("nobl = 2·4000·F / (3,14·d²·kn) = 2·4000·100 / (3,14·16²·75) = 13,27"),
                       QStringLiteral("n = zaokr(nobl) + 1 = 13 + 1 = 14 szt."), QStringLiteral("t = 4·d = 4·16 = 64 mm"),
                       QStringLiteral("e1 = 1,5·d = 1,5·16 = 24 mm"), QStringLiteral("e1 = 24"),
                       QStringLiteral("t = 64"), QStringLiteral("b = 120,17"),
                       QStringLiteral("Rysunek: połączenie nakładkowe, skala 1:2,5, wymiary w mm; pokazano dwa rzędy "
                                      "nitów po każdej stronie styku")};
    // Nine rivets per row against the 8 needed in all: the note carries the warning, and bmin
    // grows to 104.17 + 9·16 = 248.17. The required width b stays 120.17, as it does not depend on
    // the number per row, and the caption says that the drawing is not to scale.
    QTest::newRow("D, warned")
        << joint("100", "8", "9", kSt3, kSt3, core::Lap)
        << QStringList{QStringLiteral("Węzeł W1, pas dolny"), QStringLiteral("nrz"),
                       QStringLiteral("bmin = 1000·F / (kr·g) + nrz·d = 1000·100 / (120·8) + 9·16 = 248,17 mm"),
                       QStringLiteral("Uwaga: Wpisana liczba nitów w rzędzie przekracza całkowitą liczbę nitów. (n = 8 < nrz "
                                      "= 9)"),
                       QStringLiteral("b = 120,17"), QStringLiteral("t = 48"),
                       QStringLiteral("Rysunek: połączenie zakładkowe, rysunek schematyczny, nie w skali, wymiary w mm; "
                                      "pokazano dwa rzędy nitów")};
}

void ReportTest::notesOfCases()
{
    QFETCH(core::CalculationInput, input);
    QFETCH(QStringList, lines);
    calculate(input);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nota.pdf"));
    QVERIFY(actions()->savePdf(path));
    // The warning and the longer captions must not push the note onto a second page.
    QCOMPARE(pageCount(path), 1);
    const QStringList text = textLines(path);
    QVERIFY2(missing(lines, text).isEmpty(), qPrintable(missing(lines, text).join(u'|')));
    QVERIFY(text.contains(QStringLiteral("nity 1.0.0 · plik: nota.pdf · strona 1 z 1")));
    for (const QString& label : {QStringLiteral("Projekt"), QStringLiteral("Element"), QStringLiteral("Opracował"),
                                 QStringLiteral("Sprawdził"), QStringLiteral("Data")})
        QVERIFY2(text.contains(label), qPrintable(label));
    // Each result line: symbol = formula = numbers = result, one unit at most, after the result.
    const QRegularExpression unit(QStringLiteral(" (mm|szt\\.|kN|MPa)\\b"));
    // Runs over every line of the page, not only the expected ones, so that a wrong symbol is
    // found wherever it stands.
    for (const QString& line : text) {
        QVERIFY2(!line.contains(QStringLiteral("m·d")) && !line.startsWith(QStringLiteral("m =")), qPrintable(line));
        // The formulas are to show the number used, 3,14, and not the sign.
        QVERIFY2(!line.contains(QStringLiteral("π·")), qPrintable(line));
        // Two or more " = " pick out the worked lines; a dimension of the drawing such as "b =
        // 120,17" has one and is passed over.
        if (line.count(QStringLiteral(" = ")) >= 2) QVERIFY2(line.count(unit) <= 1, qPrintable(line));
    }
    // A match of a whole line, which ends where the note wraps the sentence. A change of wording,
    // font or column width can move that break and fail this check although the sentence is still
    // there.
    QVERIFY(text.contains(QStringLiteral("Połączenie ") + (input.jointKind == core::Lap ? QStringLiteral("zakładkowe")
                                                                                         : QStringLiteral("nakładkowe")) +
                          QStringLiteral(" obliczone metodą naprężeń dopuszczalnych: kr i kn z tablic gatunków stali "
                                         "programu, π przyjęto")));
    // Every font is embedded.
    const QList<QStringList> rows = fonts(path);
    // With no rows the loop below would check nothing and pass.
    QVERIFY(!rows.isEmpty());
    for (const QStringList& row : rows) {
        // Guards the index below, which counts back from the end of the row.
        QVERIFY2(row.size() >= 7, qPrintable(row.join(u' ')));
        // The row ends in emb, sub, uni, object number and generation, so emb is the fifth cell
        // from the end whatever blanks the font type has.
        QCOMPARE(row[row.size() - 5], QStringLiteral("yes"));  // emb
    }
    // The drawing is vector paths: no picture at all in the file.
    QCOMPARE(images(path), QList<QStringList>());
}

void ReportTest::savingRefusesWhatIsNotAFile_data()
{
    // Each command leaves exactly one entry named r.pdf, the name the test then tries to save to.
    QTest::addColumn<QString>("make");  // shell commands run in an empty folder
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder") << "mkdir r.pdf" << "To jest folder, a nie plik.";
    QTest::newRow("fifo") << "mkfifo r.pdf" << "To jest potok nazwany (FIFO), a nie zwykły plik.";
    // The link is judged by what it leads to, so the reason speaks of a device; a link that leads
    // nowhere has a reason of its own, in the next row.
    QTest::newRow("device") << "ln -s /dev/full r.pdf" << "To jest urządzenie, a nie zwykły plik.";
    QTest::newRow("link to nothing") << "ln -s gone.pdf r.pdf"
                                     << "To jest dowiązanie symboliczne do nieistniejącego pliku.";
}

// Nothing but a regular file is replaced; what is there stays, with nothing beside it.
void ReportTest::savingRefusesWhatIsNotAFile()
{
    QFETCH(QString, make);
    QFETCH(QString, reason);
    calculate(kCaseA);
    QTemporaryDir dir;
    // An exit code of 0 shows that the obstacle was really made; without one the save would
    // rightly succeed.
    QCOMPARE(QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("cd '%1' && %2").arg(dir.path(), make)}), 0);
    const QString path = dir.filePath(QStringLiteral("r.pdf"));
    const QFileInfo before(path);
    QString why;
    // A refusal returns false and gives its reason through the second argument, so the caller
    // decides how to show it.
    QVERIFY(!actions()->savePdf(path, &why));
    QCOMPARE(why, reason);
    const QFileInfo after(path);
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.isDir(), before.isDir());
    // The System flag lists pipes, devices and broken links, which are otherwise left out, and
    // Hidden shows a temporary file with a leading dot. The single entry proves that the refused
    // save left nothing behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
             QStringList{QStringLiteral("r.pdf")});
}

// Through Ctrl+S: the error box names the file and the reason.
void ReportTest::refusedSaveShowsTheReason()
{
    calculate(kCaseA);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("potok.pdf"));
    QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {path}), 0);
    DialogWatch<QFileDialog> watch([&](QFileDialog* dialog) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) qFatal("no name field in the file dialog");
        dialog->setDirectory(dir.path());
        support::typeInto(name, QStringLiteral("potok.pdf"));
        // done() is protected in QFileDialog but public in QDialog, hence the cast. The call is
        // virtual, so the file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);  // Qt's dialog takes no FIFO for a file
    });
    // Has to be watching before the key is pressed, as the error box opens while that call is
    // still running.
    BoxWatch boxes;
    QTest::keyClick(support::edit("Edit4"), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(watch.seen);
    // Needed before constLast(), which must not be called on an empty list.
    QVERIFY(!boxes.boxes().isEmpty());
    const support::Box& error = boxes.boxes().constLast();
    QCOMPARE(error.icon, QMessageBox::Critical);
    QCOMPARE(error.text, QStringLiteral("Nie można zapisać raportu w pliku „%1”\n"
                                        "To jest potok nazwany (FIFO), a nie zwykły plik.").arg(path));
    // The pipe is still there and has not been replaced by a regular file.
    QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
}

// A 400-character project name wraps in its box; the note stays on one page.
void ReportTest::longProjectNameWrapsOnOnePage()
{
    // Each piece carries the length reached so far as its number, beginning with 0, so the pieces
    // differ and a lost or repeated one would be noticed.
    QString name;
    while (name.size() < 400) name += QStringLiteral("Przebudowa hali magazynowej nr %1 – ").arg(name.size());
    // The last piece overshoots, so the name is cut to exactly 400 characters.
    name.truncate(400);
    core::ReportProject fields = kProject;
    fields.project = name.toStdString();
    // Replaces what init() stored; the next init() puts kProject back.
    note::storeProjectFields(fields);
    // Both kinds of joint, since their notes have different drawings and captions and so leave
    // different room for the name.
    for (const auto& input : {kCaseA, joint("100", "8", "2", kSt3, kSt3, core::CoverPlate)}) {
        calculate(input);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("long.pdf"));
        QVERIFY(actions()->savePdf(path));
        QCOMPARE(pageCount(path), 1);
        const QStringList lines = textLines(path);
        // The name is spread over several lines that break at blanks. Joined and freed of blanks
        // on both sides, it has to appear whole and in order.
        QVERIFY(lines.join(QString()).remove(u' ').contains(QString(name).remove(u' ')));
        QVERIFY(lines.contains(QStringLiteral("nity 1.0.0 · plik: long.pdf · strona 1 z 1")));
        // The drawing is still there below the taller box. The width is the same for both joints:
        // 104.17 + 16.
        QVERIFY(lines.contains(QStringLiteral("b = 120,17")));
    }
}

void ReportTest::longTypedTextGoesOnOntoASecondPage()
{
    // 4000 leading zeros are still the thickness 8; the note keeps all of them.
    const QString typed = QString(4000, u'0') + u'8';
    // Fills in everything first; only the thickness is then replaced, by pasting, as 4001 single
    // key presses would take long.
    support::enterInputs(kCaseA);
    QApplication::clipboard()->setText(typed);
    QLineEdit* field = support::edit("Edit1");
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    // Makes sure that the field took all 4001 characters and did not cut them.
    QCOMPARE(field->text(), typed);
    support::clickButton("Button1");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.pdf"));
    QVERIFY(actions()->savePdf(path));
    QCOMPARE(pageCount(path), 2);
    const QStringList lines = textLines(path);
    // Each page has its own footer with its number and the total.
    QVERIFY(lines.contains(QStringLiteral("nity 1.0.0 · plik: long.pdf · strona 1 z 2")));
    QVERIFY(lines.contains(QStringLiteral("nity 1.0.0 · plik: long.pdf · strona 2 z 2")));
    // Compared without blanks: a wrapped line breaks where a blank was.
    const QString text = lines.join(QString()).remove(u' ');
    // The table has room only for the value, so it shows 8 and points to the text below, where the
    // next check finds all the zeros.
    QVERIFY(text.contains(QStringLiteral("8(wpisanytekstpodtabelą)")));
    QVERIFY(text.contains(QStringLiteral("Wpisanytekstg:„") + typed + QStringLiteral("”.")));
    // The formulas use the plain value as well, not the typed text.
    QVERIFY(text.contains(QStringLiteral("d=2·g=2·8=16mm")));
}

void ReportTest::printedPageIsTheSame()
{
    calculate(kCaseA);
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("saved.pdf"));
    QVERIFY(actions()->savePdf(saved));
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // The same page size and margins as the note's own constants; with others the lines could wrap
    // elsewhere and the comparison below would fail.
    printer.setPageSize(note::kReportPageSize);
    printer.setPageMargins(note::kReportMargins, QPageLayout::Millimeter);
    QVERIFY(actions()->print(printer));
    QCOMPARE(pageCount(path), 1);
    // The same page; a printout names no file.
    QStringList expected = textLines(saved);
    // The footer is the one expected difference, so it is rewritten in the saved file's lines. All
    // other lines must then be equal, in the same order.
    expected.replaceInStrings(QStringLiteral("nity 1.0.0 · plik: saved.pdf · strona 1 z 1"),
                              QStringLiteral("nity 1.0.0 · strona 1 z 1"));
    QCOMPARE(textLines(path), expected);
    QCOMPARE(images(path), QList<QStringList>());
}
void ReportTest::printDialog()
{
    // With no calculation yet print() has nothing to draw and says so by returning false. The
    // temporary printer lives until the end of this statement.
    QVERIFY(!actions()->print(*std::make_unique<QPrinter>()));  // no report yet
    calculate(kCaseA);
    // Cancelled, so nothing is printed; the test is only that the key opens the dialog.
    DialogWatch<QPrintDialog> watch([](QPrintDialog* dialog) { dialog->reject(); });
    const BoxWatch errors;  // a printing module that cannot be loaded shows the error box
    QTest::keyClick(support::edit("Edit2"), Qt::Key_P, Qt::ControlModifier);
    // The text of the first box is taken only if there is one, since first() on an empty list is
    // not allowed.
    QVERIFY2(errors.boxes().isEmpty(), qPrintable(errors.boxes().isEmpty() ? QString() : errors.boxes().first().text));
    QVERIFY(watch.seen);
    // The shortcut neither typed a letter into the field nor changed it.
    QCOMPARE(support::textOf("Edit2"), QStringLiteral("100"));
}

// Accepted, the printer dialog prints the note on the printer chosen in it:
// here a PDF file, read back as the printed page of case A.
void ReportTest::printedThroughTheDialog()
{
    calculate(kCaseA);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("through-dialog.pdf"));
    // Tells apart, after the dialog has closed, whether it was accepted with a file or rejected
    // because it has no such entry.
    bool toFile = false;
    DialogWatch<QPrintDialog> watch([&path, &toFile](QPrintDialog* dialog) {
        // Never a real printer: the dialog's last entry prints to a PDF file,
        // named in the dialog's own field, which it reads on accepting (off X11
        // Qt offers only the home folder there).
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        if (printers && file && printers->count() > 0 &&
            printers->itemText(printers->count() - 1).contains(QStringLiteral("PDF"))) {
            // The entry is chosen before the name is set, so that the path is the last thing
            // written before accepting.
            printers->setCurrentIndex(printers->count() - 1);
            file->setText(path);
            toFile = true;
            dialog->accept();
        } else {
            // Closes the dialog all the same, so that the key press returns and the test can be
            // skipped.
            dialog->reject();
        }
    });
    const BoxWatch errors;
    QTest::keyClick(support::edit("Edit2"), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(watch.seen);
    // Stands before the checks of the file, which does not exist if the dialog was rejected.
    if (!toFile) QSKIP("this printer dialog offers no PDF file to print to");
    QVERIFY2(errors.boxes().isEmpty(), qPrintable(errors.boxes().isEmpty() ? QString() : errors.boxes().first().text));
    QCOMPARE(pageCount(path), 1);
    QVERIFY2(missing(caseALines(QStringLiteral(",")), textLines(path)).isEmpty(), qPrintable(missing(caseALines(QStringLiteral(",")), textLines(path)).join(u'|')));
}

// Supplies main() with an application object and runs the test class. The generated .moc has to be
// included after it because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(ReportTest)
#include "tst_report.moc"
