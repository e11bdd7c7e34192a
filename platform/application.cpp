// SPDX-License-Identifier: MIT
#include "platform/application.h"

#include "core/numtext.h"
#include "platform/title.h"
#ifdef _WIN32
#include "platform/regional_settings.h"
#endif

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

namespace platform {

namespace {

class FrameAllowance : public QObject {
public:
    FrameAllowance(QWidget* window, QSize outer) : QObject(window), window_(window), outer_(outer)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && window_->isVisible()) {
            switch (event->type()) {
            case QEvent::Show:
            case QEvent::Move:
            case QEvent::Resize: {
                const QSize frame = window_->frameGeometry().size() - window_->geometry().size();
                if (frame.width() > 0 || frame.height() > 0) {
                    window_->removeEventFilter(this);
                    window_->resize(outer_ - frame);
                    deleteLater();
                }
                break;
            }
            default:
                break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window_;
    QSize outer_;
};

// The locale's separator; one that cannot be used gives "." and one line on stderr.
void takeLocaleSeparator()
{
    const std::optional<std::string> unusable = core::rereadDecimalSeparator();
    if (!unusable) return;
    std::string shown;
    for (const char c : *unusable) {
        const auto byte = static_cast<unsigned char>(c);
        char escape[8];
        std::snprintf(escape, sizeof escape, byte < 0x20 || byte == 0x7F ? "\\x%02X" : "%c", byte);
        shown += escape;
    }
    std::fprintf(stderr, "nity: the locale's decimal separator '%s' cannot be used; \".\" is used instead\n",
                 shown.c_str());
}

}  // namespace

void startApplication(QApplication& app)
{
    // Shown for the program where the desktop names applications (WM_CLASS).
    // The display name stays unset: Qt would append it to every window caption.
    app.setApplicationName(applicationTitle());
    // Where the window is named by its desktop entry (Wayland's application id).
    QGuiApplication::setDesktopFileName(QStringLiteral("nity"));
    takeLocaleSeparator();
    new LocaleWatch(&app);
#ifdef _WIN32
    followRegionalSettings(&app);
#endif
}

LocaleWatch::LocaleWatch(QObject* application) : QObject(application)
{
    application->installEventFilter(this);
}

bool LocaleWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::LocaleChange) takeLocaleSeparator();
    return QObject::eventFilter(watched, event);
}

namespace {

// A window shown normal or maximised becomes the active window. Some window
// managers give no focus to a new window that keeps off the taskbar (openbox),
// so it is asked for once the window is on the screen; one that comes back
// minimised is not exposed, and is not activated.
class ActivatedWhenExposed : public QObject {
public:
    ActivatedWhenExposed(QWidget* window, QWindow* handle) : QObject(handle), window_(window), handle_(handle)
    {
        handle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == handle_ && event->type() == QEvent::Expose && handle_->isExposed()) {
            handle_->removeEventFilter(this);
            if (window_->isVisible() && !window_->isMinimized()) {
                window_->raise();
                window_->activateWindow();
            }
            deleteLater();
        } else if (watched == handle_ && event->type() == QEvent::Hide) {
            handle_->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWidget* window_;
    QWindow* handle_;
};

// One axis of fitInside: a span [start, start + length) into [low, low + room).
std::pair<int, int> fitSpan(int start, int length, int low, int room)
{
    if (length >= room) return {low, room};
    return {std::clamp(start, low, low + room - length), length};
}

}  // namespace

QRect fitInside(const QRect& outer, const QRect& area)
{
    const auto [x, width] = fitSpan(outer.x(), outer.width(), area.x(), area.width());
    const auto [y, height] = fitSpan(outer.y(), outer.height(), area.y(), area.height());
    return QRect(x, y, width, height);
}

QScreen* screenOf(const QRect& outer)
{
    QScreen* best = QGuiApplication::primaryScreen();
    qint64 most = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry().intersected(outer);
        const qint64 area = qint64(common.width()) * common.height();
        if (area > most) {
            most = area;
            best = screen;
        }
    }
    return best;
}

void placeWindow(QWidget* window, const QRect& outer)
{
    QScreen* screen = screenOf(outer);
    const QRect placed = screen ? fitInside(outer, screen->availableGeometry()) : outer;
    window->move(placed.topLeft());  // a top-level window's position is that of its frame
    window->resize(placed.size());
    new FrameAllowance(window, placed.size());
}

void showOnActiveMonitor(QWidget* window)
{
    if (window->isVisible()) return;
    const QWidget* active = QApplication::activeWindow();
    const QRect outer = window->frameGeometry();  // before the first showing: as placed
    QScreen* own = screenOf(outer);
    QScreen* target = active ? screenOf(active->frameGeometry()) : own;
    // On its own monitor it comes back exactly where it was left, even partly off the screen.
    if (own && target && own != target) {
        const QRect moved = outer.translated(target->geometry().topLeft() - own->geometry().topLeft());
        const QRect placed = fitInside(moved, target->availableGeometry());
        if (placed.size() != outer.size()) window->resize(window->size() - (outer.size() - placed.size()));
        window->move(placed.topLeft());
    }
    window->setVisible(true);
    if (QWindow* handle = window->windowHandle()) new ActivatedWhenExposed(window, handle);
}

}  // namespace platform
