// SPDX-License-Identifier: MIT
// The windows on a desktop: wheel steps, undo in the lists, names for
// assistive software, and the message boxes' frame, layout and texts.
#include "support.h"

#include "core/errors.h"
#include "core/numtext.h"
#include "platform/dialogs.h"
#include "platform/title.h"
#include "wzor.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QWindow>
#include <QtTest/QtTest>

using support::BoxWatch;
using support::Choose;

namespace {

// Row of the entry reading St3S in ComboBox1. The wheel test steps from this row to the next one,
// so it must not be the last row of either list.
constexpr int kSt3 = 2;

// The name as assistive software gets it, not the widget's own property. A widget without an
// interface gives an empty string, so the caller's comparison fails instead of a null pointer
// being followed.
QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// A wheel step as Qt delivers one from the desktop: to the widget under the
// mouse, then on to its parents while none of them takes it.
void wheelOver(QWidget* target, int steps)
{
    QWidget* window = target->window();
    const QPoint inWindow = target->mapTo(window, target->rect().center());
    // Starts at the deepest child under the point, which may be a part inside the target, such as
    // the text field of an editable list. Starting at the target itself would skip whatever that
    // inner part does with the event.
    for (QWidget* widget = window->childAt(inWindow); widget; widget = widget->parentWidget()) {
        const QPoint at = widget->mapFrom(window, inWindow);
        // One notch is 120 units, and the minus sign turns the wheel towards the user: steps = 1
        // gives -120, which moves a list to its next row and a scroll area down. The position is
        // worked out anew for each widget, as the event carries local coordinates.
        QWheelEvent wheel(at, widget->mapToGlobal(at), {}, {0, -120 * steps}, Qt::NoButton, {}, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(widget, &wheel);
        // The first widget to accept ends the climb, so a list that ignores the wheel lets the
        // scroll area behind it have the step. The window is the last one asked.
        if (wheel.isAccepted() || widget->isWindow()) break;
    }
}

QScrollBar* verticalBar() { return support::control<QScrollArea>("scrollArea")->verticalScrollBar(); }

// Takes out the zero-width spaces that give a long word places to wrap, so that a label's text can
// be compared with the plain message. The parameter is a copy, because remove changes the string
// in place.
QString withoutBreakChances(QString text) { return text.remove(QChar(0x200B)); }

// Pastes `value` into the force field, presses OBLICZ and hands the error box
// to `whileOpen`; the box is closed with Enter.
void showErrorFor(const QString& value, std::function<void(QMessageBox*)> whileOpen)
{
    // Goes through the clipboard because the values include NUL and direction marks, which
    // simulated typing would not enter reliably.
    QApplication::clipboard()->setText(value);
    QLineEdit* force = support::edit("Edit2");
    QTest::mouseClick(force, Qt::LeftButton);
    QTest::keyClick(force, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(force, Qt::Key_V, Qt::ControlModifier);
    // Confirms that the field took the value unchanged. On failure QCOMPARE returns from this
    // helper only; the calling test goes on, with the strings it meant to capture still empty.
    QCOMPARE(force->text(), value);
    // Has to exist before the click below, since the box is examined and closed while it is open.
    BoxWatch watch(BoxWatch::Close::Enter, [&](QMessageBox* box) {
        // Empties the clipboard of the pasted value, so that text found there later can only come
        // from a copy made in the box.
        QApplication::clipboard()->clear();
        box->activateWindow();  // as a window manager does with a new window
        // Keys go to the focus widget of the active window, so whileOpen must not run before the
        // box is active.
        QTRY_COMPARE(QApplication::activeWindow(), box);
        whileOpen(box);
    });
    support::clickButton("Button1");
    QCOMPARE(watch.boxes().size(), 1);
}

// Looks the label up by the object name Qt gives a message box's text. The result is null if there
// is no such child.
QLabel* textOf(QMessageBox* box) { return box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")); }

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
using Keys = QList<Key>;
Key ctrl(Qt::Key key) { return {key, Qt::ControlModifier}; }
Key plain(Qt::Key key) { return {key, Qt::NoModifier}; }

}  // namespace

// Lets QTest keep a Keys value in a data column. The macro needs global scope, so it stands after
// the unnamed namespace and before the first use of the column.
Q_DECLARE_METATYPE(Keys)

class DesktopTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { core::setDecimalSeparator(","); }
    // QTest calls init and cleanup around every data row, not just every test function, so each
    // row starts with newly started windows and no row sees the edits of another.
    void init() { support::startWindows(); }
    void cleanup() { support::closeWindows(); }

    void wheel_data();
    void wheel();
    void undoInList_data();
    void undoInList();
    void accessibleNames_data();
    void accessibleNames();
    void resultNamesFollowValues();
    void boxFrame_data();
    void boxFrame();
    void boxCannotBeMinimised();
    void longValueWraps();
    void nulShownWhole();
    void veryLongValueScrolls();
    void visibleControls_data();
    void visibleControls();
    void typedTextKeepsMessageOrder_data();
    void typedTextKeepsMessageOrder();
    // QTest finds a data function by the test's name plus _data. Three tests use the same rows, so
    // each has a slot that only forwards to shownErrors.
    void boxCopied_data() { shownErrors(); }
    void boxCopied();
    void selectionCopied_data() { shownErrors(); }
    void selectionCopied();
    void boxReadAloud_data() { shownErrors(); }
    void boxReadAloud();

private:
    // Kept out of the slots, because QTest would run a private slot of this name as a test.
    static void shownErrors();
};

void DesktopTest::wheel_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("scrolls");  // the window has a vertical scroll bar
    for (const char* list : {"ComboBox1", "ComboBox2"}) {
        QTest::addRow("%s with the focus", list) << list << true << false;
        QTest::addRow("%s without the focus", list) << list << false << false;
        QTest::addRow("%s without the focus, window scrolls", list) << list << false << true;
        QTest::addRow("%s with the focus, window scrolls", list) << list << true << true;
    }
    // The radio buttons get rows without the focus only: a wheel step over them must change
    // neither the choice nor the focus.
    for (const char* item : {"RadioGroup1Item0", "RadioGroup1Item1"}) {
        QTest::addRow("%s without the focus", item) << item << false << false;
        QTest::addRow("%s without the focus, window scrolls", item) << item << false << true;
    }
}

void DesktopTest::wheel()
{
    QFETCH(QString, target);
    QFETCH(bool, focused);
    QFETCH(bool, scrolls);
    support::choose(support::list("ComboBox1"), kSt3, Choose::ArrowKeys);
    support::choose(support::list("ComboBox2"), kSt3, Choose::ArrowKeys);
    // Makes the window too low for its content, which brings up the vertical scroll bar. The check
    // below confirms it, and also that the bar is hidden at the normal size.
    if (scrolls) Form1->resize(880, 300);
    QCoreApplication::processEvents();
    QCOMPARE(verticalBar()->isVisible(), scrolls);
    QWidget* widget = support::control(qPrintable(target));
    // Without the focus on the target it is put on Edit2, a known place, so the check after the
    // wheel step can tell whether the step moved it.
    if (focused)
        widget->setFocus(Qt::MouseFocusReason);
    else
        support::edit("Edit2")->setFocus(Qt::MouseFocusReason);
    // Taken after the lists are set and the focus is placed, so that a later difference can come
    // only from the wheel step.
    const auto before = support::outputTexts();
    const bool lapChosen = support::control<QRadioButton>("RadioGroup1Item0")->isChecked();

    wheelOver(widget, 1);
    QCoreApplication::processEvents();

    auto* list = qobject_cast<QComboBox*>(widget);
    // With the focus the list goes from row 2 to row 3; without it the list stays at 2.
    if (list) QCOMPARE(list->currentIndex(), focused ? kSt3 + 1 : kSt3);
    if (!focused) {
        QCOMPARE(support::outputTexts(), before);
        QCOMPARE(support::edit("Edit2")->hasFocus(), true);
        // Compares two truth values: the bar must have moved if the window scrolls and must still
        // be at 0 if it does not. This shows that a step refused by the control reached the scroll
        // area.
        QCOMPARE(verticalBar()->value() > 0, scrolls);
    }
    QCOMPARE(support::control<QRadioButton>("RadioGroup1Item0")->isChecked(), lapChosen);
    QCOMPARE(support::list("ComboBox1")->count(), 18);
}

void DesktopTest::undoInList_data()
{
    QTest::addColumn<Keys>("keys");
    const Key undo = ctrl(Qt::Key_Z), redo = {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier};
    QTest::newRow("one letter typed at the end, undone") << Keys{plain(Qt::Key_End), plain(Qt::Key_X), undo};
    QTest::newRow("letters typed at the start, undone and redone")
        << Keys{plain(Qt::Key_Home), plain(Qt::Key_A), plain(Qt::Key_B), undo, redo};
    QTest::newRow("Backspace, undone") << Keys{plain(Qt::Key_End), plain(Qt::Key_Backspace), undo};
    QTest::newRow("Delete in the middle, undone twice")
        << Keys{plain(Qt::Key_Home), plain(Qt::Key_Right), plain(Qt::Key_Delete), plain(Qt::Key_Delete), undo, undo};
    QTest::newRow("all replaced, undone") << Keys{ctrl(Qt::Key_A), plain(Qt::Key_1), plain(Qt::Key_2), undo};
    // The text goes from St3S to empty, back to St3S, then to St3SSt3S. Three undos take back the
    // second paste, the first paste and the cut, one at a time.
    QTest::newRow("all cut and pasted back, undone")
        << Keys{ctrl(Qt::Key_A), ctrl(Qt::Key_X), ctrl(Qt::Key_V), ctrl(Qt::Key_V), undo, undo, undo};
}

void DesktopTest::undoInList()
{
    QFETCH(Keys, keys);
    // The same keys in a text field that holds the entry's text, set by the program.
    QLineEdit reference;
    // Setting the text from the program clears a line edit's undo history, so undo cannot go back
    // past St3S here. The list's field is held to the same limit after an entry has been chosen.
    reference.setText(QStringLiteral("St3S"));
    reference.show();
    QComboBox* list = support::list("ComboBox1");
    support::choose(list, kSt3, Choose::ArrowKeys);
    QCOMPARE(list->currentText(), reference.text());
    QLineEdit* field = list->lineEdit();
    for (const Key& key : keys) {
        // The focus goes back and forth for every key, so the list's field must keep its text,
        // cursor and undo history when it loses the focus between two keys.
        reference.setFocus();
        QTest::keyClick(&reference, key.key, key.modifiers);
        field->setFocus();
        QTest::keyClick(field, key.key, key.modifiers);
        QCOMPARE(field->text(), reference.text());
        QCOMPARE(field->cursorPosition(), reference.cursorPosition());
    }
    // Editing detaches the text from the entries, and undo does not attach it again: after End, X
    // and undo the field reads St3S once more, yet no row is current.
    QCOMPARE(list->currentIndex(), -1);
    QCOMPARE(list->count(), 18);
}

void DesktopTest::accessibleNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("ComboBox1") << "ComboBox1" << "Materiał blach";
    QTest::newRow("Edit1") << "Edit1" << "Grubość blach [mm]";
    QTest::newRow("ComboBox2") << "ComboBox2" << "Materiał nitów";
    QTest::newRow("Edit2") << "Edit2" << "Siła rozciągająca [kN]";
    QTest::newRow("Edit4") << "Edit4" << "Ilość nitów w rzędzie";
    QTest::newRow("Edit3") << "Edit3" << "kr [MPa]";
    QTest::newRow("Edit5") << "Edit5" << "kn[MPa]";
    // A result label's name is its caption followed by the value shown, which is 0 before any
    // calculation. Input fields are named by the caption alone.
    QTest::newRow("Label8") << "Label8" << "Srednica nita [mm]: 0";
    QTest::newRow("Label5") << "Label5" << "Liczba nitów: 0";
    QTest::newRow("Label22") << "Label22" << "Szerokość blach [mm]: 0";
    QTest::newRow("Label17") << "Label17" << "Podziałka t: 0";
    QTest::newRow("Label18") << "Label18" << "Odległośc skrajnych nitów od krawędzi blach e: 0";
    QTest::newRow("Label19") << "Label19" << "Odległośc skrajnych nitów od krawędzi nakładki e1: 0";
    QTest::newRow("Label20") << "Label20" << "Odległość rzędów nitów a: 0";
    QTest::newRow("Label26") << "Label26" << "Minimalna szerokość elementów łączonych: 0";
    QTest::newRow("Image1") << "Image1" << "Rysunek połączenia nakładkowego";
    QTest::newRow("Image2") << "Image2" << "Rysunek połączenia zakładkowego";
    QTest::newRow("formulas picture") << "" << "Wzory";
}

