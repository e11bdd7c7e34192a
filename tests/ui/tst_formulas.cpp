// SPDX-License-Identifier: MIT
// The formulas window: shown by "Wzory", one window only, hidden on close,
// scrolling over its picture, and not in the way of the main window.
#include "support.h"

#include "core/numtext.h"
#include "wzor.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest/QtTest>

namespace {

// Both sides of the picture comparisons are converted to RGB32, because QImage equality also
// compares the pixel format. A picture that fails to load gives a null image, which matches no
// grab.
QImage formulas() { return QImage(QStringLiteral(NITY_RESOURCES "/formulas/wzory.bmp")).convertToFormat(QImage::Format_RGB32); }

QScrollArea* area() { return Form2->findChild<QScrollArea*>(QStringLiteral("scrollArea")); }

// Returns only once the window is active, so callers can act on it at once. The wait runs here,
// outside a test function, so a failure ends the whole run through qFatal and not just one test.
void showFormulas()
{
    support::clickButton("Button3");
    if (!QTest::qWaitForWindowActive(Form2)) qFatal("the formulas window did not become active");
}

// Clicks into a scroll bar's trough, as a user pages through, until it stops at `end`.
void pageTo(QScrollBar* bar, bool end)
{
    // The click lands two pixels past a square end button, whose side is taken to be the bar's
    // thickness. For a horizontal bar 300 wide and 16 high that is x = 282 towards the end or x =
    // 18 towards the start, at y = 8.
    const QPoint at = bar->orientation() == Qt::Horizontal
                          ? QPoint(end ? bar->width() - bar->height() - 2 : bar->height() + 2, bar->height() / 2)
                          : QPoint(bar->width() / 2, end ? bar->height() - bar->width() - 2 : bar->width() + 2);
    // The value is tested before each click, so a bar already at its end gets none. The limit of
    // 50 keeps a bar that doesn't move from looping forever; the caller's check of the value then
    // fails.
    for (int page = 0; page < 50 && bar->value() != (end ? bar->maximum() : bar->minimum()); ++page)
        QTest::mouseClick(bar, Qt::LeftButton, {}, at);
}

}  // namespace

class FormulasTest : public QObject {
    Q_OBJECT
private slots:
    // The result text compared in mainWindowWorksAlongside, "120,17", has a decimal comma.
    void initTestCase() { core::setDecimalSeparator(","); }
    // Qt Test runs this before each data row too, so no row starts with the window placed or
    // scrolled by another.
    void init() { support::startWindows(); }
    void cleanup() { support::closeWindows(); }

    void firstShowing();
    void pressedTwice();
    void hideAndShowKeepPlace_data();
    void hideAndShowKeepPlace();
    void scrollsToEveryCorner_data();
    void scrollsToEveryCorner();
    void largerThanThePicture();
    void mainWindowWorksAlongside();
};

void FormulasTest::firstShowing()
{
    QVERIFY(!Form2->isVisible());
    showFormulas();
    QCOMPARE(Form2->windowTitle(), QStringLiteral("Wzory"));
    QCOMPARE(Form2->frameGeometry(), QRect(110, 105, 637, 368));
    QVERIFY(!Form2->testAttribute(Qt::WA_SetWindowIcon));  // the application's icon, none of its own
    auto* image = Form2->findChild<QLabel*>(QStringLiteral("Image1"));
    QCOMPARE(image->geometry(), QRect(0, 0, 628, 339));
    // Grabbed from the viewport, not from the label, so a scrolled or clipped picture would fail
    // the comparison.
    const QImage shown = area()->viewport()->grab(QRect(0, 0, 628, 339)).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, formulas());
    QVERIFY(!area()->horizontalScrollBar()->isVisible() && !area()->verticalScrollBar()->isVisible());
}

void FormulasTest::pressedTwice()
{
    showFormulas();
    // With the main window in front, an activation of the formulas window by the second press
    // would show as a change of active window.
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    const QRect place = Form2->frameGeometry();
    support::clickButton("Button3");
    QCoreApplication::processEvents();
    // Already shown: nothing happens, not even a raise or an activation.
    QCOMPARE(QApplication::activeWindow(), Form1);
    QCOMPARE(Form2->frameGeometry(), place);
    int formulasWindows = 0;
    // The list of top-level widgets includes hidden ones, so a second window that was made but not
    // shown is counted as well.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<TForm2*>(window)) ++formulasWindows;
    QCOMPARE(formulasWindows, 1);
}

