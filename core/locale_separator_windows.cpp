// SPDX-License-Identifier: MIT
// The separator from the user locale's regional settings (LOCALE_SDECIMAL).
#include "core/locale_separator.h"

#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0601  // GetLocaleInfoEx: Windows Vista and later
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace core {

std::string localeDecimalSeparator()
{
    wchar_t setting[8] = {};  // the setting holds at most four characters
    const int got = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, setting, 8);
    if (got <= 1 || setting[0] == L'\0') return ".";
    // The first character: one UTF-16 unit, or two for a surrogate pair.
    const int units = (setting[0] >= 0xD800 && setting[0] < 0xDC00 && setting[1] >= 0xDC00 && setting[1] < 0xE000) ? 2 : 1;
    char utf8[8];
    const int bytes = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, setting, units, utf8, sizeof utf8, nullptr, nullptr);
    if (bytes <= 0) return ".";
    return std::string(utf8, static_cast<std::size_t>(bytes));
}

}  // namespace core
