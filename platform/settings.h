// SPDX-License-Identifier: MIT
#pragma once
// What the program remembers between runs: only what the user chose through
// an added feature (a language, a folder, recent files, the note's fields).
// The settings file is the program's own (nity/nity.conf in the user's
// configuration folder) and is neither read nor written until a value is
// asked for or stored; a run that stores nothing leaves no file behind.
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
