// SPDX-License-Identifier: MIT
#include "core/checks.h"

#include "core/coefficients.h"
#include "core/errors.h"
#include "core/extended.h"
#include "core/joint_kinds.h"
#include "core/numtext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace core {

// Checks the strength and layout of a calculated joint and puts the findings into words.
// checkJoint reads the typed values first, fills the gaps with defaults that build on one another,
// and then collects the adopted values, remarks and assumptions. It returns early on a refused or
// overflowing value, and also when an input or adopted value is not positive. Otherwise each check
// passes through finish, which sets its verdict and texts, and the results decide the governing
// check and the summary. Arithmetic runs in Extended and is rounded to double by store.
bool AdoptedTexts::none() const
{
    for (const auto& text : typed)
        if (text) return false;
    return true;
}

std::string formulaNumber(double value)
{
    std::string text = writeReal(Extended::fromDouble(value), 15, 0);
    // The brackets let the number stand beside an operator: -3 is written "(-3)", so a product
    // reads 2·(-3). A number written with an exponent is bracketed too, to keep it in one piece.
    if (value < 0 || text.find('E') != std::string::npos) text = "(" + text + ")";
    return text;
}

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr int kValueDigits = 5, kAdoptedDigits = 15, kPercentDigits = 3, kExponentDigits = 6;

Extended X(double stored) { return Extended::fromDouble(stored); }
Extended X(std::int64_t whole) { return Extended::fromInt64(whole); }
// Stored once; a value past the double range is infinite, which the texts show as such.
double store(Extended value) { return value.toDouble(); }

std::string say(Text key) { return std::string(text(key)); }

// A value as a result shows it: 5 digits; "∞" past the range.
std::string shown(double value)
{
    // Infinity is a regular value here: stress returns it for a missing net width, and store for a
    // result past the double range.
    if (std::isinf(value)) return value < 0 ? "-∞" : "∞";
    return writeReal(X(value), kValueDigits, kExponentDigits);
}

// An adopted value or input as the lines list it: 15 digits.
std::string plain(double value) { return writeReal(X(value), kAdoptedDigits, 0); }

// A formula's number; a whole count as its digits.
std::string num(double value) { return formulaNumber(value); }

// The catalogue's pattern with its marks made rich and each "{}" replaced by
// the next part, set as it comes (numbers never pass through the marks).
RichText richFilled(Text key, std::initializer_list<RichText> parts)
{
    const std::string_view pattern = text(key);
    RichText result;
    std::size_t from = 0;
    for (const RichText& part : parts) {
        const std::size_t at = pattern.find("{}", from);
        // With no placeholder left, further parts are dropped. In the other direction, a
        // placeholder without a part stays in the text through the tail added at the end.
        if (at == std::string_view::npos) break;
        result += rich(pattern.substr(from, at - from));
        result += part;
        // The search goes on behind the placeholder in the pattern, not in the result, so a "{}"
        // inside an inserted part is not filled.
        from = at + 2;
    }
    return result + rich(pattern.substr(from));
}

RichText P(std::string text) { return plainRich(std::move(text)); }

// Division truncates toward zero, so only a positive odd n needs the extra one: 7 gives 3 + 1 = 4,
// 6 gives 3, and -7 gives -3. Writing (n + 1) / 2 instead could overflow at the largest n.
std::int64_t ceilHalf(std::int64_t n) { return n / 2 + (n % 2 > 0 ? 1 : 0); }

// ⌈a / b⌉ of two stored whole numbers, b > 0.
double ceilQuotient(double a, double b) { return std::ceil(store(X(a) / X(b))); }

// The value typed for `key`, read as its field reads it; the error when it is not one.
struct Reading {
    // readTyped sets exactly one of the two, so a caller that has ruled out the error may read the
    // value.
    std::optional<double> value;
    std::optional<JointCheck::Error> error;
};

