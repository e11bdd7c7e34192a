// SPDX-License-Identifier: MIT
// The windows on a real X server under a window manager (openbox), which
// frames, maximises, minimises and withdraws them as a desktop does: boxes
// centred by their frame, the formulas window's place and state across a
// close, and its taskbar hint. Run by under-openbox.sh, which skips the test
// where Xvfb or openbox is missing.
#include "support.h"

#include "core/data_file.h"
#include "core/numtext.h"
#include "data_actions.h"
#include "platform/single_window.h"
#include "wzor.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <QtTest/QtTest>
#include <qpa/qwindowsysteminterface.h>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <future>

namespace {

xcb_connection_t* connection() { return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection(); }

xcb_atom_t atom(const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection(), xcb_intern_atom(connection(), 0, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

// The atoms in an ATOM-list property of a window.
QList<xcb_atom_t> atoms(QWidget* window, const char* property)
{
    QList<xcb_atom_t> result;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection(),
        xcb_get_property(connection(), 0, xcb_window_t(window->winId()), atom(property), XCB_ATOM_ATOM, 0, 1024), nullptr);
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i) result << data[i];
    }
    std::free(reply);
    return result;
}

// What the maximise button of the frame does: asks the window manager, which
// resizes the window and then tells it its new state.
void maximiseByWindowManager(QWidget* window, bool on)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window->winId());
    message.type = atom("_NET_WM_STATE");
    message.data.data32[0] = on ? 1 : 0;
    message.data.data32[1] = atom("_NET_WM_STATE_MAXIMIZED_VERT");
    message.data.data32[2] = atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    message.data.data32[3] = 1;  // from an application
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
    xcb_send_event(connection(), 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection());
}

bool framed(QWidget* window) { return window->isVisible() && window->frameGeometry().size() != window->size(); }

// The window's client area as the X server has it now (after the window
// manager's last move or resize), in screen coordinates.
QRect serverGeometry(QWidget* window)
{
    const xcb_window_t id = xcb_window_t(window->winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection(), xcb_get_geometry(connection(), id), nullptr);
    xcb_translate_coordinates_reply_t* origin =
        xcb_translate_coordinates_reply(connection(), xcb_translate_coordinates(connection(), id, root, 0, 0), nullptr);
    QRect result;
    if (geometry && origin) result = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
    std::free(geometry);
    std::free(origin);
    return result;
}

// Until Qt has handled every event the X server sent it so far (the window
// manager's notices of a move among them): a round trip on Qt's own
// connection, then the events it brought delivered.
void caughtUp()
{
    std::free(xcb_get_input_focus_reply(connection(), xcb_get_input_focus(connection()), nullptr));
    QWindowSystemInterface::flushWindowSystemEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The close box: the window manager asks the window to close.
void closeByWindowManager(QWidget* window)
{
    QWindowSystemInterface::handleCloseEvent(window->windowHandle());
    QWindowSystemInterface::flushWindowSystemEvents();
    QTRY_VERIFY(!window->isVisible());
}

void showFormulas()
{
    Form1->activateWindow();
    QTRY_VERIFY(Form1->isActiveWindow());
    support::clickButton("Button3");
    QTRY_VERIFY(Form2->isVisible());
}

}  // namespace

class DesktopX11Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { support::startWindows(); QTRY_VERIFY_WITH_TIMEOUT(framed(Form1), 10000); }
    void cleanup() { support::closeWindows(); }

    void boxCentredByFrame_data();
    void boxCentredByFrame();
    void formulasBackWhereLeft();
    void formulasBackMinimised();
    void formulasBackMaximisedWithNormalSize();
    void formulasWithoutTaskbarButton();
    void laterStartRaisesTheWindow();
    void formulasShownActive_data();
    void formulasShownActive();

private:
    QTemporaryDir settings_;
};

void DesktopX11Test::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs an X server (run by under-openbox.sh)");
    // What the windows remember (a file opened) goes into the test's own settings.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings_.filePath(QStringLiteral("config"))));
    core::setDecimalSeparator(",");
}

