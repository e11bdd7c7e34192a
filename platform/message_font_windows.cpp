// SPDX-License-Identifier: MIT
// The message boxes' font on Windows: the system's message font, as the user
// set it (Settings, or the theme), at its size.
#include "platform/fonts.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdlib>

namespace platform {

namespace {

// A face name that only stands for another ("MS Shell Dlg" -> "Tahoma"), as
// the system's font substitutes say; Qt does not follow them.
QString substituted(const wchar_t* face)
{
    wchar_t real[LF_FACESIZE] = {};
    DWORD size = sizeof real;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes", face,
                     RRF_RT_REG_SZ, nullptr, real, &size) == ERROR_SUCCESS && real[0] != L'\0')
        return QString::fromWCharArray(real);
    return QString::fromWCharArray(face);
}

}  // namespace

QFont boxFont()
{
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return messageFont();
    const LOGFONTW& face = metrics.lfMessageFont;
    if (face.lfFaceName[0] == L'\0' || face.lfHeight == 0) return messageFont();
    QFont font(substituted(face.lfFaceName));
    // The height is in pixels at the system's pixels per inch.
    HDC screen = GetDC(nullptr);
    const int perInch = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    font.setPointSizeF(std::abs(face.lfHeight) * 72.0 / (perInch > 0 ? perInch : 96));
    font.setWeight(face.lfWeight >= FW_BOLD ? QFont::Bold : QFont::Normal);
    font.setItalic(face.lfItalic != 0);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace platform