Reading readTyped(const AdoptedField& field, const std::string& typed)
{
    try {
        if (field.whole) {
            const double value = static_cast<double>(readInteger(typed));
            if (field.key == AdoptedKey::Covers && value != 1 && value != 2)
                return {std::nullopt, JointCheck::Error{field.key, filled(Text::CoversOneOrTwo, {typed})}};
            return {value, std::nullopt};
        }
        const double value = store(readReal(typed));
        // store in this file does not report an overflow, it returns infinity. A typed "1E400"
        // therefore has to be turned into an error here.
        if (std::isinf(value)) return {std::nullopt, JointCheck::Error{field.key, kOverflow}};
        return {value, std::nullopt};
    } catch (const Error& error) {
        // A refused text arrives as an exception and leaves as data tied to its field, so the
        // caller can tell which entry was wrong.
        return {std::nullopt, JointCheck::Error{field.key, error.message()}};
    }
}

// The three arrays run in parallel, indexed by AdoptedKey. A set typed flag protects a value from
// being replaced by its default and later decides which remarks and assumptions apply.
struct Resolved {
    std::array<double, kAdoptedCount> value{};
    std::array<bool, kAdoptedCount> typed{};
    std::array<RichText, kAdoptedCount> rule;
    double operator[](AdoptedKey key) const { return value[static_cast<std::size_t>(key)]; }
};

// A check's texts and verdict from its numbers.
Check finish(Check check)
{
    const double value = check.valueNumber, bound = check.allowableNumber;
    bool met = false;
    switch (check.bound) {
    case Bound::AtMost:
        met = value <= bound;
        check.relation = "≤";
        // The utilisation is the used share of the allowable stress: 80 against 100 gives 0.8,
        // shown further down as 80 percent.
        check.utilisationNumber = std::isinf(value) ? kInfinity : store(X(value) / X(bound));
        break;
    case Bound::AtLeast:
        met = value >= bound;
        check.relation = "≥";
        // The quotient is turned round for a lower bound, so that more than 1 still means not met:
        // 30 where 24 is needed gives 0.8. A zero or negative value would divide by zero or look
        // harmless as a negative share, so it counts as infinite.
        check.utilisationNumber = value <= 0 ? kInfinity : store(X(bound) / X(value));
        break;
    case Bound::Within:
        // Lying in one of the ranges is enough, ends included. No utilisation is set for this
        // kind, which keeps it out of the choice of the governing check.
        for (const Range& range : check.ranges) met = met || (range.low <= value && value <= range.high);
        check.relation = "∈";
        break;
    }
    check.value = shown(value);
    // For ranges the allowable text was already put together by the layout lambda, and the bound
    // number is not used.
    if (check.bound != Bound::Within) check.allowable = shown(bound);
    if (check.utilisationNumber) {
        const double u = *check.utilisationNumber;
        check.utilisation =
            std::isinf(u) ? "∞" : writeReal(X(std::int64_t{100}) * X(u), kPercentDigits, kExponentDigits);
    }
    check.verdict = met ? Verdict::Met : Verdict::NotMet;
    check.verdictText = say(met ? Text::VerdictMet : Text::VerdictNotMet);
    return check;
}

// A stress against its allowable one, in MPa.
Check strengthCheck(CheckId id, std::string_view key, std::string_view symbol, Text name, RichText formula,
                    std::string numbers, double value, std::string_view allowableSymbol, double allowable)
{
    // strength and bound keep the defaults of Check, which the edge and layout checks in
    // checkJoint override for themselves.
    Check check;
    check.id = id;
    check.key = key;
    check.symbol = rich(symbol);
    check.name = say(name);
    check.formula = std::move(formula);
    check.numbers = std::move(numbers);
    check.valueNumber = value;
    check.allowableSymbol = rich(allowableSymbol);
    check.allowableNumber = allowable;
    check.unit = "MPa";
    return finish(std::move(check));
}

// A quotient whose divisor is a width that may be zero or less: infinite then.
double stress(Extended force, Extended divisor)
{
    // Without this test a negative net width would give a negative stress, which lies below any
    // positive allowable one and would count as met.
    if (!(divisor > Extended())) return kInfinity;
    return store(force / divisor);
}

}  // namespace

