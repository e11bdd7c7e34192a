#include "platform/application.h"

#include "core/numtext.h"
#include "platform/title.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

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

}  // namespace

void startApplication(QApplication& app)
{
    // Shown for the program where the desktop names applications (WM_CLASS).
    // The display name stays unset: Qt would append it to every window caption.
    app.setApplicationName(applicationTitle());
    // Where the window is named by its desktop entry (Wayland's application id).
    QGuiApplication::setDesktopFileName(QStringLiteral("nity"));
    core::rereadDecimalSeparator();
    new LocaleWatch(&app);
}

LocaleWatch::LocaleWatch(QObject* application) : QObject(application)
{
    application->installEventFilter(this);
}

bool LocaleWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::LocaleChange) core::rereadDecimalSeparator();
    return QObject::eventFilter(watched, event);
}

void placeWindow(QWidget* window, const QRect& outer)
{
    window->move(outer.topLeft());  // a top-level window's position is that of its frame
    window->resize(outer.size());
    new FrameAllowance(window, outer.size());
}

}  // namespace platform
