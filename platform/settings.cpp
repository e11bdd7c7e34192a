// SPDX-License-Identifier: MIT
#include "settings.h"

#include <QSettings>
#include <QStandardPaths>

namespace platform {

namespace {

// The file named in full, in the user's configuration folder: nothing depends
// on the application's organisation fields or on where Qt's user scope points
// (file_dialog.cpp points it away from the disk), and Qt's own "QtProject" file
// is never touched.
QSettings& store()
{
    static QSettings settings(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                  QStringLiteral("/nity/nity.conf"),
                              QSettings::IniFormat);
    return settings;
}

}  // namespace

QVariant setting(const QString& key, const QVariant& fallback) { return store().value(key, fallback); }

void setSetting(const QString& key, const QVariant& value)
{
    store().setValue(key, value);
    store().sync();
}

void removeSetting(const QString& key)
{
    if (!store().contains(key)) return;
    store().remove(key);
    store().sync();
}

}  // namespace platform
