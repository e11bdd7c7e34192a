// SPDX-License-Identifier: MIT
// Checks the committed joint drawings against the layout they must show:
// file format, where line work must and must not be, which parts the two
// pictures share, and that the generator reproduces them exactly.
#include "picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using drawtest::Bmp;

// The path comes from a macro that must expand to a string literal, so the build has to define it.
// Both the pictures that are checked and the committed files the generator test compares against
// are read from below it.
const std::string kResources = DRAWINGS_RESOURCES;

// Chooses the pictures a table row applies to. Both is not a third picture: picturesFor turns it
// into lap followed by cover.
enum class Pic { Lap, Cover, Both };

// Reads and parses a picture on first use and keeps it for the rest of the process, so hundreds of
// table rows share one parse. The returned reference stays valid when the other picture is loaded
// later, because std::map does not move its elements on insertion; picturesFor relies on this when
// it hands out addresses.
const Bmp& load(const std::string& name)
{
    static std::map<std::string, Bmp> cache;
    auto it = cache.find(name);
    if (it == cache.end())
        it = cache.emplace(name, drawtest::parseBmp(drawtest::readBytes(kResources + "/drawings/" + name + ".bmp"))).first;
    return it->second;
}

// Resolves a table row's choice into picture names with pointers to the cached pictures. The names
// go into SCOPED_TRACE, so that a failure in a row meant for both pictures tells which one is
// wrong.
std::vector<std::pair<const char*, const Bmp*>> picturesFor(Pic pic)
{
    std::vector<std::pair<const char*, const Bmp*>> out;
    // Each picture is left out only when the other one alone was asked for, which lets Both pass
    // the two conditions.
    if (pic != Pic::Cover)
        out.emplace_back("lap", &load("lap"));
    if (pic != Pic::Lap)
        out.emplace_back("cover", &load("cover"));
    return out;
}

// Gives a parameterised test its row's name as suffix instead of an index. GoogleTest requires
// these names to be unique within a suite and made of letters, digits and underscores, which binds
// the name column of the tables below.
template <typename Row>
std::string rowName(const testing::TestParamInfo<Row>& info)
{
    return info.param.name;
}

// ---------------------------------------------------------------- format

class PictureFormat : public testing::TestWithParam<const char*> {};

// Works on the raw bytes rather than on the cached picture, since the size checks compare header
// fields with the true length of the file.
TEST_P(PictureFormat, IsA400By400TwoColourBitmapWithoutResolution)
{
    const std::string bytes = drawtest::readBytes(kResources + "/drawings/" + GetParam() + ".bmp");
    const Bmp bmp = drawtest::parseBmp(bytes);
    EXPECT_EQ(bmp.magic, "BM");
    EXPECT_EQ(bmp.fileSizeField, bytes.size());
    EXPECT_EQ(bmp.infoSize, 40u) << "BITMAPINFOHEADER";
    EXPECT_EQ(bmp.width, 400);
    // A BMP may store its rows top-down, marked by a negative height, so either sign is accepted.
    EXPECT_EQ(std::abs(bmp.height), 400);
    EXPECT_EQ(bmp.planes, 1);
    EXPECT_EQ(bmp.bitCount, 1);
    EXPECT_EQ(bmp.compression, 0u);
    EXPECT_EQ(bmp.xPelsPerMeter, 0);
    EXPECT_EQ(bmp.yPelsPerMeter, 0);
    // Must be an ASSERT: the next two lines index the palette and would read past its end if it
    // were shorter.
    ASSERT_EQ(bmp.palette.size(), 2u);
    EXPECT_EQ(bmp.palette[0], 0x000000u) << "entry 0 black";
    EXPECT_EQ(bmp.palette[1], 0xffffffu) << "entry 1 white";
    // A row of 400 one-bit pixels takes 50 bytes, and BMP rows are padded to a multiple of 4,
    // which makes 52. The pixel data is therefore 52 x 400 = 20800 bytes and has to reach exactly
    // to the end of the file.
    EXPECT_EQ(bmp.dataOffset + 52u * 400u, bytes.size()) << "rows padded to 4 bytes, nothing after";
}

// Counts the black pixels of all 160000. The bounds are 2.5 and 10 percent, so an empty picture
// fails the first and one with its colours swapped, at over 90 percent black, fails the second.
TEST_P(PictureFormat, IsMostlyWhite)
{
    const Bmp& bmp = load(GetParam());
    int blacks = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x)
            blacks += bmp.black(x, y);
    EXPECT_GT(blacks, 4000) << "line work present";
    EXPECT_LT(blacks, 16000) << "black line work on white, not the other way round";
}

INSTANTIATE_TEST_SUITE_P(Drawings, PictureFormat, testing::Values("lap", "cover"),
                         [](const auto& test) { return std::string(test.param); });

// ---------------------------------------------------------------- areas

enum class Expect {
    // Tested pixel by pixel, so the box has to lie wholly within the line; a slanted or wavy line
    // needs one of the Hit kinds instead.
    AllBlack,
    AllWhite,
    EachRowHit,     // every row of the box holds a black pixel
    EachColumnHit,  // every column of the box holds a black pixel
    Sparse,         // at most one pixel in eight is black: no solid line here
};

// One statement about a rectangle of the drawing. The table relies on pairs of rows: a black box
// says that a line is there, and white boxes beside it or past its ends say how thick and how long
// it may be.
struct Area {
    const char* name;
    Pic pic;
    Expect expect;
    // Both corners are inclusive and y grows downwards, so 94, 33, 262, 33 is a single row of 169
    // pixels. Keep x0 <= x1 and y0 <= y1: a reversed box gives empty loops, and an AllBlack or
    // AllWhite row would then pass without looking at a pixel.
    int x0, y0, x1, y1;
};

