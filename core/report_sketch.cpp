// SPDX-License-Identifier: MIT
// The note's words on its drawing: the caption, and why a drawing is schematic.
#include "core/report.h"

#include "core/calculation_steps.h"
#include "core/joint_kinds.h"
#include "core/numtext.h"
#include "core/texts.h"

namespace core {

namespace {

// The copy is a std::string of its own, so the callers below can join it to other pieces with +.
std::string say(Text key) { return std::string(core::text(key)); }

// Typed texts and numbers go through here so that an underscore in them is not taken as a mark:
// "a_1" stays as it is, where rich would lower the 1.
RichText P(std::string text) { return plainRich(std::move(text)); }

// A value as the inputs list it: 15 digits.
std::string plain(double value) { return writeReal(Extended::fromDouble(value), 15, 0); }

// A width worked out here, as the window writes its widths.
std::string width(double value) { return writeReal(Extended::fromDouble(value), steps::kWidthDigits, steps::kResultExponentDigits); }

std::string whole(int value) { return writeInteger(value); }

// A value not positive as the note writes it, by the symbol the sketch names.
std::string writtenAs(const SketchInput& in, const std::string& symbol)
{
    // The pairs hold pointers, so only the text that matches is copied.
    for (const auto& [name, text] : {std::pair{"d", &in.d}, {"g", &in.g}, {"e", &in.e}, {"a", &in.a}, {"t", &in.t},
                                     {"e_1", &in.e1}})
        if (symbol == name) return *text;
    // g_n is written from the numbers, not from an input text: the cover thickness when it is
    // positive, otherwise g.
    if (symbol == "g_n") return withMinus(plain(in.coverThickness > 0 ? in.coverThickness : in.values.g));
    // Every symbol not handled above ends here, so a new one that the sketch can name needs its
    // own entry, or the remark would quote b for it.
    return in.b;
}

}  // namespace

std::string drawingCaption(const Sketch& drawing, int jointKind, const std::string& rows)
{
    const JointKindRow& kind = core::jointKind(jointKind);
    std::string why;
    switch (drawing.schematic) {
    case SchematicReason::None: break;
    case SchematicReason::NotPositive: why = say(Text::SchematicNotPositive); break;
    case SchematicReason::PerRow: why = filled(Text::SchematicPerRow, {whole(kSketchMostPerRow)}); break;
    case SchematicReason::RowTooWide: why = say(Text::SchematicRowTooWide); break;
    case SchematicReason::TooWide: why = filled(Text::SchematicTooWide, {whole(kSketchMostDiameters)}); break;
    case SchematicReason::NoScale: why = say(Text::SchematicNoScale); break;
    }
    // The reason is joined only when the drawing is not to scale. Each choice needs its
    // parentheses, because + binds tighter than ?:.
    return std::string(core::text(kind.drawingCaption)) +
           (drawing.toScale ? filled(Text::NoteScale, {drawing.scale}) : say(Text::NoteNotToScale) + why) +
           (rows.empty() ? say(Text::NoteDrawingRows) : filled(Text::NoteDrawingRowsOf, {rows})) +
           (kind.coverEdgeFactor != 0 ? say(Text::NoteEachSide) : std::string());
}

// Nothing comes back only for a drawing with no schematic reason. Each other case fills its text
// in the order of the braces, so that order has to match the places in the text.
std::optional<RichText> schematicRemark(const SketchInput& input, const Sketch& drawing)
{
    const JointValues& v = input.values;
    const RichText widthSymbol = rich(input.widthSymbol);
    RichText remark;
    switch (drawing.schematic) {
    case SchematicReason::None: return std::nullopt;
    case SchematicReason::NotPositive:
        // The symbol is read for marks, so "e_1" shows a lowered 1, while its value is set as
        // plain text.
        remark = richFilled(Text::RemarkSchematicNotPositive,
                            {rich(drawing.notPositive), P(writtenAs(input, drawing.notPositive))});
        break;
    case SchematicReason::PerRow:
        // nRow keeps its fraction here, unlike in the next case.
        remark = richFilled(Text::RemarkSchematicPerRow,
                            {rich(say(Text::NoteRowSymbol)), P(plain(v.nRow)), P(whole(kSketchMostPerRow))});
        break;
    case SchematicReason::RowTooWide: {
        // As the sketch counts them: whole rivets in a row.
        const double perRow = static_cast<int>(v.nRow);
        // Shared by the formula in symbols and the one in numbers. For 4 rivets, t = 60 and d = 20
        // the latter comes to 180 + 40·kSketchHeadRadius.
        const std::string head = "2·" + plain(kSketchHeadRadius) + "·";
        // The sum shown comes from rowWithHeads, not from the formula texts, so a change to one
        // has to be made in the other.
        remark = richFilled(Text::RemarkSchematicRowTooWide,
                            {P(whole(static_cast<int>(perRow))), rich("(" + say(Text::NoteRowSymbol) + " − 1)·t + " + head + "d"),
                             P("(" + formulaNumber(perRow) + " − 1)·" + formulaNumber(v.t) + " + " + head +
                               formulaNumber(v.d)),
                             P(width(rowWithHeads(perRow, v.t, v.d))), widthSymbol, P(input.b)});
        break;
    }
    case SchematicReason::TooWide: {
        const double most = kSketchMostDiameters;
        const double widest = (Extended::fromDouble(most) * Extended::fromDouble(v.d)).toDouble();
        remark = richFilled(Text::RemarkSchematicTooWide, {widthSymbol, P(input.b), P(whole(kSketchMostDiameters)),
                                                           P(whole(kSketchMostDiameters)), P(formulaNumber(v.d)),
                                                           P(width(widest))});
        break;
    }
    case SchematicReason::NoScale:
        remark = richFilled(Text::RemarkSchematicNoScale, {P(plain(kSketchWidthMm)), P(plain(kSketchHeightMm))});
        break;
    }
    // Applied once to the finished remark, so a new case should break to here and not return by
    // itself.
    return joinUnits(withMinus(std::move(remark)));
}

}  // namespace core
