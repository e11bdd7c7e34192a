// SPDX-License-Identifier: MIT
// The note's drawing: to scale where the values allow it, a schematic with the
// real values written where they do not, and never a stroke outside its box.
#include "core/joint_sketch.h"
#include "core/report.h"
#include "core/texts.h"
#include "tests/support/report_of.h"

#include "separator_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

// Builds the report for each joint and checks the drawing it carries, in millimetres of paper.
// Every case must stay inside the sketch's own size, use all five pens and have the expected
// labels among its texts. A case with a scale is also measured: the distance between two rivet
// axes is taken back from the drawn lines and compared with the real one at that scale.
constexpr int kSt3 = 2;

struct SketchCase {
    const char* name;
    core::CalculationInput input;
    const char* scale;       // "" when not to scale
    double axisGap;          // the section's first two rivet axes apart, mm of paper (to scale only)
    // Texts that must be present; others in the drawing are not reported.
    std::vector<std::string> labels;
};

core::CalculationInput joint(const char* force, const char* thickness, const char* perRow, int kind)
{
    return {force, thickness, perRow, kSt3, kSt3, kind};
}

const SketchCase kCases[] = {
    {"A", joint("100", "8", "2", core::Lap), "1:2,5", 32 / 2.5,
     {"e = 24", "a = 32", "d = 16", "g = 8", "t = 48", "bp = 137"}},
    {"B_cover_plate", joint("100", "8", "2", core::CoverPlate), "1:2,5", 32 / 2.5,
     {"e1 = 24", "a = 32", "e = 24", "d = 16", "g = 8", "t = 64", "bp = 137"}},
    {"small_joint_enlarged", joint("2", "1", "1", core::Lap), "2:1", 4 * 2.0, {"e = 3", "a = 4", "d = 2", "g = 1"}},
    {"one_per_row_no_pitch", joint("100", "8", "1", core::Lap), "1:2,5", 32 / 2.5, {"bp = 121", "d = 16"}},
    {"D_row_wider_than_the_plate", joint("100", "8", "9", core::Lap), "", 0, {"t = 48", "bp = 432"}},
    {"H_no_force_width_of_one_rivet", joint("0", "8", "2", core::Lap), "", 0, {"b = 16"}},
    {"I_no_rivets_per_row", joint("100", "8", "0", core::Lap), "", 0, {"b = 120,17"}},
    {"J_negative_width", joint("-100", "8", "2", core::Lap), "", 0, {"b = \xE2\x88\x92" "88,167"}},
    {"width_hundreds_of_pitches", joint("100", "1", "2", core::CoverPlate), "", 0, {"bp = 838", "t = 8"}},
    {"scientific_values", joint("1E20", "1E20", "2", core::Lap), "", 0, {"d = 2E20", "g = 1E20"}},
};

class Sketches : public ::testing::TestWithParam<SketchCase> {};