// Boxes keep clear of neighbouring line work. The white rows above and below the dimension line
// run from 105 to 143 because the arrowheads take up 95 to 103 and 145 to 153, and the boxes
// inside the left rivet stop at 152 and resume at 156 to leave out its axis at 154. Moving a part
// of the drawing means moving its black box together with the white ones around it.
const Area kAreas[] = {
    // Dimensioning.
    {"dimension_line", Pic::Both, Expect::AllBlack, 94, 33, 262, 33},
    {"dimension_line_thin_above_e_span", Pic::Both, Expect::AllWhite, 105, 32, 143, 32},
    {"dimension_line_thin_below_e_span", Pic::Both, Expect::AllWhite, 105, 34, 143, 34},
    {"dimension_line_thin_above_a_span", Pic::Both, Expect::AllWhite, 165, 32, 251, 32},
    {"dimension_line_thin_below_a_span", Pic::Both, Expect::AllWhite, 165, 34, 251, 34},
    {"dimension_line_starts_at_extension_line", Pic::Both, Expect::AllWhite, 70, 33, 93, 33},
    {"dimension_line_stops_at_right_axis", Pic::Both, Expect::AllWhite, 263, 33, 290, 33},
    {"extension_line", Pic::Both, Expect::AllBlack, 94, 30, 94, 67},
    {"extension_line_starts_at_y30", Pic::Both, Expect::AllWhite, 94, 10, 94, 29},
    {"extension_line_thin_left", Pic::Both, Expect::AllWhite, 93, 30, 93, 62},
    {"extension_line_thin_right", Pic::Both, Expect::AllWhite, 95, 37, 95, 62},

    // Section: faces, plate ends, shanks, heads.
    {"upper_face", Pic::Both, Expect::AllBlack, 94, 63, 326, 64},
    {"nothing_on_upper_face_left_of_head", Pic::Both, Expect::AllWhite, 96, 55, 124, 62},
    {"contact_face", Pic::Both, Expect::AllBlack, 63, 83, 340, 84},
    {"lower_face", Pic::Both, Expect::AllBlack, 63, 105, 313, 106},
    {"nothing_below_lower_face_left_of_head", Pic::Both, Expect::AllWhite, 50, 107, 124, 115},
    {"left_break_line", Pic::Both, Expect::EachRowHit, 58, 83, 62, 106},
    {"nothing_left_of_left_break_line", Pic::Both, Expect::AllWhite, 0, 60, 57, 150},
    {"upper_layer_left_of_plate_end_empty", Pic::Both, Expect::AllWhite, 0, 65, 84, 82},
    {"upper_plate_end_land", Pic::Both, Expect::AllBlack, 94, 63, 95, 67},
    {"upper_plate_end_slope", Pic::Both, Expect::EachRowHit, 85, 68, 93, 82},
    {"shank_line_left_rivet_left", Pic::Both, Expect::AllBlack, 138, 63, 139, 106},
    {"shank_line_left_rivet_right", Pic::Both, Expect::AllBlack, 169, 63, 170, 106},
    {"shank_line_right_rivet_left", Pic::Both, Expect::AllBlack, 246, 63, 247, 106},
    {"shank_line_right_rivet_right", Pic::Both, Expect::AllBlack, 277, 63, 278, 106},
    {"left_shank_unhatched_upper_left", Pic::Both, Expect::AllWhite, 140, 65, 152, 82},
    {"left_shank_unhatched_upper_right", Pic::Both, Expect::AllWhite, 156, 65, 168, 82},
    {"left_shank_unhatched_lower_left", Pic::Both, Expect::AllWhite, 140, 85, 152, 104},
    {"left_shank_unhatched_lower_right", Pic::Both, Expect::AllWhite, 156, 85, 168, 104},
    {"right_shank_unhatched_upper_left", Pic::Both, Expect::AllWhite, 248, 65, 260, 82},
    {"right_shank_unhatched_upper_right", Pic::Both, Expect::AllWhite, 264, 65, 276, 82},
    {"right_shank_unhatched_lower_left", Pic::Both, Expect::AllWhite, 248, 85, 260, 104},
    {"right_shank_unhatched_lower_right", Pic::Both, Expect::AllWhite, 264, 85, 276, 104},
    {"left_upper_head_inside_left", Pic::Both, Expect::AllWhite, 136, 56, 152, 62},
    {"left_upper_head_inside_right", Pic::Both, Expect::AllWhite, 156, 56, 172, 62},
    {"left_lower_head_inside_left", Pic::Both, Expect::AllWhite, 136, 107, 152, 113},
    {"left_lower_head_inside_right", Pic::Both, Expect::AllWhite, 156, 107, 172, 113},
    {"right_upper_head_inside_left", Pic::Both, Expect::AllWhite, 244, 56, 260, 62},
    {"right_upper_head_inside_right", Pic::Both, Expect::AllWhite, 264, 56, 280, 62},
    {"right_lower_head_inside_left", Pic::Both, Expect::AllWhite, 244, 107, 260, 113},
    {"right_lower_head_inside_right", Pic::Both, Expect::AllWhite, 264, 107, 280, 113},
    {"left_upper_head_crown", Pic::Both, Expect::AllBlack, 150, 45, 151, 46},
    {"left_upper_head_nothing_above_crown", Pic::Both, Expect::AllWhite, 145, 37, 152, 44},
    {"left_upper_head_crown_thin_inside", Pic::Both, Expect::AllWhite, 150, 47, 151, 47},
    {"left_lower_head_crown", Pic::Both, Expect::AllBlack, 150, 123, 151, 124},
    {"left_lower_head_nothing_below_crown", Pic::Both, Expect::AllWhite, 145, 125, 152, 135},
    {"right_upper_head_crown", Pic::Both, Expect::AllBlack, 258, 45, 259, 46},
    {"right_upper_head_nothing_above_crown", Pic::Both, Expect::AllWhite, 255, 37, 260, 44},
    {"right_lower_head_crown", Pic::Both, Expect::AllBlack, 258, 123, 259, 124},
    {"right_lower_head_nothing_below_crown", Pic::Both, Expect::AllWhite, 255, 125, 260, 135},
    {"left_upper_head_base_left", Pic::Both, Expect::AllBlack, 125, 62, 126, 62},
    {"left_upper_head_base_right", Pic::Both, Expect::AllBlack, 183, 62, 184, 62},
    {"left_lower_head_base_left", Pic::Both, Expect::AllBlack, 125, 107, 126, 107},
    {"left_lower_head_base_right", Pic::Both, Expect::AllBlack, 183, 107, 184, 107},
    {"right_upper_head_base_left", Pic::Both, Expect::AllBlack, 233, 62, 234, 62},
    {"right_upper_head_base_right", Pic::Both, Expect::AllBlack, 290, 62, 291, 62},
    {"right_lower_head_base_left", Pic::Both, Expect::AllBlack, 233, 107, 234, 107},
    {"right_lower_head_base_right", Pic::Both, Expect::AllBlack, 290, 107, 291, 107},
    {"between_upper_heads_empty", Pic::Both, Expect::AllWhite, 185, 40, 232, 62},
    {"between_lower_heads_empty", Pic::Both, Expect::AllWhite, 185, 107, 232, 130},
    {"right_of_upper_heads_empty", Pic::Both, Expect::AllWhite, 292, 36, 399, 62},

    // Lap-joint section.
    {"lap_upper_face_to_right_break", Pic::Lap, Expect::AllBlack, 94, 63, 342, 64},
    {"lap_upper_right_break_line", Pic::Lap, Expect::EachRowHit, 343, 63, 346, 84},
    {"lap_nothing_right_of_upper_break", Pic::Lap, Expect::AllWhite, 348, 40, 399, 150},
    {"lap_contact_face_to_right_break", Pic::Lap, Expect::AllBlack, 63, 83, 342, 84},
    {"lap_lower_face_ends_at_plate_end", Pic::Lap, Expect::AllWhite, 314, 105, 399, 106},
    {"lap_lower_plate_end_land", Pic::Lap, Expect::AllBlack, 312, 102, 313, 106},
    {"lap_lower_plate_end_slope", Pic::Lap, Expect::EachRowHit, 314, 85, 324, 101},
    {"lap_nothing_beyond_lower_plate_end", Pic::Lap, Expect::AllWhite, 326, 85, 399, 150},

    // Cover-plate section.
    {"cover_upper_face_ends_at_plate_end", Pic::Cover, Expect::AllWhite, 327, 63, 399, 64},
    {"cover_plate_right_end_land", Pic::Cover, Expect::AllBlack, 325, 63, 326, 67},
    {"cover_plate_right_end_slope", Pic::Cover, Expect::EachRowHit, 327, 68, 337, 82},
    {"cover_upper_layer_beyond_plate_empty", Pic::Cover, Expect::AllWhite, 338, 40, 399, 82},
    {"cover_contact_face_to_right_break", Pic::Cover, Expect::AllBlack, 63, 83, 370, 84},
    {"cover_lower_face_to_right_break", Pic::Cover, Expect::AllBlack, 63, 105, 370, 106},
    {"cover_seam", Pic::Cover, Expect::AllBlack, 207, 83, 208, 106},
    {"cover_seam_not_wider_left", Pic::Cover, Expect::Sparse, 206, 85, 206, 104},
    {"cover_seam_not_wider_right", Pic::Cover, Expect::Sparse, 209, 85, 209, 104},
    {"cover_right_break_line", Pic::Cover, Expect::EachRowHit, 371, 83, 375, 106},
    {"cover_nothing_right_of_right_break", Pic::Cover, Expect::AllWhite, 376, 40, 399, 150},

    // Plan, both drawings.
    {"views_apart", Pic::Both, Expect::AllWhite, 0, 144, 399, 159},
    {"nothing_below_plan", Pic::Both, Expect::AllWhite, 0, 382, 399, 399},
    {"nothing_left_of_plan", Pic::Both, Expect::AllWhite, 0, 144, 44, 399},
    {"nothing_right_of_plan", Pic::Both, Expect::AllWhite, 376, 144, 399, 399},
    {"nothing_between_the_rivet_crosses", Pic::Both, Expect::AllWhite, 201, 192, 219, 356},
    {"left_head_inside_upper_left", Pic::Both, Expect::AllWhite, 134, 247, 152, 265},
    {"left_head_inside_lower_right", Pic::Both, Expect::AllWhite, 156, 269, 174, 287},
    {"right_head_inside_upper_left", Pic::Both, Expect::AllWhite, 242, 247, 260, 265},
    {"right_head_inside_lower_right", Pic::Both, Expect::AllWhite, 264, 269, 282, 287},
    {"plan_left_break_line", Pic::Both, Expect::EachRowHit, 45, 166, 54, 375},
    {"plan_upper_left_end", Pic::Both, Expect::AllBlack, 85, 184, 86, 356},
    {"plan_upper_left_chamfer_edge", Pic::Both, Expect::AllBlack, 95, 186, 96, 356},
    {"plan_between_end_and_chamfer_edge", Pic::Both, Expect::AllWhite, 87, 186, 94, 356},
    {"plan_right_of_chamfer_edge", Pic::Both, Expect::AllWhite, 97, 192, 111, 356},
    {"plan_left_of_upper_part", Pic::Both, Expect::AllWhite, 55, 167, 84, 373},

    // Lap-joint plan.
    {"lap_lower_plate_top_break_line", Pic::Lap, Expect::EachColumnHit, 50, 160, 322, 166},
    {"lap_lower_plate_bottom_break_line", Pic::Lap, Expect::EachColumnHit, 56, 375, 322, 381},
    {"lap_lower_plate_seen_above_upper", Pic::Lap, Expect::AllWhite, 55, 167, 320, 182},
    {"lap_lower_plate_seen_below_upper", Pic::Lap, Expect::AllWhite, 55, 365, 320, 374},
    {"lap_lower_plate_end_above_upper", Pic::Lap, Expect::AllBlack, 323, 163, 324, 184},
    {"lap_lower_plate_end_below_upper", Pic::Lap, Expect::AllBlack, 323, 357, 324, 378},
    {"lap_lower_plate_end_thin_left", Pic::Lap, Expect::AllWhite, 322, 167, 322, 182},
    {"lap_lower_plate_end_thin_right", Pic::Lap, Expect::AllWhite, 325, 167, 325, 182},
    {"lap_lower_plate_end_hidden_under_upper", Pic::Lap, Expect::AllWhite, 322, 192, 325, 356},
    {"lap_nothing_right_of_lower_plate_above", Pic::Lap, Expect::AllWhite, 326, 144, 399, 182},
    {"lap_nothing_right_of_lower_plate_below", Pic::Lap, Expect::AllWhite, 326, 365, 399, 399},
    {"lap_upper_left_end_full_length", Pic::Lap, Expect::AllBlack, 85, 183, 86, 358},
    {"lap_upper_plate_top_break_line", Pic::Lap, Expect::EachColumnHit, 98, 183, 358, 191},
    {"lap_upper_plate_bottom_break_line", Pic::Lap, Expect::EachColumnHit, 98, 357, 358, 364},
    {"lap_upper_plate_right_break_line", Pic::Lap, Expect::EachRowHit, 360, 192, 364, 356},
    {"lap_nothing_right_of_upper_plate", Pic::Lap, Expect::AllWhite, 365, 144, 399, 399},
    {"lap_no_seam_in_plan", Pic::Lap, Expect::AllWhite, 200, 167, 215, 182},

    // Cover-plate plan.
    {"cover_top_break_line", Pic::Cover, Expect::EachColumnHit, 50, 160, 370, 166},
    {"cover_bottom_break_line", Pic::Cover, Expect::EachColumnHit, 50, 375, 370, 381},
    {"cover_right_break_line_plan", Pic::Cover, Expect::EachRowHit, 366, 166, 375, 375},
    {"cover_field_above_plate_left_of_seam", Pic::Cover, Expect::AllWhite, 55, 167, 205, 180},
    {"cover_field_above_plate_right_of_seam", Pic::Cover, Expect::AllWhite, 208, 167, 365, 180},
    {"cover_field_below_plate_left_of_seam", Pic::Cover, Expect::AllWhite, 55, 360, 205, 374},
    {"cover_field_below_plate_right_of_seam", Pic::Cover, Expect::AllWhite, 208, 360, 365, 374},
    {"cover_field_right_of_plate", Pic::Cover, Expect::AllWhite, 332, 167, 365, 373},
    {"cover_seam_above_plate", Pic::Cover, Expect::AllBlack, 206, 160, 207, 183},
    {"cover_seam_below_plate", Pic::Cover, Expect::AllBlack, 206, 357, 207, 375},
    {"cover_plate_top_edge", Pic::Cover, Expect::AllBlack, 85, 182, 331, 183},
    {"cover_plate_bottom_edge", Pic::Cover, Expect::AllBlack, 85, 357, 331, 358},
    {"cover_plate_left_edge", Pic::Cover, Expect::AllBlack, 85, 182, 86, 358},
    {"cover_plate_right_edge", Pic::Cover, Expect::AllBlack, 330, 182, 331, 358},
    {"cover_plate_left_chamfer_edge", Pic::Cover, Expect::AllBlack, 95, 182, 96, 358},
    {"cover_plate_right_chamfer_edge", Pic::Cover, Expect::AllBlack, 319, 182, 320, 358},
    {"cover_plate_inside_right_chamfer_edge", Pic::Cover, Expect::AllWhite, 309, 184, 318, 356},
    {"cover_plate_between_right_edges", Pic::Cover, Expect::AllWhite, 321, 184, 329, 356},
};

