// SPDX-License-Identifier: MIT
// Both windows on the screen they are shown on, whatever its size and scale
// factor (the screens and QT_SCALE_FACTOR come from the test's environment),
// and "Wzory" on the monitor of the active window.
#include "support.h"

#include "platform/application.h"
#include "wzor.h"

#include <QApplication>
#include <QScreen>
#include <QtTest/QtTest>

namespace {

const QRect kMainStored(209, 291, 880, 502), kFormulasStored(110, 105, 637, 368);

struct Placed {
    QRect main, formulas;  // outer rectangles, offsets from the screen's corner
};

// By screen and scale factor. In device-independent pixels a 1920 x 1080
// screen is 1280 x 720 at 1.5 and 960 x 540 at 2; 1366 x 768 is 911 x 512 and 683 x 384.
const std::map<QString, Placed> kPlaced = {
    {"1920x1080@1", {kMainStored, kFormulasStored}},
    {"1920x1080@1.5", {{209, 218, 880, 502}, kFormulasStored}},
    {"1920x1080@2", {{80, 38, 880, 502}, kFormulasStored}},
    {"1366x768@1", {{209, 266, 880, 502}, kFormulasStored}},
    {"1366x768@1.5", {{31, 10, 880, 502}, kFormulasStored}},
    {"1366x768@2", {{0, 0, 683, 384}, {46, 16, 637, 368}}},
};

QString scale() { return qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")); }

QString sizeName(const QScreen* screen)
{
    const QSize pixels = screen->geometry().size() * screen->devicePixelRatio();
    return QStringLiteral("%1x%2").arg(qRound(pixels.width() / 2.0) * 2 - pixels.width() % 2).arg(pixels.height());
}

const Placed& expectedOn(const QScreen* screen)
{
    // The sizes in device pixels come back rounded: match them by height.
    const int height = qRound(screen->geometry().height() * screen->devicePixelRatio());
    const QString key = (height >= 1000 ? QStringLiteral("1920x1080@") : QStringLiteral("1366x768@")) + scale();
    const auto found = kPlaced.find(key);
    if (found == kPlaced.end()) qFatal("no expected placing for %s (%s)", qPrintable(key), qPrintable(sizeName(screen)));
    return found->second;
}

void showFormulas()
{
    support::clickButton("Button3");
    if (!QTest::qWaitForWindowActive(Form2)) qFatal("the formulas window did not become active");
}

}  // namespace

class PlacementTest : public QObject {
    Q_OBJECT
private slots:
    void fitInside_data();
    void fitInside();
    void init() { support::startWindows(); }
    void cleanup() { support::closeWindows(); }
    void windowsOnTheScreen();
    void formulasOnTheActiveMonitor();
};

void PlacementTest::fitInside_data()
{
    QTest::addColumn<QRect>("outer");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("placed");
    const QRect laptop(0, 0, 1366, 768);
    QTest::newRow("fits: stays") << QRect(10, 10, 300, 200) << laptop << QRect(10, 10, 300, 200);
    QTest::newRow("fits exactly") << laptop << laptop << laptop;
    QTest::newRow("below the bottom: moved up") << kMainStored << laptop << QRect(209, 266, 880, 502);
    QTest::newRow("left of the screen: moved right") << QRect(-20, 10, 300, 200) << laptop << QRect(0, 10, 300, 200);
    QTest::newRow("above the screen: moved down") << QRect(5, -30, 300, 200) << laptop << QRect(5, 0, 300, 200);
    QTest::newRow("past the right and bottom") << QRect(1300, 700, 300, 200) << laptop << QRect(1066, 568, 300, 200);
    QTest::newRow("wider than the screen: as wide as it") << QRect(100, 100, 2000, 300) << laptop
                                                          << QRect(0, 100, 1366, 300);
    QTest::newRow("larger both ways") << QRect(50, 50, 1500, 900) << laptop << laptop;
    QTest::newRow("area below a top panel") << QRect(0, 0, 300, 200) << QRect(0, 24, 1366, 744)
                                            << QRect(0, 24, 300, 200);
    QTest::newRow("second monitor") << QRect(3000, 700, 300, 200) << QRect(1920, 0, 1366, 768)
                                    << QRect(2986, 568, 300, 200);
}

void PlacementTest::fitInside()
{
    QFETCH(QRect, outer);
    QFETCH(QRect, area);
    QFETCH(QRect, placed);
    QCOMPARE(platform::fitInside(outer, area), placed);
}

void PlacementTest::windowsOnTheScreen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const Placed& expected = expectedOn(screen);
    const QPoint corner = screen->geometry().topLeft();
    QCOMPARE(Form1->frameGeometry(), expected.main.translated(corner));
    QVERIFY(screen->availableGeometry().contains(Form1->frameGeometry()));
    showFormulas();
    QCOMPARE(Form2->frameGeometry(), expected.formulas.translated(corner));
    QVERIFY(screen->availableGeometry().contains(Form2->frameGeometry()));
}

void PlacementTest::formulasOnTheActiveMonitor()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2) QSKIP("one monitor");
    QScreen* left = screens[0];
    QScreen* right = screens[1];
    // The main window moved onto the right monitor: the formulas window follows it there.
    Form1->move(right->geometry().topLeft() + QPoint(40, 30));
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    showFormulas();
    QCOMPARE(Form2->frameGeometry(), expectedOn(right).formulas.translated(right->geometry().topLeft()));
    // Back on the left monitor, it is shown at the same offset there.
    const QPoint offset = Form2->frameGeometry().topLeft() - right->geometry().topLeft();
    QVERIFY(Form2->close());
    Form1->move(left->geometry().topLeft() + QPoint(40, 30));
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    showFormulas();
    QCOMPARE(Form2->frameGeometry(), QRect(left->geometry().topLeft() + offset, kFormulasStored.size()));
    // Pressed again while it is shown: it stays where it is.
    Form1->move(right->geometry().topLeft() + QPoint(40, 30));
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    const QRect shown = Form2->frameGeometry();
    support::clickButton("Button3");
    QCOMPARE(Form2->frameGeometry(), shown);
}

QTEST_MAIN(PlacementTest)
#include "tst_placement.moc"
