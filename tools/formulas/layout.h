// SPDX-License-Identifier: MIT
#pragma once

#include "bmp1.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

// One stretch of text in one font, set on a common baseline with its neighbours.
struct Run {
    QFont font;
    QString text;
    int gapBefore = 0;      // extra pixels before the run
    int rise = 0;           // baseline shift in pixels, up positive (superscripts), down negative
    bool stackNext = false; // the next run starts at this run's x (a superscript above a subscript)
};

using Runs = std::vector<Run>;

// The black pixels of a rendered piece, relative to its origin: the pen
// position where the first run starts, on the baseline.
struct Ink {
    std::vector<QPoint> pixels;
    QRect box; // ink bounding box; null when nothing was drawn

    int left() const { return box.left(); }
    int right() const { return box.right(); }
    int top() const { return box.top(); }
    int bottom() const { return box.bottom(); }
    int width() const { return box.width(); }
    int height() const { return box.height(); }
};

// Renders the runs without antialiasing and keeps only fully dark pixels.
Ink render(const Runs& runs);

// Copies the ink into the raster with its origin at the given point.
void stamp(InkRaster& raster, const Ink& ink, QPoint origin);

// The origin that puts the ink's top left corner at (left, top).
inline QPoint originForTopLeft(const Ink& ink, int left, int top) {
    return {left - ink.left(), top - ink.top()};
}
