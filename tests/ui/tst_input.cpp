// SPDX-License-Identifier: MIT
// The main window under input as the desktop delivers it: every wheel step,
// click and key here enters through the window system (into the window's
// QWindow, as from an X server), so Qt's own handling of real input (focus on
// wheel and click, the popup's keyboard grab) takes part.
#include "support.h"

#include "core/numtext.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QWindow>
#include <QtTest/QtTest>
#include <qpa/qwindowsysteminterface.h>

using support::BoxWatch;
using support::Choose;

namespace {

constexpr int kSt3 = 2;

QWindow* mainWindow() { return Form1->windowHandle(); }

QPoint inWindow(QWidget* widget, QPoint at) { return widget->mapTo(Form1, at); }
QPoint centreOf(QWidget* widget) { return inWindow(widget, widget->rect().center()); }

void deliver()
{
    QWindowSystemInterface::flushWindowSystemEvents();
    QCoreApplication::processEvents();
}

// One notch of the wheel, towards the user, over the middle of `widget`.
void wheelStep(QWidget* widget)
{
    const QPoint at = centreOf(widget);
    QWindowSystemInterface::handleWheelEvent(mainWindow(), at, Form1->mapToGlobal(at), QPoint(), QPoint(0, -120));
    deliver();
}

void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton, QPoint at = {})
{
    QTest::mouseClick(mainWindow(), button, {}, at.isNull() ? centreOf(widget) : inWindow(widget, at));
    deliver();
}

void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    // To the window that has the keyboard: a list's open popup grabs it.
    QWidget* popup = QApplication::activePopupWidget();
    QTest::keyClick(popup ? popup->windowHandle() : mainWindow(), key, modifiers);
    deliver();
}

void type(const QString& text)
{
    for (QChar c : text) {
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup->windowHandle() : mainWindow(), c.toLatin1());
        deliver();
    }
}

QWidget* focused() { return QApplication::focusWidget(); }
QString focusedName() { return focused() ? focused()->objectName() : QStringLiteral("(none)"); }
QWidget* control(const QString& name) { return support::control(qPrintable(name)); }

// The focus a control shows: a list's own field has it for the list.
QString focusOwner()
{
    QWidget* widget = focused();
    if (widget && qobject_cast<QComboBox*>(widget->parentWidget())) widget = widget->parentWidget();
    return widget ? widget->objectName() : QStringLiteral("(none)");
}

void clickArrow(QComboBox* list)
{
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = true;
    const QRect arrow = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, list);
    click(list, Qt::LeftButton, arrow.center());
}

}  // namespace

class InputTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { core::setDecimalSeparator(","); }
    void init() { support::startWindows(); }
    void cleanup() { support::closeWindows(); }

    void wheelOverUnfocusedControl_data();
    void wheelOverUnfocusedControl();
    void tabEntersKindAtChosenItem_data();
    void tabEntersKindAtChosenItem();
    void menuLeavesFocus_data();
    void menuLeavesFocus();
    void typingIntoOpenList();
    void kindArrowKeys_data();
    void kindArrowKeys();
};

void InputTest::wheelOverUnfocusedControl_data()
{
    QTest::addColumn<QString>("target");
    for (const char* name : {"ComboBox1", "ComboBox2", "RadioGroup1Item0", "RadioGroup1Item1"}) QTest::newRow(name) << name;
}

void InputTest::wheelOverUnfocusedControl()
{
    QFETCH(QString, target);
    support::choose(support::list("ComboBox1"), kSt3, Choose::ArrowKeys);
    support::choose(support::list("ComboBox2"), kSt3, Choose::ArrowKeys);
    click(support::edit("Edit1"));
    QCOMPARE(focusedName(), QStringLiteral("Edit1"));
    const auto before = support::outputTexts();

    wheelStep(control(target));

    QCOMPARE(focusedName(), QStringLiteral("Edit1"));
    QCOMPARE(support::list("ComboBox1")->currentIndex(), kSt3);
    QCOMPARE(support::list("ComboBox2")->currentIndex(), kSt3);
    QCOMPARE(support::outputTexts(), before);
    QVERIFY(support::control<QRadioButton>("RadioGroup1Item0")->isChecked());
    // With the focus, the wheel still changes the list.
    if (auto* list = qobject_cast<QComboBox*>(control(target))) {
        click(list->lineEdit());
        wheelStep(list);
        QCOMPARE(list->currentIndex(), kSt3 + 1);
    }
}

