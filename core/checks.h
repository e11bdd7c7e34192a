// SPDX-License-Identifier: MIT
#pragma once
// The joint as it is to be built, checked: from a completed calculation and
// the values the user adopts, the checks of the formulas window and of the
// layout rules, each with its formula, its numbers, value, allowable,
// utilisation and verdict; the governing check; remarks that never block; and
// the assumptions the checks rest on. Built once here for the note, the checks
// window, the page and the calculator; every text is ready to show, in the
// language in use, its numbers in the general form with the separator in use.
//
// n is the rivet count as built: the displayed whole count (nTotal, the
// "Liczba nitów" result), never the real count before rounding. For a
// cover-plate joint it counts both sides of the butt, so n_s = ⌈n/2⌉ rivets
// join one plate with the cover plate(s); for a lap joint n_s = n.
//
// Adopted values, each a typed text (read as a field is read, with the
// separator in use) or, when not typed, its default:
//   d    rivet diameter             the calculated d
//   d_o  hole diameter              = d (the sizing makes no allowance for clearance)
//   n_s  rivets that carry F        lap: n;  cover plate: ⌈n/2⌉ per side of the butt
//   r    rows (per side)            ⌈n_s / n_rz⌉
//   m    cover plates = sheared sections per rivet: 1 or 2 (a lap joint has m = 1)
//   g_n  cover-plate thickness      m = 1: g;  m = 2: ⌈g/2⌉ whole mm, each
//   b_p  plate width to build       the smallest whole mm ≥ b_min and ≥ (n_rz − 1)·t + 2·1,5·d,
//                                   b_min = 1000·F / (k_r·g) + n_rz·d_o (the calculated
//                                   b_min while d_o is the calculated d)
//   k_o  allowable bearing stress   = 2,5·k_n, an assumption, said so in the assumptions
//   t, a, e, e_1                    the sizing rules on the adopted d: t = 3·d (lap) or
//                                   4·d (cover), a = 2·d, e = 1,5·d, e_1 = 1,5·d (cover
//                                   only): the calculated values while d is not typed
// m, g_n and e_1 belong to the cover-plate joint; typed for a lap joint they
// are left out, with a remark.
//
// Checks, in this order (F in kN, so 1000·F N; π is the program's 3,14):
//   shear        τ   = 4000·F / (3,14·d_o²·m·n_s)             ≤ k_n
//   bearing      p   = 1000·F / (n_s·g_min·d_o)              ≤ k_o
//                g_min: lap g; one cover plate min(g, g_n); two min(g, 2·g_n)
//   plate-net    σ   = 1000·F / ((b_p − n_rz·d_o)·g)          ≤ k_r
//   plate-gross  σ_b = 1000·F / (b_p·g)                       ≤ k_r
//   cover-net    σ_n = 1000·F / ((b_p − n_rz·d_o)·m·g_n)      ≤ k_r   (cover plate only;
//                the cover plates are of the plate steel, b_p wide)
//   side-edge    e_2 = (b_p − (n_rz − 1)·t) / 2               ≥ 1,5·d
//   pitch        t ∈ (3÷5)·d lap, (4÷7)·d cover
//   row-spacing  a ∈ (0,6÷0,8)·t or (2÷3)·d
//   edge         e ∈ (1,5÷2,5)·d
//   cover-edge   e_1 ∈ (1,5÷2,5)·d                            (cover plate only)
// Utilisation: value / allowable for an upper bound (≤); allowable / value
// for a lower bound (≥), so that 100 % is the limit either way (a value of 0
// or below: infinite); a range has none. The governing check is the strength
// check (the first five) of the highest utilisation, the first of equals.
// The joint's length: the lap's overlap 2·e + (r − 1)·a; each cover plate
// 2·(e + (r − 1)·a + e_1).
//
// Case A (St3S, St3N, 100 kN, g = 8, n_rz = 2, lap; n = 8), nothing typed,
// separator ",":
//   d = 16, d_o = 16, n_s = 8, r = 4, m = 1, b_p = 137 (b_min = 136,17), k_o = 187,5
//   shear       τ = 4000·100 / (3,14·16²·1·8) = 62,201 ≤ 75 MPa       82,9 %  spełniony
//   bearing     p = 1000·100 / (8·8·16) = 97,656 ≤ 187,5 MPa          52,1 %  spełniony
//   plate-net   σ = 1000·100 / ((137 − 2·16)·8) = 119,05 ≤ 120 MPa    99,2 %  spełniony
//   plate-gross σ_b = 1000·100 / (137·8) = 91,241 ≤ 120 MPa           76 %    spełniony
//   side-edge   e_2 = (137 − (2 − 1)·48) / 2 = 44,5 ≥ 24 mm            53,9 %  spełniony
//   pitch 48 ∈ 48 ÷ 80, row-spacing 32 ∈ 28,8 ÷ 38,4 lub 32 ÷ 48, edge 24 ∈ 24 ÷ 40
//   governing: plate-net; overlap L = 2·24 + (4 − 1)·32 = 144 mm
//
// Arithmetic: as the calculation's, in Extended from stored doubles, each
// value stored as a double once, so every machine writes the same digits.
// Texts: values, allowables and lengths with 5 significant digits, numbers
// inside formulas and adopted values with 15 (a negative or scientific one in
// brackets inside a formula), utilisation in per cent with 3.
//
// Nothing here blocks. A typed text that is not a number (or m other than 1
// or 2), and a value past the double range (typed, or a default formed from
// typed values: t = 1E308 with three per row makes b_p overflow), is the
// result's error, named by its field, with the reading's or the overflow's
// text. A value that is not positive (an input, the count, an adopted value)
// leaves the checks unmade, with a remark that names it. A net width of zero
// or less fails its checks with an infinite value.
#include "core/calculation.h"
#include "core/rich_text.h"
#include "core/texts.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// ---- The adopted values -------------------------------------------------

