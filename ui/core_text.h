// SPDX-License-Identifier: MIT
#pragma once
// The core's texts (UTF-8) as the window's.
#include <QString>

#include <string_view>

inline QString fromCore(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