void InputTest::tabEntersKindAtChosenItem_data()
{
    QTest::addColumn<int>("kind");          // the item chosen before, by a click; -1: none since start
    QTest::addColumn<bool>("errorBox");     // an error box was shown and closed before
    QTest::addColumn<QString>("from");      // where the focus is
    QTest::addColumn<bool>("backwards");    // Shift+Tab
    QTest::newRow("fresh start, Shift+Tab from the rivet list") << -1 << false << "ComboBox2" << true;
    QTest::newRow("fresh start, Tab from the thickness") << -1 << false << "Edit1" << false;
    QTest::newRow("after an error box, Shift+Tab") << -1 << true << "ComboBox2" << true;
    QTest::newRow("Nakładkowe chosen, Shift+Tab") << 1 << false << "ComboBox2" << true;
    QTest::newRow("Nakładkowe chosen, Tab") << 1 << false << "Edit1" << false;
    QTest::newRow("Zakładkowe chosen again, Shift+Tab") << 0 << false << "ComboBox2" << true;
}

void InputTest::tabEntersKindAtChosenItem()
{
    QFETCH(int, kind);
    QFETCH(bool, errorBox);
    QFETCH(QString, from);
    QFETCH(bool, backwards);
    if (kind >= 0) {
        click(support::control("RadioGroup1Item1"));
        if (kind == 0) click(support::control("RadioGroup1Item0"));
    }
    if (errorBox) {
        support::typeInto(support::edit("Edit2"), QStringLiteral("x"));
        BoxWatch watch;
        click(support::control("Button1"));
        QCOMPARE(watch.boxes().size(), 1);
        Form1->activateWindow();  // as the window manager does when the box goes
        QVERIFY(QTest::qWaitForWindowActive(Form1));
    }
    QWidget* start = control(from);
    click(qobject_cast<QComboBox*>(start) ? qobject_cast<QComboBox*>(start)->lineEdit() : start);
    QCOMPARE(focusOwner(), from);

    key(Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);

    const QString chosen = kind == 1 ? QStringLiteral("RadioGroup1Item1") : QStringLiteral("RadioGroup1Item0");
    QCOMPARE(focusedName(), chosen);
    QVERIFY(support::control<QRadioButton>(qPrintable(chosen))->isChecked());
}

void InputTest::menuLeavesFocus_data()
{
    QTest::addColumn<QString>("target");
    for (const char* name : {"Button1", "Button2", "Button3", "RadioGroup1Item0", "RadioGroup1Item1"})
        QTest::newRow(name) << name;
}

void InputTest::menuLeavesFocus()
{
    QFETCH(QString, target);
    click(support::edit("Edit1"));
    QCOMPARE(focusedName(), QStringLiteral("Edit1"));
    bool menuSeen = false;
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            // What showing the menu told the window system (offscreen: that its
            // window is active) arrives first, as it does before a user can close
            // it; on a busy machine it would otherwise come after the close and
            // leave no window active.
            QWindowSystemInterface::flushWindowSystemEvents();
            menuSeen = true;
            menu->close();
        }
    });
    closer.start(10);

    click(control(target), Qt::RightButton);
    QTRY_VERIFY(menuSeen);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    deliver();

    // The window is active again once the closed menu's window has gone, which a
    // busy machine may deliver a little later; the focus must come back to the field.
    QTRY_COMPARE(focusedName(), QStringLiteral("Edit1"));
    QVERIFY(support::control<QRadioButton>("RadioGroup1Item0")->isChecked());
    // A left click still gives a button the focus.
    if (qobject_cast<QPushButton*>(control(target)) == nullptr) {
        click(control(target));
        QCOMPARE(focusedName(), target);
    }
}