void FormulasTest::hideAndShowKeepPlace_data()
{
    QTest::addColumn<QRect>("moved");
    QTest::newRow("moved and made smaller") << QRect(300, 200, 320, 240);
    QTest::newRow("moved and made larger") << QRect(40, 30, 900, 600);
}

void FormulasTest::hideAndShowKeepPlace()
{
    QFETCH(QRect, moved);
    showFormulas();
    Form2->setGeometry(moved);
    // Only the smaller row has anything to scroll: 320 pixels cannot hold the 628-pixel picture.
    // In the 900-pixel row the maximum is 0 and the check rests on the geometry.
    area()->horizontalScrollBar()->setValue(area()->horizontalScrollBar()->maximum());
    // Read back instead of reusing `moved`, so the test compares the place the window really had
    // before closing.
    const QRect place = Form2->geometry();
    const int scrolled = area()->horizontalScrollBar()->value();
    QVERIFY(Form2->close());
    QVERIFY(!Form2->isVisible());
    showFormulas();
    QCOMPARE(Form2->geometry(), place);
    QCOMPARE(area()->horizontalScrollBar()->value(), scrolled);
}

void FormulasTest::scrollsToEveryCorner_data()
{
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("bottom");
    QTest::newRow("top left") << false << false;
    QTest::newRow("top right") << true << false;
    QTest::newRow("bottom left") << false << true;
    QTest::newRow("bottom right") << true << true;
}

void FormulasTest::scrollsToEveryCorner()
{
    QFETCH(bool, right);
    QFETCH(bool, bottom);
    showFormulas();
    Form2->resize(300, 200);
    // Lets the resize settle, so the bars' visibility and ranges belong to the new size before
    // they are used.
    QCoreApplication::processEvents();
    QScrollBar* across = area()->horizontalScrollBar();
    QScrollBar* down = area()->verticalScrollBar();
    QVERIFY(across->isVisible() && down->isVisible());
    // Without this detour the rows that aim at the left or top could pass without a click, as the
    // bars would already stand at 0.
    pageTo(across, !right);  // start from the far side
    pageTo(down, !bottom);
    pageTo(across, right);
    pageTo(down, bottom);
    QCOMPARE(across->value(), right ? across->maximum() : 0);
    QCOMPARE(down->value(), bottom ? down->maximum() : 0);

    // The viewport shows exactly the matching corner of the picture.
    QWidget* viewport = area()->viewport();
    const QImage picture = formulas();
    // With a viewport of 284 by 184, for example, the bottom right part of the 628 by 339 picture
    // starts at (344, 155).
    const QRect part(right ? picture.width() - viewport->width() : 0, bottom ? picture.height() - viewport->height() : 0,
                     viewport->width(), viewport->height());
    QCOMPARE(viewport->grab().toImage().convertToFormat(QImage::Format_RGB32), picture.copy(part));
}

void FormulasTest::largerThanThePicture()
{
    showFormulas();
    Form2->resize(800, 500);
    QCoreApplication::processEvents();
    QVERIFY(!area()->horizontalScrollBar()->isVisible() && !area()->verticalScrollBar()->isVisible());
    const QImage shown = area()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.copy(0, 0, 628, 339), formulas());
    // The two sampled points lie outside the picture: x = 700 is right of its 628 columns, y = 450
    // below its 339 rows.
    const QColor around = QApplication::palette().color(QPalette::Base);
    QCOMPARE(shown.pixelColor(700, 100), around);
    QCOMPARE(shown.pixelColor(100, 450), around);
}

void FormulasTest::mainWindowWorksAlongside()
{
    showFormulas();
    // Set up before the calculation, so that a box appearing during it is noticed.
    support::BoxWatch anyBox;
    support::calculateCaseA();
    QCOMPARE(anyBox.boxes().size(), 0);
    QCOMPARE(support::textOf("Label22"), QStringLiteral("120,17"));
    QVERIFY(Form2->isVisible());
}

QTEST_MAIN(FormulasTest)
#include "tst_formulas.moc"
