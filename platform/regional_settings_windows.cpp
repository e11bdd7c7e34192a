// SPDX-License-Identifier: MIT
#include "platform/regional_settings.h"

#include "core/numtext.h"

#include <QObject>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cwchar>

namespace platform {

namespace {

constexpr wchar_t kClassName[] = L"nity.RegionalSettings";

LRESULT CALLBACK listener(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETTINGCHANGE && lParam != 0 && std::wcscmp(reinterpret_cast<const wchar_t*>(lParam), L"intl") == 0)
        core::rereadDecimalSeparator();
    return DefWindowProcW(window, message, wParam, lParam);
}

// The window goes with its owner; the message loop that delivers to it is Qt's.
class Listener : public QObject {
public:
    explicit Listener(QObject* owner) : QObject(owner)
    {
        WNDCLASSW kind = {};
        kind.lpfnWndProc = listener;
        kind.hInstance = GetModuleHandleW(nullptr);
        kind.lpszClassName = kClassName;
        RegisterClassW(&kind);
        // A hidden top-level window: a message-only window would get no broadcasts.
        window_ = CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                  kind.hInstance, nullptr);
    }
    ~Listener() override
    {
        if (window_) DestroyWindow(window_);
    }

private:
    HWND window_ = nullptr;
};

}  // namespace

void followRegionalSettings(QObject* owner) { new Listener(owner); }

}  // namespace platform