void DesktopTest::accessibleNames()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    // An empty control name stands for the picture in Form2, which is looked up there directly
    // because both windows have an Image1.
    QWidget* widget = control.isEmpty() ? Form2->findChild<QLabel*>(QStringLiteral("Image1"))
                                        : support::control(qPrintable(control));
    QVERIFY(widget);
    QCOMPARE(widget->accessibleName(), name);
    if (auto* list = qobject_cast<QComboBox*>(widget)) {
        // On this desktop a list's accessible name is its text; the caption
        // comes with it as its label.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list);
        QStringList labels;
        for (const auto& [other, relation] : face->relations(QAccessible::Label)) labels << other->text(QAccessible::Name);
        // Comparing the whole list also demands that there is exactly one label; a second one
        // would be read out as well.
        QCOMPARE(labels, QStringList{name});
    } else {
        QCOMPARE(accessibleName(widget), name);
    }
}

void DesktopTest::resultNamesFollowValues()
{
    // Closes any message box the calculation may open, which would otherwise wait for a user.
    BoxWatch closeAnyBox;
    support::calculateCaseA();
    QCOMPARE(accessibleName(support::control("Label5")), QStringLiteral("Liczba nitów: ") + support::textOf("Label5"));
    // Rules out a pass with the starting value: if the label still read 0, a name that was never
    // updated would match it too.
    QVERIFY(support::textOf("Label5") != QStringLiteral("0"));
    QCOMPARE(accessibleName(support::control("Label17")), QStringLiteral("Podziałka t: ") + support::textOf("Label17"));
}

