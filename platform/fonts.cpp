// SPDX-License-Identifier: MIT
#include "platform/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QResource>

namespace platform {

namespace {

// The resource is stored uncompressed, so Qt reads the faces straight from the
// program's memory: no file, no copy, no inflating at start-up.
void addFace(const QString& path)
{
    const QResource face(path);
    const QByteArray data =
        face.compressionAlgorithm() == QResource::NoCompression
            ? QByteArray::fromRawData(reinterpret_cast<const char*>(face.data()), face.size())
            : face.uncompressedData();
    if (data.isEmpty() || QFontDatabase::addApplicationFontFromData(data) < 0)
        qWarning("the program's font %s could not be loaded", qPrintable(path));
}

}  // namespace

void fitVerticallyOnly(QFont& font) { font.setHintingPreference(QFont::PreferVerticalHinting); }

QFont messageFont()
{
    QFont font(kProgramFamily, 9);
    font.setStyleHint(QFont::SansSerif);
    fitVerticallyOnly(font);
    return font;
}

#ifndef _WIN32
QFont boxFont() { return messageFont(); }
#endif

void useProgramFonts()
{
    static const bool done = [] {
        addFace(QStringLiteral(":/fonts/LiberationSans-Regular.ttf"));
        addFace(QStringLiteral(":/fonts/LiberationSans-Bold.ttf"));
        QApplication::setFont(messageFont());
        return true;
    }();
    (void)done;
}

}  // namespace platform
