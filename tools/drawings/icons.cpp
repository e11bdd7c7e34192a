// SPDX-License-Identifier: MIT
// gen-icons OUTDIR [ICOFILE]: the hammer at every size of the icon theme, written as
// OUTDIR/<size>x<size>/apps/nity.png. Each size is drawn for itself by
// hammerXpm(); the PNG holds exactly those pixels, nothing is scaled.
// With ICOFILE the same PNGs also go into one Windows icon file, each size as
// a PNG entry (Windows Vista and later read those).
#include "hammer.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>

#include <cstdint>
#include <cstdio>

namespace {

void putLittleEndian(QByteArray& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.append(char((value >> (8 * i)) & 0xFF));
}

// ICONDIR, one ICONDIRENTRY per image, then the images: a width or height of 256 is written as 0.
QByteArray iconFile(const QList<std::pair<int, QByteArray>>& pngs)
{
    QByteArray out;
    putLittleEndian(out, 0, 2);
    putLittleEndian(out, 1, 2);  // an icon, not a cursor
    putLittleEndian(out, std::uint32_t(pngs.size()), 2);
    std::uint32_t offset = 6 + 16 * std::uint32_t(pngs.size());
    for (const auto& [size, png] : pngs) {
        putLittleEndian(out, std::uint32_t(size % 256), 1);
        putLittleEndian(out, std::uint32_t(size % 256), 1);
        putLittleEndian(out, 0, 1);   // colours in a palette: none
        putLittleEndian(out, 0, 1);
        putLittleEndian(out, 1, 2);   // planes
        putLittleEndian(out, 32, 2);  // bits per pixel
        putLittleEndian(out, std::uint32_t(png.size()), 4);
        putLittleEndian(out, offset, 4);
        offset += std::uint32_t(png.size());
    }
    for (const auto& entry : pngs) out += entry.second;
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: gen-icons OUTDIR [ICOFILE]\n");
        return 2;
    }
    QList<std::pair<int, QByteArray>> pngs;
    for (const int size : drawings::kIconSizes) {
        QImage icon;
        const std::string xpm = drawings::hammerXpm(size);
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        if (!icon.loadFromData(QByteArray::fromStdString(xpm), "XPM") || !QDir().mkpath(dir) ||
            !icon.save(dir + QStringLiteral("/nity.png"), "PNG")) {
            std::fprintf(stderr, "gen-icons: cannot write the %d px icon into %s\n", size, qPrintable(dir));
            return 1;
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        icon.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");
        pngs.append({size, png});
    }
    if (argc == 3) {
        QFile ico(QString::fromLocal8Bit(argv[2]));
        if (!ico.open(QIODevice::WriteOnly) || ico.write(iconFile(pngs)) < 0) {
            std::fprintf(stderr, "gen-icons: cannot write %s\n", argv[2]);
            return 1;
        }
    }
    return 0;
}