void DesktopTest::boxFrame_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("About box") << "about";
    QTest::newRow("error box") << "error";
    QTest::newRow("row-count warning") << "warning";
}

void DesktopTest::boxFrame()
{
    QFETCH(QString, kind);
    // Shows only that the callback ran. A failed check inside the lambda returns from the lambda
    // alone, but QTest still records it against this test.
    bool looked = false;
    BoxWatch watch(BoxWatch::Close::Enter, [&](QMessageBox* box) {
        looked = true;
        const Qt::WindowFlags flags = box->windowFlags();
        // The window type shares its bits with the hints' value, so it is masked out and compared
        // as a whole. Testing single bits would also let through other types that contain them.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
        // Equal minimum, maximum and current sizes mean that the box cannot be resized, whatever
        // the window manager makes of the fixed-size hint.
        QCOMPARE(box->minimumSize(), box->size());
        QCOMPARE(box->maximumSize(), box->size());
        // Above the main window, for the window manager too.
        QVERIFY(box->windowHandle());
        QCOMPARE(box->windowHandle()->transientParent(), Form1->windowHandle());
        // OK in the middle below the icon and the text.
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        const QRect okPlace(ok->mapTo(box, QPoint(0, 0)), ok->size());
        // One pixel is allowed for rounding. In a box 100 wide, whose centre is 49, a button 75
        // wide can stand at 12 or 13, which puts its centre at 49 or 50.
        QVERIFY2(qAbs(okPlace.center().x() - box->rect().center().x()) <= 1,
                 qPrintable(QStringLiteral("OK at %1 in %2").arg(okPlace.center().x()).arg(box->width())));
        for (const char* part : {"qt_msgbox_label", "qt_msgboxex_icon_label"}) {
            auto* above = box->findChild<QLabel*>(QString::fromLatin1(part));
            // A box may have no icon, so a label that is absent or hidden is passed over.
            if (above && above->isVisible()) QVERIFY(above->geometry().bottom() < okPlace.top());
        }
    });
    if (kind == QStringLiteral("about")) {
        support::clickButton("Button2");
    } else if (kind == QStringLiteral("error")) {
        support::typeInto(support::edit("Edit2"), QStringLiteral("?"));
        support::clickButton("Button1");
    } else {
        // Force, thickness and both materials are filled in so that the calculation gets as far as
        // the row count; 99 in a row is what brings up the warning.
        core::CalculationInput input;
        input.force = "100";
        input.thickness = "8";
        input.perRow = "99";
        input.platePosition = kSt3;
        input.rivetPosition = kSt3;
        support::enterInputs(input);
        support::clickButton("Button1");
    }
    QVERIFY(looked);
    QCOMPARE(watch.boxes().size(), 1);
}