// Found by GoogleTest through argument-dependent lookup, so it has to stay in the namespace of
// Area. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const Area& row, std::ostream* os) { *os << row.name; }

class DrawingArea : public testing::TestWithParam<Area> {};

// Runs one table row against the pictures it names. The first pass handles the per-pixel kinds and
// counts black pixels; the Hit kinds need a scan per row or column of their own, and Sparse is
// judged from the count alone.
TEST_P(DrawingArea, MatchesLayout)
{
    const Area& a = GetParam();
    for (const auto& [picName, bmp] : picturesFor(a.pic)) {
        SCOPED_TRACE(picName);
        int blacks = 0;
        // -1 means that nothing wrong was found; real coordinates start at 0, so the final check
        // can use it as its pass condition.
        int firstWrongX = -1, firstWrongY = -1;
        // Keeps the first offender and ignores later ones. The scan goes row by row, so for the
        // per-pixel kinds this is the topmost wrong pixel, and the leftmost one in that row.
        auto wrong = [&](int x, int y) {
            if (firstWrongX < 0) {
                firstWrongX = x;
                firstWrongY = y;
            }
        };
        for (int y = a.y0; y <= a.y1; ++y)
            for (int x = a.x0; x <= a.x1; ++x) {
                const bool b = bmp->black(x, y);
                blacks += b;
                if (a.expect == Expect::AllBlack && !b)
                    wrong(x, y);
                if (a.expect == Expect::AllWhite && b)
                    wrong(x, y);
            }
        // A break line wanders from side to side, so no fixed column is black all the way down.
        // What is required is that it has no gap: one black pixel somewhere in each row of the
        // box.
        if (a.expect == Expect::EachRowHit)
            for (int y = a.y0; y <= a.y1; ++y) {
                bool hit = false;
                for (int x = a.x0; x <= a.x1; ++x)
                    hit = hit || bmp->black(x, y);
                // No single pixel is to blame for an empty row, so its left end is reported; the y
                // value is the useful part of the message.
                if (!hit)
                    wrong(a.x0, y);
            }
        // The same test turned by 90 degrees, for break lines that run across the drawing. An
        // empty column is reported by its top pixel.
        if (a.expect == Expect::EachColumnHit)
            for (int x = a.x0; x <= a.x1; ++x) {
                bool hit = false;
                for (int y = a.y0; y <= a.y1; ++y)
                    hit = hit || bmp->black(x, y);
                if (!hit)
                    wrong(x, a.y0);
            }
        EXPECT_EQ(firstWrongX, -1) << "first offending pixel (" << firstWrongX << ", " << firstWrongY << ")";
        if (a.expect == Expect::Sparse) {
            // Multiplied out to stay in whole numbers. The column beside the seam, 206 from row 85
            // to 104, has 20 pixels: 2 black ones pass (16 <= 20) and 3 fail (24 > 20). That lets
            // a diagonal hatching line cross the column but not a third column of seam.
            EXPECT_LE(blacks * 8, (a.x1 - a.x0 + 1) * (a.y1 - a.y0 + 1));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Drawings, DrawingArea, testing::ValuesIn(kAreas), rowName<Area>);

// ---------------------------------------------------------------- hatching

enum class Slope { Rising, Falling };

// Hatching is described by a direction and a box, not by exact pixels, so the lines may shift
// sideways as long as slope, thinness and spacing hold.
struct Hatching {
    const char* name;
    Pic pic;
    Slope slope;
    int x0, y0, x1, y1;  // a box inside one plate section, clear of outlines
};

// The direction tells the parts apart. In the lap picture the falling lines of the lower plate run
// on unbroken from 200 to 242, while in the cover picture they stop at the seam and the plate to
// its right is hatched the other way.
const Hatching kHatchings[] = {
    {"upper_part_left_of_left_rivet", Pic::Both, Slope::Rising, 100, 67, 134, 80},
    {"upper_part_between_rivets", Pic::Both, Slope::Rising, 174, 67, 242, 80},
    {"lower_plate_left_of_left_rivet", Pic::Both, Slope::Falling, 66, 87, 134, 102},
    {"lower_plate_between_rivets_left_of_seam", Pic::Both, Slope::Falling, 174, 87, 203, 102},
    {"lap_upper_plate_right_of_right_rivet", Pic::Lap, Slope::Rising, 282, 67, 338, 80},
    {"lap_lower_plate_through_seam_position", Pic::Lap, Slope::Falling, 200, 87, 242, 102},
    {"lap_lower_plate_right_of_right_rivet", Pic::Lap, Slope::Falling, 282, 87, 305, 102},
    {"cover_plate_right_of_right_rivet", Pic::Cover, Slope::Rising, 282, 67, 320, 80},
    {"cover_right_plate_between_seam_and_rivet", Pic::Cover, Slope::Rising, 212, 87, 242, 102},
    {"cover_right_plate_right_of_right_rivet", Pic::Cover, Slope::Rising, 282, 87, 366, 102},
};

void PrintTo(const Hatching& row, std::ostream* os) { *os << row.name; }

class DrawingHatching : public testing::TestWithParam<Hatching> {};

// Looks at each black pixel and its neighbours to the right and below. Neighbours on the expected
// diagonal count for the hatching, all others against it, and the distance between black pixels
// within a row gives the line spacing.
TEST_P(DrawingHatching, IsThinFortyFiveDegreeLinesInItsDirection)
{
    const Hatching& h = GetParam();
    // With y growing downwards, a line that rises to the right has its next pixel one row up,
    // hence -1.
    const int along = h.slope == Slope::Rising ? -1 : 1;  // dy of the next pixel to the right
    for (const auto& [picName, bmp] : picturesFor(h.pic)) {
        SCOPED_TRACE(picName);
        int alongPairs = 0, wrongPairs = 0;
        for (int y = h.y0; y <= h.y1; ++y) {
            // Column of the previous black pixel in this row, or -1 before the first. It is reset
            // for each row, so spacing is not measured across rows.
            int last = -1;
            for (int x = h.x0; x <= h.x1; ++x) {
                if (!bmp->black(x, y))
                    continue;
                // Pixels in the last column have no right neighbour inside the box, and what lies
                // beyond may be an outline, so they take part in the spacing check alone.
                if (x < h.x1) {
                    if (bmp->black(x + 1, y) || (y < h.y1 && bmp->black(x, y + 1)))
                        ++wrongPairs;  // a horizontal or vertical run: not thin diagonal lines
                    // ya is the row where the line should go on and yw the one where a line of the
                    // opposite slope would. Both are tested against the box, since one of them
                    // falls outside it on the first and last row.
                    const int ya = y + along, yw = y - along;
                    if (ya >= h.y0 && ya <= h.y1 && bmp->black(x + 1, ya))
                        ++alongPairs;
                    if (yw >= h.y0 && yw <= h.y1 && bmp->black(x + 1, yw))
                        ++wrongPairs;
                }
                if (last >= 0) {
                    // The distance is measured along the row. For 45 degree lines that is the true
                    // spacing times the square root of 2, so 14 to 26 pixels here mean lines about
                    // 10 to 18 pixels apart.
                    EXPECT_GE(x - last, 14) << "row " << y << ": lines too close at x " << x;
                    EXPECT_LE(x - last, 26) << "row " << y << ": lines too far apart at x " << x;
                }
                last = x;
            }
            // The spacing checks need two black pixels and say nothing about an empty row, which
            // this one catches. The table's boxes are all wide enough for it; the narrowest, 282
            // to 305, is exactly 24. A narrower box would fit between two lines, so its empty rows
            // are accepted.
            if (h.x1 - h.x0 + 1 >= 24) {
                EXPECT_GE(last, 0) << "row " << y << " has no hatching";
            }
        }
        // Rules out loose dots: they could satisfy the spacing and thinness checks without forming
        // any line.
        EXPECT_GT(alongPairs, 0);
        EXPECT_EQ(wrongPairs, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Drawings, DrawingHatching, testing::ValuesIn(kHatchings), rowName<Hatching>);

// ---------------------------------------------------------------- dash-dot lines

struct DashDot {
    const char* name;
    int x0, y0, x1, y1;  // axis-parallel, inclusive
};

// The end points are exact, because the pixel before the start and the one after the end must be
// white. The same coordinates hold for both pictures, and the columns 154 and 262 are the rivet
// axes that the arrowheads and plan circles use as well.
const DashDot kDashDots[] = {
    {"section_left_rivet_axis", 154, 29, 154, 143},
    {"section_right_rivet_axis", 262, 25, 262, 143},
    {"plan_left_vertical_centre_line", 154, 217, 154, 317},
    {"plan_right_vertical_centre_line", 262, 217, 262, 317},
    {"plan_left_horizontal_centre_line", 112, 267, 200, 267},
    {"plan_right_horizontal_centre_line", 220, 267, 308, 267},
};

void PrintTo(const DashDot& row, std::ostream* os) { *os << row.name; }

class DrawingDashDot : public testing::TestWithParam<DashDot> {};

// Reads the line as a sequence of black and white runs and judges their lengths, so the dash
// pattern may shift along the line without failing the test.
TEST_P(DrawingDashDot, RunsFromEndToEndInDashesAndDots)
{
    const DashDot& d = GetParam();
    // One of the two is 1 and the other 0, which lets the same loop walk a vertical or a
    // horizontal line. A slanted entry would set both and be walked along the wrong pixels.
    const int dx = d.x1 > d.x0 ? 1 : 0, dy = d.y1 > d.y0 ? 1 : 0;
    // One of the differences is 0, so the sum is the line's extent: rows 217 to 317 give 0 + 100 +
    // 1 = 101 pixels.
    const int length = (d.x1 - d.x0) + (d.y1 - d.y0) + 1;
    for (const auto& [picName, bmp] : picturesFor(Pic::Both)) {
        SCOPED_TRACE(picName);
        EXPECT_FALSE(bmp->black(d.x0 - dx, d.y0 - dy)) << "starts later than it should";
        EXPECT_FALSE(bmp->black(d.x1 + dx, d.y1 + dy)) << "runs on past its end";

        // Runs of equal colour along the line.
        std::vector<std::pair<bool, int>> runs;
        for (int i = 0; i < length; ++i) {
            const bool b = bmp->black(d.x0 + i * dx, d.y0 + i * dy);
            // A colour change opens a run of length 0, and the increment below then counts the
            // current pixel, so the first pixel of a run needs no special case.
            if (runs.empty() || runs.back().first != b)
                runs.emplace_back(b, 0);
            ++runs.back().second;
        }
        // Stops before front() and back(), which are undefined on an empty vector.
        ASSERT_FALSE(runs.empty());
        EXPECT_TRUE(runs.front().first) << "begins with a dash";
        EXPECT_TRUE(runs.back().first) << "ends with a dash";
        int gaps = 0, dots = 0, longest = 0;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const auto [black, len] = runs[i];
            if (!black) {
                ++gaps;
                // Lines that cross the axis, such as the 2 pixel contact face at rows 83 and 84,
                // join a dash or split a gap. Run lengths are therefore held to limits and not to
                // exact values.
                EXPECT_LE(len, 5) << "gap too long";
                continue;
            }
            longest = std::max(longest, len);
            // A short run at either end is not counted, since there it would be a cut-off dash and
            // not a dot between two gaps.
            if (len <= 2 && i > 0 && i + 1 < runs.size())
                ++dots;
        }
        // The least that passes is dash, dot, dash, dot, dash, which has 4 gaps and 2 dots. The
        // shortest lines have 89 pixels; three dashes of 23 take 69 of them and leave 20 for the
        // dots and gaps.
        EXPECT_GE(gaps, 4);
        EXPECT_GE(dots, 2);
        EXPECT_GE(longest, 18) << "dashes about 23 px";
        EXPECT_LE(longest, 32) << "dashes about 23 px";
    }
}

INSTANTIATE_TEST_SUITE_P(Drawings, DrawingDashDot, testing::ValuesIn(kDashDots), rowName<DashDot>);

// ---------------------------------------------------------------- arrowheads

struct Arrowhead {
    const char* name;
    int tipX;
    int dir;  // +1: the body lies to the right of the tip
};

// Each tip lies one pixel inside the line it points at: 95 next to the extension line at 94, 153
// and 155 on either side of the axis at 154, and 261 next to the axis at 262.
const Arrowhead kArrowheads[] = {
    {"e_span_left", 95, +1},
    {"e_span_right", 153, -1},
    {"a_span_left", 155, +1},
    {"a_span_right", 261, -1},
};

void PrintTo(const Arrowhead& row, std::ostream* os) { *os << row.name; }

class DrawingArrowhead : public testing::TestWithParam<Arrowhead> {};

// Checks the shape at a few telling columns counted from the tip. Multiplying the offsets by dir
// mirrors them, so one set of checks serves arrowheads pointing either way.
TEST_P(DrawingArrowhead, IsAFilledTriangleNineByTouchingItsLine)
{
    const Arrowhead& a = GetParam();
    // Row of the dimension line, which is also the axis of symmetry of the arrowheads.
    constexpr int y = 33;
    for (const auto& [picName, bmp] : picturesFor(Pic::Both)) {
        SCOPED_TRACE(picName);
        // tipX - dir is the column just ahead of the tip. It must be black over the full height of
        // the arrowhead, so that the tip touches a line and does not end in empty space.
        for (int r = 30; r <= 36; ++r)
            EXPECT_TRUE(bmp->black(a.tipX - a.dir, r)) << "bounding line at row " << r;
        EXPECT_TRUE(bmp->black(a.tipX, y)) << "tip";
        EXPECT_FALSE(bmp->black(a.tipX, y - 1)) << "tip is pointed";
        EXPECT_FALSE(bmp->black(a.tipX, y + 1)) << "tip is pointed";
        // The tip counts as the first of the 9 pixels, so the last column is 8 further on: 95 + 8
        // = 103 for the left one, 153 - 8 = 145 for its partner.
        const int base = a.tipX + 8 * a.dir;
        for (int r = y - 3; r <= y + 3; ++r)
            EXPECT_TRUE(bmp->black(base, r)) << "base 7 px high, row " << r;
        // Goes one column past the base, so a triangle that is both too long and too tall is
        // noticed as well.
        for (int i = 0; i <= 9; ++i) {
            EXPECT_FALSE(bmp->black(a.tipX + i * a.dir, y - 4)) << "taller than 7 px";
            EXPECT_FALSE(bmp->black(a.tipX + i * a.dir, y + 4)) << "taller than 7 px";
        }
        // The middle row is left out because the dimension line itself continues there and is
        // black.
        for (int r : {y - 3, y - 1, y + 1, y + 3})
            EXPECT_FALSE(bmp->black(base + a.dir, r)) << "longer than 9 px, row " << r;
        // Halfway along the body, five rows must be black without a gap. A triangle drawn only as
        // an outline would show white between its edges here.
        for (int r = y - 2; r <= y + 2; ++r)
            EXPECT_TRUE(bmp->black(a.tipX + 5 * a.dir, r)) << "filled, row " << r;
    }
}

INSTANTIATE_TEST_SUITE_P(Drawings, DrawingArrowhead, testing::ValuesIn(kArrowheads), rowName<Arrowhead>);

// ---------------------------------------------------------------- letters

struct Letter {
    const char* name;
    int x0, y0, x1, y1;       // box of the glyph
    int wx0, wy0, wx1, wy1;   // surroundings that hold nothing else
};

// The surroundings end at row 29, just above the arrowheads at rows 30 to 36, and lie between the
// extension line and the rivet axes, so the glyph is the only black in them. A letter moved closer
// to those lines needs smaller surroundings.
const Letter kLetters[] = {
    {"e_over_edge_distance", 118, 19, 126, 28, 104, 8, 140, 29},
    {"a_over_row_spacing", 204, 17, 211, 26, 190, 6, 226, 29},
};

void PrintTo(const Letter& row, std::ostream* os) { *os << row.name; }

class DrawingLetter : public testing::TestWithParam<Letter> {};

// Finds the smallest box around all black pixels in the surroundings and compares it with the
// table. A stray pixel near the letter widens that box, so it fails the test just as a shifted
// glyph does.
TEST_P(DrawingLetter, FillsItsBoxBoldly)
{
    const Letter& l = GetParam();
    for (const auto& [picName, bmp] : picturesFor(Pic::Both)) {
        SCOPED_TRACE(picName);
        // The start values lie outside the 400 pixel picture. If nothing black is found they
        // remain, and the comparisons below fail.
        int minX = 1000, minY = 1000, maxX = -1, maxY = -1, count = 0;
        for (int y = l.wy0; y <= l.wy1; ++y)
            for (int x = l.wx0; x <= l.wx1; ++x)
                if (bmp->black(x, y)) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                    ++count;
                }
        EXPECT_EQ(minX, l.x0);
        EXPECT_EQ(maxX, l.x1);
        EXPECT_EQ(minY, l.y0);
        EXPECT_EQ(maxY, l.y1);
        const int area = (l.x1 - l.x0 + 1) * (l.y1 - l.y0 + 1);
        // Between two and four fifths of the box must be black. The e has a box of 9 x 10 = 90
        // pixels and so needs 36 to 72; the a, with 8 x 10 = 80, needs 32 to 64.
        EXPECT_GE(count * 5, area * 2) << "bold strokes";
        EXPECT_LE(count * 5, area * 4) << "a letter, not a block";
    }
}

INSTANTIATE_TEST_SUITE_P(Drawings, DrawingLetter, testing::ValuesIn(kLetters), rowName<Letter>);

// ---------------------------------------------------------------- plan circles

struct Circle {
    const char* name;
    int cx, cy;
};

// The centres are where the plan's centre lines cross, and their columns equal those of the rivet
// axes in the section, which keeps the two views aligned.
const Circle kCircles[] = {
    {"left_rivet_head", 154, 267},
    {"right_rivet_head", 262, 267},
};

void PrintTo(const Circle& row, std::ostream* os) { *os << row.name; }

class DrawingCircle : public testing::TestWithParam<Circle> {};

// Black pixels met walking from `from` towards `to` (inclusive) along a row
// or column, as offsets from the circle centre.
std::vector<int> hits(const Bmp& bmp, bool row, int fixed, int from, int to, int centre)
{
    // Filled in walking order. Callers walk outwards from the centre, so the distances come out
    // ascending and can be compared with a fixed list.
    std::vector<int> out;
    const int step = to >= from ? 1 : -1;
    // The end test sits at the bottom of the loop so that the pixel at `to` is looked at in both
    // directions; a condition in the loop head would have to differ with the sign of step.
    for (int v = from;; v += step) {
        // When row is true, fixed is a y coordinate and v runs over x; otherwise the roles are
        // swapped. The distance is stored without its sign, so opposite sides of a circle give
        // equal lists.
        if (row ? bmp.black(v, fixed) : bmp.black(fixed, v))
            out.push_back(std::abs(v - centre));
        if (v == to)
            break;
    }
    return out;
}

// Crosses the ring on four sides and demands the same two distances each time, which fixes centre,
// radius and thickness together. The whole list is compared, so any other black pixel between 2
// and 40 from the centre fails too.
TEST_P(DrawingCircle, IsAThickRingOfAbout64PixelsRoundItsCentre)
{
    const Circle& c = GetParam();
    const std::vector<int> ring{31, 32};  // radius 32 to the outer edge, 2 px thick
    for (const auto& [picName, bmp] : picturesFor(Pic::Both)) {
        SCOPED_TRACE(picName);
        // Just beside the centre lines, so that only the ring is crossed.
        EXPECT_EQ(hits(*bmp, true, c.cy - 1, c.cx - 2, c.cx - 40, c.cx), ring) << "left";
        EXPECT_EQ(hits(*bmp, true, c.cy + 1, c.cx + 2, c.cx + 40, c.cx), ring) << "right";
        EXPECT_EQ(hits(*bmp, false, c.cx - 1, c.cy - 2, c.cy - 40, c.cy), ring) << "top";
        EXPECT_EQ(hits(*bmp, false, c.cx + 1, c.cy + 2, c.cy + 40, c.cy), ring) << "bottom";
    }
}

INSTANTIATE_TEST_SUITE_P(Drawings, DrawingCircle, testing::ValuesIn(kCircles), rowName<Circle>);

// ---------------------------------------------------------------- shared parts

struct Region {
    const char* name;
    int x0, y0, x1, y1;
};

// The regions stop short of the places where the two joints differ. The first ends at column 205,
// before the seam at 207 and 208; the second ends at row 62, above the upper face, which has a
// different length in each picture; and the lower heads begin at row 107, below the lower face.
const Region kSharedRegions[] = {
    {"section_left_of_seam", 0, 0, 205, 143},
    {"dimensioning_and_upper_heads", 0, 0, 399, 62},
    {"right_rivet_shank", 246, 63, 278, 106},
    {"lower_heads", 0, 107, 399, 143},
    {"plan_rivet_heads_and_centre_lines", 112, 217, 308, 317},
};

void PrintTo(const Region& row, std::ostream* os) { *os << row.name; }

class DrawingsShare : public testing::TestWithParam<Region> {};

// Compares the two pictures with each other and not with a layout, so a detail that no table row
// describes still has to be the same in both.
TEST_P(DrawingsShare, SamePixels)
{
    const Region& r = GetParam();
    const Bmp& lap = load("lap");
    const Bmp& cover = load("cover");
    int differing = 0;
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x)
            if (lap.black(x, y) != cover.black(x, y)) {
                // Reports the position of the first difference but goes on counting, so the final
                // check shows whether one pixel or a whole part is off.
                if (differing == 0)
                    ADD_FAILURE() << "first difference at (" << x << ", " << y << ")";
                ++differing;
            }
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Drawings, DrawingsShare, testing::ValuesIn(kSharedRegions), rowName<Region>);

// ---------------------------------------------------------------- generator

TEST(GenDrawings, RegeneratesTheCommittedFilesByteForByte)
{
    // mkdtemp replaces the six X in place with characters that make the name unique, so the
    // template has to be a writable string and must end in them.
    std::string pattern = (std::filesystem::temp_directory_path() / "gen-drawings-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // Taken after the call, because only then does pattern hold the name of the directory that was
    // created.
    const std::filesystem::path dir = pattern;

    // The quotes keep paths with spaces together as single arguments when the shell splits the
    // command.
    const std::string command = std::string("\"") + GEN_DRAWINGS + "\" \"" + dir.string() + "\"";
    // Without a successful run there is nothing to compare, so the test ends here. The temporary
    // directory then stays behind, since the cleanup is at the end of the test.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    // The generator writes its files side by side into the given directory, while the committed
    // ones are spread over subfolders, hence the pairs. The program icon is made by the same run
    // and is held to the same rule.
    const std::pair<const char*, const char*> files[] = {
        {"lap.bmp", "/drawings/lap.bmp"},
        {"cover.bmp", "/drawings/cover.bmp"},
        {"hammer.xpm", "/icon/hammer.xpm"},
    };
    for (const auto& [made, committed] : files) {
        SCOPED_TRACE(made);
        const std::string fresh = drawtest::readBytes((dir / made).string());
        const std::string kept = drawtest::readBytes(kResources + committed);
        // Comparing the sizes separately puts both numbers into the message, a first hint whether
        // content was changed or cut off.
        EXPECT_EQ(fresh.size(), kept.size());
        // Compared inside EXPECT_TRUE and not with EXPECT_EQ, which would print both binary files
        // on a mismatch. A deliberate change to the generator fails here until the regenerated
        // files are committed with it.
        EXPECT_TRUE(fresh == kept) << "resources" << committed << " is not what the generator makes";
    }
    // Reached after failed EXPECT checks too, as they do not end the test.
    std::filesystem::remove_all(dir);
}

}  // namespace
