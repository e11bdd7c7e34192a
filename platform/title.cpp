// SPDX-License-Identifier: MIT
#include "platform/title.h"

#include <QCoreApplication>

namespace platform {

QString titleFromPath(const QString& path)
{
    QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0) name.truncate(dot);
    if (name.isEmpty()) return name;
    // The first character keeps its case; a surrogate pair counts as one character.
    const qsizetype first = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(first) + name.mid(first).toLower();
}

const QString& applicationTitle()
{
    static const QString title = titleFromPath(QCoreApplication::applicationFilePath());
    return title;
}

}  // namespace platform
