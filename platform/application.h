// SPDX-License-Identifier: MIT
#pragma once
// Program-wide set-up done once before any window exists, and the placing of
// top-level windows by their outer rectangle.
#include <QObject>
#include <QRect>

class QApplication;
class QScreen;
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
// The window is kept on the screen that holds most of `outer`: where it does
// not fit in that screen's free area, see fitInside.
void placeWindow(QWidget* window, const QRect& outer);

// Where an outer rectangle goes so that the whole of it lies in `area` (a
// screen's free area): each way, where it fits it stays; where it sticks out it
// is moved the least distance that brings it in; only where it is larger than
// the area it is made as large as the area, at the area's edge. With the area
// (0, 0, 1366, 768):
//   (209, 291, 880, 502) -> (209, 266, 880, 502)     (-20, 10, 300, 200) -> (0, 10, 300, 200)
//   (100, 100, 2000, 300) -> (0, 100, 1366, 300)     (10, 10, 300, 200) -> (10, 10, 300, 200)
QRect fitInside(const QRect& outer, const QRect& area);

// The screen that holds most of `outer` (the primary screen when none does).
QScreen* screenOf(const QRect& outer);

// Shows a hidden top-level window on the monitor of the active window. On
// the same monitor it stays where it is; moved to another, it keeps its offset
// from the monitor's corner and is kept inside that monitor's free area
// (fitInside). Unless it comes back minimised, it is then the active window.
// A visible window is left as it is.
void showOnActiveMonitor(QWidget* window);

}  // namespace platform