enum class AdoptedKey {
    Diameter,           // d
    Hole,               // d_o
    PerSide,            // n_s, whole
    Rows,               // r, whole
    Covers,             // m, whole: 1 or 2
    CoverThickness,     // g_n
    Width,              // b_p
    Bearing,            // k_o
    Pitch,              // t
    RowSpacing,         // a
    EdgeDistance,       // e
    CoverEdgeDistance,  // e_1
};
inline constexpr std::size_t kAdoptedCount = static_cast<std::size_t>(AdoptedKey::CoverEdgeDistance) + 1;

// One adopted value's fixed facts: the one list the calculator's options, the
// data file's fields and the window's fields are made from.
struct AdoptedField {
    AdoptedKey key;
    std::string_view symbol;   // marked (rich_text.h): "d_o"
    std::string_view option;   // the calculator's option: "--hole"
    std::string_view fileKey;  // its field in a data file's "adopted" object: "hole"
    std::string_view unit;     // "mm", "MPa", or "" for a count (AdoptedValue gives n_s "szt.")
    bool whole;                // read as a whole number, not as a real one
    bool coverPlateOnly;       // m, g_n, e_1
    Text name;                 // what it is, in the language in use
};
// In AdoptedKey order.
inline constexpr std::array<AdoptedField, kAdoptedCount> kAdoptedFields{{
    {AdoptedKey::Diameter, "d", "--adopt-d", "d", "mm", false, false, Text::NoteDiameter},
    {AdoptedKey::Hole, "d_o", "--hole", "hole", "mm", false, false, Text::AdoptedHoleName},
    {AdoptedKey::PerSide, "n_s", "--per-side", "per_side", "", true, false, Text::AdoptedPerSideName},
    {AdoptedKey::Rows, "r", "--rows", "rows", "", true, false, Text::AdoptedRowsName},
    {AdoptedKey::Covers, "m", "--covers", "covers", "", true, true, Text::AdoptedCoversName},
    {AdoptedKey::CoverThickness, "g_n", "--cover-thickness", "cover_thickness", "mm", false, true,
     Text::AdoptedCoverThicknessName},
    {AdoptedKey::Width, "b_p", "--adopt-b", "b", "mm", false, false, Text::AdoptedWidthName},
    {AdoptedKey::Bearing, "k_o", "--ko", "ko", "MPa", false, false, Text::AdoptedBearingName},
    {AdoptedKey::Pitch, "t", "--adopt-t", "t", "mm", false, false, Text::NotePitch},
    {AdoptedKey::RowSpacing, "a", "--adopt-a", "a", "mm", false, false, Text::NoteRowSpacing},
    {AdoptedKey::EdgeDistance, "e", "--adopt-e", "e", "mm", false, false, Text::NotePlateEdge},
    {AdoptedKey::CoverEdgeDistance, "e_1", "--adopt-e1", "e1", "mm", false, true, Text::NoteCoverEdge},
}};

constexpr const AdoptedField& adoptedField(AdoptedKey key) { return kAdoptedFields[static_cast<std::size_t>(key)]; }

// The adopted values as typed; none is the default.
struct AdoptedTexts {
    std::array<std::optional<std::string>, kAdoptedCount> typed;

    std::optional<std::string>& operator[](AdoptedKey key) { return typed[static_cast<std::size_t>(key)]; }
    const std::optional<std::string>& operator[](AdoptedKey key) const { return typed[static_cast<std::size_t>(key)]; }
    bool none() const;  // nothing typed
    friend bool operator==(const AdoptedTexts&, const AdoptedTexts&) = default;
};

