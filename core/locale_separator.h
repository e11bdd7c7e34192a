// SPDX-License-Identifier: MIT
#pragma once
// The user's decimal separator as the system reports it: the one place where the
// core asks the operating system. One source file per platform defines it.
//
//   POSIX, LC_NUMERIC=pl_PL.UTF-8      -> ","
//   POSIX, LC_NUMERIC=C or unreadable  -> "."
//   Windows, Polish regional settings  -> ","   (LOCALE_SDECIMAL of the user locale)
//   a multi-byte first character       -> its whole UTF-8 sequence ("٫" stays two bytes)
#include <string>

namespace core {

// First character of the user's decimal-separator setting, UTF-8; "." when it cannot be read.
std::string localeDecimalSeparator();

}  // namespace core
