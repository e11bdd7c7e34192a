// SPDX-License-Identifier: MIT
#include "platform/secondary_window.h"

#include <QEvent>
#include <QWindowStateChangeEvent>
#include <QGuiApplication>
#include <QObject>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#ifdef NITY_XCB
#include <QtGui/qguiapplication_platform.h>
#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#define NITY_X11 1
#endif
#endif

namespace platform {

namespace {

#ifdef NITY_X11
xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return result;
}
#endif

// Before the window is mapped: _NET_WM_STATE_SKIP_TASKBAR among its states.
// The desktop drops a window's states when it is hidden, so this is done again
// before each showing; Qt adds its own states to those it finds there.
void leaveOffTaskbar(QWidget* window)
{
#ifdef NITY_X11
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return;
    xcb_connection_t* connection = x11->connection();
    const xcb_atom_t state = atom(connection, "_NET_WM_STATE");
    const xcb_atom_t skip = atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE) return;
    const auto id = xcb_window_t(window->winId());
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 1024), nullptr);
    bool present = false;
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i) present = present || atoms[i] == skip;
    }
    free(reply);
    if (!present)
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &skip);
    xcb_flush(connection);
#else
    Q_UNUSED(window);
#endif
}

class SecondaryWindow : public QObject {
public:
    explicit SecondaryWindow(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_) return false;
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
            placed();
            return false;
        }
        if (event->type() == QEvent::WindowStateChange) {
            const bool wasNormal = !(static_cast<QWindowStateChangeEvent*>(event)->oldState() & kNotNormal);
            if (wasNormal && (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
                normal_ = settling_ ? beforeSettling_ : settled_;
            return false;
        }
        // The close box's close comes from the desktop; minimising hides the
        // window too, but from the desktop, and is not a close.
        if (event->type() == QEvent::Close || (event->type() == QEvent::Hide && !event->spontaneous())) {
            if (!kept_) keep();
        } else if (event->type() == QEvent::Show && !event->spontaneous()) {
            showAsLeft();
        }
        return false;
    }

private:
    static constexpr Qt::WindowStates kNotNormal = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

    // The normal geometry, as the user left it. A window manager maximising the
    // window resizes it before it says so (Qt's normal geometry then takes the
    // maximised size): a place that has not yet settled for a moment when the
    // window is maximised is not taken as its normal one.
    void placed()
    {
        if (!window_->isVisible() || (window_->windowState() & kNotNormal)) return;
        if (!settling_) {
            settling_ = true;
            beforeSettling_ = settled_;
            QTimer::singleShot(250, this, [this] {
                settling_ = false;
                if (!(window_->windowState() & kNotNormal)) settled_ = window_->geometry();
            });
        }
    }

    // Hiding loses the state on some desktops (the window manager forgets a
    // withdrawn window's states, and Qt follows it): kept while it is closed.
    void keep()
    {
        kept_ = true;
        state_ = window_->windowState() & kNotNormal;
        if (!(state_ & (Qt::WindowMaximized | Qt::WindowFullScreen))) normal_ = window_->geometry();
    }

    // Runs before the window is mapped.
    void showAsLeft()
    {
        if (window_->windowHandle() != nullptr) leaveOffTaskbar(window_);
        if (!settled_.isValid()) settled_ = beforeSettling_ = window_->geometry();
        if (!kept_) return;
        kept_ = false;
        if (state_ & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
            // Mapped at its normal geometry, then maximised by the desktop,
            // which restores it there.
            if (normal_.isValid()) window_->setGeometry(normal_);
        }
        if (state_ & Qt::WindowMinimized) {
            window_->setAttribute(Qt::WA_ShowWithoutActivating, true);
            if (QWindow* handle = window_->windowHandle()) handle->setProperty("_q_showWithoutActivating", true);
            QTimer::singleShot(0, window_, [window = window_] {
                window->setAttribute(Qt::WA_ShowWithoutActivating, false);
                if (QWindow* handle = window->windowHandle()) handle->setProperty("_q_showWithoutActivating", QVariant());
            });
        }
        if (window_->windowState() != state_) window_->setWindowState(state_);
    }

    QWidget* window_;
    bool kept_ = false;
    Qt::WindowStates state_;
    QRect normal_;          // where it goes back to from maximised
    QRect settled_;         // the last normal geometry that has settled
    QRect beforeSettling_;  // the one before, while a new one settles
    bool settling_ = false;
};

}  // namespace

void makeSecondaryWindow(QWidget* window) { new SecondaryWindow(window); }

}  // namespace platform
