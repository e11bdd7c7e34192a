// SPDX-License-Identifier: MIT
// The note's "Sprawdzenie": the checks of core/checks.h set as the note sets
// its results (one home for the PDF page, the printout and the HTML page).
#include "core/report.h"

#include "core/texts.h"

namespace core {

namespace {

std::string say(Text key) { return std::string(core::text(key)); }

// "62,201" "MPa" -> "62,201 MPa", the unit after a no-break space; none when there is no unit.
std::string measured(const std::string& value, const std::string& unitName)
{
    // withMinus sees the value alone. unit() brings the no-break space with it, so an empty unit
    // name skips the call and leaves no blank at the end.
    return withMinus(value) + (unitName.empty() ? std::string() : unit(unitName));
}

// "≤ k_n = 75 MPa", "≥ 1,5·d = 24 mm", "∈ 48 ÷ 80 mm".
RichText limitOf(const Check& check)
{
    RichText limit = plainRich(check.relation + " ");
    if (!check.allowableSymbol.empty()) limit += withMinus(check.allowableSymbol) + plainRich(" = ");
    return limit + plainRich(measured(check.allowable, check.unit));
}

// symbol = formula = numbers = value ≤ allowable (utilisation %, verdict); a
// range: symbol = value ∈ formula = numbers = bounds (verdict).
RichText conditionLine(const Check& check)
{
    const RichText numbers = plainRich(withMinus(check.numbers));
    const RichText value = plainRich(measured(check.value, check.unit));
    // A range carries no utilisation, so its bracket holds the verdict alone: "(spełniony)"
    // against "(82,9 %, spełniony)".
    const std::string verdict =
        check.bound == Bound::Within ? " (" + check.verdictText + ")"
                                     : " (" + withMinus(check.utilisation) + unit("%") + ", " + check.verdictText + ")";
    // For a range the formula gives the bounds, not the value, so the value comes before the
    // relation and the formula after it. Otherwise the formula yields the value and limitOf closes
    // the line.
    if (check.bound == Bound::Within)
        return check.symbol + plainRich(" = ") + value + plainRich(" " + check.relation + " ") + check.formula +
               plainRich(" = ") + numbers + plainRich(" = " + measured(check.allowable, check.unit) + verdict);
    return check.symbol + plainRich(" = ") + check.formula + plainRich(" = ") + numbers + plainRich(" = ") + value +
           plainRich(" ") + limitOf(check) + plainRich(verdict);
}

}  // namespace

ReportChecks checkSection(const JointCheck& check)
{
    ReportChecks section;
    section.heading = say(Text::NoteCheckHeading);
    section.adoptedHeading = say(Text::NoteAdoptedHeading);
    section.conditionsHeading = say(Text::NoteConditions);
    section.summaryHeading = say(Text::NoteSummaryHeading);
    section.remarksHeading = say(Text::NoteRemarks);
    section.assumptionsHeading = say(Text::NoteAssumptions);
    section.columns = {say(Text::ColumnCheck), say(Text::ColumnCheckValue), say(Text::ColumnLimit),
                       say(Text::ColumnUtilisation), say(Text::ColumnVerdict)};
    // The headings and column titles are already set, but the lists and the verdict stay empty.
    // reportHtml leaves out an empty block, so only this sentence is printed under the section's
    // heading.
    if (check.error) {
        section.error = filled(Text::NoteCheckError, {flat(rich(adoptedField(check.error->key).symbol)), check.error->message});
        return section;
    }
    // The parts are joined with nothing between them, so the catalogue text has to end in its own
    // blank and a rule has to start with one. measured() has already joined the value's unit;
    // joinUnits is for the units inside the rule.
    for (const AdoptedValue& value : check.adopted)
        section.adopted.push_back({value.name, plainRich(say(Text::NoteAdopted)) + value.symbol +
                                                   plainRich(" = " + measured(value.text, value.unit)) +
                                                   joinUnits(withMinus(value.rule))});
    // One pass fills both lists, so conditions and summary hold the checks in the same order. The
    // governing check is found by index, so at most one row is marked.
    for (std::size_t i = 0; i < check.checks.size(); ++i) {
        const Check& c = check.checks[i];
        const bool governing = check.governing == i;
        section.conditions.push_back({c.name, conditionLine(c)});
        section.summary.push_back({c.name + (governing ? say(Text::NoteGoverning) : std::string()),
                                   c.symbol + plainRich(" = " + measured(c.value, c.unit)), limitOf(c),
                                   c.utilisation.empty() ? std::string() : withMinus(c.utilisation) + unit("%"),
                                   c.verdictText, governing, c.verdict == Verdict::Met});
    }
    // Goes to conditions alone: the length is not a check and gets no row in the summary, so
    // conditions can be one entry longer.
    if (check.made && !check.length.empty())
        section.conditions.push_back({check.lengthName, joinUnits(withMinus(check.length))});
    section.verdict = joinUnits(withMinus(check.summary));
    for (const RichText& remark : check.remarks) section.remarks.push_back(joinUnits(withMinus(remark)));
    section.assumptions = check.assumptions;
    return section;
}

}  // namespace core
