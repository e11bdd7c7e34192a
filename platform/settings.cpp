// SPDX-License-Identifier: MIT
#include "settings.h"

#include <QSettings>

namespace platform {

namespace {

// An explicit scope and name, so nothing depends on the application's
// organisation fields and Qt's own "QtProject" file is never touched.
QSettings& store()
{
    static QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("nity"),
                              QStringLiteral("nity"));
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
