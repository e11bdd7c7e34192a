// SPDX-License-Identifier: MIT
#pragma once
// The note's dimensioned drawing of the joint, as a list of strokes, filled
// shapes and texts in millimetres of paper (x to the right, y down). The PDF
// page and the HTML page both draw this one description, so they show the
// same picture.
//
// Like the window's drawing it has two views aligned on the rivet axes: a
// section along the force above (plates hatched in opposite directions,
// rivet shanks and round heads, axes dash-dot) and the plan below (head
// circles with centre crosses, the hidden plate end dashed, break lines
// where the plates run on). Two rows of rivets are shown on each side of the
// joint, n_rz rivets in a row across the width. Dimensions: e, a (and e1
// at the cover plate) above the section, g beside it, d under a rivet, the
// pitch t and the width b beside the plan, each written "symbol = value"
// with the value as the window shows it.
//
// Scale: the largest of 10:1, 5:1, 2:1, 1:1, 1:2, 1:2,5, 1:5, 1:10, 1:20,
// 1:25, 1:50 ... 1:1000 at which both views with their dimensions fit the
// box given. Values that make no picture (not positive, a row of rivets
// wider than the plate, a plate more than 30 rivet diameters wide, no scale
// in that range) give the same views in the proportions of case A, marked
// as not to scale, with the real values written on them.
#include "core/calculation.h"
#include "core/rich_text.h"

#include <string>
#include <vector>

namespace core {

struct SketchPoint {
    double x = 0, y = 0;
};

enum class SketchPen {
    Outline,  // thick visible edges
    Thin,     // dimension, extension, break and hatching lines
    Centre,   // thin dash-dot: rivet axes and centre lines
    Hidden,   // thin dashes: an edge under another part
    Fill,     // a filled shape with no stroke (arrowheads, a section too thin to hatch)
};

// Stroke width in millimetres (0 for Fill).
double penWidth(SketchPen pen);
// Dash pattern in millimetres, drawn and skipped in turn; empty for a solid line.
std::vector<double> penDashes(SketchPen pen);

struct SketchPath {
    SketchPen pen = SketchPen::Thin;
    std::vector<SketchPoint> points;
    bool closed = false;
};

struct SketchText {
    enum class Anchor { Start, Middle, End };
    SketchPoint at;  // on the baseline
    RichText text;
    Anchor anchor = Anchor::Middle;
};

struct Sketch {
    double width = 0, height = 0;  // the drawing's box, mm
    double textSize = 2.8;         // height of the texts' em, mm
    std::vector<SketchPath> paths;
    std::vector<SketchText> texts;
    bool toScale = false;
    std::string scale;  // "1:2", "5:1"; empty when not to scale
};

// What the drawing needs of one completed calculation.
struct SketchInput {
    int jointKind = Lap;
    JointValues values;
    // The values as the note writes them (the window's texts).
    std::string d, g, t, e, e1, a, b;
    // The width's symbol: "b", or "b_p" for the width adopted to be built.
    std::string widthSymbol = "b";
    // Cover plates: one above the plates, or one on each side (2); their
    // thickness, 0 for the plates' own.
    int covers = 1;
    double coverThickness = 0;
};

// The drawing, fitted into maxWidth x maxHeight millimetres.
Sketch jointSketch(const SketchInput& input, double maxWidth, double maxHeight);

}  // namespace core