void DesktopTest::boxCannotBeMinimised()
{
    bool cameBack = false;
    BoxWatch watch(BoxWatch::Close::Enter, [&](QMessageBox* box) {
        box->showMinimized();
        // If the box stays minimised, this returns from the lambda before cameBack is set, and the
        // check after the click fails too.
        QTRY_VERIFY(!box->isMinimized());
        cameBack = box->isVisible() && QApplication::activeModalWidget() == box;
    });
    support::clickButton("Button2");
    QVERIFY(cameBack);
    QCOMPARE(watch.boxes().size(), 1);
}

void DesktopTest::longValueWraps()
{
    // 400 characters without a space, so ordinary word wrapping finds no place to break. The x at
    // index 200 keeps the text from being a number.
    const QString value = QString(400, QLatin1Char('7')).replace(200, 1, QLatin1Char('x'));
    const QString message = QString::fromStdString(core::withFullStop(core::notARealMessage(value.toStdString())));
    QString shown;
    QRect labelPlace, boxFrame;
    int neededHeight = 0, unbrokenWidth = 0;
    BoxWatch watch(BoxWatch::Close::ClickOk, [&](QMessageBox* box) {
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        shown = label->text();
        labelPlace = QRect(label->mapTo(box, QPoint(0, 0)), label->size());
        // The height the text needs at the label's present width. If it were more than the label's
        // height, the last lines would be cut off.
        neededHeight = label->heightForWidth(label->width());
        // Grows with the widest piece that cannot be broken, so a value above the label's width
        // means that some line runs out at the side.
        unbrokenWidth = label->minimumSizeHint().width();
        boxFrame = box->frameGeometry();
    });
    support::typeInto(support::edit("Edit2"), value);
    support::clickButton("Button1");
    QCOMPARE(watch.boxes().size(), 1);
    QCOMPARE(withoutBreakChances(shown), message);
    const QRect screen = Form1->screen()->availableGeometry();
    // Wrapped: no wider than half the screen, every line inside the box.
    QVERIFY2(labelPlace.width() <= screen.width() / 2, qPrintable(QString::number(labelPlace.width())));
    QVERIFY(labelPlace.right() < boxFrame.width());
    QVERIFY2(unbrokenWidth <= labelPlace.width(), qPrintable(QString::number(unbrokenWidth)));
    QVERIFY2(neededHeight <= labelPlace.height(),
             qPrintable(QStringLiteral("%1 > %2").arg(neededHeight).arg(labelPlace.height())));
    QVERIFY(screen.contains(boxFrame));
    QVERIFY(labelPlace.height() > 3 * support::edit("Edit2")->fontMetrics().height());
}

