// SPDX-License-Identifier: MIT
// Random use of the real windows: a fixed-seed stream of key presses, clicks,
// wheel steps and list choices, with every box that opens closed again. After
// each step the program must still answer, the lists must hold their 18
// entries, and right after OBLICZ the window must show what the calculation
// gives for the inputs it shows.
//
//   NITY_RANDOM_SEED=N     another seed (the seed is printed on a failure)
//   NITY_RANDOM_EVENTS=N   another number of events (10000)
#include "support.h"

#include "core/numtext.h"
#include "wzor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest/QtTest>

#include <cstdio>
#include <exception>
#include <random>

namespace {

constexpr quint64 kDefaultSeed = 20041031;
quint64 seed = kDefaultSeed;
int step = 0;

QString where() { return QStringLiteral("seed %1 (NITY_RANDOM_SEED repeats it), step %2: ").arg(seed).arg(step); }

// Closes every message box as soon as its own event loop runs, in a way the
// stream chooses, and keeps what it showed.
class BoxCloser : public QObject {
public:
    explicit BoxCloser(std::mt19937_64& random) : random_(random) { qApp->installEventFilter(this); }
    ~BoxCloser() override { qApp->removeEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box && event->type() == QEvent::Show && !box->property("closing").toBool()) {
            box->setProperty("closing", true);
            texts << box->text().remove(QChar(0x200B));
            const int how = int(random_() % 4);
            QTimer::singleShot(0, box, [box = QPointer<QMessageBox>(box), how] {
                if (!box) return;
                switch (how) {
                case 0: QTest::keyClick(box, Qt::Key_Return); break;
                case 1: QTest::keyClick(box, Qt::Key_Escape); break;
                case 2: QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton); break;
                default: box->close(); break;
                }
                if (box && box->isVisible()) box->done(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::mt19937_64& random_;
};

// The widget that takes keys now: an open list's pop-up, else the focus.
QWidget* keyTarget()
{
    if (QWidget* popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QWidget* focused = QApplication::focusWidget()) return focused;
    return Form1;
}

QList<QWidget*> visibleWindows()
{
    QList<QWidget*> windows{Form1};
    if (Form2->isVisible()) windows << Form2;
    if (QWidget* popup = QApplication::activePopupWidget()) windows << popup;
    return windows;
}

// A wheel step as Qt delivers one: under the mouse, then up while nobody takes it.
void wheelAt(QWidget* window, QPoint at, int delta)
{
    for (QWidget* widget = window->childAt(at); widget; widget = widget->parentWidget()) {
        const QPoint local = widget->mapFrom(window, at);
        QWheelEvent wheel(local, widget->mapToGlobal(local), {}, {0, delta}, Qt::NoButton, {}, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(widget, &wheel);
        if (wheel.isAccepted() || widget->isWindow()) break;
    }
}

core::CalculationInput shownInputs()
{
    core::CalculationInput input;
    input.force = support::textOf("Edit2").toStdString();
    input.thickness = support::textOf("Edit1").toStdString();
    input.perRow = support::textOf("Edit4").toStdString();
    input.platePosition = support::list("ComboBox1")->currentIndex();
    input.rivetPosition = support::list("ComboBox2")->currentIndex();
    input.jointKind = support::control<QRadioButton>("RadioGroup1Item0")->isChecked() ? 0 : 1;
    return input;
}

}  // namespace

class RandomTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void randomUse();
};

void RandomTest::initTestCase()
{
    core::setDecimalSeparator(",");
    if (qEnvironmentVariableIsSet("NITY_RANDOM_SEED")) seed = qEnvironmentVariable("NITY_RANDOM_SEED").toULongLong();
    // A failure that escapes every handler ends the program: say which run it was.
    std::set_terminate([] {
        std::fprintf(stderr, "terminated: %s\n", qPrintable(where()));
        std::abort();
    });
}

void RandomTest::randomUse()
{
    const int events = qEnvironmentVariableIntValue("NITY_RANDOM_EVENTS") > 0
                           ? qEnvironmentVariableIntValue("NITY_RANDOM_EVENTS")
                           : 10000;
    std::mt19937_64 random(seed);
    const auto below = [&random](int n) { return int(random() % unsigned(n)); };
    support::startWindows();
    BoxCloser boxes(random);
    const QString printable = QStringLiteral("0123456789,,,..-+eE xSt\u0142");
    const Qt::Key keys[] = {Qt::Key_Tab, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Backspace, Qt::Key_Up, Qt::Key_Down};

    // OBLICZ however it is pressed: the explicit action, a random click, Space.
    bool calculated = false;
    QObject::connect(support::control<QPushButton>("Button1"), &QPushButton::clicked, [&calculated] { calculated = true; });
    int checkedCalculations = 0;

    for (step = 1; step <= events; ++step) {
        calculated = false;
        boxes.texts.clear();
        const int action = below(100);
        if (action < 40) {
            const QChar c = printable[below(int(printable.size()))];
            QTest::keyClick(keyTarget(), c.toLatin1() ? c.toLatin1() : 'x');
        } else if (action < 60) {
            QTest::keyClick(keyTarget(), keys[below(std::size(keys))]);
        } else if (action < 78) {
            const QList<QWidget*> windows = visibleWindows();
            QWidget* window = windows[below(int(windows.size()))];
            const QPoint at(below(window->width()), below(window->height()));
            QWidget* target = window->childAt(at);
            if (!target) target = window;
            QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, at));
        } else if (action < 86) {
            QWidget* window = visibleWindows().value(below(2), Form1);
            wheelAt(window, QPoint(below(window->width()), below(window->height())), below(2) ? 120 : -120);
        } else if (action < 94) {
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            QComboBox* list = support::list(below(2) ? "ComboBox1" : "ComboBox2");
            // (Choices by mouse come from the random clicks on the arrows and the open lists.)
            const support::Choose how[] = {support::Choose::ArrowKeys, support::Choose::PopupKeys};
            const int position = below(18), way = below(2);
            // The user comes back to the main window for it.
            if (QApplication::activeWindow() != Form1) {
                Form1->activateWindow();
                QVERIFY2(QTest::qWaitForWindowActive(Form1), qPrintable(where() + QStringLiteral("no activation")));
            }
            support::choose(list, position, how[way]);
        } else if (action < 99) {
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            support::clickButton("Button1");
        } else {
            Form2->close();
        }

        // Still answering, with nothing left open.
        bool answered = false;
        QTimer::singleShot(0, qApp, [&answered] { answered = true; });
        QCoreApplication::processEvents();
        QVERIFY2(answered, qPrintable(where() + QStringLiteral("the event loop does not answer")));
        QVERIFY2(QApplication::activeModalWidget() == nullptr, qPrintable(where() + QStringLiteral("a box stayed open")));
        for (const char* name : {"ComboBox1", "ComboBox2"})
            QVERIFY2(support::list(name)->count() == 18, qPrintable(where() + QString::fromLatin1(name)));
        if (!calculated) continue;
        ++checkedCalculations;

        // Right after OBLICZ: what the calculation gives for the inputs shown.
        const core::CalculationInput input = shownInputs();
        const support::Expected expected = support::expectedFor(input);
        const auto shown = support::outputTexts();
        for (const auto& [name, text] : expected.texts)
            QVERIFY2(shown.at(name) == text, qPrintable(where() + QStringLiteral("%1 shows '%2', the calculation gives '%3'")
                                                                  .arg(name, shown.at(name), text)));
        QStringList expectedBoxes;
        if (expected.warned)
            expectedBoxes << QStringLiteral("Wpisana liczba nitów w rzędzie przekracza całkowitą liczbę nitów.");
        if (!expected.error.isEmpty()) expectedBoxes << expected.error;
        QVERIFY2(boxes.texts == expectedBoxes,
                 qPrintable(where() + QStringLiteral("boxes [%1], expected [%2]")
                                          .arg(boxes.texts.join(QStringLiteral(" | ")),
                                               expectedBoxes.join(QStringLiteral(" | ")))));
    }
    support::closeWindows();
    QVERIFY2(checkedCalculations >= events / 50, qPrintable(QString::number(checkedCalculations)));
}

QTEST_MAIN(RandomTest)
#include "tst_random.moc"
