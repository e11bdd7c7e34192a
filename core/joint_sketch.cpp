// SPDX-License-Identifier: MIT
#include "core/joint_sketch.h"

#include "core/joint_kinds.h"
#include "core/numtext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace core {

namespace {

using Anchor = SketchText::Anchor;

constexpr double kArrowLength = 2.2, kArrowHalfWidth = 0.42;
constexpr double kOvershoot = 1.5;  // extension lines run on past the dimension line
constexpr double kGap = 0.8;        // and start this far from the part
constexpr double kDimOffset = 4.5;  // from the part to its dimension line
constexpr double kTextBeside = kOvershoot + 0.5;  // a vertical dimension's text, clear of its extension lines
constexpr double kHatchSpacing = 1.5;
// A cover plate lies on both plates, which are hatched / and \ at 45 degrees:
// its own hatching is flatter and wider apart, so that it reads as a part of its own.
constexpr double kCoverHatchAngle = 30, kCoverHatchSpacing = 2.2;

// The joint in its own millimetres.
struct Model {
    int kind = Lap;
    double d = 16, g = 8, e = 24, a = 32, t = 48, e1 = 0, b = 120;
    int perRow = 2;
    int covers = 1;  // cover plates: above the plates, or on both sides
    double gn = 8;   // their thickness
    double headRadius() const { return 0.8 * d; }
    double headHeight() const { return 0.6 * d; }
};

// Proportions of case A (and B), for values that make no picture.
Model schematic(int kind, double perRow, int covers)
{
    Model m;
    m.kind = kind;
    m.covers = covers;
    m.t = kind == Lap ? 48 : 64;
    m.e1 = kind == Lap ? 0 : 24;
    m.perRow = perRow >= 2 ? 2 : 1;
    m.b = 2 * m.e + (m.perRow - 1) * m.t;
    return m;
}

// The layout of a kind: the lap joint's where there is no cover plate, the
// cover plate's otherwise (as the window's drawings).
int layoutOf(int jointKindIndex) { return jointKind(jointKindIndex).coverEdgeFactor == 0 ? Lap : CoverPlate; }

bool positive(double value) { return std::isfinite(value) && value > 0; }

// The model of the values, or none when they would make a useless picture.
bool realModel(const SketchInput& in, Model& m)
{
    const JointValues& v = in.values;
    m.kind = layoutOf(in.jointKind);
    m.d = v.d, m.g = v.g, m.e = v.e, m.a = v.a, m.t = v.t, m.e1 = v.e1, m.b = v.b;
    m.covers = in.covers == 2 ? 2 : 1;
    m.gn = in.coverThickness > 0 ? in.coverThickness : v.g;
    for (double value : {m.d, m.g, m.e, m.a, m.t, m.b})
        if (!positive(value)) return false;
    if (m.kind != Lap && !(positive(m.e1) && positive(m.gn))) return false;
    if (!(v.nRow >= 1 && v.nRow <= 50)) return false;
    m.perRow = static_cast<int>(v.nRow);
    if ((m.perRow - 1) * m.t + 2 * m.headRadius() > m.b) return false;
    return m.b <= 30 * m.d;
}

std::size_t codePoints(const RichText& text)
{
    std::size_t count = 0;
    for (const Span& span : text)
        for (const char c : span.text)
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

// Room a text takes on paper, a little more than the face's average letter.
double textWidth(const RichText& text, double size) { return 0.56 * size * double(codePoints(text)); }

// The width the face itself gives a text: Liberation Sans advances, in
// thousandths of the em, for what the labels hold (a subscript at 0.72).
double setWidth(const RichText& text, double size)
{
    const auto advance = [](std::string_view rest) -> int {
        if (rest.starts_with("\u2212")) return 584;  // minus sign
        if (rest.starts_with("\u00B7")) return 278;  // middle dot
        switch (rest.front()) {
        case ' ': case ',': case '.': case 't': return 278;
        case '-': case '(': case ')': case 'r': return 333;
        case '=': return 584;
        case 'E': return 667;
        case 'm': return 833;
        default: return 556;
        }
    };
    double width = 0;
    for (const Span& span : text)
        for (std::size_t i = 0; i < span.text.size(); ++i) {
            const auto c = static_cast<unsigned char>(span.text[i]);
            if ((c & 0xC0) == 0x80) continue;
            width += advance(std::string_view(span.text).substr(i)) * (span.subscript ? 0.72 : 1.0);
        }
    return width / 1000 * size;
}

struct Scale {
    double factor;  // paper mm per joint mm
    std::string text;
};

// 10:1, 5:1, 2:1, 1:1, 1:2, 1:2,5, 1:5, 1:10 ... 1:1000, largest first.
std::vector<Scale> scales()
{
    std::vector<Scale> list = {{10, "10:1"}, {5, "5:1"}, {2, "2:1"}};
    for (double decade = 1; decade <= 100; decade *= 10)
        for (double step : {1.0, 2.0, 2.5, 5.0}) {
            const double divisor = step * decade;
            list.push_back({1 / divisor, "1:" + writeReal(Extended::fromDouble(divisor), 15, 0)});
        }
    list.push_back({1.0 / 1000, "1:1000"});
    return list;
}

class Builder {
public:
    Builder(const Model& m, const SketchInput& in, double scale, double textSize)
        : m_(m), in_(in), s_(scale), size_(textSize)
    {
        label_.d = rich("d = ") + plainRich(in.d);
        label_.g = rich("g = ") + plainRich(in.g);
        label_.t = rich("t = ") + plainRich(in.t);
        label_.e = rich("e = ") + plainRich(in.e);
        label_.e1 = rich("e_1 = ") + plainRich(in.e1);
        label_.a = rich("a = ") + plainRich(in.a);
        label_.b = rich(in.widthSymbol + " = ") + plainRich(in.b);
        place();
    }

    double width() const { return width_; }
    double height() const { return height_; }
    // Whether the texts of the dimension chains fit between their arrows.
    bool labelsFit() const
    {
        // Texts may stand a line higher than their neighbours, but not further
        // than a text's width from their own span.
        const auto holds = [this](double span, const RichText& label) {
            return span * s_ >= std::max(2 * kArrowLength + 1, 0.6 * textWidth(label, size_));
        };
        const bool chain = m_.kind == Lap ? holds(m_.e, label_.e) && holds(m_.a, label_.a)
                                          : holds(m_.e1, label_.e1) && holds(m_.a, label_.a) && holds(m_.e, label_.e);
        return chain && (m_.perRow < 2 || m_.t * s_ >= 2 * kArrowLength + 1);
    }

    Sketch build()
    {
        Sketch sketch;
        out_ = &sketch;
        section();
        plan();
        sketch.width = width_;
        sketch.height = height_;
        sketch.textSize = size_;
        return sketch;
    }

private:
    struct Labels {
        RichText d, g, t, e, e1, a, b;
    };

    // Where everything goes on paper for this scale.
    void place()
    {
        const double half = m_.e1 + m_.a + m_.e;  // cover plate, seam to end
        run_ = m_.kind == Lap ? std::max(m_.e, 0.15 * (2 * m_.e + m_.a)) : std::max(m_.e, 0.15 * half);
        const double left = m_.kind == Lap ? -run_ : -half - run_;
        const double right = m_.kind == Lap ? 2 * m_.e + m_.a + run_ : half + run_;
        leftRoom_ = kDimOffset + kTextBeside + textWidth(label_.b, size_) + 0.5;
        const double rightText = std::max(textWidth(label_.g, size_), textWidth(label_.t, size_));
        const double rightRoom = kDimOffset + kTextBeside + rightText + 0.5;
        x0_ = leftRoom_ - left * s_;
        modelLeft_ = left, modelRight_ = right;
        width_ = leftRoom_ + (right - left) * s_ + rightRoom;

        dimTop_ = 2 * size_ + 1.4;  // room for a second line of texts above the chain
        const double headTop = dimTop_ + kDimOffset;
        plateTop_ = headTop + m_.headHeight() * s_;
        // The section's parts from the top: the lap's two plates, or the cover
        // plate(s) with the plates between.
        platesTop_ = plateTop_ + (m_.kind == Lap ? m_.g : m_.gn) * s_;
        platesBottom_ = platesTop_ + m_.g * s_;
        plateBottom_ = m_.kind != Lap && m_.covers == 2 ? platesBottom_ + m_.gn * s_ : platesBottom_;
        dimBelow_ = plateBottom_ + m_.headHeight() * s_ + kDimOffset;
        planTop_ = dimBelow_ + 2 * size_ + 4.4;
        height_ = planTop_ + m_.b * s_ + 1.0;
    }

    double X(double modelX) const { return x0_ + modelX * s_; }

    void path(SketchPen pen, std::vector<SketchPoint> points, bool closed = false)
    {
        out_->paths.push_back({pen, std::move(points), closed});
    }
    void line(SketchPen pen, double x1, double y1, double x2, double y2) { path(pen, {{x1, y1}, {x2, y2}}); }
    // A text; one that would run into a text already placed moves `away`
    // (up or down) by a line until it is clear.
    void text(double x, double y, RichText content, Anchor anchor, double away = 0)
    {
        const double width = textWidth(content, size_);
        double left = anchor == Anchor::Start ? x : anchor == Anchor::Middle ? x - width / 2 : x - width;
        for (int tries = 0; away != 0 && tries < 3; ++tries) {
            bool clear = true;
            for (const Box& box : boxes_)
                if (left < box.right && left + width > box.left && y - size_ < box.bottom && y > box.top) clear = false;
            if (clear) break;
            y += away * (size_ + 0.4);
        }
        boxes_.push_back({left - 0.4, left + width + 0.4, y - 0.75 * size_, y + 0.1});
        out_->texts.push_back({{x, y}, std::move(content), anchor});
    }

    void arrow(double x, double y, double dx, double dy)
    {
        // Tip at (x, y), pointing along (dx, dy).
        const double bx = x - dx * kArrowLength, by = y - dy * kArrowLength;
        path(SketchPen::Fill,
             {{x, y}, {bx - dy * kArrowHalfWidth, by + dx * kArrowHalfWidth}, {bx + dy * kArrowHalfWidth, by - dx * kArrowHalfWidth}},
             true);
    }

    // A horizontal dimension between x1 < x2 on the line at y; the text above it
    // (or, when the span is too short, after the arrows outside it).
    // A text that meets another moves up from a line above the part, down
    // from one below it.
    // A text wider than its span never crosses the extension lines: with
    // `textBeside` it stands beside the span, on the left when `textLeft`;
    // otherwise it stands clear of the lines' ends, above the chain
    // (`textUp`) or under it.
    void horizontal(double x1, double x2, double y, const RichText& label, bool textLeft = false, bool textUp = true,
                    bool textBeside = false)
    {
        const bool inside = x2 - x1 >= 2 * kArrowLength + 1;
        if (inside) {
            line(SketchPen::Thin, x1, y, x2, y);
            arrow(x1, y, -1, 0);
            arrow(x2, y, 1, 0);
        }
        const bool fits = x2 - x1 >= setWidth(label, size_) + 1;
        if (inside && fits) {
            text((x1 + x2) / 2, y - 0.8, label, Anchor::Middle, textUp ? -1 : 1);
        } else if (inside && !textBeside) {
            const double clear = kOvershoot + 0.5;
            text((x1 + x2) / 2, textUp ? y - clear : y + clear + 0.75 * size_, label, Anchor::Middle, textUp ? -1 : 1);
        } else if (inside) {
            // The line runs on under the text beside the span.
            const double width = textWidth(label, size_) + 1;
            if (textLeft) {
                line(SketchPen::Thin, x1 - width, y, x1, y);
                text(x1 - 0.5, y - 0.8, label, Anchor::End, textUp ? -1 : 1);
            } else {
                line(SketchPen::Thin, x2, y, x2 + width, y);
                text(x2 + 0.5, y - 0.8, label, Anchor::Start, textUp ? -1 : 1);
            }
        } else {
            line(SketchPen::Thin, x1 - kArrowLength - 1.5, y, x2 + kArrowLength + 1.5, y);
            arrow(x1, y, 1, 0);
            arrow(x2, y, -1, 0);
            if (textLeft)
                text(x1 - kArrowLength - 2, y - 0.8, label, Anchor::End, textUp ? -1 : 1);
            else
                text(x2 + kArrowLength + 2, y - 0.8, label, Anchor::Start, textUp ? -1 : 1);
        }
    }

    // A vertical dimension between y1 < y2 on the line at x; the text beside it,
    // upright, on the side away from the part.
    void vertical(double y1, double y2, double x, const RichText& label, bool textRight)
    {
        const bool inside = y2 - y1 >= 2 * kArrowLength + 1;
        if (inside) {
            line(SketchPen::Thin, x, y1, x, y2);
            arrow(x, y1, 0, -1);
            arrow(x, y2, 0, 1);
        } else {
            line(SketchPen::Thin, x, y1 - kArrowLength - 1.5, x, y2 + kArrowLength + 1.5);
            arrow(x, y1, 0, 1);
            arrow(x, y2, 0, -1);
        }
        const double baseline = (y1 + y2) / 2 + 0.35 * size_;
        text(textRight ? x + kTextBeside : x - kTextBeside, baseline, label, textRight ? Anchor::Start : Anchor::End);
    }

    // Thin lines at `degrees` (rising to the right) across a rectangle, `spacing` apart.
    void hatchAt(double x1, double x2, double y1, double y2, double degrees, double spacing)
    {
        if (x2 - x1 <= 0 || y2 - y1 <= 0) return;
        if (y2 - y1 < 1.0) {
            path(SketchPen::Fill, {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}, true);
            return;
        }
        // Points c·n + s·u: u along the lines (y grows downwards), n across them.
        const double angle = degrees * std::numbers::pi / 180;
        const double ux = std::cos(angle), uy = -std::sin(angle), nx = -uy, ny = ux;
        double cMin = 1e300, cMax = -1e300;
        for (const double x : {x1, x2})
            for (const double y : {y1, y2}) {
                cMin = std::min(cMin, x * nx + y * ny);
                cMax = std::max(cMax, x * nx + y * ny);
            }
        for (double c = std::ceil(cMin / spacing) * spacing; c < cMax; c += spacing) {
            // The range of s inside the rectangle: x and y each bound it.
            double from = -1e300, to = 1e300;
            for (const auto& [origin, along, low, high] :
                 {std::array{c * nx, ux, x1, x2}, std::array{c * ny, uy, y1, y2}}) {
                const double a = (low - origin) / along, b = (high - origin) / along;
                from = std::max(from, std::min(a, b));
                to = std::min(to, std::max(a, b));
            }
            if (to - from < 0.05) continue;
            line(SketchPen::Thin, c * nx + from * ux, c * ny + from * uy, c * nx + to * ux, c * ny + to * uy);
        }
    }

    // Thin 45-degree lines across a rectangle: rising to the right (/) or falling (\).
    void hatch(double x1, double x2, double y1, double y2, bool rising)
    {
        if (x2 - x1 <= 0 || y2 - y1 <= 0) return;
        if (y2 - y1 < 1.0) {
            path(SketchPen::Fill, {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}, true);
            return;
        }
        const double step = kHatchSpacing * std::numbers::sqrt2;
        // rising: x + y = c; falling: x - y = c. Lines on one grid for the whole drawing.
        const double cMin = rising ? x1 + y1 : x1 - y2, cMax = rising ? x2 + y2 : x2 - y1;
        for (double c = std::ceil(cMin / step) * step; c < cMax; c += step) {
            // The segment of the line inside the rectangle, as a range of x.
            double from, to;
            if (rising) {
                from = std::max(x1, c - y2), to = std::min(x2, c - y1);
            } else {
                from = std::max(x1, c + y1), to = std::min(x2, c + y2);
            }
            if (to - from < 0.05) continue;
            const double yFrom = rising ? c - from : from - c, yTo = rising ? c - to : to - c;
            line(SketchPen::Thin, from, yFrom, to, yTo);
        }
    }

    // A thin S-shaped break line across a plate's end, in the section.
    void sectionBreak(double x, double y1, double y2)
    {
        std::vector<SketchPoint> points;
        const double amplitude = std::min(1.2, 0.35 * (y2 - y1));
        for (int i = 0; i <= 16; ++i) {
            const double f = i / 16.0;
            points.push_back({x + amplitude * std::sin(2 * std::numbers::pi * f), y1 + f * (y2 - y1)});
        }
        path(SketchPen::Thin, std::move(points));
    }

    // A thin wavy break line across the plan, from y1 to y2 at x.
    void planBreak(double x, double y1, double y2)
    {
        std::vector<SketchPoint> points;
        const int waves = std::max(1, int(std::lround((y2 - y1) / 14)));
        const int steps = 12 * waves;
        for (int i = 0; i <= steps; ++i) {
            const double f = double(i) / steps;
            points.push_back({x + 0.9 * std::sin(2 * std::numbers::pi * waves * f), y1 + f * (y2 - y1)});
        }
        path(SketchPen::Thin, std::move(points));
    }

    std::vector<double> rivetAxes() const
    {
        if (m_.kind == Lap) return {m_.e, m_.e + m_.a};
        return {-(m_.e + m_.a), -m_.e, m_.e, m_.e + m_.a};
    }

    // A horizontal face line of the section from x1 to x2 (model), broken at the shanks.
    void face(double x1, double x2, double y)
    {
        double from = x1;
        for (double axis : rivetAxes()) {
            const double l = axis - m_.d / 2, r = axis + m_.d / 2;
            if (r <= from || l >= x2) continue;
            if (l > from) line(SketchPen::Outline, X(from), y, X(l), y);
            from = r;
        }
        if (from < x2) line(SketchPen::Outline, X(from), y, X(x2), y);
    }

    // A plate of the section, from x1 to x2 (model) between y1 and y2 (paper);
    // each end either a free edge or a break.
    enum class Hatching { Rising, Falling, Cover };

    void hatchAs(double x1, double x2, double y1, double y2, Hatching hatching)
    {
        if (hatching == Hatching::Cover)
            hatchAt(x1, x2, y1, y2, kCoverHatchAngle, kCoverHatchSpacing);
        else
            hatch(x1, x2, y1, y2, hatching == Hatching::Rising);
    }

    void plate(double x1, double x2, double y1, double y2, bool breakLeft, bool breakRight, Hatching hatching)
    {
        face(x1, x2, y1);
        face(x1, x2, y2);
        if (breakLeft)
            sectionBreak(X(x1), y1, y2);
        else
            line(SketchPen::Outline, X(x1), y1, X(x1), y2);
        if (breakRight)
            sectionBreak(X(x2), y1, y2);
        else
            line(SketchPen::Outline, X(x2), y1, X(x2), y2);
        double from = x1;
        for (double axis : rivetAxes()) {
            const double l = axis - m_.d / 2, r = axis + m_.d / 2;
            if (r <= from || l >= x2) continue;
            hatchAs(X(from), X(l), y1, y2, hatching);
            from = r;
        }
        hatchAs(X(from), X(x2), y1, y2, hatching);
    }

    void section()
    {
        const double mid = platesTop_;
        const double half = m_.e1 + m_.a + m_.e;
        if (m_.kind == Lap) {
            const double end = 2 * m_.e + m_.a;
            plate(0, end + run_, plateTop_, mid, false, true, Hatching::Rising);   // upper plate, free end on the left
            plate(-run_, end, mid, plateBottom_, true, false, Hatching::Falling);  // lower plate, free end on the right
        } else {
            plate(-half, half, plateTop_, mid, false, false, Hatching::Cover);          // cover plate
            plate(-half - run_, 0, mid, platesBottom_, true, false, Hatching::Falling);  // left plate
            plate(0, half + run_, mid, platesBottom_, false, true, Hatching::Rising);    // right plate
            if (m_.covers == 2) plate(-half, half, platesBottom_, plateBottom_, false, false, Hatching::Cover);
        }
        const double rh = m_.headRadius() * s_, hh = m_.headHeight() * s_;
        for (double axis : rivetAxes()) {
            const double x = X(axis), l = X(axis - m_.d / 2), r = X(axis + m_.d / 2);
            line(SketchPen::Outline, l, plateTop_, l, plateBottom_);
            line(SketchPen::Outline, r, plateTop_, r, plateBottom_);
            for (const double sign : {-1.0, 1.0}) {
                const double base = sign < 0 ? plateTop_ : plateBottom_;
                std::vector<SketchPoint> head;
                for (int i = 0; i <= 24; ++i) {
                    const double angle = std::numbers::pi * i / 24;
                    head.push_back({x - rh * std::cos(angle), base + sign * hh * std::sin(angle)});
                }
                path(SketchPen::Outline, std::move(head));
            }
            line(SketchPen::Centre, x, dimTop_ - kOvershoot, x, dimBelow_ + kOvershoot);
        }

        // Above: from the free end of the upper part to the outer rivet, then to the next row; the
        // first text, when wider than its span, beside it over the free end.
        const double up = plateTop_ - kGap;
        const double top = dimTop_ - kOvershoot;
        if (m_.kind == Lap) {
            line(SketchPen::Thin, X(0), up, X(0), top);
            horizontal(X(0), X(m_.e), dimTop_, label_.e, true, true, true);
            horizontal(X(m_.e), X(m_.e + m_.a), dimTop_, label_.a);
        } else {
            line(SketchPen::Thin, X(-half), up, X(-half), top);
            horizontal(X(-half), X(-half + m_.e1), dimTop_, label_.e1, true, true, true);
            horizontal(X(-half + m_.e1), X(-m_.e), dimTop_, label_.a);
        }
        // Below: the rivet diameter, and from the last row to the plate's end.
        const double down = plateBottom_ + hh + kGap, bottom = dimBelow_ + kOvershoot;
        const double dAxis = m_.kind == Lap ? m_.e : m_.e + m_.a;
        for (const double side : {-1.0, 1.0})
            line(SketchPen::Thin, X(dAxis + side * m_.d / 2), down, X(dAxis + side * m_.d / 2), bottom);
        // Its text, when outside, on the side away from the next dimension.
        horizontal(X(dAxis - m_.d / 2), X(dAxis + m_.d / 2), dimBelow_, label_.d, m_.kind == Lap, false, true);
        const double plateEnd = m_.kind == Lap ? 2 * m_.e + m_.a : 0;
        const double lastRow = m_.kind == Lap ? m_.e + m_.a : m_.e;
        line(SketchPen::Thin, X(plateEnd), plateBottom_ + kGap, X(plateEnd), bottom);
        horizontal(std::min(X(plateEnd), X(lastRow)), std::max(X(plateEnd), X(lastRow)), dimBelow_, label_.e, false,
                   false);

        // Beside: the thickness of the part that reaches furthest right.
        const double xRight = X(modelRight_) + 1.2;  // past the break line
        const double y1 = m_.kind == Lap ? plateTop_ : mid, y2 = m_.kind == Lap ? mid : platesBottom_;
        const double at = X(modelRight_) + kDimOffset;
        line(SketchPen::Thin, xRight, y1, at + kOvershoot, y1);
        line(SketchPen::Thin, xRight, y2, at + kOvershoot, y2);
        vertical(y1, y2, at, label_.g, true);
    }

    void plan()
    {
        const double top = planTop_, bottom = planTop_ + m_.b * s_;
        const double left = X(modelLeft_), right = X(modelRight_);
        line(SketchPen::Outline, left, top, right, top);
        line(SketchPen::Outline, left, bottom, right, bottom);
        planBreak(left, top, bottom);
        planBreak(right, top, bottom);
        if (m_.kind == Lap) {
            line(SketchPen::Outline, X(0), top, X(0), bottom);                               // upper plate's end
            line(SketchPen::Hidden, X(2 * m_.e + m_.a), top, X(2 * m_.e + m_.a), bottom);  // lower plate's, under it
        } else {
            const double half = m_.e1 + m_.a + m_.e;
            line(SketchPen::Outline, X(-half), top, X(-half), bottom);
            line(SketchPen::Outline, X(half), top, X(half), bottom);
            line(SketchPen::Hidden, X(0), top, X(0), bottom);  // the seam, under the cover plate
        }
        const double rh = m_.headRadius() * s_;
        std::vector<double> rows;
        for (int i = 0; i < m_.perRow; ++i) rows.push_back(top + (m_.b / 2 + (i - (m_.perRow - 1) / 2.0) * m_.t) * s_);
        for (double axis : rivetAxes())
            for (double y : rows) {
                const double x = X(axis);
                std::vector<SketchPoint> circle;
                for (int i = 0; i < 48; ++i) {
                    const double angle = 2 * std::numbers::pi * i / 48;
                    circle.push_back({x + rh * std::cos(angle), y + rh * std::sin(angle)});
                }
                path(SketchPen::Outline, std::move(circle), true);
                line(SketchPen::Centre, x - rh - 1.5, y, x + rh + 1.5, y);
                line(SketchPen::Centre, x, y - rh - 1.5, x, y + rh + 1.5);
            }
        // Beside: the pitch of the rivets in a row on the right, the width on the left.
        const double at = right + kDimOffset;
        if (rows.size() >= 2) {
            const double from = X(rivetAxes().back()) + rh + 1.5;
            for (double y : {rows[0], rows[1]}) line(SketchPen::Thin, from, y, at + kOvershoot, y);
            vertical(rows[0], rows[1], at, label_.t, true);
        }
        const double widthAt = left - kDimOffset;
        for (double y : {top, bottom}) line(SketchPen::Thin, left - 1.2, y, widthAt - kOvershoot, y);
        vertical(top, bottom, widthAt, label_.b, false);
    }

    struct Box {
        double left, right, top, bottom;
    };
    std::vector<Box> boxes_;  // the texts placed so far
    Model m_;
    SketchInput in_;
    double s_, size_;
    Labels label_;
    Sketch* out_ = nullptr;
    double run_ = 0;  // how far the plates run on past the joint
    double modelLeft_ = 0, modelRight_ = 0;
    double leftRoom_ = 0, x0_ = 0, width_ = 0, height_ = 0;
    double dimTop_ = 0, plateTop_ = 0, plateBottom_ = 0, dimBelow_ = 0, planTop_ = 0;
    double platesTop_ = 0, platesBottom_ = 0;  // the joined plates' band (the lap: its lower plate's)
};

}  // namespace

double penWidth(SketchPen pen)
{
    switch (pen) {
    case SketchPen::Outline: return 0.5;
    case SketchPen::Thin:
    case SketchPen::Centre:
    case SketchPen::Hidden: return 0.18;
    case SketchPen::Fill: return 0;
    }
    return 0.18;
}

std::vector<double> penDashes(SketchPen pen)
{
    switch (pen) {
    case SketchPen::Centre: return {6, 1, 0.5, 1};
    case SketchPen::Hidden: return {2, 1};
    default: return {};
    }
}

Sketch jointSketch(const SketchInput& input, double maxWidth, double maxHeight)
{
    constexpr double kTextSize = 2.8;
    Model model;
    if (realModel(input, model))
        for (const Scale& scale : scales()) {
            Builder builder(model, input, scale.factor, kTextSize);
            if (builder.width() <= maxWidth && builder.height() <= maxHeight && builder.labelsFit()) {
                Sketch sketch = builder.build();
                sketch.toScale = true;
                sketch.scale = scale.text;
                return sketch;
            }
        }
    // The proportions of case A at the largest scale that fits, written with the real values.
    model = schematic(layoutOf(input.jointKind), input.values.nRow, input.covers == 2 ? 2 : 1);
    double factor = 0, fitting = 0;
    for (const Scale& scale : scales()) {
        Builder builder(model, input, scale.factor, kTextSize);
        if (builder.width() > maxWidth || builder.height() > maxHeight) continue;
        if (fitting == 0) fitting = scale.factor;
        if (builder.labelsFit()) {
            factor = scale.factor;
            break;
        }
    }
    if (factor == 0) factor = fitting != 0 ? fitting : scales().back().factor;
    return Builder(model, input, factor, kTextSize).build();
}

}  // namespace core
