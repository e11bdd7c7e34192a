// SPDX-License-Identifier: MIT
// Checks the main window's icon, a 32 x 32 XPM hammer on transparency, and the
// hammer drawn at each size of the desktop's icon theme.
#include "picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace {

using drawtest::Xpm;

// Checks the hammer pixel by pixel: the committed icon first, then pictures that the generator
// program draws at six sizes. The committed icon is parsed once, on the first call here, and
// shared read-only by the tests that use it. The generated ones are drawn to a temporary file,
// parsed and passed back by value. Shape checks rest on two helpers, one telling solid pixels from
// transparent ones and one summing the positions of a colour, so "left half" or "upper half" is a
// statement about an average position. The last test ties both halves together by comparing bytes
// at size 32.
const Xpm& icon()
{
    static const Xpm xpm = drawtest::parseXpm(drawtest::readBytes(std::string(DRAWINGS_RESOURCES) + "/icon/hammer.xpm"));
    return xpm;
}

// Positions outside the picture count as transparent, so callers can ask for all four neighbours
// of a border pixel, and a solid pixel on the border counts as outline.
bool opaque(const Xpm& xpm, int x, int y)
{
    if (x < 0 || y < 0 || x >= xpm.width || y >= xpm.height)
        return false;
    return xpm.colourAt(x, y) != "None";
}

// Keeps sums instead of averages so that comparisons stay in whole numbers: 30 pixels with mean x
// 12 give sumX 360, and 360 < 16 * 30 means left of column 16.
struct Centroid {
    long long count = 0;
    long long sumX = 0;
    long long sumY = 0;
};

// The colour must match the parsed text exactly, letter case included. A colour that is absent
// gives all zeros, so callers check count before they trust a comparison.
Centroid centroidOf(const Xpm& xpm, const std::string& colour, bool interiorOnly = false)
{
    Centroid c;
    for (int y = 0; y < xpm.height; ++y)
        for (int x = 0; x < xpm.width; ++x) {
            if (xpm.colourAt(x, y) != colour)
                continue;
            // Interior means that the left, right, upper and lower neighbours are all solid;
            // diagonal ones are ignored. This separates a filled black area from a one-pixel black
            // outline.
            if (interiorOnly && !(opaque(xpm, x - 1, y) && opaque(xpm, x + 1, y) &&
                                  opaque(xpm, x, y - 1) && opaque(xpm, x, y + 1)))
                continue;
            ++c.count;
            c.sumX += x;
            c.sumY += y;
        }
    return c;
}

TEST(HammerIcon, Is32By32WithAtMost16ColoursAndTransparency)
{
    const Xpm& xpm = icon();
    EXPECT_EQ(xpm.width, 32);
    EXPECT_EQ(xpm.height, 32);
    int none = 0;
    std::set<std::string> solid;
    // Keys are counted for "None" but distinct values for solid colours, so two keys with the same
    // colour count once while a second transparent key fails.
    for (const auto& [key, value] : xpm.colours) {
        if (value == "None")
            ++none;
        else
            solid.insert(value);
    }
    EXPECT_EQ(none, 1);
    EXPECT_LE(solid.size(), 16u);
    // Every pixel uses a defined colour (colourAt throws otherwise).
    for (int y = 0; y < xpm.height; ++y)
        for (int x = 0; x < xpm.width; ++x)
            EXPECT_NO_THROW(xpm.colourAt(x, y));
}

TEST(HammerIcon, CornersAreTransparent)
{
    const Xpm& xpm = icon();
    for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}})
        EXPECT_EQ(xpm.colourAt(x, y), "None") << x << "," << y;
}

TEST(HammerIcon, IsOutlinedInBlack)
{
    const Xpm& xpm = icon();
    for (int y = 0; y < xpm.height; ++y)
        for (int x = 0; x < xpm.width; ++x) {
            if (!opaque(xpm, x, y))
                continue;
            // One transparent neighbour among the four is enough to make an outline pixel;
            // touching transparency only at a corner is not.
            const bool edge = !opaque(xpm, x - 1, y) || !opaque(xpm, x + 1, y) ||
                              !opaque(xpm, x, y - 1) || !opaque(xpm, x, y + 1);
            if (edge) {
                EXPECT_EQ(xpm.colourAt(x, y), "#000000") << "outline pixel " << x << "," << y;
            }
        }
}

TEST(HammerIcon, MaroonHandleRisesFromLowerLeftTowardsTheMiddle)
{
    const Xpm& xpm = icon();
    const Centroid handle = centroidOf(xpm, "#800000");
    ASSERT_GE(handle.count, 30);
    EXPECT_LT(handle.sumX, 16 * handle.count) << "left half";
    EXPECT_GT(handle.sumY, 16 * handle.count) << "lower half";
    // The average alone would also suit a compact blob, so maroon must be present both in the
    // bottom left corner and within 6 pixels of (16, 16). For example (20, 20) counts, 16 + 16 =
    // 32, but (21, 20) does not, 25 + 16 = 41.
    bool lowerLeft = false, nearMiddle = false;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (xpm.colourAt(x, y) == "#800000") {
                lowerLeft = lowerLeft || (x < 10 && y > 22);
                nearMiddle = nearMiddle || ((x - 16) * (x - 16) + (y - 16) * (y - 16) <= 36);
            }
    EXPECT_TRUE(lowerLeft);
    EXPECT_TRUE(nearMiddle);
}

