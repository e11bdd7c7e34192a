// SPDX-License-Identifier: MIT
#pragma once
// What the program remembers between runs: only what the user chose through
// an added feature (a language, a folder, recent files, the note's fields).
// The settings file is the program's own (nity/nity.conf in the user's
// configuration folder) and is neither read nor written until a value is
// asked for or stored; a run that stores nothing leaves no file behind.
// The file is read and written as every other file of the program: only a
// regular file (or the one a link names) of at most 64 KiB, opened without
// waiting, replaced whole through the core's safe writer. A file that is not
// one is said once on stderr and never written; the program keeps its
// defaults (and what the user chooses, for this run).
#include <QString>
#include <QVariant>

namespace platform {

// The stored value of key, or fallback when there is none.
QVariant setting(const QString& key, const QVariant& fallback = {});

// Stores value under key at once (written to disk before returning).
void setSetting(const QString& key, const QVariant& value);

// Forgets key.
void removeSetting(const QString& key);

}  // namespace platform