// v should come from a calculation that succeeded, because displayedRivetCount throws when v.n is
// outside the 64-bit range. Errors in the typed texts are returned in the result instead. A caller
// looks at error first, then at made, since the checks, summary verdict and length exist only when
// made is true.
JointCheck checkJoint(const JointValues& v, int jointKindIndex, const AdoptedTexts& typed)
{
    JointCheck result;
    const JointKindRow& kind = jointKind(jointKindIndex);
    // A cover edge factor of zero marks the lap joint, the same test by which the calculation sets
    // e1 to 0.
    const bool cover = kind.coverEdgeFactor != 0;
    result.coverPlate = cover;
    const std::string rowSymbol = say(Text::NoteRowSymbol);  // n_{rz}
    const std::string pieces = say(Text::UnitPieces);
    const std::string pi = writeReal(kPi314, 15, 0);

    // The typed values; those of the cover plates are left out of a lap joint.
    Resolved r;
    RichText leftOut;
    for (const AdoptedField& field : kAdoptedFields) {
        const auto& text = typed[field.key];
        if (!text) continue;
        // The text of a cover-plate field is not even read for a lap joint, so a malformed one
        // there causes no error, just a mention among the remarks.
        if (field.coverPlateOnly && !cover) {
            if (!leftOut.empty()) leftOut += P(", ");
            leftOut += rich(field.symbol);
            continue;
        }
        const Reading reading = readTyped(field, *text);
        if (reading.error) {
            // The first refused value in the order of kAdoptedFields ends the work, before any
            // adopted value has been listed.
            result.error = reading.error;
            return result;
        }
        const auto i = static_cast<std::size_t>(field.key);
        r.value[i] = *reading.value;
        r.typed[i] = true;
        r.rule[i] = P(say(Text::RuleTyped));
    }
    // The defaults, in an order where each reads only those before it.
    const auto adopt = [&r](AdoptedKey key, double value, RichText rule) {
        const auto i = static_cast<std::size_t>(key);
        // A typed value wins, yet the defaults after it still build on it: with a typed diameter
        // of 20, the hole, pitch and edge distances follow from 20 and not from v.d.
        if (r.typed[i]) return;
        r.value[i] = value;
        r.rule[i] = std::move(rule);
    };
    const std::int64_t n = displayedRivetCount(v.n);
    const Extended F = X(v.F), g = X(v.g), nRow = X(v.nRow), kr = X(v.kr), kn = X(v.kn);
    const Extended force = X(std::int64_t{kWidthNumerator}) * F;  // N
    adopt(AdoptedKey::Diameter, v.d, P(say(Text::RuleCalculated)));
    const double d = r[AdoptedKey::Diameter];
    adopt(AdoptedKey::Hole, d, rich(" = d"));
    const double dHole = r[AdoptedKey::Hole];
    // With cover plates the rivets are shared between the two sides of the joint, rounded up: 7
    // rivets give 4 per side. In a lap joint all of them carry the force together.
    if (cover)
        adopt(AdoptedKey::PerSide, static_cast<double>(ceilHalf(n)),
              rich(" = ⌈n/2⌉ = ⌈") + P(writeInteger(n)) + P("/2⌉"));
    else
        adopt(AdoptedKey::PerSide, static_cast<double>(n), rich(" = n"));
    const double nS = r[AdoptedKey::PerSide];
    // Four rivets at three per row need ⌈4/3⌉ = 2 rows. A per-row count of zero or less gives 0
    // instead of a division by zero, and the remark on values that are not positive reports it.
    adopt(AdoptedKey::Rows, v.nRow > 0 ? ceilQuotient(nS, v.nRow) : 0,
          rich(" = ⌈n_s/" + rowSymbol + "⌉ = ⌈") + P(plain(nS) + "/" + plain(v.nRow) + "⌉"));
    const double rows = r[AdoptedKey::Rows];
    adopt(AdoptedKey::Covers, 1, {});
    // A lap joint counts as m = 1, so the shear formula and the hole limit serve both kinds of
    // joint.
    const double m = cover ? r[AdoptedKey::Covers] : 1;
    // Two covers share the force, so each takes half the plate thickness, rounded up to a whole
    // number: g = 9 gives 5. A single cover is as thick as the plate.
    if (m == 2)
        adopt(AdoptedKey::CoverThickness, std::ceil(v.g / 2), rich(" = ⌈g/2⌉ = ⌈") + P(plain(v.g) + "/2⌉"));
    else
        adopt(AdoptedKey::CoverThickness, v.g, rich(" = g"));
    const double gN = r[AdoptedKey::CoverThickness];
    const std::string pitchFactor = writeInteger(kind.pitchFactor);
    adopt(AdoptedKey::Pitch, store(X(std::int64_t{kind.pitchFactor}) * X(d)),
          rich(" = " + pitchFactor + "·d = " + pitchFactor + "·") + P(num(d)));
    const double t = r[AdoptedKey::Pitch];
    const std::string aPerD = writeInteger(kRowSpacingFactor), ePerD = plain(kEdgeFactor);
    adopt(AdoptedKey::RowSpacing, store(X(std::int64_t{kRowSpacingFactor}) * X(d)),
          rich(" = " + aPerD + "·d = " + aPerD + "·") + P(num(d)));
    const double a = r[AdoptedKey::RowSpacing];
    adopt(AdoptedKey::EdgeDistance, store(X(kEdgeFactor) * X(d)),
          rich(" = ") + P(ePerD) + rich("·d = ") + P(ePerD + "·" + num(d)));
    const double e = r[AdoptedKey::EdgeDistance];
    const std::string e1PerD = plain(kind.coverEdgeFactor);
    // A lap joint has no cover edge. The 0 is not listed or checked, as fields of the cover plates
    // are skipped below when cover is false.
    adopt(AdoptedKey::CoverEdgeDistance, cover ? store(X(kind.coverEdgeFactor) * X(d)) : 0,
          rich(" = ") + P(e1PerD) + rich("·d = ") + P(e1PerD + "·" + num(d)));
    const double e1 = cover ? r[AdoptedKey::CoverEdgeDistance] : 0;
    const double bearingFactor = 2.5;
    adopt(AdoptedKey::Bearing, store(X(bearingFactor) * kn),
          rich(" = ") + P(plain(bearingFactor)) + rich("·k_n = ") + P(plain(bearingFactor) + "·" + num(v.kn)));
    const double ko = r[AdoptedKey::Bearing];
    // The width the holes of a row and the strength need, and the one the row's layout needs.
    const bool widthKnown = v.kr * v.g > 0;
    // Without a usable stress or thickness the division is avoided and 0 stands in; the remark on
    // values that are not positive then names the cause.
    const double bMin = widthKnown ? store(force / (kr * g) + nRow * X(dHole)) : 0;
    // The row needs its pitches plus an edge distance on both sides: three rivets at t = 60 and d
    // = 20 take 2·60 + 3·20 = 180. The 3 is twice the edge factor that the rule text below writes
    // out, so the two must change together.
    const double rowWidth = store((nRow - X(std::int64_t{1})) * X(t) + X(std::int64_t{3}) * X(d));
    // The larger demand decides, rounded up to a whole number: 172.4 for strength and 180 for the
    // layout give 180.
    adopt(AdoptedKey::Width, std::ceil(std::max(bMin, rowWidth)),
          rich(" ≥ b_{min} = ") + P(shown(bMin) + " mm, ") + rich("≥ (" + rowSymbol + " − 1)·t + 2·") +
              P(plain(kEdgeFactor)) + rich("·d = ") + P(shown(rowWidth) + " mm"));
    const double bP = r[AdoptedKey::Width];

    // A default formed past the double range from typed values fails as a stored value does.
    for (const AdoptedField& field : kAdoptedFields)
        if (std::isinf(r[field.key])) {
            result.error = JointCheck::Error{field.key, kOverflow};
            return result;
        }
    for (const AdoptedField& field : kAdoptedFields) {
        if (field.coverPlateOnly && !cover) continue;
        const auto i = static_cast<std::size_t>(field.key);
        AdoptedValue value;
        value.key = field.key;
        value.typed = r.typed[i];
        value.value = r.value[i];
        value.symbol = rich(field.symbol);
        value.name = say(field.name);
        value.text = plain(r.value[i]);
        value.unit = field.key == AdoptedKey::PerSide ? pieces : std::string(field.unit);
        value.rule = r.rule[i];
        result.adopted.push_back(std::move(value));
    }

    // Remarks of the inputs: values that leave nothing to check.
    RichText notPositive;
    // Collects offenders into one list for a single remark; a stress of zero, for example, is
    // entered as k_r = 0 MPa. The test is for greater than zero, so zero itself is listed.
    const auto positive = [&notPositive](const RichText& symbol, double value, const std::string& unit) {
        if (value > 0) return;
        if (!notPositive.empty()) notPositive += P(", ");
        notPositive += symbol + P(" = " + plain(value) + (unit.empty() ? "" : " " + unit));
    };
    positive(rich("F"), v.F, "kN");
    positive(rich("g"), v.g, "mm");
    positive(rich(rowSymbol), v.nRow, pieces);
    positive(rich("k_r"), v.kr, "MPa");
    positive(rich("k_n"), v.kn, "MPa");
    positive(rich("n"), static_cast<double>(n), pieces);
    for (const AdoptedValue& value : result.adopted) positive(value.symbol, value.value, value.unit);
    // From here on made guarantees that the inputs and the listed adopted values are above zero.
    // The checks below divide by several of them without testing again.
    result.made = notPositive.empty();
    if (!result.made) result.remarks.push_back(richFilled(Text::RemarkNotPositive, {notPositive}));
    if (cover && n % 2 != 0) {
        RichText odd = richFilled(Text::RemarkOddCount, {P(writeInteger(n))});
        // The second sentence holds just for the default: 7 rivets become 4 per side, 8 in total.
        // With a typed count per side that reasoning does not apply.
        if (!r.typed[static_cast<std::size_t>(AdoptedKey::PerSide)] && n > 0)
            odd +=
                richFilled(Text::RemarkOddCountTaken, {P(writeInteger(ceilHalf(n))), P(writeInteger(2 * ceilHalf(n)))});
        result.remarks.push_back(std::move(odd));
    }
    if (!leftOut.empty()) result.remarks.push_back(richFilled(Text::RemarkNotApplied, {leftOut}));

    // The assumptions the checks rest on.
    result.assumptions.push_back(rich(say(Text::AssumeLoad)));
    result.assumptions.push_back(rich(say(!cover   ? Text::AssumeLap
                                          : m == 2 ? Text::AssumeTwoCovers
                                                   : Text::AssumeOneCover)));
    // An assumption is stated only where a default was taken; a typed hole, cover thickness or
    // bearing stress replaces it.
    if (!r.typed[static_cast<std::size_t>(AdoptedKey::Hole)]) result.assumptions.push_back(rich(say(Text::AssumeHole)));
    if (cover) {
        if (!r.typed[static_cast<std::size_t>(AdoptedKey::CoverThickness)])
            result.assumptions.push_back(
                rich(say(m == 2 ? Text::AssumeTwoCoversThickness : Text::AssumeOneCoverThickness)));
        result.assumptions.push_back(rich(say(Text::AssumeCoverSteel)));
    }
    if (!r.typed[static_cast<std::size_t>(AdoptedKey::Bearing)])
        result.assumptions.push_back(richFilled(Text::AssumeBearing, {P(plain(bearingFactor))}));
    result.assumptions.push_back(richFilled(Text::AssumePi, {P(pi)}));

    // The adopted values, remarks and assumptions are returned, but no checks, governing index or
    // length.
    if (!result.made) {
        result.summary = say(Text::SummaryNotMade);
        return result;
    }

    // The checks.
    const std::string mText = num(m), nSText = num(nS), dO = num(dHole), gText = num(v.g), bText = num(bP);
    const std::string rowText = num(v.nRow), forceText = num(v.F);
    const Extended DO = X(dHole), M = X(m), NS = X(nS), BP = X(bP), GN = X(gN);
    // Unlike the values above, this difference can still be zero or negative, for example with a
    // typed width of 50 and three holes of 20. Divisions by it therefore go through stress.
    const Extended netWidth = BP - nRow * DO;
    // m stands for the shear planes of a rivet: two covers cut it in two places and so halve the
    // stress.
    result.checks.push_back(strengthCheck(
        CheckId::Shear, "shear", "τ", Text::CheckShearName,
        rich(writeInteger(kCountNumerator) + "·F / (") + P(pi) + rich("·d_o²·m·n_s)"),
        writeInteger(kCountNumerator) + "·" + forceText + " / (" + pi + "·" + dO + "²·" + mText + "·" + nSText + ")",
        store(X(std::int64_t{kCountNumerator}) * F / ((((DO * DO) * kPi314) * M) * NS)), "k_n", v.kn));

    // The bearing thickness: the thinner of the plate and what bears on the other side of the rivet.
    const double gMin = !cover ? v.g : m == 2 ? std::min(v.g, store(X(std::int64_t{2}) * GN)) : std::min(v.g, gN);
    // The formula and number texts repeat the case split of gMin and must follow it. For g = 10
    // and g_n = 6, one cover gives min(10, 6) = 6 and two give min(10, 12) = 10.
    const RichText gMinFormula = !cover ? rich("g") : m == 2 ? rich("min(g, 2·g_n)") : rich("min(g, g_n)");
    const std::string gMinNumbers = !cover   ? gText
                                    : m == 2 ? "min(" + gText + ", 2·" + num(gN) + ")"
                                             : "min(" + gText + ", " + num(gN) + ")";
    result.checks.push_back(strengthCheck(
        CheckId::Bearing, "bearing", "p", Text::CheckBearingName,
        rich(writeInteger(kWidthNumerator) + "·F / (n_s·") + gMinFormula + rich("·d_o)"),
        writeInteger(kWidthNumerator) + "·" + forceText + " / (" + nSText + "·" + gMinNumbers + "·" + dO + ")",
        store(force / ((NS * X(gMin)) * DO)), "k_o", ko));

    const std::string widthNumerator = writeInteger(kWidthNumerator);
    result.checks.push_back(strengthCheck(
        CheckId::PlateNet, "plate-net", "σ", Text::CheckPlateNetName,
        rich(widthNumerator + "·F / ((b_p − " + rowSymbol + "·d_o)·g)"),
        widthNumerator + "·" + forceText + " / ((" + bText + " − " + rowText + "·" + dO + ")·" + gText + ")",
        stress(force, netWidth * g), "k_r", v.kr));

    // The gross section can be divided directly, because b_p and g are positive once made is true.
    result.checks.push_back(strengthCheck(
        CheckId::PlateGross, "plate-gross", "σ_b", Text::CheckPlateGrossName, rich(widthNumerator + "·F / (b_p·g)"),
        widthNumerator + "·" + forceText + " / (" + bText + "·" + gText + ")", store(force / (BP * g)), "k_r", v.kr));

    if (cover) {
        // The covers lose the same holes as the plate but have the thickness m·g_n, so they can
        // fail where the plate holds: one cover of 6 against a plate of 10.
        result.checks.push_back(strengthCheck(CheckId::CoverNet, "cover-net", "σ_n", Text::CheckCoverNetName,
                                              rich(widthNumerator + "·F / ((b_p − " + rowSymbol + "·d_o)·m·g_n)"),
                                              widthNumerator + "·" + forceText + " / ((" + bText + " − " + rowText +
                                                  "·" + dO + ")·" + mText + "·" + num(gN) + ")",
                                              stress(force, (netWidth * M) * GN), "k_r", v.kr));
    }
    // Explains the infinite stress that the net-section checks show in this case.
    if (!(netWidth > Extended()))
        result.remarks.push_back(richFilled(Text::RemarkNoNetWidth, {P(shown(store(netWidth)))}));

    const double edgeMin = store(X(kEdgeFactor) * X(d));
    const double rowSpan = store((nRow - X(std::int64_t{1})) * X(t));
    Check side;
    side.id = CheckId::SideEdge;
    side.key = "side-edge";
    side.strength = false;
    side.bound = Bound::AtLeast;
    side.symbol = rich("e_2");
    side.name = say(Text::CheckSideEdgeName);
    side.formula = rich("(b_p − (" + rowSymbol + " − 1)·t) / 2");
    side.numbers = "(" + bText + " − (" + rowText + " − 1)·" + num(t) + ") / 2";
    // What the row of rivets leaves over is split evenly: a width of 180 with three rivets at 60
    // leaves (180 − 120) / 2 = 30, just the 1.5·d of a 20 mm rivet.
    side.valueNumber = store((BP - X(rowSpan)) / X(std::int64_t{2}));
    side.allowableSymbol = P(plain(kEdgeFactor)) + rich("·d");
    side.allowableNumber = edgeMin;
    side.unit = "mm";
    // finish works on a copy, so side keeps its number for the test that follows.
    result.checks.push_back(finish(side));
    // A negative distance means that the outer rivet centres lie beyond the plate's edges, which
    // deserves more than a failed check.
    if (side.valueNumber < 0)
        result.remarks.push_back(richFilled(Text::RemarkRowDoesNotFit, {P(shown(rowSpan)), P(shown(bP))}));

    // The layout rules of the formulas window: a value within a range of multiples.
    struct Multiple {
        double low, high;              // as written: 0,6
        Extended lowTimes, highTimes;  // the same as exact fractions: 3/5
    };
    // The limits come from the extended-precision factors, not from the doubles kept for display,
    // so the rounding error of a double 0.6 does not enter the limit.
    const auto range = [](Extended of, const Multiple& f) {
        return Range{store(f.lowTimes * of), store(f.highTimes * of)};
    };
    const auto rangeText = [](const Range& range) { return shown(range.low) + " ÷ " + shown(range.high); };
    const auto multipleText = [](const Multiple& f, const std::string& of) {
        return plain(f.low) + "·" + of + " ÷ " + plain(f.high) + "·" + of;
    };
    const auto multipleFormula = [](const Multiple& f, const char* of) {
        return P("(" + plain(f.low) + "÷" + plain(f.high) + ")·") + rich(of);
    };
    const auto whole = [](int k) {
        return Multiple{static_cast<double>(k), static_cast<double>(k), X(std::int64_t{k}), X(std::int64_t{k})};
    };
    // Adds a layout check whose value may lie in any one of several ranges. Formula, numbers and
    // allowable text grow side by side in the loop, joined by the same word for "or", so their
    // parts correspond.
    const auto layout = [&](CheckId id, std::string_view key, const char* symbol, Text name, double value,
                            std::vector<std::pair<Multiple, std::pair<const char*, double>>> multiples) {
        Check check;
        check.id = id;
        check.key = key;
        check.strength = false;
        check.bound = Bound::Within;
        check.symbol = rich(symbol);
        check.name = say(name);
        check.valueNumber = value;
        check.unit = "mm";
        for (const auto& [multiple, of] : multiples) {
            // Must be taken before the push_back below, after which the list is no longer empty
            // and the first range would get a joining word too.
            const bool first = check.ranges.empty();
            const Range bounds = range(X(of.second), multiple);
            check.ranges.push_back(bounds);
            if (!first) {
                check.formula += P(say(Text::RangeOr));
                check.numbers += say(Text::RangeOr);
                check.allowable += say(Text::RangeOr);
            }
            check.formula += multipleFormula(multiple, of.first);
            check.numbers += multipleText(multiple, num(of.second));
            check.allowable += rangeText(bounds);
        }
        result.checks.push_back(finish(std::move(check)));
    };
    Multiple pitch = whole(kind.pitchFactor);
    // The displayed factor and the one used for the limit are separate members and have to be set
    // together, or the text would state another range than the one checked.
    pitch.high = kind.pitchTopFactor;
    pitch.highTimes = X(std::int64_t{kind.pitchTopFactor});
    layout(CheckId::Pitch, "pitch", "t", Text::NotePitch, t, {{pitch, {"d", d}}});
    // With t = 60 and d = 20 the row spacing may lie in 36 to 48 or in 40 to 60, so a = 50 is
    // accepted by the second range alone.
    const Multiple ofPitch{0.6, 0.8, X(std::int64_t{3}) / X(std::int64_t{5}), X(std::int64_t{4}) / X(std::int64_t{5})};
    const Multiple ofDiameter{2, 3, X(std::int64_t{2}), X(std::int64_t{3})};
    layout(CheckId::RowSpacing, "row-spacing", "a", Text::NoteRowSpacing, a,
           {{ofPitch, {"t", t}}, {ofDiameter, {"d", d}}});
    // The 1.5 is what the reader sees, kEdgeFactor what is checked; a change to the constant needs
    // the same change here.
    const Multiple edges{1.5, 2.5, X(kEdgeFactor), X(std::int64_t{5}) / X(std::int64_t{2})};
    layout(CheckId::EdgeDistance, "edge", "e", Text::NotePlateEdge, e, {{edges, {"d", d}}});
    if (cover) layout(CheckId::CoverEdgeDistance, "cover-edge", "e_1", Text::NoteCoverEdge, e1, {{edges, {"d", d}}});

    // The bearing limit of the hole: above it the bearing stress, not the shear, limits a rivet.
    const double holeLimit = store(X(std::int64_t{4}) * X(ko) * X(gMin) / ((kPi314 * M) * kn));
    if (dHole > holeLimit)
        result.remarks.push_back(
            richFilled(Text::RemarkBearingGoverns, {P(shown(dHole)), gMinFormula, P(pi), P(shown(holeLimit))}));

    // The governing check, the verdict and the summary.
    std::string failedNames;
    result.holds = true;
    for (std::size_t i = 0; i < result.checks.size(); ++i) {
        const Check& check = result.checks[i];
        if (check.verdict == Verdict::NotMet) {
            // Layout checks count as well: one distance outside its range is enough for the joint
            // not to hold, even with every stress in order.
            result.holds = false;
            failedNames += (failedNames.empty() ? "" : ", ") + check.name;
        }
        // Only strength checks compete here. The strict comparison keeps the earlier check when
        // two are used equally.
        if (check.strength && check.utilisationNumber &&
            (!result.governing || *check.utilisationNumber > *result.checks[*result.governing].utilisationNumber))
            result.governing = i;
    }
    // The index is set by now, because the shear check is made for each joint that gets this far
    // and finish gives it a utilisation.
    const Check& governing = result.checks[*result.governing];
    result.summary = result.holds ? filled(Text::SummaryHolds, {governing.name, governing.utilisation})
                                  : filled(Text::SummaryFails, {failedNames, governing.name, governing.utilisation});

    // The joint's length along the force.
    const Extended spans = (X(rows) - X(std::int64_t{1})) * X(a);
    const std::string spansText = "(" + num(rows) + " − 1)·" + num(a);
    if (!cover) {
        result.lengthName = say(Text::LengthLapName);
        // The plates overlap by the rows and an edge distance at both ends: e = 30 and one gap of
        // 50 give 110.
        result.lengthNumber = store(X(std::int64_t{2}) * X(e) + spans);
        result.length = rich("L = 2·e + (r − 1)·a = ") +
                        P("2·" + num(e) + " + " + spansText + " = " + shown(result.lengthNumber) + " mm");
    } else {
        result.lengthName = say(Text::LengthCoverName);
        // The cover spans both sides of the joint, each with its own rows, hence the doubling: e =
        // 30, one gap of 50 and e_1 = 30 give 2·110 = 220.
        result.lengthNumber = store(X(std::int64_t{2}) * ((X(e) + spans) + X(e1)));
        result.length =
            rich("L_n = 2·(e + (r − 1)·a + e_1) = ") +
            P("2·(" + num(e) + " + " + spansText + " + " + num(e1) + ") = " + shown(result.lengthNumber) + " mm");
    }
    return result;
}

}  // namespace core
