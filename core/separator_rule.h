// SPDX-License-Identifier: MIT
#pragma once
// Which decimal separator can be used: one character that cannot be part of a
// number or of the output, whether given by the user or taken from the locale.
#include "core/locale_separator.h"

#include <optional>
#include <string>
#include <string_view>

namespace core {

// One well-formed UTF-8 character (no overlong form, surrogate or code above
// U+10FFFF) that is not a digit, "+", "-", "E", "e", a space, a TAB, nor a
// control character (C0, DEL, C1 U+0080..U+009F).
//   "," "." "·" "٫" -> usable    "5" "E" "\t" "\x85" (U+0085 as C2 85) "\xC0\xAC" "ab" "" -> not
bool isUsableDecimalSeparator(std::string_view text);

// The locale's separator into `separator` when it is usable; otherwise "."
// goes there and the locale's unusable one is returned, for a message.
std::optional<std::string> unusableLocaleSeparator(std::string& separator);

}  // namespace core
