// SPDX-License-Identifier: MIT
#pragma once
// The texts the core's Windows sources pass to and take from the system: a
// UTF-8 path as the wide text the file calls take, and the system's reason for
// an error code in English, as the POSIX side's strerror gives it:
//   "Połączenia.nity" -> L"Połączenia.nity"
//   ERROR_ACCESS_DENIED -> "Access is denied"    an unknown code -> "error 1234"
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

namespace core {

inline std::wstring wide(const std::string& utf8)
{
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(units > 0 ? units : 0), L'\0');
    if (units > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), result.data(), units);
    return result;
}

inline std::string windowsReason(DWORD error)
{
    char text[512] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                                        MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), text, sizeof text, nullptr);
    std::string reason(text, length);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.')) reason.pop_back();
    if (reason.empty()) reason = "error " + std::to_string(error);
    return reason;
}

}  // namespace core
