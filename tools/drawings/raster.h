// SPDX-License-Identifier: MIT
// Integer-only raster primitives for the joint drawings and the icon.
// Every routine works on whole pixels (or half pixels in "doubled"
// coordinates), so the output is the same on every machine and compiler.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace drawings {

struct Point {
    int x;
    int y;
};

// A black-on-white canvas; pixel (0,0) is the top left corner.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool black(int x, int y) const;

    void set(int x, int y);
    void hline(int x0, int x1, int y);
    void vline(int x, int y0, int y1);
    // Two pixels thick: the given row/column and the next one down/right.
    void thickHline(int x0, int x1, int y) { hline(x0, x1, y); hline(x0, x1, y + 1); }
    void thickVline(int x, int y0, int y1) { vline(x, y0, y1); vline(x + 1, y0, y1); }
    // Outline two pixels thick, growing inwards from the outer edges.
    void thickRect(int x0, int y0, int x1, int y1);
    // Bresenham line, both end points included.
    void line(Point a, Point b);
    void chain(const std::vector<Point>& pixels);

    // Filled arrowhead 9 px long and 7 px high; the tip is at (tipX, y),
    // the body extends to the right for dir = +1 and to the left for -1.
    void arrowhead(int tipX, int y, int dir);

    // Ring of pixels whose centres lie within (rOuter2 - 4, rOuter2] half
    // pixels of the centre (cx2, cy2), both given in half pixels (doubled
    // coordinates), so the ring is 2 px thick; only rows y0..y1 are drawn.
    void thickRing(int cx2, int cy2, int rOuter2, int y0, int y1);

    // Pattern glyph: rows of '#' (black) and anything else (untouched).
    void glyph(int x, int y, const std::vector<std::string>& rows);

    // Axis-parallel dash-dot line from (x0,y0) to (x1,y1) inclusive: dashes
    // of about `dash` pixels, each gap "3 off, 1 on, 3 off"; it begins and
    // ends with a dash, and an odd dash count keeps a dash on the middle.
    void dashDot(Point a, Point b, int dash, bool oddDashes);

    // Horizontal span of the free (white) pixels around (x, y), limited by
    // the nearest black pixels; used to clip hatching to a section.
    void freeSpan(int x, int y, int& left, int& right) const;

    std::vector<std::uint8_t> toBmp() const;

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> px_;  // 1 = black
};

// Pixel chain of a smooth freehand curve through the control points
// (Catmull-Rom, fixed point), 8-connected and one pixel thin.
std::vector<Point> freehand(const std::vector<Point>& controls);

// Smallest and largest x of a chain's pixels in row y; false if none.
bool chainRowExtent(const std::vector<Point>& chain, int y, int& minX, int& maxX);
// Smallest and largest y of a chain's pixels in column x; false if none.
bool chainColumnExtent(const std::vector<Point>& chain, int x, int& minY, int& maxY);

}  // namespace drawings