TEST(HammerIcon, GreyHeadWithBlackEndAtUpperRight)
{
    const Xpm& xpm = icon();
    const Centroid head = centroidOf(xpm, "#808080");
    ASSERT_GE(head.count, 30);
    EXPECT_GT(head.sumX, 16 * head.count) << "right half";
    EXPECT_LT(head.sumY, 16 * head.count) << "upper half";

    // A filled black end, not only outline: black pixels inside the shape.
    const Centroid end = centroidOf(xpm, "#000000", true);
    ASSERT_GE(end.count, 4);
    // Compares two averages without division by multiplying each sum by the other count; both
    // counts are positive after the checks above. Five black pixels at mean 26 and forty grey at
    // mean 20 give 130 * 40 = 5200 > 800 * 5 = 4000.
    EXPECT_GT(end.sumX * head.count, head.sumX * end.count) << "to the right of the grey";
    EXPECT_LT(end.sumY, 16 * end.count) << "upper half";
}

}  // namespace

// ------------------------------------------------ the icon theme's sizes

namespace {

class HammerAtSize : public testing::TestWithParam<int> {
protected:
    // What gen-drawings --icon draws at this size.
    static Xpm drawn(int size)
    {
        // The process id keeps test processes running at the same time from writing to the same
        // file.
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / ("hammer-" + std::to_string(size) + "-" + std::to_string(getpid()) + ".xpm");
        // The quotes keep paths with spaces in one piece when the shell splits the command.
        const std::string command = std::string("\"") + GEN_DRAWINGS + "\" --icon " + std::to_string(size) + " \"" + file.string() + "\"";
        // Throws because ASSERT macros need a function returning void; the test framework reports
        // the exception as a failure of the calling test.
        if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
        const std::string text = drawtest::readBytes(file.string());
        std::filesystem::remove(file);
        return drawtest::parseXpm(text);
    }
};

TEST_P(HammerAtSize, IsDrawnAtThatSizeInTheWindowIconsColours)
{
    const int size = GetParam();
    const Xpm xpm = drawn(size);
    EXPECT_EQ(xpm.width, size);
    EXPECT_EQ(xpm.height, size);
    std::set<std::string> colours;
    for (const auto& [key, value] : xpm.colours) colours.insert(value);
    // Equality of sets: a missing colour fails just as an extra one does.
    EXPECT_EQ(colours, (std::set<std::string>{"None", "#000000", "#800000", "#808080", "#C0C0C0"}));
    for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
        EXPECT_EQ(xpm.colourAt(x, y), "None") << x << "," << y;
}

TEST_P(HammerAtSize, IsOutlinedInBlackAllRound)
{
    const Xpm xpm = drawn(GetParam());
    int edges = 0;
    for (int y = 0; y < xpm.height; ++y)
        for (int x = 0; x < xpm.width; ++x) {
            if (!opaque(xpm, x, y)) continue;
            if (!opaque(xpm, x - 1, y) || !opaque(xpm, x + 1, y) || !opaque(xpm, x, y - 1) || !opaque(xpm, x, y + 1)) {
                ++edges;
                EXPECT_EQ(xpm.colourAt(x, y), "#000000") << "outline pixel " << x << "," << y;
            }
        }
    // Without this a fully transparent picture would pass, since the loop would find nothing to
    // check. Size 16 needs at least 32 outline pixels.
    EXPECT_GE(edges, 2 * xpm.width);
}

TEST_P(HammerAtSize, HandleLowerLeftHeadUpperRightEachWithColourInside)
{
    const Xpm xpm = drawn(GetParam());
    const int half = xpm.width / 2;
    // Colour, not only outline, even at the smallest size.
    const Centroid handle = centroidOf(xpm, "#800000", true);
    const Centroid head = centroidOf(xpm, "#808080", true);
    const Centroid end = centroidOf(xpm, "#000000", true);
    // The minimum grows with the size: 4 interior pixels at 16, 64 at 256.
    ASSERT_GE(handle.count, xpm.width / 4);
    ASSERT_GE(head.count, xpm.width / 4);
    ASSERT_GE(end.count, 1);
    EXPECT_LT(handle.sumX, half * handle.count);
    EXPECT_GT(handle.sumY, half * handle.count);
    EXPECT_GT(head.sumX, half * head.count);
    EXPECT_LT(head.sumY, half * head.count);
    EXPECT_GT(end.sumX * head.count, head.sumX * end.count) << "the black end right of the grey";
}

TEST(HammerAtSize32, IsTheWindowIcon)
{
    const std::string committed = drawtest::readBytes(std::string(DRAWINGS_RESOURCES) + "/icon/hammer.xpm");
    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("hammer-32-" + std::to_string(getpid()) + ".xpm");
    const std::string command = std::string("\"") + GEN_DRAWINGS + "\" --icon 32 \"" + file.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // Compares whole files, so a changed key or line break fails even if the pixels agree. A
    // mismatch reports false and does not print both files.
    EXPECT_TRUE(drawtest::readBytes(file.string()) == committed);
    std::filesystem::remove(file);
}

INSTANTIATE_TEST_SUITE_P(IconTheme, HammerAtSize, testing::Values(16, 32, 48, 64, 128, 256),
                         [](const testing::TestParamInfo<int>& test) { return std::to_string(test.param) + "px"; });

}  // namespace
