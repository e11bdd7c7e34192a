// SPDX-License-Identifier: MIT
#include "platform/activation.h"

#include <QGuiApplication>
#include <QWindow>

#include <algorithm>

namespace platform {

FocusRecord::FocusRecord(QObject* parent) : QObject(parent)
{
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &FocusRecord::focusWindowChanged);
}

FocusRecord& FocusRecord::instance()
{
    // Owned by the application object, so it goes when the application goes.
    static QPointer<FocusRecord> record;
    if (!record) record = new FocusRecord(qGuiApp);
    return *record;
}

void FocusRecord::track(QWidget* window, std::function<void()> onActivate)
{
    std::erase_if(tracked_, [](const Tracked& t) { return t.window.isNull(); });
    tracked_.push_back({window, std::move(onActivate)});
}

void FocusRecord::focusWindowChanged(QWindow* focused)
{
    if (focused == nullptr) return;  // the focus went to another application
    const auto found = std::find_if(tracked_.begin(), tracked_.end(), [focused](const Tracked& t) {
        return t.window && t.window->windowHandle() == focused;
    });
    if (found == tracked_.end() || found->window == current_) return;
    current_ = found->window;
    // The handler may open a box and so run a nested event loop: keep a copy.
    const std::function<void()> onActivate = found->onActivate;
    if (onActivate) onActivate();
}

}  // namespace platform
