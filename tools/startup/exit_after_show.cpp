// SPDX-License-Identifier: MIT
// Preloaded (LD_PRELOAD) into a Qt Widgets program: once its first window is
// exposed (Qt Widgets paints an exposed window before it returns to the event
// loop), a queued call marks the first moment the program is responsive, and
// the process ends there at once, without its shutdown: what is counted is
// the start-up alone. The program itself is not changed.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace {

class EndAtFirstResponse : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && window != nullptr && window->isExposed()) {
            qApp->removeEventFilter(this);
            // Queued: the window is painted and flushed first.
            QTimer::singleShot(0, qApp, [] {
                std::fflush(nullptr);
                std::_Exit(0);
            });
        }
        return false;
    }
};

void install() { qApp->installEventFilter(new EndAtFirstResponse); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(install)
