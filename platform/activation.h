// SPDX-License-Identifier: MIT
#pragma once
// The record of the program window that last took the input focus.
//
// Only windows given to track() are recorded; dialogs, message boxes and list
// pop-ups are not, so opening and closing one leaves the record as it was, and
// so does switching to another application or minimising. When the record
// changes to a window, that window's activation handler runs.
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QWindow;

namespace platform {

class FocusRecord : public QObject {
    Q_OBJECT
public:
    static FocusRecord& instance();

    // window: a top-level program window; onActivate may be empty.
    void track(QWidget* window, std::function<void()> onActivate = {});
    QWidget* current() const { return current_; }

private:
    explicit FocusRecord(QObject* parent);
    void focusWindowChanged(QWindow* focused);

    struct Tracked {
        QPointer<QWidget> window;
        std::function<void()> onActivate;
    };
    std::vector<Tracked> tracked_;
    QPointer<QWidget> current_;
};

}  // namespace platform
