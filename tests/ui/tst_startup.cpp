// SPDX-License-Identifier: MIT
// The program's own start-up and end, run as they ship: the checks run once
// the program's event loop has started, then the main window is closed while
// the formulas window is open, which must end the program with exit code 0.
#define main nityMain
#include "../../ui/main.cpp"
#undef main

#include "support.h"

#include "core/numtext.h"
#include "platform/title.h"

#include <QComboBox>
#include <QPointer>
#include <QTimer>
#include <QtTest/QtTest>

#include <cstdio>

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void windowsAfterStart();
    void applicationSettings();
    void formulasWindowOnlyHides();
};

void StartupTest::windowsAfterStart()
{
    QVERIFY(Form1 && Form2);
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QVERIFY(!Form2->isVisible());
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Połączenia nitowe"));
    // The first activation has filled the lists and shown the lap-joint drawing.
    QCOMPARE(support::list("ComboBox1")->count(), 18);
    QCOMPARE(support::list("ComboBox2")->count(), 18);
    QCOMPARE(support::list("ComboBox1")->currentIndex(), -1);
    QVERIFY(support::control("Image2")->isVisible() && !support::control("Image1")->isVisible());
    QVERIFY(support::list("ComboBox1")->hasFocus());
}

void StartupTest::applicationSettings()
{
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("tst_startup"));
    QCOMPARE(platform::applicationTitle(), QStringLiteral("tst_startup"));
    QCOMPARE(core::decimalSeparator(), core::localeDecimalSeparator());
    // Everything without a font of its own is drawn with the carried regular face.
    QCOMPARE(support::carriedFace(QApplication::font()), QStringLiteral("Regular"));
    // Qt was handed no arguments but the program's name.
    QCOMPARE(QCoreApplication::arguments().size(), 1);
}

void StartupTest::formulasWindowOnlyHides()
{
    const QPointer<TForm2> formulas = Form2;
    support::clickButton("Button3");
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    Form2->close();
    QVERIFY(formulas && !formulas->isVisible());
    QVERIFY(Form1->isVisible());
}

namespace {

int failures = -1;
bool stillRunning = false;
QPointer<TForm1> mainWindow;
QPointer<TForm2> formulasWindow;

void onceTheLoopRuns()
{
    QTimer::singleShot(0, [] {
        StartupTest test;
        failures = QTest::qExec(&test);
        mainWindow = Form1;
        formulasWindow = Form2;
        // End the program while the formulas window is open.
        support::clickButton("Button3");
        if (!Form2->isVisible()) ++failures;
        Form1->close();
    });
    // Should closing the main window not end the loop, end it here and say so.
    QTimer::singleShot(30000, [] {
        stillRunning = true;
        for (QWidget* window : QApplication::topLevelWidgets()) window->close();
        QCoreApplication::quit();
    });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(onceTheLoopRuns)

int main(int argc, char* argv[])
{
    const int exitCode = nityMain(argc, argv);
    bool ok = failures == 0;
    if (stillRunning) std::fprintf(stderr, "FAIL: closing the main window did not end the program\n"), ok = false;
    if (exitCode != 0) std::fprintf(stderr, "FAIL: exit code %d\n", exitCode), ok = false;
    if (mainWindow || formulasWindow) std::fprintf(stderr, "FAIL: a window outlived the program\n"), ok = false;
    return ok ? 0 : 1;
}

#include "tst_startup.moc"
