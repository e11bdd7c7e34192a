// SPDX-License-Identifier: MIT
// gen-icons OUTDIR: the hammer at every size of the icon theme, written as
// OUTDIR/<size>x<size>/apps/nity.png. Each size is drawn for itself by
// hammerXpm(); the PNG holds exactly those pixels, nothing is scaled.
#include "hammer.h"

#include <QByteArray>
#include <QDir>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen-icons OUTDIR\n");
        return 2;
    }
    for (const int size : drawings::kIconSizes) {
        QImage icon;
        const std::string xpm = drawings::hammerXpm(size);
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        if (!icon.loadFromData(QByteArray::fromStdString(xpm), "XPM") || !QDir().mkpath(dir) ||
            !icon.save(dir + QStringLiteral("/nity.png"), "PNG")) {
            std::fprintf(stderr, "gen-icons: cannot write the %d px icon into %s\n", size, qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