void DesktopX11Test::boxCentredByFrame_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("perRow");
    QTest::addColumn<int>("icon");
    QTest::newRow("warning") << "Button1" << "100" << int(QMessageBox::NoIcon);  // more per row than in all
    QTest::newRow("error") << "Button1" << "x" << int(QMessageBox::Critical);
    QTest::newRow("About") << "Button2" << "2" << int(QMessageBox::Information);
}

void DesktopX11Test::boxCentredByFrame()
{
    QFETCH(QString, button);
    QFETCH(QString, perRow);
    QFETCH(int, icon);
    core::CalculationInput input;
    input.force = "1";
    input.thickness = "8";
    input.perRow = perRow.toStdString();
    input.platePosition = 2;
    input.rivetPosition = 2;
    support::enterInputs(input);
    QRect frame, screen;
    const auto centred = [&frame, &screen] {
        const QPoint offset = frame.center() - screen.center();
        return frame.height() > 0 && std::abs(offset.x()) <= 1 && std::abs(offset.y()) <= 1;
    };
    int shownIcon = -1;
    bool wasFramed = false;
    support::BoxWatch watch(support::BoxWatch::Close::Enter, [&](QMessageBox* box) {
        shownIcon = int(box->icon());
        wasFramed = QTest::qWaitFor([box] { return framed(box); }, 10000);
        // Where the window manager has put it, once it has: centred, or as it stays.
        (void)QTest::qWaitFor([&] {
            frame = box->frameGeometry();
            screen = box->screen()->availableGeometry();
            return wasFramed && centred();
        }, 3000);
    });
    support::clickButton(button.toLatin1().constData());
    QCOMPARE(watch.boxes().size(), 1);
    QCOMPARE(shownIcon, icon);
    QVERIFY2(wasFramed, qPrintable(QStringLiteral("never framed: %1,%2 %3x%4")
                                       .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
    const QPoint offset = frame.center() - screen.center();
    QVERIFY2(centred(), qPrintable(QStringLiteral("frame %1,%2 %3x%4 is off the centre by %5,%6")
                                       .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                                       .arg(offset.x()).arg(offset.y())));
}

// A file from a later start brings the minimised window back in front of the
// formulas window, active, as the window manager lets a program do it.
void DesktopX11Test::laterStartRaisesTheWindow()
{
    QTemporaryDir dir;
    core::CaseData data;
    data.plate = {"St3S", 2};
    data.rivet = {"St3N", 2};
    data.thickness = "8";
    data.force = "250";
    data.perRow = "2";
    const QString path = dir.filePath(QStringLiteral("later.nity"));
    QFile file(path);
    const std::string text = core::writeCaseData(data);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text.data(), qint64(text.size())) == qint64(text.size()));
    file.close();
    platform::WindowServer server;
    const QString name = dir.filePath(QStringLiteral("socket"));
    QVERIFY(server.listen(name));
    connect(&server, &platform::WindowServer::fileRequested, Form1->findChild<DataActions*>(),
            &DataActions::openFromLaterStart);
    showFormulas();
    QTRY_VERIFY(Form2->isActiveWindow());
    Form1->showMinimized();
    QTRY_VERIFY(Form1->isMinimized());
    // The later start's end, in another thread while this one's event loop answers.
    auto passing = std::async(std::launch::async, [&] { return platform::passToRunningProgram(path, name); });
    QVERIFY(QTest::qWaitFor([&] { return passing.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                            20000));
    QVERIFY(passing.get());
    QTRY_COMPARE(support::textOf("Edit2"), QStringLiteral("250"));
    QTRY_VERIFY_WITH_TIMEOUT(!Form1->isMinimized() && Form1->isActiveWindow(), 10000);
    QVERIFY(Form2->isVisible());
}

void DesktopX11Test::formulasBackWhereLeft()
{
    showFormulas();
    QTRY_VERIFY(framed(Form2));
    const QPoint partlyOff(600, 700);  // its lower part below the screen
    Form2->move(partlyOff);
    QTRY_COMPARE(Form2->frameGeometry().topLeft(), partlyOff);
    const QSize size = Form2->frameGeometry().size();
    closeByWindowManager(Form2);

    showFormulas();
    QTRY_VERIFY(framed(Form2));
    QTRY_COMPARE(Form2->frameGeometry().topLeft(), partlyOff);
    QCOMPARE(Form2->frameGeometry().size(), size);
}

void DesktopX11Test::formulasBackMinimised()
{
    showFormulas();
    QTRY_VERIFY(framed(Form2));
    Form2->showMinimized();
    QTRY_VERIFY(Form2->isMinimized());
    const xcb_atom_t hidden = atom("_NET_WM_STATE_HIDDEN");
    QTRY_VERIFY(atoms(Form2, "_NET_WM_STATE").contains(hidden));  // the window manager has iconified it
    closeByWindowManager(Form2);

    showFormulas();
    QTRY_VERIFY(atoms(Form2, "_NET_WM_STATE").contains(hidden));  // shown again, by the window manager, iconified
    QVERIFY(Form2->isMinimized());
    QVERIFY(QApplication::activeWindow() != Form2);
}

void DesktopX11Test::formulasBackMaximisedWithNormalSize()
{
    showFormulas();
    QTRY_VERIFY(framed(Form2));
    const QRect normal(QPoint(200, 150), QSize(300, 200));
    Form2->setGeometry(normal);
    QTRY_COMPARE(Form2->geometry(), normal);
    QTRY_COMPARE(serverGeometry(Form2), normal);  // the window manager has made the move
    caughtUp();                                   // and Qt has heard of it
    // The user leaves it there for a while before maximising: longer than the
    // moment a place takes to count as the normal one (250 ms,
    // platform/secondary_window.cpp), which is what this case is about.
    QTest::qWait(400);
    maximiseByWindowManager(Form2, true);
    QTRY_VERIFY(Form2->isMaximized());
    QTRY_VERIFY(Form2->width() > 600);
    closeByWindowManager(Form2);

    showFormulas();
    QTRY_VERIFY(Form2->isMaximized());
    QTRY_VERIFY(Form2->width() > 600);
    maximiseByWindowManager(Form2, false);
    QTRY_VERIFY(!Form2->isMaximized());
    QTRY_COMPARE(Form2->geometry(), normal);
}

void DesktopX11Test::formulasWithoutTaskbarButton()
{
    const xcb_atom_t skip = atom("_NET_WM_STATE_SKIP_TASKBAR");
    for (int showing = 0; showing < 2; ++showing) {
        showFormulas();
        QTRY_VERIFY(framed(Form2));
        QVERIFY(atoms(Form2, "_NET_WM_STATE").contains(skip));
        // An ordinary window otherwise: its type, and no owner it would stay above.
        QCOMPARE(atoms(Form2, "_NET_WM_WINDOW_TYPE"), QList<xcb_atom_t>{atom("_NET_WM_WINDOW_TYPE_NORMAL")});
        QVERIFY(Form2->windowHandle()->transientParent() == nullptr);
        closeByWindowManager(Form2);
    }
    QVERIFY(!atoms(Form1, "_NET_WM_STATE").contains(skip));
}

void DesktopX11Test::formulasShownActive_data()
{
    QTest::addColumn<QString>("before");  // how the window was left before "Wzory"
    QTest::newRow("first showing") << "";
    QTest::newRow("closed normal") << "normal";
    QTest::newRow("closed maximised") << "maximised";
}

// "Wzory" makes the formulas window the active one, as the window manager
// tells it (a window kept off the taskbar gets no focus of its own there), so
// that Alt+F4 then closes it and not the main window.
void DesktopX11Test::formulasShownActive()
{
    QFETCH(QString, before);
    if (!before.isEmpty()) {
        showFormulas();
        QTRY_VERIFY(framed(Form2));
        if (before == QStringLiteral("maximised")) {
            maximiseByWindowManager(Form2, true);
            QTRY_VERIFY(Form2->isMaximized());
        }
        closeByWindowManager(Form2);
    }
    showFormulas();
    QTRY_VERIFY(framed(Form2));
    QTRY_VERIFY(Form2->isActiveWindow());
    QVERIFY(!Form1->isActiveWindow());
}

QTEST_MAIN(DesktopX11Test)
#include "tst_desktop_x11.moc"
