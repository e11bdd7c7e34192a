// SPDX-License-Identifier: MIT
#include "raster.h"

#include "monobmp.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace drawings {

namespace {

// Rasterises the drawings' shapes in integer arithmetic onto a canvas of one byte per pixel.
// Curved outlines are point chains: freehand samples a curve through its control points and joins
// the samples with linePixels, chain paints the result, and the extent functions tell callers
// where it crosses a row or column, so that other lines can end on it. Order matters when filling:
// freeSpan reads what is already painted, so borders must be drawn before the area between them is
// measured.
std::vector<Point> linePixels(Point a, Point b)
{
    std::vector<Point> out;
    const int dx = std::abs(b.x - a.x);
    const int dy = -std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1;
    const int sy = a.y < b.y ? 1 : -1;
    // Bresenham's error term, valid in all directions. Both ends are included, and equal ends give
    // one pixel. From (0,0) to (3,1) the pixels are (0,0), (1,0), (2,1), (3,1).
    int err = dx + dy;
    Point p = a;
    for (;;) {
        out.push_back(p);
        if (p.x == b.x && p.y == b.y)
            break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p.x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            p.y += sy;
        }
    }
    return out;
}

// Floor division for a positive divisor.
long long floorDiv(long long num, long long den)
{
    // Division truncates towards zero, so a negative inexact quotient is one too high: -7 / 2
    // gives -3, corrected to -4.
    long long q = num / den;
    if ((num % den != 0) && (num < 0))
        --q;
    return q;
}

bool touching(Point a, Point b)
{
    return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), px_(static_cast<std::size_t>(width) * height, 0)
{
}

bool Canvas::black(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return false;
    return px_[static_cast<std::size_t>(y) * width_ + x] != 0;
}

void Canvas::set(int x, int y)
{
    // Shapes may run past the edge; the outside part is dropped here, so callers need no clipping.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    px_[static_cast<std::size_t>(y) * width_ + x] = 1;
}

void Canvas::hline(int x0, int x1, int y)
{
    if (x0 > x1)
        std::swap(x0, x1);
    for (int x = x0; x <= x1; ++x)
        set(x, y);
}

void Canvas::vline(int x, int y0, int y1)
{
    if (y0 > y1)
        std::swap(y0, y1);
    for (int y = y0; y <= y1; ++y)
        set(x, y);
}

void Canvas::thickRect(int x0, int y0, int x1, int y1)
{
    thickHline(x0, x1, y0);
    thickHline(x0, x1, y1 - 1);
    thickVline(x0, y0, y1);
    thickVline(x1 - 1, y0, y1);
}

void Canvas::line(Point a, Point b)
{
    chain(linePixels(a, b));
}

void Canvas::chain(const std::vector<Point>& pixels)
{
    for (const Point& p : pixels)
        set(p.x, p.y);
}

void Canvas::arrowhead(int tipX, int y, int dir)
{
    // Half height grows from 0 at the tip to 3 at the base, 9 columns long.
    for (int i = 0; i < 9; ++i) {
        // Gives half heights 0, 0, 1, 1, 2, 2, 2, 3, 3 for i from 0 to 8.
        const int half = (3 * i + 4) / 8;
        vline(tipX + dir * i, y - half, y + half);
    }
}

// Centre and radius are in half pixels, so a centre can lie between two columns; y0 and y1 cut the
// ring to an arc. The inner radius is 4 half pixels less, a band of 2 px. With cx2 309 and rOuter2
// 68, a row through the centre gets columns 121, 122, 187 and 188.
void Canvas::thickRing(int cx2, int cy2, int rOuter2, int y0, int y1)
{
    const long long outer = static_cast<long long>(rOuter2) * rOuter2;
    const long long inner = static_cast<long long>(rOuter2 - 4) * (rOuter2 - 4);
    for (int y = y0; y <= y1; ++y) {
        for (int x = 0; x < width_; ++x) {
            const long long dx = 2LL * x - cx2;
            const long long dy = 2LL * y - cy2;
            const long long d = dx * dx + dy * dy;
            if (d > inner && d <= outer)
                set(x, y);
        }
    }
}

void Canvas::glyph(int x, int y, const std::vector<std::string>& rows)
{
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c] == '#')
                set(x + static_cast<int>(c), y + static_cast<int>(r));
}

