// SPDX-License-Identifier: MIT
// The formulas picture shown in the "Wzory" window: its file format and where
// its lines, fraction bars and bullets stand. The bitmap is read byte by byte,
// so these checks do not depend on any image library's idea of the format.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Checks the formulas bitmap against fixed pixel positions. The format test reads the raw bytes
// and pins the header, palette and size; the other tests see the picture through one shared object
// that turns palette bits into ink or no ink and finds the first or last inked row or column of a
// rectangle. Expected positions stand in tables, one parameterized test per kind of element:
// lines, formulas, capitals, fraction bars and bullets. Coordinates are in pixels from the top
// left, and both ends of a range are included.
constexpr int kWidth = 628;
constexpr int kHeight = 339;
constexpr int kLeftColumn = 17;
constexpr int kRightColumn = 343;
// The dot covers columns 344 to 350, one column right of where the right column's text begins.
constexpr int kBulletLeft = 344;
constexpr int kBulletSize = 7;
// Text of bulleted items, and of the pitch lines under them, starts 24 pixels right of the column
// edge.
constexpr int kItemIndent = 367;

// Little-endian, as BMP stores its numbers: bytes 62, 0, 0, 0 give 62. The top byte is made
// unsigned before the shift, since a value of 128 or more would otherwise move into the sign bit
// of an int. Reading past the end throws std::out_of_range.
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b.at(at) | b.at(at + 1) << 8 | b.at(at + 2) << 16 | static_cast<std::uint32_t>(b.at(at + 3)) << 24;
}

std::uint16_t u16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b.at(at) | b.at(at + 1) << 8);
}

// Width and height are signed in a BMP, and a negative height marks rows stored top-down, so the
// sign must survive for the format test to reject it.
std::int32_t s32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::int32_t>(u32(b, at));
}