void DesktopTest::nulShownWhole()
{
    const QString pasted = QStringLiteral("1") + QChar(0) + QStringLiteral("5");
    QApplication::clipboard()->setText(pasted);
    QLineEdit* force = support::edit("Edit2");
    QTest::mouseClick(force, Qt::LeftButton);
    QTest::keyClick(force, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(force, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(force->text(), pasted);
    BoxWatch watch;
    support::clickButton("Button1");
    QCOMPARE(watch.boxes().size(), 1);
    // NUL appears as the visible symbol U+2400. The 5 and the words after it show that the message
    // was not cut off at the NUL.
    QCOMPARE(watch.boxes().first().text, QStringLiteral("'1\u24005' is not a valid floating point value."));
}

void DesktopTest::veryLongValueScrolls()
{
    // A typed text is shown by its start and length; a box given a text too
    // long for the screen's height (a long file name) scrolls it inside.
    const QString value(30000, QLatin1Char('7'));
    // Of the 30000 characters the first 256 are shown, followed by the full count, whose thousands
    // are set apart by a no-break space.
    const QString typedShown = QStringLiteral("'%1(… 30\u00a0000 znaków)' is not a valid floating point value.")
                                   .arg(value.left(256));
    const QString longText(30000, QLatin1Char('8'));
    QApplication::clipboard()->setText(value);
    QLineEdit* force = support::edit("Edit2");
    QTest::mouseClick(force, Qt::LeftButton);
    QTest::keyClick(force, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(force, Qt::Key_V, Qt::ControlModifier);
    QRect boxFrame, okPlace;
    QStringList shown;
    int scrollRange = 0, neededHeight = 0, labelHeight = 0, viewportWidth = 0, labelWidth = 0;
    BoxWatch watch(BoxWatch::Close::Enter, [&](QMessageBox* box) {
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        auto* area = box->findChild<QScrollArea*>();
        QVERIFY(label);
        shown.append(label->text());
        // The box for the typed value has no scroll area and leaves here with only its text noted.
        // The measurements below therefore come from the second box; if that had no scroll area
        // either, scrollRange would stay 0 and its check would fail.
        if (!area) return;
        boxFrame = box->frameGeometry();
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        okPlace = QRect(ok->mapTo(box, QPoint(0, 0)), ok->size());
        scrollRange = area->verticalScrollBar()->maximum();
        neededHeight = label->heightForWidth(label->width());
        labelHeight = label->height();
        labelWidth = label->width();
        viewportWidth = area->viewport()->width();
    });
    support::clickButton("Button1");
    QCOMPARE(watch.boxes().size(), 1);
    QCOMPARE(withoutBreakChances(shown.value(0)), typedShown);
    // Called directly, since a text typed into the field is shortened before it is shown. The same
    // watch handles this box, so its text becomes shown[1], with a full stop added.
    platform::showErrorBox(longText);
    QCOMPARE(watch.boxes().size(), 2);
    QCOMPARE(withoutBreakChances(shown.value(1)), longText + u'.');
    const QRect screen = Form1->screen()->availableGeometry();
    QVERIFY(screen.contains(boxFrame));
    QVERIFY(okPlace.bottom() < boxFrame.height());
    QVERIFY(scrollRange > 0);
    // Inside the scroll area the label must have its full height and be no wider than the
    // viewport: the text scrolls down, and nothing is lost at the side.
    QVERIFY(neededHeight <= labelHeight);
    QVERIFY(labelWidth <= viewportWidth);
}

void DesktopTest::visibleControls_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("NUL") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << QStringLiteral("a\u2400b");
    QTest::newRow("TAB kept, shown as spacing") << QStringLiteral("a\tb") << QStringLiteral("a\tb");
    // Control characters below U+0020 are shown by the symbol at U+2400 plus their code: BS is 8
    // and gives U+2408, VT is 0x0B and gives U+240B. TAB and line feed are left as they are.
    QTest::newRow("BS and VT") << QStringLiteral("a\b\v") << QStringLiteral("a\u2408\u240b");
    // Direction marks have no symbol of their own, so each becomes one U+FFFD. The number of
    // characters stays the same and the marks no longer reorder the text around them.
    QTest::newRow("override and embedding marks")
        << QStringLiteral("a\u202Eb\u202Bc\u202C") << QStringLiteral("a\ufffdb\ufffdc\ufffd");
    QTest::newRow("isolates") << QStringLiteral("\u2066\u2067\u2068\u2069") << QStringLiteral("\ufffd\ufffd\ufffd\ufffd");
    QTest::newRow("direction marks") << QStringLiteral("\u200E\u200F\u061C") << QStringLiteral("\ufffd\ufffd\ufffd");
    QTest::newRow("right-to-left letters kept") << QStringLiteral("\u05D0\u05D1 \u0627") << QStringLiteral("\u05D0\u05D1 \u0627");
    QTest::newRow("ESC and US") << QStringLiteral("\x1b\x1f") << QStringLiteral("\u241b\u241f");
    QTest::newRow("DEL") << QStringLiteral("\x7f") << QStringLiteral("\u2421");
    QTest::newRow("C1 controls") << QStringLiteral("\u0080\u0085\u009f") << QStringLiteral("\ufffd\ufffd\ufffd");
    QTest::newRow("line feed kept") << QStringLiteral("a\nb") << QStringLiteral("a\nb");
    QTest::newRow("letters kept") << QStringLiteral("Zażółć ¡ ~") << QStringLiteral("Zażółć ¡ ~");
}

void DesktopTest::visibleControls()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(platform::withVisibleControls(text), shown);
}

// In the last row one digit, four marks and BEL make 6 characters, and 300 fives bring the value
// to 306. The first 256 are shown, which leaves 250 of the fives, and the count given is that of
// the whole value.
void DesktopTest::typedTextKeepsMessageOrder_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    const QString invalid = QStringLiteral("'%1' is not a valid floating point value.");
    QTest::newRow("right-to-left override") << QStringLiteral("12\u202Eab") << invalid.arg(QStringLiteral("12\ufffdab"));
    QTest::newRow("Hebrew value") << QStringLiteral("\u05D0\u05D1") << invalid.arg(QStringLiteral("\u05D0\u05D1"));
    QTest::newRow("Arabic value with a tab") << QStringLiteral("\u0627\t1") << invalid.arg(QStringLiteral("\u0627\t1"));
    // The same marks, BEL and long text as the page's box and the calculator's error line are tried with.
    QTest::newRow("marks, BEL and a long text")
        << QStringLiteral("1\u202E\u200E\u2066\u061C\x07") + QString(300, u'5')
        << invalid.arg(QStringLiteral("1\ufffd\ufffd\ufffd\ufffd\u2407") + QString(250, u'5') +
                       QStringLiteral("(… 306 znaków)"));
}