void Canvas::dashDot(Point a, Point b, int dash, bool oddDashes)
{
    constexpr int group = 7;  // gap 3, dot 1, gap 3
    const bool vertical = a.x == b.x;
    const int from = vertical ? std::min(a.y, b.y) : std::min(a.x, b.x);
    const int to = vertical ? std::max(a.y, b.y) : std::max(a.x, b.x);
    const int length = to - from + 1;

    // n dashes need n - 1 groups, so n is (length + group) / (dash + group), rounded to nearest.
    // For length 115 and dash 23 that is 122 / 30, so 4 dashes.
    int n = (2 * (length + group) + (dash + group)) / (2 * (dash + group));
    if (n < 1)
        n = 1;
    if (oddDashes && n % 2 == 0) {
        // Pick the odd neighbour whose dashes come closer to the wanted length.
        const int below = (length - group * (n - 2)) / (n - 1);
        const int above = (length - group * n) / (n + 1);
        n = std::abs(below - dash) <= std::abs(above - dash) ? n - 1 : n + 1;
    }
    const int total = length - group * (n - 1);

    auto put = [&](int c) {
        if (vertical)
            set(a.x, c);
        else
            set(c, a.y);
    };
    int pos = from;
    for (int i = 0; i < n; ++i) {
        // Differences of running totals spread the remainder, so the last dash ends exactly on the
        // end point: a total of 94 over 4 dashes gives 23, 24, 23, 24.
        const int len = total * (i + 1) / n - total * i / n;
        for (int k = 0; k < len; ++k)
            put(pos + k);
        pos += len;
        if (i + 1 < n) {
            put(pos + 3);
            pos += group;
        }
    }
}

// The start pixel itself is not tested, so x must already lie in the free area. The span ends
// beside the nearest black pixel or at the canvas edge.
void Canvas::freeSpan(int x, int y, int& left, int& right) const
{
    left = x;
    while (left > 0 && !black(left - 1, y))
        --left;
    right = x;
    while (right + 1 < width_ && !black(right + 1, y))
        ++right;
}

std::vector<std::uint8_t> Canvas::toBmp() const
{
    return monobmp::encode(width_, height_, [this](int x, int y) { return black(x, y); });
}

std::vector<Point> freehand(const std::vector<Point>& controls)
{
    std::vector<Point> out;
    if (controls.empty())
        return out;
    constexpr long long steps = 32;
    constexpr long long n3 = steps * steps * steps;

    auto at = [&](long long i) -> Point {
        // Clamping repeats the first and last control, which gives the end segments their missing
        // neighbours.
        if (i < 0)
            i = 0;
        if (i >= static_cast<long long>(controls.size()))
            i = static_cast<long long>(controls.size()) - 1;
        return controls[static_cast<std::size_t>(i)];
    };
    // 2*N^3 * P(k/N) of a Catmull-Rom segment, per coordinate.
    auto eval = [&](long long p0, long long p1, long long p2, long long p3, long long k) {
        const long long num = 2 * p1 * n3 + (p2 - p0) * k * steps * steps +
                              (2 * p0 - 5 * p1 + 4 * p2 - p3) * k * k * steps +
                              (3 * p1 - p0 - 3 * p2 + p3) * k * k * k;
        // Adding half the divisor before flooring rounds to the nearest pixel, the same way on
        // both sides of zero.
        return static_cast<int>(floorDiv(num + n3, 2 * n3));
    };

    std::vector<Point> samples{controls.front()};
    for (long long i = 0; i + 1 < static_cast<long long>(controls.size()); ++i) {
        const Point p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        for (long long k = 1; k <= steps; ++k)
            samples.push_back({eval(p0.x, p1.x, p2.x, p3.x, k), eval(p0.y, p1.y, p2.y, p3.y, k)});
    }

    auto push = [&](Point q) {
        // Neighbouring line pieces share an end pixel, which must enter the chain once.
        if (!out.empty() && out.back().x == q.x && out.back().y == q.y)
            return;
        // Drop corner pixels so the chain stays one pixel thin.
        if (out.size() >= 2 && touching(out[out.size() - 2], q))
            out.pop_back();
        out.push_back(q);
    };
    for (std::size_t i = 0; i + 1 < samples.size(); ++i)
        for (const Point& q : linePixels(samples[i], samples[i + 1]))
            push(q);
    // A single control yields no line piece, so its pixel is added here.
    if (samples.size() == 1)
        push(samples.front());
    return out;
}

// When the chain has no pixel in row y the result is false and minX and maxX keep the caller's
// values.
bool chainRowExtent(const std::vector<Point>& chain, int y, int& minX, int& maxX)
{
    bool found = false;
    for (const Point& p : chain) {
        if (p.y != y)
            continue;
        if (!found || p.x < minX)
            minX = p.x;
        if (!found || p.x > maxX)
            maxX = p.x;
        found = true;
    }
    return found;
}

bool chainColumnExtent(const std::vector<Point>& chain, int x, int& minY, int& maxY)
{
    bool found = false;
    for (const Point& p : chain) {
        if (p.x != x)
            continue;
        if (!found || p.y < minY)
            minY = p.y;
        if (!found || p.y > maxY)
            maxY = p.y;
        found = true;
    }
    return found;
}

}  // namespace drawings