void InputTest::typingIntoOpenList()
{
    QComboBox* list = support::list("ComboBox1");
    support::choose(list, kSt3, Choose::ArrowKeys);
    QCOMPARE(support::textOf("Edit3"), QStringLiteral("120"));
    QLineEdit* stress = support::edit("Edit3");

    clickArrow(list);
    QVERIFY(list->view()->isVisible());
    // The handler writes the stress field each time it runs: after each edit.
    for (const QString& typed : {QStringLiteral("2"), QStringLiteral("20")}) {
        stress->setText(QStringLiteral("marked"));
        type(typed.right(1));
        QCOMPARE(list->lineEdit()->text(), typed);
        QCOMPARE(stress->text(), QStringLiteral("0"));
    }
    QVERIFY(list->view()->isVisible());
    QCOMPARE(list->currentIndex(), -1);
    QCOMPARE(list->view()->currentIndex().row(), 9);  // "20", the first entry beginning so

    key(Qt::Key_Backspace);
    QCOMPARE(list->lineEdit()->text(), QStringLiteral("2"));
    QCOMPARE(list->view()->currentIndex().row(), 9);
    key(Qt::Key_H);
    QCOMPARE(list->view()->currentIndex().row(), -1);  // nothing begins with "2h"
    key(Qt::Key_Backspace);
    key(Qt::Key_Down);  // the arrows stay with the list
    QCOMPARE(list->view()->currentIndex().row(), 10);
    key(Qt::Key_Return);
    QVERIFY(!list->view()->isVisible());
    QCOMPARE(list->currentIndex(), 10);
    QCOMPARE(list->lineEdit()->text(), QStringLiteral("25"));
    QCOMPARE(support::textOf("Edit3"), QStringLiteral("140"));
}

void InputTest::kindArrowKeys_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("arrow");
    QTest::addColumn<int>("to");
    QTest::newRow("Down from Zakładkowe") << 0 << int(Qt::Key_Down) << 1;
    QTest::newRow("Right from Zakładkowe") << 0 << int(Qt::Key_Right) << 1;
    QTest::newRow("Up from Nakładkowe") << 1 << int(Qt::Key_Up) << 0;
    QTest::newRow("Left from Nakładkowe") << 1 << int(Qt::Key_Left) << 0;
    QTest::newRow("Down from Nakładkowe, round to the first") << 1 << int(Qt::Key_Down) << 0;
    QTest::newRow("Right from Nakładkowe, round to the first") << 1 << int(Qt::Key_Right) << 0;
    QTest::newRow("Up from Zakładkowe, round to the last") << 0 << int(Qt::Key_Up) << 1;
    QTest::newRow("Left from Zakładkowe, round to the last") << 0 << int(Qt::Key_Left) << 1;
}

void InputTest::kindArrowKeys()
{
    QFETCH(int, from);
    QFETCH(int, arrow);
    QFETCH(int, to);
    const QString fromName = QStringLiteral("RadioGroup1Item%1").arg(from);
    const QString toName = QStringLiteral("RadioGroup1Item%1").arg(to);
    click(control(fromName));
    QCOMPARE(focusedName(), fromName);
    QWidget* cover = support::control("Image1");
    QCOMPARE(cover->isVisible(), from == 1);

    key(Qt::Key(arrow));

    QCOMPARE(focusedName(), toName);
    QVERIFY(support::control<QRadioButton>(qPrintable(toName))->isChecked());
    QCOMPARE(cover->isVisible(), to == 1);  // the drawing follows: the kind's handler ran
}

QTEST_MAIN(InputTest)
#include "tst_input.moc"