void DesktopTest::typedTextKeepsMessageOrder()
{
    QFETCH(QString, value);
    QFETCH(QString, shown);
    showErrorFor(value, [&](QMessageBox* box) {
        QCOMPARE(withoutBreakChances(textOf(box)->text()), shown);
        // Laid out left to right: the message's words in their order around the value.
        auto* document = textOf(box)->findChild<QTextDocument*>();
        QVERIFY(document != nullptr);
        // Left to itself, a paragraph takes its direction from its first strong letter. In the
        // Hebrew row that is the letter right after the opening quote, which would turn the whole
        // message round.
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            QCOMPARE(block.textDirection(), Qt::LeftToRight);
    });
}

// A typed value and its error text as the box shows it.
void DesktopTest::shownErrors()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    const QString unbroken = QString(400, QLatin1Char('7')).replace(200, 1, QLatin1Char('x'));
    const QString invalid = QStringLiteral("'%1' is not a valid floating point value.");
    QTest::newRow("400-character unbroken value")
        << unbroken << invalid.arg(unbroken.left(256) + QStringLiteral("(… 400 znaków)"));
    // Exactly 256 characters is the longest value shown whole, without a count; the 400-character
    // row above is cut to that length.
    const QString under = QString(256, QLatin1Char('7')).replace(128, 1, QLatin1Char('x'));
    QTest::newRow("256-character unbroken value") << under << invalid.arg(under);
    QTest::newRow("value with a NUL") << QStringLiteral("1") + QChar(0) + QStringLiteral("5")
                                      << invalid.arg(QStringLiteral("1\u24005"));
    QTest::newRow("short value") << "12a" << invalid.arg(QStringLiteral("12a"));
}