// A file that cannot be opened gives an empty vector, not an exception; the size checks in the
// callers turn that into a test failure. Binary mode keeps line-end translation from changing
// bytes.
std::vector<std::uint8_t> readFile() {
    std::ifstream file(FORMULAS_BMP, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The picture as ink: pixels whose palette entry is black. Assumes the
// format checked by FormulasBitmapFormat; if that fails these fail too.
class Picture {
public:
    Picture() : bytes_(readFile()) {
        // 62 bytes are the two headers, 14 + 40, and a palette of two 4-byte entries. The
        // unchecked palette reads below need them; a shorter file leaves the picture invalid.
        if (bytes_.size() < 62)
            return;
        offset_ = u32(bytes_, 10);
        // Each row is padded to a multiple of 4 bytes: (628 + 31) / 32 = 20 words, so 80 bytes,
        // although the pixels fill only 78.5.
        stride_ = (kWidth + 31) / 32 * 4;
        // Accepts either palette order by looking at entry 0 alone; if it is not black, entry 1 is
        // taken as the ink.
        const bool entry0Black = bytes_[54] == 0 && bytes_[55] == 0 && bytes_[56] == 0;
        blackBit_ = entry0Black ? 0 : 1;
        // All 339 rows must be present: with pixels from byte 62 that is 62 + 80 * 339 = 27182
        // bytes. This is what lets ink() index without further checks.
        valid_ = bytes_.size() >= offset_ + static_cast<std::size_t>(stride_) * kHeight;
    }

    bool valid() const { return valid_; }

    // False outside the picture and for an invalid one. An unreadable file would therefore pass
    // every "no ink" check, which is why the tests assert valid() first.
    bool ink(int x, int y) const {
        if (!valid_ || x < 0 || y < 0 || x >= kWidth || y >= kHeight)
            return false;
        // Row 0 on screen is the last one stored, row 338 in the file, starting at 62 + 338 * 80 =
        // 27102.
        const std::size_t row = static_cast<std::size_t>(kHeight - 1 - y); // bottom-up
        const std::uint8_t byte = bytes_[offset_ + row * stride_ + x / 8];
        // The highest bit of a byte is its leftmost pixel: x = 17 lies in byte 2 of the row, at
        // bit 7 - 1 = 6.
        return ((byte >> (7 - x % 8)) & 1) == blackBit_;
    }

    // An empty range, with the first bound above the last, contains no ink.
    bool anyInk(int x0, int x1, int y0, int y1) const {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (ink(x, y))
                    return true;
        return false;
    }

    // Leftmost inked column in the rectangle, or -1.
    int leftmostInk(int x0, int x1, int y0, int y1) const {
        // Tests one full-height column at a time, so the answer is the smallest x on any row, not
        // the first pixel met in reading order.
        for (int x = x0; x <= x1; ++x)
            if (anyInk(x, x, y0, y1))
                return x;
        return -1;
    }

    // Topmost inked row in the rectangle, or -1.
    int topmostInk(int x0, int x1, int y0, int y1) const {
        for (int y = y0; y <= y1; ++y)
            if (anyInk(x0, x1, y, y))
                return y;
        return -1;
    }

    // Walks upwards from y1, so the first inked row met is the lowest; -1 if there is none.
    int bottommostInk(int x0, int x1, int y0, int y1) const {
        for (int y = y1; y >= y0; --y)
            if (anyInk(x0, x1, y, y))
                return y;
        return -1;
    }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t offset_ = 0;
    int stride_ = 0;
    // The bit value that means ink, taken from the palette.
    int blackBit_ = 0;
    // Stays false when the constructor leaves early.
    bool valid_ = false;
};

// Loaded on first use and then shared, so the file is read once for all the position tests.
const Picture& picture() {
    static const Picture p;
    return p;
}

// --- Format -----------------------------------------------------------------

TEST(FormulasBitmapFormat, IsA628By339OneBitBitmapWithBlackAndWhitePalette) {
    const std::vector<std::uint8_t> b = readFile();
    const std::uint32_t stride = (kWidth + 31) / 32 * 4;
    // Stops the test here on a wrong size, because the unchecked b[0] and the palette copy below
    // need the bytes. A missing file shows up as size 0, with its path in the message.
    ASSERT_EQ(b.size(), 14u + 40u + 8u + stride * kHeight) << FORMULAS_BMP;

    // BITMAPFILEHEADER
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(u32(b, 2), b.size());
    // Pixels follow the palette with no gap: 14 + 40 + 8.
    EXPECT_EQ(u32(b, 10), 62u);

    // BITMAPINFOHEADER
    EXPECT_EQ(u32(b, 14), 40u);
    EXPECT_EQ(s32(b, 18), kWidth);
    EXPECT_EQ(s32(b, 22), kHeight) << "rows bottom-up";
    EXPECT_EQ(u16(b, 26), 1) << "planes";
    EXPECT_EQ(u16(b, 28), 1) << "bits per pixel";
    EXPECT_EQ(u32(b, 30), 0u) << "uncompressed";
    // The format allows 0 here for uncompressed pictures; otherwise it must be 80 * 339 = 27120.
    const std::uint32_t imageSize = u32(b, 34);
    EXPECT_TRUE(imageSize == 0 || imageSize == stride * kHeight) << imageSize;
    EXPECT_EQ(s32(b, 38), 0) << "no horizontal resolution";
    EXPECT_EQ(s32(b, 42), 0) << "no vertical resolution";
    // 0 means the full palette for the bit depth, which is 2 entries at one bit per pixel.
    const std::uint32_t coloursUsed = u32(b, 46);
    EXPECT_TRUE(coloursUsed == 0 || coloursUsed == 2) << coloursUsed;

    // Palette, blue-green-red-reserved: entry 0 black, entry 1 white.
    const std::vector<std::uint8_t> palette(b.begin() + 54, b.begin() + 62);
    EXPECT_EQ(palette, (std::vector<std::uint8_t>{0, 0, 0, 0, 255, 255, 255, 0}));
}

// --- Lines ------------------------------------------------------------------

struct LineStart {
    const char* name;
    int top;    // first row of the line's ink
    int left;   // first column of the line's ink
    int x0, x1; // the columns the line is looked for in
    int rows;   // how far down the line's ink reaches at most
};

// Lets the test framework print a case by its name instead of as raw bytes; the similar operators
// below do the same.
std::ostream& operator<<(std::ostream& os, const LineStart& l) { return os << l.name; }

// Left column lines are looked for left of the right column; right column
// lines right of the gutter; bulleted items right of their bullets.
constexpr int kLeftX0 = 0, kLeftX1 = kRightColumn - 9;
// Starts at 335, right after the left range ends at 334, so no column belongs to both.
constexpr int kRightX0 = kRightColumn - 8, kRightX1 = kWidth - 1;
// Column 352, past the dot's last column 350, so the dot is not mistaken for the item's first
// letter.
constexpr int kItemX0 = kBulletLeft + kBulletSize + 1;
// Tops of neighbouring lines in a column are at least 21 rows apart, so 20 rows from one top never
// reach the next line.
constexpr int kTextRows = 20;

// Tops come from measured ink, not from a text baseline. Formulas are taller than text and give
// their own height, such as 114 - 46 + 1 = 69 rows. Pitch lines have no dot and are searched from
// the column's edge.
const LineStart kLines[] = {
    {"LeftHeadingShear", 18, kLeftColumn, kLeftX0, kLeftX1, kTextRows},
    {"ShearFormula", 46, kLeftColumn, kLeftX0, kLeftX1, 114 - 46 + 1},
    {"LegendForce", 123, kLeftColumn, kLeftX0, kLeftX1, kTextRows},
    {"LegendShearPlanes", 145, kLeftColumn, kLeftX0, kLeftX1, kTextRows},
    {"LegendHoleDiameter", 166, kLeftColumn, kLeftX0, kLeftX1, kTextRows},
    {"LegendRivetCount", 188, kLeftColumn, kLeftX0, kLeftX1, kTextRows},
    {"LegendShearStress", 209, kLeftColumn, kLeftX0, kLeftX1, kTextRows},
    {"LeftHeadingBearing", 233, kLeftColumn, kLeftX0, kLeftX1, kTextRows},
    {"BearingFormula", 261, kLeftColumn, kLeftX0, kLeftX1, 328 - 261 + 1},
    {"LegendThickness", 16, kRightColumn, kRightX0, kRightX1, kTextRows},
    {"LegendBearingStress", 37, kRightColumn, kRightX0, kRightX1, kTextRows},
    {"HeadingPitch", 61, kRightColumn, kRightX0, kRightX1, kTextRows},
    {"ItemLapJoint", 86, kItemIndent, kItemX0, kRightX1, kTextRows},
    {"LapJointPitch", 108, kItemIndent, kRightX0, kRightX1, kTextRows},
    {"ItemCoverPlateJoint", 131, kItemIndent, kItemX0, kRightX1, kTextRows},
    {"CoverPlatePitch", 153, kItemIndent, kRightX0, kRightX1, kTextRows},
    {"HeadingRowSpacing", 177, kRightColumn, kRightX0, kRightX1, kTextRows},
    {"RowSpacing", 201, kRightColumn, kRightX0, kRightX1, kTextRows},
    {"HeadingEdgeDistanceFirstLine", 224, kRightColumn, kRightX0, kRightX1, kTextRows},
    {"HeadingEdgeDistanceSecondLine", 249, kRightColumn, kRightX0, kRightX1, kTextRows},
    {"ItemPlates", 273, kItemIndent, kItemX0, kRightX1, kTextRows},
    {"ItemCoverPlates", 295, kItemIndent, kItemX0, kRightX1, kTextRows},
};

class FormulasBitmapLine : public testing::TestWithParam<LineStart> {};

TEST_P(FormulasBitmapLine, InkStartsAtItsRowAndColumn) {
    const LineStart& l = GetParam();
    const Picture& p = picture();
    ASSERT_TRUE(p.valid());
    // A few rows clear above the line, then ink on its first row.
    EXPECT_EQ(p.topmostInk(l.x0, l.x1, l.top - 3, l.top + 2), l.top);
    // The last row is included, so a text line from 123 is searched down to 142.
    const int bottom = l.top + l.rows - 1;
    EXPECT_EQ(p.leftmostInk(l.x0, l.x1, l.top, bottom), l.left);
}

INSTANTIATE_TEST_SUITE_P(Lines, FormulasBitmapLine, testing::ValuesIn(kLines),
                         [](const auto& test) { return std::string(test.param.name); });

// First and last inked rows of a whole formula, fraction included.
struct FormulaExtent {
    const char* name;
    int top, bottom;
};

std::ostream& operator<<(std::ostream& os, const FormulaExtent& f) { return os << f.name; }

class FormulasBitmapFormula : public testing::TestWithParam<FormulaExtent> {};

TEST_P(FormulasBitmapFormula, SpansItsRowsWithClearRowsBelow) {
    const FormulaExtent& f = GetParam();
    const Picture& p = picture();
    ASSERT_TRUE(p.valid());
    // Looks four rows past the end, within the picture. The shear formula ends at 114 and is
    // searched to 118, short of the legend starting at 123; ink in between would move the bottom
    // and fail.
    const int below = std::min(f.bottom + 4, kHeight - 1);
    EXPECT_EQ(p.topmostInk(kLeftX0, kLeftX1, f.top - 3, f.bottom), f.top);
    EXPECT_EQ(p.bottommostInk(kLeftX0, kLeftX1, f.top, below), f.bottom);
}

INSTANTIATE_TEST_SUITE_P(Formulas, FormulasBitmapFormula,
                         testing::Values(FormulaExtent{"Shear", 46, 114}, FormulaExtent{"Bearing", 261, 328}),
                         [](const auto& test) { return std::string(test.param.name); });

// Capital height, measured down the first letter's left edge (a flat-topped capital).
struct CapitalHeight {
    const char* name;
    int left;
    int lineTop;
    int height;
};

std::ostream& operator<<(std::ostream& os, const CapitalHeight& c) { return os << c.name; }

class FormulasBitmapCapital : public testing::TestWithParam<CapitalHeight> {};

TEST_P(FormulasBitmapCapital, HasItsStyleHeight) {
    const CapitalHeight& c = GetParam();
    const Picture& p = picture();
    ASSERT_TRUE(p.valid());
    // Three columns cover only the left edge of the first letter, so descenders and taller signs
    // further along do not affect the height.
    const int x1 = c.left + 2;
    const int top = p.topmostInk(c.left, x1, c.lineTop, c.lineTop + kTextRows);
    const int bottom = p.bottommostInk(c.left, x1, c.lineTop, c.lineTop + kTextRows);
    // Without ink both ends are -1 and the height would come out as 1, so the test stops here
    // first.
    ASSERT_GE(top, 0);
    EXPECT_EQ(bottom - top + 1, c.height);
}

INSTANTIATE_TEST_SUITE_P(Capitals, FormulasBitmapCapital,
                         testing::Values(CapitalHeight{"HeadingShear", kLeftColumn, 18, 14},
                                         CapitalHeight{"HeadingBearing", kLeftColumn, 233, 14},
                                         CapitalHeight{"HeadingPitch", kRightColumn, 61, 14},
                                         CapitalHeight{"BodyForce", kLeftColumn, 123, 12},
                                         CapitalHeight{"EmphasisedLapJoint", kItemIndent, 86, 12},
                                         CapitalHeight{"EmphasisedCoverPlateJoint", kItemIndent, 131, 12}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(FormulasBitmapLayout, MarginsAndGutterAreBlank) {
    const Picture& p = picture();
    ASSERT_TRUE(p.valid());
    // The highest line on the picture starts at row 16.
    EXPECT_FALSE(p.anyInk(0, kWidth - 1, 0, 15)) << "above the first line";
    EXPECT_FALSE(p.anyInk(0, kLeftColumn - 1, 0, kHeight - 1)) << "left of the left column";
    // Eight blank columns, 335 to 342.
    EXPECT_FALSE(p.anyInk(kRightColumn - 8, kRightColumn - 1, 0, kHeight - 1)) << "between the columns";
    // The last item starts at row 295 and so has at most 16 rows.
    EXPECT_FALSE(p.anyInk(kRightColumn, kWidth - 1, 311, kHeight - 1)) << "below the right column";
}

// --- Fraction bars ----------------------------------------------------------

struct Bar {
    const char* name;
    int y, x0, x1;
};

std::ostream& operator<<(std::ostream& os, const Bar& b) { return os << b.name; }

class FormulasBitmapBar : public testing::TestWithParam<Bar> {};

TEST_P(FormulasBitmapBar, IsOnePixelRowOverExactlyItsColumns) {
    const Bar& b = GetParam();
    const Picture& p = picture();
    ASSERT_TRUE(p.valid());
    for (int x = b.x0; x <= b.x1; ++x)
        EXPECT_TRUE(p.ink(x, b.y)) << "gap in the bar at x " << x;
    // Ink just past either end would mean a longer bar, which the loop above cannot notice.
    EXPECT_FALSE(p.ink(b.x0 - 1, b.y));
    EXPECT_FALSE(p.ink(b.x1 + 1, b.y));
    // Blank rows on both sides prove the bar is one pixel thick and that numerator and denominator
    // do not touch it.
    EXPECT_FALSE(p.anyInk(b.x0 - 1, b.x1 + 1, b.y - 1, b.y - 1)) << "row above the bar";
    EXPECT_FALSE(p.anyInk(b.x0 - 1, b.x1 + 1, b.y + 1, b.y + 1)) << "row below the bar";
}

INSTANTIATE_TEST_SUITE_P(Bars, FormulasBitmapBar,
                         testing::Values(Bar{"Shear", 76, 65, 207}, Bar{"Bearing", 291, 70, 170}),
                         [](const auto& test) { return std::string(test.param.name); });

// --- Bullets ----------------------------------------------------------------

struct Bullet {
    const char* name;
    int lineTop;
};

std::ostream& operator<<(std::ostream& os, const Bullet& b) { return os << b.name; }

class FormulasBitmapBullet : public testing::TestWithParam<Bullet> {};

TEST_P(FormulasBitmapBullet, IsARoundDotSevenPixelsWideBeforeItsItem) {
    const Bullet& b = GetParam();
    const Picture& p = picture();
    ASSERT_TRUE(p.valid());
    // The dot stands within the line's capital height, clear of the item text.
    const int y0 = b.lineTop, y1 = b.lineTop + 12;
    const int right = kBulletLeft + kBulletSize - 1;
    // The search ends at 366, just before the item's text, so the first ink found must be the dot.
    EXPECT_EQ(p.leftmostInk(kRightColumn - 8, kItemIndent - 1, y0, y1), kBulletLeft);
    EXPECT_FALSE(p.anyInk(right + 1, kItemIndent - 1, y0, y1)) << "between bullet and text";
    // Searches a few rows beyond the allowed band, 84 to 102 for the line at 86, so a dot that is
    // too tall or misplaced is measured whole and not cropped to a passing size.
    const int top = p.topmostInk(kBulletLeft, right, y0 - 2, y1 + 4);
    const int bottom = p.bottommostInk(kBulletLeft, right, y0 - 2, y1 + 4);
    // Also fails when no dot was found, as top is then -1.
    ASSERT_GT(top, y0);
    ASSERT_LE(bottom, y1);
    EXPECT_EQ(bottom - top + 1, kBulletSize) << "height";

    // Filled through the middle, rounded at the corners.
    const int middle = top + kBulletSize / 2;
    // A full middle row, with the blank columns checked above, fixes the width at exactly 7. A dot
    // from row 89 has its middle at 92.
    for (int x = kBulletLeft; x <= right; ++x)
        EXPECT_TRUE(p.ink(x, middle)) << "middle row at x " << x;
    for (int y = top + 1; y < bottom; ++y)
        EXPECT_TRUE(p.ink(kBulletLeft + kBulletSize / 2, y)) << "middle column at y " << y;
    // Blank corners of the 7 by 7 box tell a round dot from a square.
    EXPECT_FALSE(p.ink(kBulletLeft, top));
    EXPECT_FALSE(p.ink(right, top));
    EXPECT_FALSE(p.ink(kBulletLeft, bottom));
    EXPECT_FALSE(p.ink(right, bottom));
}

INSTANTIATE_TEST_SUITE_P(Bullets, FormulasBitmapBullet,
                         testing::Values(Bullet{"LapJoint", 86}, Bullet{"CoverPlateJoint", 131},
                                         Bullet{"Plates", 273}, Bullet{"CoverPlates", 295}),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
