// SPDX-License-Identifier: MIT
#include "core/report.h"

#include "core/Dane.h"
#include "core/box_text.h"
#include "core/coefficients.h"
#include "core/errors.h"
#include "core/extended.h"
#include "core/joint_kinds.h"
#include "core/numtext.h"
#include "core/texts.h"
#include "core/version.h"

#include <cctype>
#include <cstdio>
#include <ctime>

namespace core {

namespace {


// Turns a finished calculation run into the text of a note: inputs, formulas with their numbers
// put in, checks, a drawing and plain fields for copying. RunRecorder gathers the texts and the
// warning flag while the calculation shows its outputs, and run() joins them with the input and
// values. makeReport then quotes those recorded texts for most results and formats stored values
// for the numbers inside the formulas. The note's texts go through withMinus, while the copy
// fields keep the plain "-". The functions after makeReport build the headers, footers and
// signatures around the note and the tab-separated copy text.
std::size_t index(Output output) { return static_cast<std::size_t>(output); }

// A text of the catalogue in the language in use.
std::string say(Text key) { return std::string(core::text(key)); }

// A value as the input lines show it: 15 digits, no brackets.
std::string plain(double value) { return writeReal(Extended::fromDouble(value), 15, 0); }

// A stored value as a formula shows it: 15 digits, bracketed when a sign or an
// exponent would make the formula ambiguous.
std::string number(double value)
{
    // The brackets are chosen before the minus sign is changed. With separator ",", -2.5 becomes
    // "-2,5", then "(-2,5)", and withMinus changes the sign inside; 0.00001234 is positive but
    // gets brackets for its "E-5".
    std::string text = plain(value);
    if (value < 0 || text.find('E') != std::string::npos) text = "(" + text + ")";
    return withMinus(std::move(text));
}

std::string gradeName(int position, const GradeTable& table)
{
    // A position outside the list, such as -1, gives the "not chosen" text instead of reaching
    // listEntry.
    if (position >= 0 && position < kListSize) return std::string(listEntry(table, position));
    return std::string(core::text(Text::NotChosen));
}

// A coefficient as the formulas write it.
std::string factor(int value) { return writeInteger(value); }
// The constant's own type picks the overload: a whole number prints its digits, a double goes
// through plain and so takes the decimal separator. Neither form adds brackets, unlike number.
std::string factor(double value) { return plain(value); }

// "Zakładkowe" -> "zakładkowe", "The entered" -> "the entered", for the middle of a sentence.
std::string lowerFirst(std::string_view name)
{
    std::string text(name);
    // Works on one byte, so just A to Z change. A name that starts with a multi-byte UTF-8 letter
    // is left as it is, not broken.
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

// Counted in bytes, as size() gives them, so a text with accented letters reaches the limit with
// fewer characters.
constexpr std::size_t kLongestTypedInTable = 24;

// The value read, and the typed text beside it where the two differ; a long
// typed text goes under the table (`below`), where it has the page's width.
std::string readAndTyped(const std::string& value, const std::string& typed, const char* symbol,
                         std::vector<RichText>& below)
{
    // Compared before withMinus, while both sides still have the plain "-"; otherwise a typed "-5"
    // would seem to differ from its own value. A typed "12,50" read as "12,5" does differ, so both
    // are shown.
    if (typed == value) return withMinus(value);
    if (typed.size() <= kLongestTypedInTable) return withMinus(value) + filled(Text::NoteTyped, {typed});
    // As a box shows it: a text of any length cut after 256 characters, with its length.
    below.push_back(plainRich(say(Text::NoteTypedBelow)) + rich(symbol) +
                    plainRich(filled(Text::NoteTypedQuote, {shortenedTyped(typed)})));
    return withMinus(value) + say(Text::NoteTypedUnder);
}

// "Liczby zapisano z przecinkiem dziesiętnym." and the like.
std::string separatorSentence()
{
    // This is the separator that plain uses too, so the sentence agrees with the numbers formatted
    // for the note.
    const std::string& separator = decimalSeparator();
    if (separator == ",") return say(Text::NoteDecimalComma);
    if (separator == ".") return say(Text::NoteDecimalPoint);
    return filled(Text::NoteDecimalOther, {separator});
}

// A caption with its unit: the window's own where it has one.
std::string withUnit(std::string_view caption, std::string_view unit)
{
    std::string text(caption);
    // A "[" anywhere in the caption counts as a unit already there: "g" with "mm" becomes "g
    // [mm]", "d [mm]" stays unchanged.
    if (!unit.empty() && text.find('[') == std::string::npos) text.append(" [").append(unit).append("]");
    return text;
}

}  // namespace

// Changes a "-" just where a digit follows it, so "-12" and "E-5" get the minus sign while a lone
// "-" or a hyphen between letters stays. A hyphen between digits, as in "3-4", changes as well, so
// pass number texts here, not free text.
std::string withMinus(std::string text)
{
    constexpr std::string_view kMinus = "\u2212";
    // The new sign takes three bytes for one. Searching on from at + 1 lands in its remaining
    // bytes, which can't match "-", so the loop moves on.
    for (std::size_t at = text.find('-'); at != std::string::npos; at = text.find('-', at + 1))
        if (at + 1 < text.size() && text[at + 1] >= '0' && text[at + 1] <= '9') text.replace(at, 1, kMinus);
    return text;
}

// Puts a no-break space between a number and its unit so that a line can't end between them. "12
// mm" is joined, "12 mmx" is not because a letter follows, and "about mm" is not because no digit
// stands before the space.
std::string joinUnits(std::string text)
{
    for (const std::string_view name : {"mm", "MPa", "kN", "szt.", "pcs", "%"}) {
        std::string spaced(1, ' ');
        spaced += name;
        for (std::size_t at = text.find(spaced); at != std::string::npos; at = text.find(spaced, at + 1)) {
            // Taken before the replacement, which makes the text one byte longer and would shift
            // this position.
            const std::size_t after = at + spaced.size();
            const bool number = at > 0 && text[at - 1] >= '0' && text[at - 1] <= '9';
            // The cast is needed because isalpha is undefined for negative values, which UTF-8
            // bytes can be where char is signed.
            const bool whole = after == text.size() || !std::isalpha(static_cast<unsigned char>(text[after]));
            if (number && whole) text.replace(at, 1, "\u00A0");
        }
    }
    return text;
}

// Works inside one span at a time: a number that ends one span and a unit that starts the next are
// not joined.
RichText joinUnits(RichText text)
{
    for (Span& span : text) span.text = joinUnits(std::move(span.text));
    return text;
}

// As with joinUnits, a "-" at the end of one span is not changed by a digit that opens the next.
RichText withMinus(RichText text)
{
    for (Span& span : text) span.text = withMinus(std::move(span.text));
    return text;
}

// Starts with a no-break space, so it is meant to follow a value directly, with no space added by
// the caller.
std::string unit(std::string_view name) { return "\u00A0" + std::string(name); }

Date today() { return localDate(std::time(nullptr)); }

Date localDate(std::time_t moment)
{
    // localtime hands back storage that a later call may overwrite, so the fields are copied out
    // at once. It gives null for a moment it can't convert, and the result is then a default Date.
    const std::tm* local = std::localtime(&moment);
    if (local == nullptr) return {};
    // tm counts years from 1900 and months from 0: 124, 0, 5 becomes 2024, 1, 5.
    return {local->tm_year + 1900, local->tm_mon + 1, local->tm_mday};
}

std::string formatDate(const Date& date)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", date.day, date.month, date.year);
    return text;
}

void RunRecorder::show(Output output, const std::string& text)
{
    // A later text for the same output replaces the earlier one, so the note quotes the last one
    // shown. The text is stored before it is passed on, and shown_ may be null, which leaves a
    // recorder without a window.
    texts_.at(index(output)) = text;
    if (shown_ != nullptr) shown_->show(output, text);
}

// Keeps the fact of a warning but not its message: makeReport writes RowCountWarning for a run
// with this flag, whatever message came in here.
void RunRecorder::warn(const std::string& message)
{
    warned_ = true;
    if (shown_ != nullptr) shown_->warn(message);
}

// Call it once the calculation has shown its outputs, since it hands over the texts and the flag
// as they stand at that moment.
Run RunRecorder::run(const CalculationInput& input, const JointValues& values) const
{
    return {input, values, texts_, warned_};
}

Report makeReport(const Run& run, const Date& date, const AdoptedTexts& adopted)
{
    const CalculationInput& in = run.input;
    const JointValues& v = run.values;
    // The results as the window showed them, with the note's minus sign.
    const auto shown = [&run](Output output) { return withMinus(run.texts.at(index(output))); };
    // The row of the joint kind steers the formulas: a coverEdgeFactor of 0 means no cover plate
    // and no e_1 formula, and a countFactor of 1 drops the leading factor, where 2 would give
    // "2·".
    const JointKindRow& kind = jointKind(in.jointKind);
    const bool coverPlate = kind.coverEdgeFactor != 0;
    const std::string pitch = factor(kind.pitchFactor);
    const std::string doubled = kind.countFactor == 1 ? "" : factor(kind.countFactor) + "·";
    const std::string dPerG = factor(kDiameterFactor), aPerD = factor(kRowSpacingFactor);
    const std::string ePerD = factor(kEdgeFactor), e1PerD = factor(kind.coverEdgeFactor);
    const std::string countNumerator = factor(kCountNumerator), widthNumerator = factor(kWidthNumerator);
    const std::string pi = writeReal(kPi314, 15, 0);
    // A stress given as a number belongs to a steel the list does not hold: "Inny".
    const std::string plateName = in.plateStress ? std::string(core::text(Text::OtherGrade)) : gradeName(in.platePosition, PlateGrades);
    const std::string rivetName = in.rivetStress ? std::string(core::text(Text::OtherGrade)) : gradeName(in.rivetPosition, RivetGrades);
    // The formula reads "rounded + 1 = n", so the first number is worked back from the displayed
    // count: 8 gives "7 + 1 = 8". A displayed 0 would give -1, which is bracketed below.
    const std::int64_t rounded = displayedRivetCount(v.n) - 1;
    const std::string roundedText = withMinus(rounded < 0 ? "(" + writeInteger(rounded) + ")" : writeInteger(rounded));
    const auto num = [](double value) { return plainRich(number(value)); };
    const auto text = [](std::string value) { return plainRich(std::move(value)); };

    Report report;
    report.title = say(Text::NoteTitle);
    report.inputsHeading = say(Text::InputsHeading);
    report.resultsHeading = say(Text::ResultsHeading);
    report.jointKind = in.jointKind;
    // The bare name goes into the table's unit column; the forms made by unit() follow a value in
    // running text.
    const std::string pieces = say(Text::UnitPieces), mm = unit("mm"), piecesAfter = unit(pieces);
    const std::string calculated = say(Text::NoteCountSymbol), perRow = say(Text::NoteRowSymbol);
    report.date = formatDate(date);

    // Filled while the input rows below are built, in the order g, F, rivets per row, because a
    // braced list is evaluated from left to right. It has to be complete before it is moved into
    // report.method.
    std::vector<RichText> typedBelow;
    report.inputs = {
        {rich("k_r"), filled(Text::NotePlateStress, {plateName}), shown(Output::Edit3), "MPa"},
        {rich("k_n"), filled(Text::NoteRivetStress, {rivetName}), shown(Output::Edit5), "MPa"},
        {rich("g"), say(Text::NoteThicknessMeaning), readAndTyped(plain(v.g), in.thickness, "g", typedBelow), "mm"},
        {rich("F"), say(Text::NoteForceMeaning), readAndTyped(plain(v.F), in.force, "F", typedBelow), "kN"},
        {rich(perRow), say(Text::NotePerRowMeaning), readAndTyped(plain(v.nRow), in.perRow, perRow.c_str(), typedBelow),
         pieces},
    };

    // Says for one stress whether it was given or taken from the table. When neither was given a
    // single phrase covers both; otherwise both symbols are listed, each with its own source.
    const auto source = [](bool given, const char* symbol) {
        return rich(symbol) + plainRich(say(given ? Text::NoteGiven : Text::NoteFromTable));
    };
    RichText method = plainRich(filled(Text::NoteMethod, {lowerFirst(core::text(kind.name))}));
    if (!in.plateStress && !in.rivetStress)
        method += rich(say(Text::NoteBothFromTables));
    else
        method += source(bool(in.plateStress), "k_r") + plainRich(", ") + source(bool(in.rivetStress), "k_n");
    method += plainRich(filled(Text::NotePi, {pi}));
    // The long typed texts come first so that they stand directly under the input table; the
    // method and separator sentences are added after them.
    report.method = std::move(typedBelow);
    report.method.push_back(method);
    report.method.push_back(plainRich(separatorSentence()));

    // Appends in the order of the calls, so moving a call moves its line in the note.
    auto result = [&report](std::string meaning, RichText line) {
        report.results.push_back({std::move(meaning), std::move(line)});
    };
    // Each formula line gives the symbols, then the values, then the result. The formula is
    // spelled out here while its result comes from the run, so a change to the calculation needs
    // the same change here.
    result(say(Text::NoteDiameter), text("d = " + dPerG + "·g = " + dPerG + "·") + num(v.g) +
                                text(" = " + shown(Output::Label8) + mm));
    // The result here comes from v.n itself, not from a window text, to 5 significant digits:
    // 7.43219 reads "7,4322" with a comma. The next line shows how it becomes a whole count.
    result(say(Text::NoteCalculatedCount) + (kind.countFactor == 1 ? std::string() : say(Text::NoteBothSides)),
           rich(calculated + " = ") + text(doubled + countNumerator + "·F / (" + pi + "·d²·") + rich("k_n) = ") +
               text(doubled + countNumerator + "·") + num(v.F) + text(" / (" + pi + "·") + num(v.d) + text("²·") +
               num(v.kn) + text(") = " + withMinus(writeReal(Extended::fromDouble(v.n), 5, 6))));
    result(say(Text::NoteCount), rich("n = " + say(Text::NoteRounded) + "(" + calculated + ") + 1 = ") +
                                     text(roundedText + " + 1 = " + shown(Output::Label5) + piecesAfter));
    result(say(Text::NotePitch), text("t = " + pitch + "·d = " + pitch + "·") + num(v.d) + text(" = " + shown(Output::Label17) + mm));
    // Without a cover plate the window's 0 is no distance: the note says so.
    if (!coverPlate)
        result(say(Text::NoteCoverEdge),
               rich("e_1: ") + text(say(Text::NoteNotApplicable) + std::string(core::text(kind.noCoverRemark))));
    else
        result(say(Text::NoteCoverEdge),
               rich("e_1 = ") + text(e1PerD + "·d = " + e1PerD + "·") + num(v.d) +
                   text(" = " + shown(Output::Label19) + mm));
    result(say(Text::NoteRowSpacing), text("a = " + aPerD + "·d = " + aPerD + "·") + num(v.d) +
                                         text(" = " + shown(Output::Label20) + mm));
    result(say(Text::NotePlateEdge),
           text("e = " + ePerD + "·d = " + ePerD + "·") + num(v.d) + text(" = " + shown(Output::Label18) + mm));
    result(say(Text::NotePlateWidth), text("b = " + widthNumerator + "·F / (g·") + rich("k_r) + d = ") +
                                  text(widthNumerator + "·") + num(v.F) + text(" / (") + num(v.g) + text("·") +
                                  num(v.kr) + text(") + ") + num(v.d) + text(" = " + shown(Output::Label22) + mm));
    // Differs from the width above in adding one diameter for each rivet in a row instead of a
    // single one; with one rivet per row both formulas give the same value.
    result(say(Text::NoteMinimalWidth),
           rich("b_{min} = ") + text(widthNumerator + "·F / (") + rich("k_r·g) + " + perRow + "·d = ") +
               text(widthNumerator + "·") + num(v.F) + text(" / (") + num(v.kr) + text("·") + num(v.g) + text(") + ") +
               num(v.nRow) + text("·") + num(v.d) + text(" = " + shown(Output::Label26) + mm));
    // "Uwaga: wpisana liczba ... nitów (n = 8 < n_rz = 9)." : the counts inside the sentence.
    if (run.warned) {
        std::string sentence = lowerFirst(say(Text::RowCountWarning));
        // The full stop is taken off here and put back after the bracket with the counts, so that
        // it ends the whole sentence.
        if (sentence.ends_with('.')) sentence.pop_back();
        report.warning = plainRich(say(Text::NoteWarning) + ": " + sentence + " (") + rich("n = ") +
                         text(shown(Output::Label5) + " < ") + rich(perRow + " = ") + text(withMinus(plain(v.nRow)) + ").");
    }

    const JointCheck check = checkJoint(v, in.jointKind, adopted);
    // Set before the drawing is made, because schematicRemark may add a remark to it further down
    // and a later assignment would lose that.
    report.checks = checkSection(check);

    // The drawing shows the joint as it is to be built: the adopted values where the checks were made.
    SketchInput sketch{in.jointKind, v, shown(Output::Label8), withMinus(plain(v.g)), shown(Output::Label17),
                       shown(Output::Label18), shown(Output::Label19), shown(Output::Label20), shown(Output::Label22)};
    std::string rows;
    // If no check was made, or it ended in an error, the sketch keeps the calculated values and
    // the window's texts, and rows stays empty.
    if (check.made && !check.error) {
        for (const AdoptedValue& value : check.adopted) {
            // Changes the number and its label together, so the drawing isn't labelled with a
            // value other than the one it was drawn from.
            const auto set = [&value](double& number, std::string& written) {
                number = value.value;
                written = withMinus(value.text);
            };
            // The cover thickness has no label of its own here, but set needs a place to write
            // one.
            std::string unused;
            switch (value.key) {
            case AdoptedKey::Diameter: set(sketch.values.d, sketch.d); break;
            case AdoptedKey::Pitch: set(sketch.values.t, sketch.t); break;
            case AdoptedKey::EdgeDistance: set(sketch.values.e, sketch.e); break;
            case AdoptedKey::CoverEdgeDistance: set(sketch.values.e1, sketch.e1); break;
            case AdoptedKey::RowSpacing: set(sketch.values.a, sketch.a); break;
            // The adopted width also changes its symbol, to tell it from the calculated b.
            case AdoptedKey::Width: set(sketch.values.b, sketch.b); sketch.widthSymbol = "b_p"; break;
            case AdoptedKey::Covers: sketch.covers = static_cast<int>(value.value); break;
            case AdoptedKey::CoverThickness: set(sketch.coverThickness, unused); break;
            case AdoptedKey::Rows: rows = value.text; break;
            default: break;
            }
        }
    }
    // Comes after the adopted values are in place; the caption and the remark below are then
    // worked out from the finished drawing.
    report.drawing = jointSketch(sketch, kSketchWidthMm, kSketchHeightMm);
    report.drawingCaption = drawingCaption(report.drawing, in.jointKind, rows);
    if (std::optional<RichText> why = schematicRemark(sketch, report.drawing)) report.checks.remarks.push_back(*why);

    // The copy text is the window's: its own texts, "-" and all.
    const auto window = [&run](Output output) -> const std::string& { return run.texts.at(index(output)); };
    // The order of these calls is the order of the lines in copyText.
    auto field = [&report](std::string_view name, std::string_view unitName, std::string value) {
        report.fields.emplace_back(withUnit(name, unitName), std::move(value));
    };
    field(core::text(Text::PlateMaterial), "", plateName);
    field(caption(Output::Edit3), "MPa", window(Output::Edit3));
    field(core::text(Text::PlateThickness), "mm", plain(v.g));
    field(core::text(Text::RivetMaterial), "", rivetName);
    field(caption(Output::Edit5), "MPa", window(Output::Edit5));
    field(core::text(Text::TensileForce), "kN", plain(v.F));
    field(core::text(Text::RivetsPerRow), pieces, plain(v.nRow));
    field(core::text(Text::JointKindCaption), "", say(kind.name));
    for (Output output : {Output::Label8, Output::Label5, Output::Label17, Output::Label18, Output::Label19,
                          Output::Label20, Output::Label22, Output::Label26})
        field(caption(output), output == Output::Label5 ? pieces : std::string("mm"), window(output));
    if (run.warned) field(core::text(Text::NoteWarning), "", say(Text::RowCountWarning));
    return report;
}

// The order matches the cells of report.inputs: symbol, meaning, value, unit.
std::array<std::string_view, 4> inputColumns()
{
    return {core::text(Text::ColumnSymbol), core::text(Text::ColumnQuantity), core::text(Text::ColumnValue),
            core::text(Text::ColumnUnit)};
}

// The note's fields and the file's name are typed or come from a file: the
// note shows them as a box would, so none can turn the signed text around it.
std::vector<HeaderRow> headerRows(const Report& report, const ReportProject& project)
{
    std::vector<HeaderRow> rows = {
        {{say(Text::NoteProject), boxText(project.project)}},
        {{say(Text::NoteElement), boxText(project.element)}},
        {{say(Text::NoteAuthor), boxText(project.author)}, {say(Text::NoteChecker), boxText(project.checker)}},
        {{say(Text::NoteDate), report.date}},
    };
    // The last row is the date's, so the remarks stand beside the date. A row added after it in
    // the list above would receive them instead.
    if (!project.note.empty()) rows.back().emplace_back(say(Text::NoteRemarks), boxText(project.note));
    return rows;
}

std::string footerStart(std::string_view fileName)
{
    std::string text = std::string(kProgramName) + " " + std::string(kVersion);
    if (!fileName.empty()) text.append(say(Text::NoteFile)).append(boxText(fileName));
    return text;
}

// Needs the total number of pages, so the note must be laid out before its footers are written.
std::string pageFooter(std::string_view fileName, int page, int pages)
{
    return footerStart(fileName) + " · " + filled(Text::NotePage, {std::to_string(page), std::to_string(pages)});
}

std::string runningHeader(const ReportProject& project)
{
    std::string text;
    // Empty fields are skipped and " · " is put in just when something already stands before it,
    // so one filled field has no stray separator and two empty ones give an empty header.
    for (const auto& [label, value] : {std::pair{Text::NoteProject, &project.project}, {Text::NoteElement, &project.element}})
        if (!value->empty()) text.append(text.empty() ? "" : " · ").append(say(label)).append(": ").append(boxText(*value));
    return text;
}

std::array<std::pair<std::string, std::string>, 2> signatures(const ReportProject& project)
{
    // The extra pair of braces is for the array inside std::array. Empty names keep their place,
    // so the author stays first and the checker second.
    return {{{say(Text::NoteAuthor), boxText(project.author)}, {say(Text::NoteChecker), boxText(project.checker)}}};
}

// Writes one line per field, with a tab between name and value. Tabs and line breaks inside a
// value become spaces, or they would split it into further cells or rows; a "\r\n" turns into two
// spaces.
std::string copyText(const Report& report)
{
    std::string text;
    for (const auto& [name, value] : report.fields) {
        std::string cell = value;
        for (char& c : cell)
            if (c == '\t' || c == '\n' || c == '\r') c = ' ';
        text.append(name).append("\t").append(cell).append("\n");
    }
    return text;
}

}  // namespace core
