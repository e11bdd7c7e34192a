// The layer between the program and Qt: the application title, the message
// boxes and the handler guard, the focused-window record, window placing and
// the locale watch.
#include "support.h"

#include "core/errors.h"
#include "core/numtext.h"
#include "platform/activation.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/title.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest/QtTest>

using support::BoxWatch;

class PlatformTest : public QObject {
    Q_OBJECT
private slots:
    void titleRule_data();
    void titleRule();
    void titleOfThisProgram();
    void lineBreaks_data();
    void lineBreaks();
    void guardShowsTheErrorBox_data();
    void guardShowsTheErrorBox();
    void guardReleasesTheMouse();
    void plainMessage();
    void focusRecord();
    void outerPlacement();
    void localeChange();
};

void PlatformTest::titleRule_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("capitals") << "/opt/nity/RIVET.EXE" << "Rivet";
    QTest::newRow("cut at the first full stop") << "/home/u/My.Calc.exe" << "My";
    QTest::newRow("lower case stays") << "plate.exe" << "plate";
    QTest::newRow("no extension") << "/usr/bin/nity" << "nity";
    QTest::newRow("full stop in a folder name") << "/opt/v1.2/Nity" << "Nity";
    QTest::newRow("mixed case after the first") << "/x/rIVET" << "rivet";
    QTest::newRow("letters outside ASCII") << "/x/ŁÓDŹ.EXE" << "Łódź";
    QTest::newRow("name starting with a full stop") << "/x/.hidden" << "";
    QTest::newRow("no folder") << "Calc" << "Calc";
}

void PlatformTest::titleRule()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(platform::titleFromPath(path), title);
}

void PlatformTest::titleOfThisProgram()
{
    // The program's title follows its executable; applicationName carries it to the desktop.
    QCOMPARE(platform::applicationTitle(), QStringLiteral("tst_platform"));
    platform::startApplication(*qApp);
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("tst_platform"));
    QVERIFY(QGuiApplication::applicationDisplayName() == QCoreApplication::applicationName());
}

void PlatformTest::lineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("lone carriage return") << "one\rtwo" << "one\ntwo";
    QTest::newRow("carriage return and line feed") << "one\r\ntwo" << "one\ntwo";
    QTest::newRow("line feed") << "one\ntwo" << "one\ntwo";
    QTest::newRow("none") << "one two" << "one two";
}

void PlatformTest::lineBreaks()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(platform::withLineBreaks(text), shown);
}

void PlatformTest::guardShowsTheErrorBox_data()
{
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("shown");
    QTest::newRow("floating-point fault") << 0 << "Floating point division by zero.";
    QTest::newRow("conversion ending in a full stop") << 1 << "Done.";
    QTest::newRow("empty message") << 2 << "";
    QTest::newRow("markup shown as it is") << 3 << "<b>1</b> is not a valid integer value.";
    QTest::newRow("not a std::exception") << 4 << "Unknown error.";
}

void PlatformTest::guardShowsTheErrorBox()
{
    QFETCH(int, failure);
    QFETCH(QString, shown);
    BoxWatch watch(BoxWatch::Close::Escape);
    bool afterFailure = false;
    platform::guard([&] {
        switch (failure) {
        case 0: throw core::FloatError(core::kDivisionByZero);
        case 1: throw core::ConversionError("Done.");
        case 2: throw core::Error("");
        case 3: throw core::ConversionError("<b>1</b> is not a valid integer value");
        default: throw 42;
        }
        afterFailure = true;
    });
    QVERIFY(!afterFailure);
    QCOMPARE(watch.boxes().size(), 1);
    const support::Box& box = watch.boxes().first();
    QCOMPARE(box.text, shown);
    QCOMPARE(box.title, platform::applicationTitle());
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(box.applicationModal && box.centred);
    QCOMPARE(box.textFace, QStringLiteral("Regular"));
}

void PlatformTest::guardReleasesTheMouse()
{
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget* grabbedWhileOpen = &window;
    BoxWatch watch(BoxWatch::Close::Enter, [&](QMessageBox*) { grabbedWhileOpen = QWidget::mouseGrabber(); });
    platform::guard([&] {
        window.grabMouse();
        throw core::FloatError(core::kOverflow);
    });
    QCOMPARE(watch.boxes().size(), 1);
    QCOMPARE(grabbedWhileOpen, nullptr);
}

void PlatformTest::plainMessage()
{
    BoxWatch watch(BoxWatch::Close::Enter);
    platform::showMessage(QStringLiteral("Wpisana liczba"));
    QCOMPARE(watch.boxes().size(), 1);
    const support::Box& box = watch.boxes().first();
    QCOMPARE(box.title, platform::applicationTitle());
    QCOMPARE(box.text, QStringLiteral("Wpisana liczba"));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(box.okIsDefault && box.okIsEscape && box.applicationModal && box.centred);
    QCOMPARE(box.textFace, QStringLiteral("Regular"));
}

void PlatformTest::focusRecord()
{
    QWidget main, other;
    int activations = 0;
    platform::FocusRecord::instance().track(&main, [&] { ++activations; });
    platform::FocusRecord::instance().track(&other);
    const auto activate = [](QWidget* window) {
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    };
    QVERIFY(activate(&main));
    QCOMPARE(activations, 1);
    QCOMPARE(platform::FocusRecord::instance().current(), &main);
    // A window that is not recorded (a stand-in for a dialog) and back: nothing.
    QWidget untracked;
    QVERIFY(activate(&untracked));
    QVERIFY(activate(&main));
    QCOMPARE(activations, 1);
    // A box opened and closed: nothing.
    {
        BoxWatch watch;
        platform::showMessage(QStringLiteral("x"));
        QCOMPARE(watch.boxes().size(), 1);
    }
    QVERIFY(activate(&main));
    QCOMPARE(activations, 1);
    // The other program window and back: the handler runs again.
    QVERIFY(activate(&other));
    QCOMPARE(platform::FocusRecord::instance().current(), &other);
    QCOMPARE(activations, 1);
    QVERIFY(activate(&main));
    QCOMPARE(activations, 2);
}

void PlatformTest::outerPlacement()
{
    // The offscreen platform frames its windows, so the client area gets smaller.
    QWidget window;
    platform::placeWindow(&window, QRect(120, 80, 400, 300));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.frameGeometry(), QRect(120, 80, 400, 300));
    QVERIFY(window.geometry().width() <= 400);
    // Once placed, a later resize by the user is left alone.
    window.resize(200, 100);
    QCoreApplication::processEvents();
    QCOMPARE(window.size(), QSize(200, 100));
}

void PlatformTest::localeChange()
{
    platform::LocaleWatch watch(qApp);
    core::setDecimalSeparator("#");
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
    QCOMPARE(core::decimalSeparator(), core::localeDecimalSeparator());
}

QTEST_MAIN(PlatformTest)
#include "tst_platform.moc"
