// Checks the main window's icon: a 32 x 32 XPM hammer on transparency.
#include "picture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using drawtest::Xpm;

const Xpm& icon()
{
    static const Xpm xpm = drawtest::parseXpm(drawtest::readBytes(std::string(DRAWINGS_RESOURCES) + "/icon/hammer.xpm"));
    return xpm;
}

bool opaque(const Xpm& xpm, int x, int y)
{
    if (x < 0 || y < 0 || x >= xpm.width || y >= xpm.height)
        return false;
    return xpm.colourAt(x, y) != "None";
}

struct Centroid {
    int count = 0;
    int sumX = 0;
    int sumY = 0;
};

Centroid centroidOf(const Xpm& xpm, const std::string& colour, bool interiorOnly = false)
{
    Centroid c;
    for (int y = 0; y < xpm.height; ++y)
        for (int x = 0; x < xpm.width; ++x) {
            if (xpm.colourAt(x, y) != colour)
                continue;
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
            const bool edge = !opaque(xpm, x - 1, y) || !opaque(xpm, x + 1, y) ||
                              !opaque(xpm, x, y - 1) || !opaque(xpm, x, y + 1);
            if (edge)
                EXPECT_EQ(xpm.colourAt(x, y), "#000000") << "outline pixel " << x << "," << y;
        }
}

TEST(HammerIcon, MaroonHandleRisesFromLowerLeftTowardsTheMiddle)
{
    const Xpm& xpm = icon();
    const Centroid handle = centroidOf(xpm, "#800000");
    ASSERT_GE(handle.count, 30);
    EXPECT_LT(handle.sumX, 16 * handle.count) << "left half";
    EXPECT_GT(handle.sumY, 16 * handle.count) << "lower half";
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
    EXPECT_GT(end.sumX * head.count, head.sumX * end.count) << "to the right of the grey";
    EXPECT_LT(end.sumY, 16 * end.count) << "upper half";
}

}  // namespace