void DesktopTest::boxCopied()
{
    QFETCH(QString, value);
    QFETCH(QString, shown);
    QString copied;
    showErrorFor(value, [&](QMessageBox* box) {
        // Ctrl+C where the focus is (OK), as a user presses it.
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused && box->isAncestorOf(focused));
        QTest::keyClick(focused, Qt::Key_C, Qt::ControlModifier);
        copied = QApplication::clipboard()->text();
    });
    const QString line = QStringLiteral("---------------------------\n");
    // The copied text is compared as it is, without removing break chances, so the copy must be
    // free of the zero-width spaces in the label. The trailing blanks after OK and the last line
    // break belong to the expected text.
    QCOMPARE(copied, line + platform::applicationTitle() + u'\n' + line + shown + u'\n' + line + "OK   \n" + line);
}

void DesktopTest::selectionCopied()
{
    QFETCH(QString, value);
    QFETCH(QString, shown);
    QString copied, selected;
    showErrorFor(value, [&](QMessageBox* box) {
        // As on desktops whose style lets a box's text be selected.
        box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        QLabel* label = textOf(box);
        // The click gives the label the focus, which Ctrl+A and Ctrl+C need; with the focus still
        // on OK, Ctrl+C would not be a copy of the selection.
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(QApplication::focusWidget(), label);
        QTest::keyClick(label, Qt::Key_A, Qt::ControlModifier);
        selected = label->selectedText();
        QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
        copied = QApplication::clipboard()->text();
    });
    QCOMPARE(withoutBreakChances(selected), shown);  // all of it selected
    // The selection may contain break chances, which are removed before it is compared, but the
    // clipboard must hold the bare message and no frame lines or title.
    QCOMPARE(copied, shown);
}

void DesktopTest::boxReadAloud()
{
    QFETCH(QString, value);
    QFETCH(QString, shown);
    QString boxName, boxValue, labelName;
    showErrorFor(value, [&](QMessageBox* box) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::AlertMessage);
        boxName = face->text(QAccessible::Name);
        boxValue = face->text(QAccessible::Value);
        labelName = accessibleName(textOf(box));
    });
    QCOMPARE(boxName, platform::applicationTitle());
    // The box's value and the label's name are also compared without any stripping, so a screen
    // reader gets the message without zero-width spaces in the middle of a long value.
    QCOMPARE(boxValue, shown);
    QCOMPARE(labelName, shown);
}

QTEST_MAIN(DesktopTest)
#include "tst_desktop.moc"