TEST_P(Sketches, FitTheirBoxWithTheirValuesWritten)
{
    WithSeparator comma(",");
    const SketchCase& c = GetParam();
    const auto report = core::reportFor(c.input, {2026, 12, 22});
    ASSERT_TRUE(report);
    const core::Sketch& sketch = report->drawing;
    // Looks at the first character: an empty scale text marks a schematic.
    EXPECT_EQ(sketch.toScale, *c.scale != 0);
    EXPECT_EQ(sketch.scale, c.scale);
    // The lower bounds catch a drawing that has shrunk to almost nothing, which would pass every
    // check of staying inside.
    EXPECT_GT(sketch.width, 40);
    EXPECT_LE(sketch.width, core::kSketchWidthMm);
    EXPECT_GT(sketch.height, 30);
    EXPECT_LE(sketch.height, core::kSketchHeightMm);
    std::set<core::SketchPen> pens;
    for (const auto& path : sketch.paths) {
        pens.insert(path.pen);
        ASSERT_GE(path.points.size(), 2u);
        for (const auto& p : path.points) {
            // Ends the test at the first coordinate that is infinite or not a number, before the
            // bounds below are tried on it.
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
            // The hundredth of a millimetre allows for rounding in points that lie on the edge.
            EXPECT_GE(p.x, -0.01);
            EXPECT_LE(p.x, sketch.width + 0.01);
            EXPECT_GE(p.y, -0.01);
            EXPECT_LE(p.y, sketch.height + 0.01);
        }
    }
    EXPECT_EQ(pens.size(), 5u);  // outlines, thin lines, centre lines, a hidden edge, arrowheads
    std::vector<std::string> texts;
    for (const auto& text : sketch.texts) {
        texts.push_back(core::flat(text.text));
        // The point must lie far enough from the top edge to leave about a capital's height for
        // the letters above it.
        EXPECT_GE(text.at.y, sketch.textSize * 0.7) << texts.back();
        EXPECT_LE(text.at.y, sketch.height) << texts.back();
    }
    for (const std::string& label : c.labels)
        EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
    if (sketch.toScale) {
        // The rivet axes of the section: the longest vertical centre lines.
        std::vector<std::pair<double, double>> axes;  // length, x
        for (const auto& path : sketch.paths)
            if (path.pen == core::SketchPen::Centre && path.points.size() == 2 && path.points[0].x == path.points[1].x)
                axes.emplace_back(std::abs(path.points[1].y - path.points[0].y), path.points[0].x);
        // Longest first, and from left to right among equals, so the first two entries are
        // neighbouring axes when the section's axes have the same length.
        std::sort(axes.begin(), axes.end(), [](auto l, auto r) { return l.first > r.first || (l.first == r.first && l.second < r.second); });
        // Needed before the two elements are read; with fewer lines the indexing would run past
        // the end.
        ASSERT_GE(axes.size(), 2u);
        EXPECT_NEAR(std::abs(axes[1].second - axes[0].second), c.axisGap, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Report, Sketches, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Why a drawing is schematic: the first reason that holds, named in the
// caption and said with its numbers among the check section's remarks.
struct ReasonCase {
    const char* name;
    core::CalculationInput input;
    std::vector<std::pair<core::AdoptedKey, const char*>> adopted;
    core::SchematicReason reason;
    const char* caption;  // after ", rysunek schematyczny, nie w skali"
    const char* remark;   // flat, "" for none
};

#define NBSP "\u00A0"
#define MINUS "\u2212"
const ReasonCase kReasons[] = {
    {"case_A_to_scale", joint("100", "8", "2", core::Lap), {}, core::SchematicReason::None, "", ""},
    // b = 1000·(−100) / (8·120) + 16 = −88,167 mm: the checks are not made, the sketch has the calculated b.
    {"negative_force", joint("-100", "8", "2", core::Lap), {}, core::SchematicReason::NotPositive,
     " (wartość niedodatnia)",
     "Rysunek jest schematyczny: b = " MINUS "88,167" NBSP "mm nie jest wartością dodatnią, więc nie ma czego narysować w skali."},
    {"no_rivets_per_row", joint("100", "8", "0", core::Lap), {}, core::SchematicReason::PerRow,
     " (liczba nitów w rzędzie spoza 1 ÷ 50)",
     "Rysunek jest schematyczny: nrz = 0" NBSP "szt., a rysunek w skali pokazuje od 1 do 50 nitów w rzędzie."},
    {"sixty_per_row", joint("100", "8", "60", core::Lap), {}, core::SchematicReason::PerRow,
     " (liczba nitów w rzędzie spoza 1 ÷ 50)",
     "Rysunek jest schematyczny: nrz = 60" NBSP "szt., a rysunek w skali pokazuje od 1 do 50 nitów w rzędzie."},
    // g = 40: d = 80; three in a row at t = 240 with heads of radius 0,8·80 = 64:
    // (3 − 1)·240 + 2·64 = 480 + 128 = 608 mm > 267,5 mm.
    {"row_wider_than_the_plate", joint("100", "40", "3", core::Lap),
     {{core::AdoptedKey::Pitch, "240"}, {core::AdoptedKey::Width, "267,5"}}, core::SchematicReason::RowTooWide,
     " (rząd nitów nie mieści się w szerokości blachy)",
     "Rysunek jest schematyczny: rząd 3 nitów z łbami potrzebuje (nrz − 1)·t + 2·0,8·d = (3 − 1)·240 + 2·0,8·80 = "
     "608" NBSP "mm, a blacha ma bp = 267,5" NBSP "mm."},
    // b_min = 1000·100000 / (120·8) + 2·16 = 104198,67: b_p = 104199 mm > 30·16 = 480 mm.
    {"plate_of_thirty_diameters", joint("100000", "8", "2", core::Lap), {}, core::SchematicReason::TooWide,
     " (blacha szersza niż 30·d)",
     "Rysunek jest schematyczny: bp = 104199" NBSP "mm > 30·d = 30·16 = 480" NBSP
     "mm; w skali, w której mieści się szerokość, nity byłyby nieczytelne."},
    // e = 2000 mm beside a = 32 mm: where the joint fits 170 mm, a is under a millimetre.
    {"no_scale_fits", joint("100", "8", "2", core::Lap), {{core::AdoptedKey::EdgeDistance, "2000"}},
     core::SchematicReason::NoScale, " (żadna skala nie mieści rysunku w ramce)",
     "Rysunek jest schematyczny: w żadnej skali od 10:1 do 1:1000 oba widoki z czytelnymi wymiarami nie mieszczą się "
     "w ramce 170 × 100" NBSP "mm."},
};
#undef NBSP
#undef MINUS

class Reasons : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(Reasons, SaidInTheCaptionAndTheRemarks)
{
    WithSeparator comma(",");
    const ReasonCase& c = GetParam();
    core::AdoptedTexts adopted;
    for (const auto& [key, text] : c.adopted) adopted[key] = text;
    const auto report = core::reportFor(c.input, {2026, 12, 22}, nullptr, adopted);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->drawing.schematic, c.reason);
    EXPECT_EQ(report->drawing.toScale, c.reason == core::SchematicReason::None);
    const std::string schematic = std::string(", rysunek schematyczny, nie w skali") + c.caption + ", wymiary w mm";
    const bool captioned = report->drawingCaption.find(c.reason == core::SchematicReason::None ? "schematyczny" : schematic) !=
                           std::string::npos;
    EXPECT_EQ(captioned, c.reason != core::SchematicReason::None) << report->drawingCaption;
    std::vector<std::string> said;
    for (const core::RichText& remark : report->checks.remarks)
        if (core::flat(remark).starts_with("Rysunek")) said.push_back(core::flat(remark));
    EXPECT_EQ(said, *c.remark ? std::vector<std::string>{c.remark} : std::vector<std::string>{});
    // The text of the note carries both.
    const std::string text = core::reportText(*report);
    if (*c.remark) {
        EXPECT_NE(text.find(c.remark), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Report, Reasons, ::testing::ValuesIn(kReasons),
                         [](const auto& test) { return std::string(test.param.name); });

// The English note gives the same reasons in its own words, with the run's separator.
TEST(Sketch, ReasonsInEnglish)
{
    WithSeparator point(".");
    core::setLanguage(core::Language::English);
    const auto wide = core::reportFor(joint("100000", "8", "2", core::Lap), {2026, 12, 22});
    const auto many = core::reportFor(joint("100", "8", "60", core::Lap), {2026, 12, 22});
    const auto box = core::reportFor(joint("100", "8", "9", core::Lap), {2026, 12, 22});
    core::setLanguage(core::Language::Polish);
    ASSERT_TRUE(wide && many && box);
    const std::string wideText = core::reportText(*wide);
    EXPECT_NE(wideText.find("schematic drawing, not to scale (the plate wider than 30·d), dimensions in mm"),
              std::string::npos) << wideText;
    EXPECT_NE(wideText.find("The drawing is schematic: bp = 104199\u00A0mm > 30·d = 30·16 = 480\u00A0mm; at a scale that "
                            "fits the width the rivets could not be read."),
              std::string::npos);
    EXPECT_NE(core::reportText(*many).find("The drawing is schematic: nrow = 60\u00A0pcs, and a drawing to scale shows 1 "
                                           "to 50 rivets in a row."),
              std::string::npos);
    EXPECT_NE(core::reportText(*box).find("(no scale fits the drawing into its box)"), std::string::npos);
}

// The order of the reasons, and the values only a cover plate has.
TEST(Sketch, FirstReasonThatHolds)
{
    core::SketchInput in{core::CoverPlate, {}, "16", "8", "64", "24", "24", "32", "137"};
    in.values = {100, 8, 2, 120, 75, 16, 14, 64, 24, 32, 24, 137, 137};
    const auto reason = [](const core::SketchInput& input) {
        const core::Sketch sketch = core::jointSketch(input, core::kSketchWidthMm, core::kSketchHeightMm);
        return std::pair{sketch.schematic, sketch.notPositive};
    };
    using R = core::SchematicReason;
    EXPECT_EQ(reason(in), std::pair(R::None, std::string()));
    core::SketchInput both = in;  // d = 0 and 60 per row: the value comes first
    both.values.d = 0;
    both.values.nRow = 60;
    EXPECT_EQ(reason(both), std::pair(R::NotPositive, std::string("d")));
    core::SketchInput noCoverEdge = in;
    noCoverEdge.values.e1 = 0;
    EXPECT_EQ(reason(noCoverEdge), std::pair(R::NotPositive, std::string("e_1")));
    core::SketchInput lap = noCoverEdge;  // a lap joint has no e_1 to draw
    lap.jointKind = core::Lap;
    EXPECT_EQ(reason(lap).first, R::None);
    core::SketchInput tooWide = in;  // a row that fits, but b = 500 > 30·16
    tooWide.values.b = 500;
    EXPECT_EQ(reason(tooWide).first, R::TooWide);
    EXPECT_EQ(core::rowWithHeads(3, 240, 80), 608);
}

TEST(Sketch, Pens)
{
    // Outlines must be more than twice as wide as thin lines, a fill has no line width, and an
    // empty dash list stands for an unbroken line.
    EXPECT_GT(core::penWidth(core::SketchPen::Outline), 2 * core::penWidth(core::SketchPen::Thin));
    EXPECT_EQ(core::penWidth(core::SketchPen::Fill), 0);
    EXPECT_EQ(core::penDashes(core::SketchPen::Centre).size(), 4u);  // dash, gap, dot, gap
    EXPECT_EQ(core::penDashes(core::SketchPen::Hidden).size(), 2u);
    EXPECT_TRUE(core::penDashes(core::SketchPen::Outline).empty());
}

}  // namespace

namespace {

// Whether the segment from p to q passes through the box (Liang-Barsky).
bool crosses(core::SketchPoint p, core::SketchPoint q, double left, double right, double top, double bottom)
{
    double from = 0, to = 1;
    const double dx = q.x - p.x, dy = q.y - p.y;
    for (const auto [delta, low, high, start] : {std::array{dx, left, right, p.x}, std::array{dy, top, bottom, p.y}}) {
        if (delta == 0) {
            if (start < low || start > high) return false;
            continue;
        }
        double a = (low - start) / delta, b = (high - start) / delta;
        if (a > b) std::swap(a, b);
        from = std::max(from, a), to = std::min(to, b);
    }
    return from < to;
}

// At every scale the dimension texts stand clear of every line: none runs
// through an extension line, an axis or a rivet head.
TEST(Sketch, TextsClearOfLines)
{
    WithSeparator comma(",");
    for (const auto& input : {joint("100", "8", "2", core::Lap), joint("100", "8", "2", core::CoverPlate),
                              joint("2", "1", "1", core::Lap), joint("700", "20", "3", core::Lap),
                              joint("450", "20", "2", core::CoverPlate), joint("250", "12", "2", core::CoverPlate),
                              joint("1500", "30", "4", core::Lap)}) {
        const auto report = core::reportFor(input, {2026, 12, 22});
        ASSERT_TRUE(report);
        const core::Sketch& sketch = report->drawing;
        if (!sketch.toScale) continue;
        for (const auto& text : sketch.texts) {
            // The letters' box, a little inside what the face draws.
            std::size_t letters = 0;
            for (const auto& span : text.text)
                for (const char c : span.text) letters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            const double width = 0.45 * sketch.textSize * double(letters);
            const double left = text.anchor == core::SketchText::Anchor::Start    ? text.at.x
                                : text.anchor == core::SketchText::Anchor::Middle ? text.at.x - width / 2
                                                                                   : text.at.x - width;
            const double top = text.at.y - 0.65 * sketch.textSize, bottom = text.at.y - 0.1;
            for (const auto& path : sketch.paths) {
                if (path.pen == core::SketchPen::Fill) continue;
                for (std::size_t i = 0; i + 1 < path.points.size(); ++i)
                    EXPECT_FALSE(crosses(path.points[i], path.points[i + 1], left + 0.3, left + width - 0.3, top, bottom))
                        << input.force << "/" << input.thickness << " " << report->drawingCaption << ": "
                        << core::flat(text.text) << " crosses a line at " << path.points[i].x << "," << path.points[i].y;
            }
        }
    }
}

// Parts that touch are hatched unlike each other: the lap joint's two plates
// at 45 degrees either way, the cover plate flatter than both plates it lies on.
TEST(Sketch, EachPartHatchedItsOwnWay)
{
    WithSeparator comma(",");
    const auto slopes = [](const core::CalculationInput& input) {
        std::set<long> found;  // in thousandths, y down
        const auto report = core::reportFor(input, {2026, 12, 22});
        for (const auto& path : report->drawing.paths) {
            if (path.pen != core::SketchPen::Thin || path.points.size() != 2) continue;
            const double dx = path.points[1].x - path.points[0].x, dy = path.points[1].y - path.points[0].y;
            if (std::abs(dx) > 1e-9 && std::abs(dy) > 1e-9) found.insert(std::lround(1000 * dy / dx));
        }
        return found;
    };
    EXPECT_EQ(slopes(joint("100", "8", "2", core::Lap)), (std::set<long>{-1000, 1000}));
    EXPECT_EQ(slopes(joint("100", "8", "2", core::CoverPlate)), (std::set<long>{-1000, -577, 1000}));
}

}  // namespace
