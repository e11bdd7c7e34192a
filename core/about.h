// SPDX-License-Identifier: MIT
#pragma once
// The About box's text: two lines parted by a lone carriage return, as the
// message dialog breaks them.
#include <string_view>

namespace core {

inline constexpr std::string_view kAboutText =
    "Program wspomaga obliczenia połączeń nitowych.\r"
    "Autor: student III roku, grupa 31, 2004";

}  // namespace core
