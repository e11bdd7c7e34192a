// SPDX-License-Identifier: MIT
#include "hammer.h"

#include <algorithm>
#include <array>
#include <vector>

namespace drawings {

namespace {

// The shapes are laid out on the 32-pixel design and measured, at every size,
// in units of 1/64 of a pixel of that size: a pixel's centre at column x is
// (2x+1)*32, and a length of h half pixels of the design is h*size units. At
// 32 pixels this is the design's own half-pixel grid scaled by 32.
//
// The head's long axis runs along (3, 2), the handle along (-2, 3), so the
// two are square to each other; both vectors have squared length 13.
constexpr long long kLen2 = 13;

struct Shape {
    int size;
    long long cx, cy;          // head centre (20, 9) of the design
    long long headLength;      // half length of the head
    long long headWidth;       // half width of the head
    long long handleLength;    // from the head's centre line to the handle's end
    long long handleWidth;     // half width of the handle
    long long faceLength;      // the striking end starts this far from the centre
    long long litEdge;         // the lit upper side begins this far above the axis
    int outline;               // outline width in pixels
};

// Widths never fall below what a one-pixel outline needs to leave colour inside;
// below 32 pixels the design's proportions would leave the handle all outline.
Shape shapeFor(int size)
{
    const long long n = size;
    Shape s{};
    s.size = size;
    s.cx = 40 * n;
    s.cy = 18 * n;
    s.outline = std::max(1, size / 48);
    const long long minimum = 64LL * (s.outline + 1);  // outline + one pixel, each side
    s.headLength = 20 * n;
    s.headWidth = std::max(7 * n, minimum + 32);
    s.handleLength = 46 * n;
    s.handleWidth = std::max(5 * n, minimum);
    s.faceLength = 13 * n;
    s.litEdge = 2 * n;
    return s;
}

struct Frame {
    long long along;   // along the head, towards the upper right end
    long long across;  // along the handle, towards the lower left
};

Frame frameAt(const Shape& s, int x, int y)
{
    const long long dx = 32LL * (2 * x + 1) - s.cx;
    const long long dy = 32LL * (2 * y + 1) - s.cy;
    return {3 * dx + 2 * dy, -2 * dx + 3 * dy};
}

// |v| <= limit, for v scaled by sqrt(13).
bool within(long long v, long long limit) { return v * v <= limit * limit * kLen2; }

bool inHead(const Shape& s, int x, int y)
{
    const Frame f = frameAt(s, x, y);
    return within(f.along, s.headLength) && within(f.across, s.headWidth);
}

bool inHandle(const Shape& s, int x, int y)
{
    const Frame f = frameAt(s, x, y);
    return f.across >= 0 && within(f.across, s.handleLength) && within(f.along, s.handleWidth);
}

// Steps (left, right, up, down) from each pixel to the nearest pixel outside
// `inside`, counting the area beyond the picture as outside; capped at `cap`.
template <class Inside>
std::vector<int> stepsToOutside(int size, int cap, Inside inside)
{
    std::vector<int> d(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) d[std::size_t(y) * size + x] = inside(x, y) ? cap : 0;
    const auto at = [&](int x, int y) { return x < 0 || y < 0 || x >= size || y >= size ? 0 : d[std::size_t(y) * size + x]; };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int& v = d[std::size_t(y) * size + x];
            v = std::min({v, at(x - 1, y) + 1, at(x, y - 1) + 1});
        }
    for (int y = size - 1; y >= 0; --y)
        for (int x = size - 1; x >= 0; --x) {
            int& v = d[std::size_t(y) * size + x];
            v = std::min({v, at(x + 1, y) + 1, at(x, y + 1) + 1});
        }
    return d;
}

std::vector<char> draw(const Shape& s)
{
    const int n = s.size;
    const int cap = s.outline + 1;
    const auto hammer = stepsToOutside(n, cap, [&](int x, int y) { return inHead(s, x, y) || inHandle(s, x, y); });
    const auto head = stepsToOutside(n, cap, [&](int x, int y) { return !inHead(s, x, y); });
    std::vector<char> out(static_cast<std::size_t>(n) * n, ' ');
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const std::size_t i = std::size_t(y) * n + x;
            if (hammer[i] == 0) continue;
            char& p = out[i];
            if (hammer[i] <= s.outline) {
                p = '.';
                continue;
            }
            const Frame f = frameAt(s, x, y);
            if (inHead(s, x, y)) {
                if (f.along > 0 && !within(f.along, s.faceLength))
                    p = '.';  // the striking end
                else if (f.across < 0 && !within(f.across, s.litEdge))
                    p = 's';  // the lit upper side
                else
                    p = 'g';
            } else {
                p = head[i] <= s.outline ? '.' : 'm';  // the head's outline runs on across the handle
            }
        }
    return out;
}

}  // namespace

std::string hammerXpm(int size)
{
    const std::string side = std::to_string(size);
    std::string out =
        "/* XPM */\n"
        "static const char *hammer_xpm[] = {\n"
        "\"" + side + " " + side + " 5 1\",\n"
        "\"  c None\",\n"
        "\". c #000000\",\n"
        "\"m c #800000\",\n"
        "\"g c #808080\",\n"
        "\"s c #C0C0C0\",\n";
    const std::vector<char> pixels = draw(shapeFor(size));
    for (int y = 0; y < size; ++y) {
        out += '"';
        out.append(pixels.begin() + std::ptrdiff_t(y) * size, pixels.begin() + std::ptrdiff_t(y + 1) * size);
        out += y + 1 < size ? "\",\n" : "\"\n";
    }
    out += "};\n";
    return out;
}

}  // namespace drawings
