// SPDX-License-Identifier: MIT
#include "joints.h"

#include <string>
#include <vector>

namespace drawings {

namespace {

// Rivet axes, shared by section and plan.
constexpr int kAxisLeft = 154;
constexpr int kAxisRight = 262;

// Section rows: each face is the named row and the one below it.
constexpr int kUpperFace = 63;
constexpr int kContactFace = 83;
constexpr int kLowerFace = 105;
constexpr int kUpperInsideTop = kUpperFace + 2;
constexpr int kUpperInsideBottom = kContactFace - 1;
constexpr int kLowerInsideTop = kContactFace + 2;
constexpr int kLowerInsideBottom = kLowerFace - 1;

// Left columns of the thick shank lines.
constexpr int kShankLines[] = {138, 169, 246, 277};

// Plan: rivet heads seen from above.
constexpr int kPlanAxisY = 267;

// Hatching: horizontal distance between neighbouring 45-degree lines.
constexpr int kHatchPeriod = 20;

// Bold sans-serif letters for the dimensions, 10 px high.
const std::vector<std::string> kGlyphE = {
    "..#####..",
    ".#######.",
    "###...###",
    "##.....##",
    "#########",
    "#########",
    "##.......",
    "###....##",
    ".#######.",
    "..#####..",
};

const std::vector<std::string> kGlyphA = {
    ".######.",
    "########",
    "##....##",
    "......##",
    ".#######",
    "########",
    "##....##",
    "##...###",
    "########",
    ".####.##",
};

int roundDiv(int num, int den)
{
    // den > 0; rounds half away from zero.
    return num >= 0 ? (2 * num + den) / (2 * den) : -((-2 * num + den) / (2 * den));
}

// Chamfered plate end, 2 px thick: a short straight land of 5 rows at the
// narrow face, then a straight slope out to the wide face. The second
// column lies on the material side (+1 right, -1 left).
void chamferedEnd(Canvas& c, Point narrow, Point wide, int materialSide)
{
    constexpr int land = 4;
    const int dir = wide.y > narrow.y ? 1 : -1;
    const Point slopeStart{narrow.x, narrow.y + dir * land};
    for (int y = narrow.y; y != slopeStart.y; y += dir) {
        c.set(narrow.x, y);
        c.set(narrow.x + materialSide, y);
    }
    const int rows = (wide.y - slopeStart.y) * dir;
    for (int k = 0; k <= rows; ++k) {
        const int x = slopeStart.x + roundDiv((wide.x - slopeStart.x) * k, rows);
        c.set(x, slopeStart.y + dir * k);
        c.set(x + materialSide, slopeStart.y + dir * k);
    }
}

// Thick face line running to a break line's pixel in the same row.
int breakX(const std::vector<Point>& brk, int y, bool wantMax)
{
    int lo = 0, hi = 0;
    chainRowExtent(brk, y, lo, hi);
    return wantMax ? hi : lo;
}

void hatch(Canvas& c, int seedX, int y0, int y1, bool rising, int phase)
{
    for (int y = y0; y <= y1; ++y) {
        int left = 0, right = 0;
        c.freeSpan(seedX, y, left, right);
        for (int x = left; x <= right; ++x) {
            const int k = rising ? x + y : x - y + 4 * kDrawingSize;
            if (k % kHatchPeriod == phase)
                c.set(x, y);
        }
    }
}

// Phases of the two hatching directions; the left part of the section is
// hatched the same way in both drawings.
constexpr int kRisingPhase = 9;
constexpr int kFallingPhase = 3;
// The right butt plate is hatched like the cover plate above it, so its
// lines are set half a period off to keep the two parts apart.
constexpr int kRisingPhaseOffset = (kRisingPhase + kHatchPeriod / 2) % kHatchPeriod;

void dimensioning(Canvas& c)
{
    c.hline(94, kAxisRight, 33);
    c.vline(94, 30, 67);
    c.arrowhead(95, 33, +1);
    c.arrowhead(kAxisLeft - 1, 33, -1);
    c.arrowhead(kAxisLeft + 1, 33, +1);
    c.arrowhead(kAxisRight - 1, 33, -1);
    c.glyph(118, 19, kGlyphE);
    c.glyph(204, 17, kGlyphA);
}

void shanks(Canvas& c)
{
    for (int x : kShankLines)
        c.thickVline(x, kUpperFace, kLowerFace + 1);
}

// Round heads above the upper face and below the lower face: arcs of
// radius 34 through the crown 18 px off the face and about 60 px wide at
// the base. Centres in half pixels; the left head spans x 125..184.
void heads(Canvas& c)
{
    constexpr int rOuter2 = 68;
    constexpr int upperCy2 = 157;               // y 78.5
    constexpr int lowerCy2 = 2 * (kUpperFace + kLowerFace + 1) - upperCy2;
    for (int cx2 : {2 * kAxisLeft + 1, 2 * kAxisRight}) {
        c.thickRing(cx2, upperCy2, rOuter2, 0, kUpperFace - 1);
        c.thickRing(cx2, lowerCy2, rOuter2, kLowerFace + 2, kDrawingSize - 1);
    }
}

void rivetAxes(Canvas& c)
{
    c.dashDot({kAxisLeft, 29}, {kAxisLeft, 143}, 23, false);
    c.dashDot({kAxisRight, 25}, {kAxisRight, 143}, 23, false);
}

void planRivets(Canvas& c)
{
    for (int cx : {kAxisLeft, kAxisRight}) {
        c.thickRing(2 * cx, 2 * kPlanAxisY, 65, 0, kDrawingSize - 1);
        c.dashDot({cx, 217}, {cx, 317}, 23, true);
    }
    c.dashDot({112, kPlanAxisY}, {200, kPlanAxisY}, 23, true);
    c.dashDot({220, kPlanAxisY}, {308, kPlanAxisY}, 23, true);
}

// S-shaped break line across one layer, about 4 px wide.
std::vector<Point> sectionBreak(int x, int yTop, int yBottom)
{
    const int h = yBottom - yTop;
    return freehand({{x, yTop},
                     {x + 2, yTop + h * 5 / 23},
                     {x, yTop + h / 2},
                     {x - 2, yBottom - h * 5 / 23},
                     {x, yBottom}});
}

// Lower plate on the left, coming in through a break line; identical in
// both drawings up to the seam.
std::vector<Point> leftLowerBreak()
{
    return sectionBreak(60, kContactFace, kLowerFace + 1);
}

void finishSection(Canvas& c)
{
    heads(c);
    rivetAxes(c);
}

}  // namespace

Canvas lapJointDrawing()
{
    Canvas c(kDrawingSize, kDrawingSize);

    // Section.
    dimensioning(c);
    const auto leftBreak = leftLowerBreak();
    const auto rightBreak = freehand({{345, 63}, {346, 68}, {344, 74}, {343, 79}, {344, 84}});
    c.chain(leftBreak);
    c.chain(rightBreak);
    for (int y : {kUpperFace, kUpperFace + 1})
        c.hline(94, breakX(rightBreak, y, false), y);
    for (int y : {kContactFace, kContactFace + 1})
        c.hline(breakX(leftBreak, y, true), breakX(rightBreak, y, false), y);
    for (int y : {kLowerFace, kLowerFace + 1})
        c.hline(breakX(leftBreak, y, true), 313, y);
    chamferedEnd(c, {94, kUpperFace}, {85, kContactFace + 1}, +1);
    chamferedEnd(c, {313, kLowerFace + 1}, {324, kContactFace + 1}, -1);
    shanks(c);

    for (int seed : {115, 200, 300})
        hatch(c, seed, kUpperInsideTop, kUpperInsideBottom, true, kRisingPhase);
    for (int seed : {100, 200, 300})
        hatch(c, seed, kLowerInsideTop, kLowerInsideBottom, false, kFallingPhase);
    finishSection(c);

    // Plan: lower plate behind, upper plate in front.
    const auto lowerTop = freehand({{47, 163}, {75, 161}, {110, 164}, {150, 166}, {190, 163},
                                    {230, 160}, {270, 162}, {300, 165}, {324, 163}});
    const auto lowerLeft = freehand({{47, 163}, {51, 200}, {45, 240}, {54, 285}, {48, 330},
                                     {52, 360}, {49, 378}});
    const auto lowerBottom = freehand({{49, 378}, {80, 381}, {120, 377}, {160, 375}, {200, 378},
                                       {240, 381}, {280, 378}, {324, 378}});
    c.chain(lowerTop);
    c.chain(lowerLeft);
    c.chain(lowerBottom);
    c.thickVline(323, 163, 184);
    c.thickVline(323, 357, 378);

    const auto upperTop = freehand({{86, 183}, {120, 187}, {160, 191}, {200, 188}, {240, 185},
                                    {280, 183}, {324, 184}, {362, 188}});
    const auto upperBottom = freehand({{86, 358}, {125, 362}, {165, 364}, {205, 361}, {245, 358},
                                       {285, 359}, {324, 357}, {361, 361}});
    const auto upperRight = freehand({{362, 188}, {364, 220}, {360, 260}, {363, 300}, {361, 340},
                                      {361, 361}});
    c.chain(upperTop);
    c.chain(upperBottom);
    c.chain(upperRight);
    c.thickVline(85, 183, 358);
    int top = 0, bottom = 0, unused = 0;
    chainColumnExtent(upperTop, 95, unused, top);
    chainColumnExtent(upperBottom, 95, bottom, unused);
    c.thickVline(95, top, bottom);

    planRivets(c);
    return c;
}

Canvas coverPlateDrawing()
{
    Canvas c(kDrawingSize, kDrawingSize);

    // Section.
    dimensioning(c);
    const auto leftBreak = leftLowerBreak();
    const auto rightBreak = sectionBreak(373, kContactFace, kLowerFace + 1);
    c.chain(leftBreak);
    c.chain(rightBreak);
    for (int y : {kUpperFace, kUpperFace + 1})
        c.hline(94, 326, y);
    for (int y : {kContactFace, kContactFace + 1, kLowerFace, kLowerFace + 1})
        c.hline(breakX(leftBreak, y, true), breakX(rightBreak, y, false), y);
    chamferedEnd(c, {94, kUpperFace}, {85, kContactFace + 1}, +1);
    chamferedEnd(c, {326, kUpperFace}, {336, kContactFace + 1}, -1);
    c.thickVline(207, kContactFace, kLowerFace + 1);
    shanks(c);

    for (int seed : {115, 200, 300})
        hatch(c, seed, kUpperInsideTop, kUpperInsideBottom, true, kRisingPhase);
    for (int seed : {100, 190})
        hatch(c, seed, kLowerInsideTop, kLowerInsideBottom, false, kFallingPhase);
    for (int seed : {220, 320})
        hatch(c, seed, kLowerInsideTop, kLowerInsideBottom, true, kRisingPhaseOffset);
    finishSection(c);

    // Plan: the butting plates as one broken-off field, the cover plate on top.
    const auto top = freehand({{47, 162}, {85, 164}, {125, 166}, {165, 163}, {206, 160},
                               {245, 162}, {285, 165}, {330, 163}, {373, 164}});
    const auto left = freehand({{47, 162}, {52, 195}, {45, 235}, {51, 280}, {54, 320},
                                {48, 355}, {50, 379}});
    const auto bottom = freehand({{50, 379}, {90, 381}, {130, 378}, {170, 377}, {206, 375},
                                  {250, 378}, {290, 381}, {330, 379}, {372, 380}});
    const auto right = freehand({{373, 164}, {369, 200}, {375, 245}, {366, 290}, {372, 335},
                                 {370, 365}, {372, 380}});
    c.chain(top);
    c.chain(left);
    c.chain(bottom);
    c.chain(right);
    c.thickVline(206, 160, 183);
    c.thickVline(206, 357, 375);
    c.thickRect(85, 182, 331, 358);
    c.thickVline(95, 182, 358);
    c.thickVline(319, 182, 358);

    planRivets(c);
    return c;
}

}  // namespace drawings
