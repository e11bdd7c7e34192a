#pragma once
// Program-wide set-up done once before any window exists, and the placing of
// top-level windows by their outer rectangle.
#include <QObject>
#include <QRect>

class QApplication;
class QWidget;

namespace platform {

// Names the application after its executable (the application title), takes
// the user's decimal separator and follows later changes of the locale.
void startApplication(QApplication& app);

// Takes the user's decimal separator again whenever the application is told
// that the locale has changed.
class LocaleWatch : public QObject {
    Q_OBJECT
public:
    explicit LocaleWatch(QObject* application);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Puts a top-level window at `outer`, frame and caption bar included. The
// frame's size is known only once a window manager has framed the window; the
// client area is then made smaller by it, once. Without a window manager
// there is no frame and the client area is the whole rectangle.
void placeWindow(QWidget* window, const QRect& outer);

}  // namespace platform