// One adopted value as the checks take it.
struct AdoptedValue {
    AdoptedKey key = AdoptedKey::Diameter;
    bool typed = false;
    double value = 0;  // the stored double
    RichText symbol;   // "d_o"
    std::string name;  // "średnica otworu"
    std::string text;  // the value, 15 digits: "137"
    std::string unit;  // "mm", "MPa", "szt." for n_s, "" for r and m
    // How the value was reached, after "symbol = text unit": for a default
    // its rule with numbers, for a typed value the words saying so:
    //   b_p: " ≥ b_min = 136,17 mm, ≥ (n_rz − 1)·t + 2·1,5·d = 96 mm"   n_s: " = ⌈n/2⌉ = ⌈15/2⌉"
    //   d: " (obliczone)"   d_o: " = d"   typed: " (wpisano)"
    RichText rule;
};

// ---- The checks ------------------------------------------------------------

enum class CheckId {
    Shear,
    Bearing,
    PlateNet,
    PlateGross,
    CoverNet,
    SideEdge,
    Pitch,
    RowSpacing,
    EdgeDistance,
    CoverEdgeDistance
};
enum class Bound { AtMost, AtLeast, Within };
enum class Verdict { Met, NotMet };

struct Range {
    double low = 0, high = 0;
};

struct Check {
    CheckId id = CheckId::Shear;
    std::string_view key;  // "shear", "bearing", "plate-net", ...: the calculator's name for it
    bool strength = true;  // one of the first five: it can govern
    Bound bound = Bound::AtMost;
    RichText symbol;           // "τ", "σ_b", "e_2"
    std::string name;          // "ścinanie nitów"
    RichText formula;          // the right side: "4000·F / (3,14·d_o²·m·n_s)"; a range: "(3÷5)·d"
    std::string numbers;       // the formula with the numbers: "4000·100 / (3,14·16²·1·8)"; a range's
                               // bounds: "3·16 ÷ 5·16"
    std::string value;         // "62,201"; "∞" for a net width of zero or less
    std::string relation;      // "≤", "≥", "∈"
    RichText allowableSymbol;  // "k_n", "k_o", "k_r", "1,5·d"; empty for a range
    std::string allowable;     // "75"; a range "48 ÷ 80", two "28,8 ÷ 38,4 lub 32 ÷ 48"
    std::string unit;          // "MPa", "mm"
    std::string utilisation;   // per cent, 3 digits, no sign: "82,9"; "∞"; empty for a range
    Verdict verdict = Verdict::Met;
    std::string verdictText;  // "spełniony", "niespełniony"
    // The raw numbers.
    double valueNumber = 0;                   // +inf for a net width of zero or less
    double allowableNumber = 0;               // the bound; 0 for a range
    std::vector<Range> ranges;                // a range's, met when any holds
    std::optional<double> utilisationNumber;  // the ratio (0,829...), none for a range
};

// What the checks say about the joint as adopted.
struct JointCheck {
    // The error of a typed text that is not a value of its field; then nothing
    // below is formed.
    struct Error {
        AdoptedKey key;
        std::string message;  // the reading's own text: "'x' is not a valid floating point value"
    };
    std::optional<Error> error;

    bool coverPlate = false;               // which joint is checked
    std::vector<AdoptedValue> adopted;     // in AdoptedKey order, those of this joint kind
    bool made = false;                     // false: a value is not positive (see remarks)
    std::vector<Check> checks;             // in CheckId order, those of this joint kind
    std::optional<std::size_t> governing;  // index into checks
    bool holds = false;                    // made, and every check met
    // "Połączenie spełnia wszystkie warunki; decyduje zerwanie blachy ... (99,2 %)."
    std::string summary;
    // The joint's length, "L = 2·e + (r − 1)·a = 2·24 + (4 − 1)·32 = 144 mm", and its name.
    std::string lengthName;
    RichText length;
    double lengthNumber = 0;
    std::vector<RichText> remarks;      // never blocking, in a fixed order
    std::vector<RichText> assumptions;  // "Założenia": static load, F, m, d_o, g_n, k_o, π
};

// The checks of a completed calculation (`values` as it left them; `jointKind`
// its RadioGroup1 index: a kind with a cover plate is checked as one) with
// the values typed in `typed`.
JointCheck checkJoint(const JointValues& values, int jointKind, const AdoptedTexts& typed);

// A stored value as a formula writes it: 15 digits, bracketed when a sign or
// an exponent would make the formula ambiguous:  16 -> "16"  -100 -> "(-100)"  1E20 -> "(1E20)"
std::string formulaNumber(double value);

}  // namespace core
