// SPDX-License-Identifier: MIT
// Preloaded (LD_PRELOAD) into a Qt Widgets program: once its first window is
// exposed (Qt Widgets paints an exposed window before it returns to the event
// loop), the program quits through its event loop, so its own exit path runs as
// usual. The program itself is not changed.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace {

class QuitAfterFirstExpose : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && window != nullptr && window->isExposed()) {
            qApp->removeEventFilter(this);
            // Queued: the window is painted and flushed first.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }
};

void install() { qApp->installEventFilter(new QuitAfterFirstExpose); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(install)
