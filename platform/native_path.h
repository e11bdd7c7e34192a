// SPDX-License-Identifier: MIT
#pragma once
// A path as the core's file calls take it: UTF-8 on Windows, the file
// system's own bytes elsewhere.
#include <QFile>
#include <QString>

#include <string>

namespace platform {

inline std::string nativePath(const QString& path)
{
#ifdef Q_OS_WIN
    return path.toStdString();
#else
    return QFile::encodeName(path).toStdString();
#endif
}

}  // namespace platform
