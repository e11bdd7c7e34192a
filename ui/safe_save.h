// SPDX-License-Identifier: MIT
#pragma once
// The window's files written through the core's safe writer (core/safe_file.h):
// only a regular file, or the one a link names, is replaced; anything else is
// refused untouched, with the reason for the user's error box.
#include <QString>

#include <optional>
#include <string_view>

namespace files {

// Nothing on success; else the reason in one Polish sentence, e.g.
// "To jest folder, a nie plik."
std::optional<QString> writeSafely(const QString& path, std::string_view bytes);

}  // namespace files
