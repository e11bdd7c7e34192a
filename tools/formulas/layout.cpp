// SPDX-License-Identifier: MIT
#include "layout.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <stdexcept>

namespace {

// Large enough for the widest line and the tallest formula part.
constexpr int kScratchWidth = 1400;
constexpr int kScratchHeight = 400;
// Leaves 200 columns for ink left of the origin, 260 rows above the baseline and 139 below it.
constexpr QPoint kScratchOrigin{200, 260};

} // namespace

Ink render(const Runs& runs) {
    QImage scratch(kScratchWidth, kScratchHeight, QImage::Format_RGB32);
    scratch.fill(Qt::white);
    {
        // The inner block ends the painter before the scan below reads the image's pixels.
        QPainter painter(&scratch);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setPen(Qt::black);

        int x = kScratchOrigin.x();
        int stackStart = 0;
        int stackWidth = -1; // >= 0 while the previous run asked to be stacked with this one
        for (const Run& run : runs) {
            // A glyph taken from some other font would go unnoticed in the picture.
            const QFontMetrics metrics(run.font);
            for (char32_t c : run.text.toUcs4()) {
                if (!metrics.inFontUcs4(c))
                    throw std::runtime_error("font " + run.font.family().toStdString() +
                                             " has no glyph for U+" +
                                             QString::number(static_cast<uint>(c), 16).toUpper().toStdString());
            }
            const int width = metrics.horizontalAdvance(run.text);
            // A stacked run returns to the previous run's start, then adds its own gap.
            const int runX = (stackWidth >= 0 ? stackStart : x) + run.gapBefore;
            painter.setFont(run.font);
            // Image y grows downwards, so a rise of 5 draws at y 255.
            painter.drawText(QPoint(runX, kScratchOrigin.y() - run.rise), run.text);
            if (run.stackNext) {
                stackStart = runX;
                stackWidth = width;
                x = runX + width;
            } else if (stackWidth >= 0) {
                // Continue after the wider of the pair: a stack at 300 with widths 10 and 14 and
                // no second gap leaves x at 314.
                x = std::max(stackStart + stackWidth, runX + width);
                stackWidth = -1;
            } else {
                x = runX + width;
            }
        }
    }

    Ink ink;
    for (int y = 0; y < scratch.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width(); ++x) {
            if (qGray(line[x]) < 128) {
                const QPoint p(x - kScratchOrigin.x(), y - kScratchOrigin.y());
                ink.pixels.push_back(p);
                // Uniting with the initial null box yields just the first pixel's rectangle, so no
                // special case is needed.
                ink.box |= QRect(p, QSize(1, 1));
            }
        }
    }
    // Ink on an outermost row or column may have been cut off there, so touching an edge counts as
    // not fitting. Ink exists only if some run was drawn, which makes runs.front() valid here.
    if (!ink.box.isNull() &&
        (ink.left() + kScratchOrigin.x() == 0 || ink.top() + kScratchOrigin.y() == 0 ||
         ink.right() + kScratchOrigin.x() == kScratchWidth - 1 ||
         ink.bottom() + kScratchOrigin.y() == kScratchHeight - 1))
        throw std::runtime_error("text does not fit the scratch image: " +
                                 runs.front().text.toStdString());
    return ink;
}

void stamp(InkRaster& raster, const Ink& ink, QPoint origin) {
    // Stamping only adds ink, and setInk silently drops pixels outside the raster, so callers must
    // check the fit themselves.
    for (const QPoint& p : ink.pixels)
        raster.setInk(origin.x() + p.x(), origin.y() + p.y());
}
