#include "hammer.h"

#include <array>

namespace drawings {

namespace {

constexpr int kSize = 32;

// All geometry in half pixels: a pixel's centre is (2x+1, 2y+1).
// The head's long axis runs along (3, 2), the handle along (-2, 3), so the
// two are square to each other; both vectors have squared length 13.
constexpr long long kLen2 = 13;
constexpr int kHeadCx2 = 40, kHeadCy2 = 18;   // head centre (20, 9)

struct Frame {
    long long along;   // along the head, towards the upper right end
    long long across;  // along the handle, towards the lower left
};

Frame frameAt(int x, int y)
{
    const long long dx = 2LL * x + 1 - kHeadCx2;
    const long long dy = 2LL * y + 1 - kHeadCy2;
    return {3 * dx + 2 * dy, -2 * dx + 3 * dy};
}

// |v| <= limit half pixels, for v scaled by sqrt(13).
bool within(long long v, long long limit2)
{
    return v * v <= limit2 * limit2 * kLen2;
}

bool inHead(int x, int y)
{
    const Frame f = frameAt(x, y);
    return within(f.along, 20) && within(f.across, 7);
}

bool inHandle(int x, int y)
{
    const Frame f = frameAt(x, y);
    return f.across >= 0 && within(f.across, 46) && within(f.along, 5);
}

bool inHammer(int x, int y)
{
    if (x < 0 || y < 0 || x >= kSize || y >= kSize)
        return false;
    return inHead(x, y) || inHandle(x, y);
}

char pixel(int x, int y)
{
    if (!inHammer(x, y))
        return ' ';
    constexpr std::array<std::array<int, 2>, 4> nbrs{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    for (const auto& n : nbrs)
        if (!inHammer(x + n[0], y + n[1]))
            return '.';
    const Frame f = frameAt(x, y);
    if (inHead(x, y)) {
        // Striking end, the last 3.5 px of the head.
        if (f.along > 0 && !within(f.along, 13))
            return '.';
        // Lit upper side of the head.
        if (f.across < 0 && !within(f.across, 2))
            return 's';
        return 'g';
    }
    // The head's outline runs on across the handle.
    for (const auto& n : nbrs)
        if (inHead(x + n[0], y + n[1]))
            return '.';
    return 'm';
}

}  // namespace

std::string hammerXpm()
{
    std::string out =
        "/* XPM */\n"
        "static const char *hammer_xpm[] = {\n"
        "\"32 32 5 1\",\n"
        "\"  c None\",\n"
        "\". c #000000\",\n"
        "\"m c #800000\",\n"
        "\"g c #808080\",\n"
        "\"s c #C0C0C0\",\n";
    for (int y = 0; y < kSize; ++y) {
        out += '"';
        for (int x = 0; x < kSize; ++x)
            out += pixel(x, y);
        out += y + 1 < kSize ? "\",\n" : "\"\n";
    }
    out += "};\n";
    return out;
}

}  // namespace drawings
