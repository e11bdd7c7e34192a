// SPDX-License-Identifier: MIT
// The checks of the joint as built: cases worked out by hand, the remarks,
// typed values that are refused, and the texts in English and with a point.
#include "core/checks.h"

#include "core/report.h"
#include "separator_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using core::AdoptedKey;

constexpr int kInny = 0, kSt3 = 2;

struct Typed {
    AdoptedKey key;
    const char* text;
};

struct Case {
    const char* name;
    core::CalculationInput input;
    std::vector<Typed> typed;
    // The adopted values, "symbol=text" in their order (subscripts flat).
    const char* adopted;
    // Each check: "key value relation allowable utilisation verdict".
    std::vector<std::string> checks;
    const char* governing;
    const char* length;
    std::vector<std::string> remarks;
};

core::CalculationInput joint(const char* force, const char* thickness, const char* perRow, int plate, int rivet,
                             int kind)
{
    return {force, thickness, perRow, plate, rivet, kind};
}

core::CalculationInput withStresses(core::CalculationInput input, const char* kr, const char* kn)
{
    input.plateStress = kr;
    input.rivetStress = kn;
    return input;
}

core::JointCheck checked(const core::CalculationInput& input, const std::vector<Typed>& typed)
{
    core::JointValues values;
    core::RunRecorder recorder;
    core::calculate(input, values, recorder);
    core::AdoptedTexts texts;
    for (const Typed& value : typed) texts[value.key] = value.text;
    return core::checkJoint(values, input.jointKind, texts);
}

std::string adoptedLine(const core::JointCheck& result)
{
    std::string line;
    for (const core::AdoptedValue& value : result.adopted)
        line += (line.empty() ? "" : " ") + core::flat(value.symbol) + "=" + value.text;
    return line;
}

std::vector<std::string> checkLines(const core::JointCheck& result)
{
    std::vector<std::string> lines;
    for (const core::Check& check : result.checks)
        lines.push_back(std::string(check.key) + " " + check.value + " " + check.relation + " " + check.allowable +
                        (check.utilisation.empty() ? "" : " " + check.utilisation) + " " + check.verdictText);
    return lines;
}

std::vector<std::string> remarkLines(const core::JointCheck& result)
{
    std::vector<std::string> lines;
    for (const core::RichText& remark : result.remarks) lines.push_back(core::flat(remark));
    return lines;
}

// Worked by hand, F in kN (1000·F N), π = 3,14, k_o = 2,5·k_n = 187,5 MPa for St3N (k_n 75, k_r 120).
const std::vector<Case> kCases = {
    // Case A: d = 2·8 = 16; n_obl = 400000/(3,14·256·75) = 6,63 -> n = 7 + 1 = 8; lap: n_s = 8,
    // r = ⌈8/2⌉ = 4; b_min = 100000/960 + 2·16 = 136,17, row (2 − 1)·48 + 3·16 = 96 -> b_p = 137.
    // τ = 400000/(3,14·16²·1·8) = 400000/6430,72 = 62,201; /75 = 82,9 %
    // p = 100000/(8·8·16) = 97,656; /187,5 = 52,1 %
    // σ = 100000/((137 − 32)·8) = 100000/840 = 119,05; /120 = 99,2 %  (governs)
    // σ_b = 100000/(137·8) = 91,241; /120 = 76 %
    // e_2 = (137 − 48)/2 = 44,5 ≥ 1,5·16 = 24; 24/44,5 = 53,9 %
    // t = 48 ∈ 3·16 ÷ 5·16; a = 32 ∈ 0,6·48 ÷ 0,8·48 = 28,8 ÷ 38,4 (and 2·16 ÷ 3·16); e = 24 ∈ 24 ÷ 40
    // L = 2·24 + (4 − 1)·32 = 144
    {"CaseA",
     joint("100", "8", "2", kSt3, kSt3, core::Lap),
     {},
     "d=16 do=16 ns=8 r=4 bp=137 ko=187,5 t=48 a=32 e=24",
     {"shear 62,201 ≤ 75 82,9 spełniony", "bearing 97,656 ≤ 187,5 52,1 spełniony",
      "plate-net 119,05 ≤ 120 99,2 spełniony", "plate-gross 91,241 ≤ 120 76 spełniony",
      "side-edge 44,5 ≥ 24 53,9 spełniony", "pitch 48 ∈ 48 ÷ 80 spełniony",
      "row-spacing 32 ∈ 28,8 ÷ 38,4 lub 32 ÷ 48 spełniony", "edge 24 ∈ 24 ÷ 40 spełniony"},
     "plate-net",
     "144",
     {}},
    // Case B: n_obl doubled 13,27 -> n = 13 + 1 = 14, both sides; n_s = ⌈14/2⌉ = 7, r = ⌈7/2⌉ = 4;
    // m = 1, g_n = g = 8; t = 4·16 = 64, e_1 = 24; row 64 + 48 = 112 -> b_p = 137.
    // τ = 400000/(3,14·256·1·7) = 400000/5626,88 = 71,087; /75 = 94,8 %
    // p = 100000/(7·min(8, 8)·16) = 100000/896 = 111,61; /187,5 = 59,5 %
    // σ = σ_n = 100000/(105·8) = 119,05 (99,2 %, the plate's first); σ_b = 91,241
    // e_2 = (137 − 64)/2 = 36,5; 24/36,5 = 65,8 %; t = 64 ∈ 64 ÷ 112; a = 32 ∉ 38,4 ÷ 51,2 but ∈ 32 ÷ 48
    // L_n = 2·(24 + 3·32 + 24) = 288
    {"CaseB",
     joint("100", "8", "2", kSt3, kSt3, core::CoverPlate),
     {},
     "d=16 do=16 ns=7 r=4 m=1 gn=8 bp=137 ko=187,5 t=64 a=32 e=24 e1=24",
     {"shear 71,087 ≤ 75 94,8 spełniony", "bearing 111,61 ≤ 187,5 59,5 spełniony",
      "plate-net 119,05 ≤ 120 99,2 spełniony", "plate-gross 91,241 ≤ 120 76 spełniony",
      "cover-net 119,05 ≤ 120 99,2 spełniony", "side-edge 36,5 ≥ 24 65,8 spełniony",
      "pitch 64 ∈ 64 ÷ 112 spełniony", "row-spacing 32 ∈ 38,4 ÷ 51,2 lub 32 ÷ 48 spełniony",
      "edge 24 ∈ 24 ÷ 40 spełniony", "cover-edge 24 ∈ 24 ÷ 40 spełniony"},
     "plate-net",
     "288",
     {}},
    // "Inny" with k_r 150 and k_n 100 typed, 150 kN, g = 10, 3 per row: d = 20;
    // n_obl = 600000/(3,14·400·100) = 4,78 -> n = 5 + 1 = 6; n_s = 6, r = ⌈6/3⌉ = 2;
    // b_min = 150000/1500 + 3·20 = 160, row (3 − 1)·60 + 60 = 180 -> b_p = 180; k_o = 250.
    // τ = 600000/(3,14·400·1·6) = 600000/7536 = 79,618; /100 = 79,6 %
    // p = 150000/(6·10·20) = 125; /250 = 50 %
    // σ = 150000/((180 − 60)·10) = 125; /150 = 83,3 % (governs); σ_b = 150000/1800 = 83,333, 55,6 %
    // e_2 = (180 − 120)/2 = 30 ≥ 30: 100 %, met; t = 60 ∈ 60 ÷ 100, a = 40 ∈ 36 ÷ 48, e = 30 ∈ 30 ÷ 50
    // L = 2·30 + (2 − 1)·40 = 100
    {"OtherSteelTyped",
     withStresses(joint("150", "10", "3", kInny, kInny, core::Lap), "150", "100"),
     {},
     "d=20 do=20 ns=6 r=2 bp=180 ko=250 t=60 a=40 e=30",
     {"shear 79,618 ≤ 100 79,6 spełniony", "bearing 125 ≤ 250 50 spełniony",
      "plate-net 125 ≤ 150 83,3 spełniony", "plate-gross 83,333 ≤ 150 55,6 spełniony",
      "side-edge 30 ≥ 30 100 spełniony", "pitch 60 ∈ 60 ÷ 100 spełniony",
      "row-spacing 40 ∈ 36 ÷ 48 lub 40 ÷ 60 spełniony", "edge 30 ∈ 30 ÷ 50 spełniony"},
     "plate-net",
     "100",
     {}},
    // Case A with five per row: n = 8, r = ⌈8/5⌉ = 2; b_min = 104,17 + 5·16 = 184,17, but the row
    // needs (5 − 1)·48 + 48 = 240 -> b_p = 240 (the drawn b = 120,17 would give 259 %).
    // σ = 100000/((240 − 80)·8) = 78,125, 65,1 %; σ_b = 100000/1920 = 52,083, 43,4 %
    // e_2 = (240 − 192)/2 = 24 ≥ 24: 100 %, a detailing check, so the shear (82,9 %) governs
    // L = 2·24 + (2 − 1)·32 = 80
    {"FivePerRow",
     joint("100", "8", "5", kSt3, kSt3, core::Lap),
     {},
     "d=16 do=16 ns=8 r=2 bp=240 ko=187,5 t=48 a=32 e=24",
     {"shear 62,201 ≤ 75 82,9 spełniony", "bearing 97,656 ≤ 187,5 52,1 spełniony",
      "plate-net 78,125 ≤ 120 65,1 spełniony", "plate-gross 52,083 ≤ 120 43,4 spełniony",
      "side-edge 24 ≥ 24 100 spełniony", "pitch 48 ∈ 48 ÷ 80 spełniony",
      "row-spacing 32 ∈ 28,8 ÷ 38,4 lub 32 ÷ 48 spełniony", "edge 24 ∈ 24 ÷ 40 spełniony"},
     "shear",
     "80",
     {}},
    // Case B with two cover plates, d = 18 and b_p = 150 typed: d_o = 18, n_s = 7, r = 4,
    // g_n = ⌈8/2⌉ = 4, t = 4·18 = 72, a = 36, e = e_1 = 27.
    // τ = 400000/(3,14·324·2·7) = 400000/14243,04 = 28,084; /75 = 37,4 %
    // p = 100000/(7·min(8, 2·4)·18) = 100000/1008 = 99,206; /187,5 = 52,9 %
    // σ = σ_n = 100000/((150 − 36)·8) = 100000/912 = 109,65, 91,4 % (the plate's first governs)
    // σ_b = 100000/1200 = 83,333, 69,4 %; e_2 = (150 − 72)/2 = 39 ≥ 27, 69,2 %
    // a = 36 ∉ 43,2 ÷ 57,6 but ∈ 36 ÷ 54; L_n = 2·(27 + 3·36 + 27) = 324
    // Hole limit 4·187,5·8/(3,14·2·75) = 6000/471 = 12,739 < 18: bearing rather than shear.
    {"TwoCoverPlatesTyped",
     joint("100", "8", "2", kSt3, kSt3, core::CoverPlate),
     {{AdoptedKey::Covers, "2"}, {AdoptedKey::Diameter, "18"}, {AdoptedKey::Width, "150"}},
     "d=18 do=18 ns=7 r=4 m=2 gn=4 bp=150 ko=187,5 t=72 a=36 e=27 e1=27",
     {"shear 28,084 ≤ 75 37,4 spełniony", "bearing 99,206 ≤ 187,5 52,9 spełniony",
      "plate-net 109,65 ≤ 120 91,4 spełniony", "plate-gross 83,333 ≤ 120 69,4 spełniony",
      "cover-net 109,65 ≤ 120 91,4 spełniony", "side-edge 39 ≥ 27 69,2 spełniony",
      "pitch 72 ∈ 72 ÷ 126 spełniony", "row-spacing 36 ∈ 43,2 ÷ 57,6 lub 36 ÷ 54 spełniony",
      "edge 27 ∈ 27 ÷ 45 spełniony", "cover-edge 27 ∈ 27 ÷ 45 spełniony"},
     "plate-net",
     "324",
     {"do = 18 mm > 4·ko·min(g, 2·gn) / (3,14·m·kn) = 12,739 mm: o nośności nitu decydują naciski "
      "powierzchniowe, a nie ścinanie."}},
    // 900 kN, g = 40, 3 per row, b_p = 267,5 typed (the drawn b): d = 80, t = 240;
    // n_obl = 3600000/(3,14·6400·75) = 2,39 -> n = 3, r = 1.
    // τ = 3600000/(3,14·6400·1·3) = 59,713, 79,6 %; p = 900000/(3·40·80) = 93,75, 50 %
    // σ = 900000/((267,5 − 240)·40) = 818,18, 682 %: not met (governs); σ_b = 900000/10700 = 84,112
    // e_2 = (267,5 − 2·240)/2 = −106,25 < 0: the row does not fit; utilisation infinite.
    {"RowDoesNotFit",
     joint("900", "40", "3", kSt3, kSt3, core::Lap),
     {{AdoptedKey::Width, "267,5"}},
     "d=80 do=80 ns=3 r=1 bp=267,5 ko=187,5 t=240 a=160 e=120",
     {"shear 59,713 ≤ 75 79,6 spełniony", "bearing 93,75 ≤ 187,5 50 spełniony",
      "plate-net 818,18 ≤ 120 682 niespełniony", "plate-gross 84,112 ≤ 120 70,1 spełniony",
      "side-edge -106,25 ≥ 120 ∞ niespełniony", "pitch 240 ∈ 240 ÷ 400 spełniony",
      "row-spacing 160 ∈ 144 ÷ 192 lub 160 ÷ 240 spełniony", "edge 120 ∈ 120 ÷ 200 spełniony"},
     "plate-net",
     "240",
     {"Rząd nitów nie mieści się w blasze: (nrz − 1)·t = 480 mm > bp = 267,5 mm."}},
    // 103 kN as case B: n_obl = 2·412000/(3,14·256·75) = 13,67 -> n = 14 + 1 = 15, odd:
    // n_s = ⌈15/2⌉ = 8 per side (16 built), r = 4.
    // τ = 412000/(3,14·256·1·8) = 412000/6430,72 = 64,067, 85,4 %; p = 103000/(8·8·16) = 100,59, 53,6 %
    // b_min = 103000/960 + 32 = 139,29 -> b_p = 140; σ = 103000/((140 − 32)·8) = 119,21, 99,3 %
    // σ_b = 103000/1120 = 91,964, 76,6 %; e_2 = (140 − 64)/2 = 38, 63,2 %
    {"OddCoverPlateCount",
     joint("103", "8", "2", kSt3, kSt3, core::CoverPlate),
     {},
     "d=16 do=16 ns=8 r=4 m=1 gn=8 bp=140 ko=187,5 t=64 a=32 e=24 e1=24",
     {"shear 64,067 ≤ 75 85,4 spełniony", "bearing 100,59 ≤ 187,5 53,6 spełniony",
      "plate-net 119,21 ≤ 120 99,3 spełniony", "plate-gross 91,964 ≤ 120 76,6 spełniony",
      "cover-net 119,21 ≤ 120 99,3 spełniony", "side-edge 38 ≥ 24 63,2 spełniony",
      "pitch 64 ∈ 64 ÷ 112 spełniony", "row-spacing 32 ∈ 38,4 ÷ 51,2 lub 32 ÷ 48 spełniony",
      "edge 24 ∈ 24 ÷ 40 spełniony", "cover-edge 24 ∈ 24 ÷ 40 spełniony"},
     "plate-net",
     "288",
     {"Liczba nitów n = 15 szt. jest nieparzysta i nie dzieli się po równo na dwie strony styku. "
      "Przyjęto ns = ⌈n/2⌉ = 8 szt. po każdej stronie, razem 16 szt."}},
};

class ChecksByHand : public testing::TestWithParam<Case> {};

TEST_P(ChecksByHand, GivesTheWorkedChecks)
{
    const WithSeparator comma(",");
    const Case& c = GetParam();
    const core::JointCheck result = checked(c.input, c.typed);
    ASSERT_FALSE(result.error);
    ASSERT_TRUE(result.made);
    EXPECT_EQ(adoptedLine(result), c.adopted);
    EXPECT_EQ(checkLines(result), c.checks);
    ASSERT_TRUE(result.governing);
    EXPECT_EQ(result.checks[*result.governing].key, c.governing);
    EXPECT_EQ(result.holds, c.checks.end() == std::find_if(c.checks.begin(), c.checks.end(), [](const std::string& line) {
                                return line.ends_with("niespełniony");
                            }));
    EXPECT_TRUE(core::flat(result.length).ends_with(std::string(" = ") + c.length + " mm")) << core::flat(result.length);
    EXPECT_EQ(remarkLines(result), c.remarks);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChecksByHand, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(Checks, CaseAFormulasWithTheirNumbers)
{
    const WithSeparator comma(",");
    const core::JointCheck result = checked(joint("100", "8", "2", kSt3, kSt3, core::Lap), {});
    const core::Check& shear = result.checks.at(0);
    EXPECT_EQ(core::flat(shear.symbol) + " = " + core::flat(shear.formula) + " = " + shear.numbers,
              "τ = 4000·F / (3,14·do²·m·ns) = 4000·100 / (3,14·16²·1·8)");
    const core::Check& net = result.checks.at(2);
    EXPECT_EQ(core::flat(net.formula) + " = " + net.numbers, "1000·F / ((bp − nrz·do)·g) = 1000·100 / ((137 − 2·16)·8)");
    EXPECT_EQ(core::flat(result.adopted.at(4).rule), " ≥ bmin = 136,17 mm, ≥ (nrz − 1)·t + 2·1,5·d = 96 mm");
    EXPECT_EQ(result.summary,
              "Połączenie spełnia wszystkie warunki; decyduje: zerwanie blachy w przekroju osłabionym otworami (99,2 %).");
    EXPECT_EQ(core::flat(result.length), "L = 2·e + (r − 1)·a = 2·24 + (4 − 1)·32 = 144 mm");
    // The raw numbers beside the texts: the stored doubles of the same arithmetic.
    EXPECT_DOUBLE_EQ(net.valueNumber, 100000.0 / 840.0);
    EXPECT_DOUBLE_EQ(*net.utilisationNumber, 100000.0 / 840.0 / 120.0);
    std::vector<std::string> assumptions;
    for (const core::RichText& line : result.assumptions) assumptions.push_back(core::flat(line));
    EXPECT_EQ(assumptions, (std::vector<std::string>{
                               "Obciążenie statyczne; F jest obciążeniem użytkowym, bez współczynników obciążenia.",
                               "m = 1: połączenie zakładkowe, nity jednocięte; ns = n, wszystkie nity przenoszą siłę F.",
                               "do = d: wymiarowanie nie uwzględnia luzu otworu.",
                               "ko = 2,5·kn: dopuszczalny nacisk powierzchniowy przyjęty jako założenie (jak w "
                               "materiałach dydaktycznych), nie z tablic.",
                               "π = 3,14, jak w wymiarowaniu."}));
}

// A negative force still gives its result (n = −6 szt.); the checks say why they are not made.
TEST(Checks, NegativeForceLeavesTheChecksUnmade)
{
    const WithSeparator comma(",");
    const core::JointCheck result = checked(joint("-100", "8", "2", kSt3, kSt3, core::Lap), {});
    EXPECT_FALSE(result.error);
    EXPECT_FALSE(result.made);
    EXPECT_FALSE(result.holds);
    EXPECT_TRUE(result.checks.empty());
    EXPECT_FALSE(result.governing);
    EXPECT_EQ(remarkLines(result), (std::vector<std::string>{
                                       "Wartości niedodatnie (F = -100 kN, n = -6 szt., ns = -6 szt., r = -3): "
                                       "sprawdzenia nie wykonano."}));
    EXPECT_EQ(result.summary, "Sprawdzenia nie wykonano (wartość niedodatnia, zob. uwagi).");
    EXPECT_FALSE(result.assumptions.empty());
}

TEST(Checks, TypedValuesThatAreNotValuesAreNamed)
{
    const WithSeparator comma(",");
    const auto caseB = joint("100", "8", "2", kSt3, kSt3, core::CoverPlate);
    struct Refused {
        AdoptedKey key;
        const char* text;
        const char* message;
    };
    for (const Refused& refused : {Refused{AdoptedKey::Hole, "16.5", "'16.5' is not a valid floating point value"},
                                   Refused{AdoptedKey::Rows, "4,0", "'4,0' is not a valid integer value"},
                                   Refused{AdoptedKey::Covers, "3", "m to 1 albo 2 nakładki, nie „3”"},
                                   Refused{AdoptedKey::Bearing, "1E400", "Floating point overflow"}}) {
        const core::JointCheck result = checked(caseB, {{refused.key, refused.text}});
        ASSERT_TRUE(result.error) << refused.text;
        EXPECT_EQ(result.error->key, refused.key);
        EXPECT_EQ(result.error->message, refused.message);
        EXPECT_TRUE(result.checks.empty());
    }
    // A default formed past the double range from a typed value: (3 − 1)·1E308 + 3·16 for b_p.
    const core::JointCheck wide = checked(joint("100", "8", "3", kSt3, kSt3, core::Lap), {{AdoptedKey::Pitch, "1E308"}});
    ASSERT_TRUE(wide.error);
    EXPECT_EQ(wide.error->key, AdoptedKey::Width);
    EXPECT_EQ(wide.error->message, "Floating point overflow");
    // A typed zero is a value, not a refusal: the checks are not made.
    const core::JointCheck zero = checked(caseB, {{AdoptedKey::Hole, "0"}});
    EXPECT_FALSE(zero.error);
    EXPECT_FALSE(zero.made);
}

TEST(Checks, HolesWiderThanThePlateFailTheNetSections)
{
    const WithSeparator comma(",");
    // b_p = 30 < 2·16: no net width; the gross section and the rest are still checked.
    const core::JointCheck result =
        checked(joint("100", "8", "2", kSt3, kSt3, core::CoverPlate), {{AdoptedKey::Width, "30"}});
    ASSERT_TRUE(result.made);
    EXPECT_EQ(result.checks.at(2).value, "∞");
    EXPECT_EQ(result.checks.at(2).utilisation, "∞");
    EXPECT_EQ(result.checks.at(2).verdict, core::Verdict::NotMet);
    EXPECT_EQ(result.checks.at(4).verdict, core::Verdict::NotMet);
    EXPECT_FALSE(result.holds);
    EXPECT_EQ(result.checks[*result.governing].key, "plate-net");
    const auto remarks = remarkLines(result);
    EXPECT_NE(std::find(remarks.begin(), remarks.end(), "Otwory zajmują całą szerokość blachy: bp − nrz·do = -2 mm."),
              remarks.end());
}

// A lap joint has no cover plates: what is typed for them is left out, and said so.
TEST(Checks, CoverPlateValuesTypedForALapJointAreLeftOut)
{
    const WithSeparator comma(",");
    const core::JointCheck plain = checked(joint("100", "8", "2", kSt3, kSt3, core::Lap), {});
    const core::JointCheck typed = checked(joint("100", "8", "2", kSt3, kSt3, core::Lap),
                                           {{AdoptedKey::Covers, "2"}, {AdoptedKey::CoverEdgeDistance, "x"}});
    EXPECT_FALSE(typed.error);
    EXPECT_EQ(checkLines(typed), checkLines(plain));
    EXPECT_EQ(remarkLines(typed),
              (std::vector<std::string>{"Połączenie zakładkowe nie ma nakładek: wpisane m, e1 pominięto."}));
}

// A typed pitch outside the formulas window's range fails that check, and a
// typed hole shifts b_p with it (b_min of the adopted hole).
TEST(Checks, TypedLayoutValuesMeetTheirRanges)
{
    const WithSeparator comma(",");
    const core::JointCheck result = checked(joint("100", "8", "2", kSt3, kSt3, core::Lap),
                                            {{AdoptedKey::Pitch, "90"}, {AdoptedKey::Hole, "17"}});
    // b_min = 104,17 + 2·17 = 138,17 -> b_p = 139; row (2 − 1)·90 + 48 = 138.
    EXPECT_EQ(adoptedLine(result), "d=16 do=17 ns=8 r=4 bp=139 ko=187,5 t=90 a=32 e=24");
    EXPECT_EQ(checkLines(result).at(5), "pitch 90 ∈ 48 ÷ 80 niespełniony");
    // a = 32 is below 0,6·90 = 54 but within 2·16 ÷ 3·16.
    EXPECT_EQ(checkLines(result).at(6), "row-spacing 32 ∈ 54 ÷ 72 lub 32 ÷ 48 spełniony");
    EXPECT_FALSE(result.holds);
    EXPECT_EQ(result.summary, "Połączenie nie spełnia warunków: podziałka; decyduje: zerwanie blachy w przekroju "
                              "osłabionym otworami (99,2 %).");
}

TEST(Checks, EnglishWithADecimalPoint)
{
    const WithSeparator point(".");
    core::setLanguage(core::Language::English);
    const core::JointCheck result = checked(joint("100", "8", "2", kSt3, kSt3, core::CoverPlate), {});
    core::setLanguage(core::Language::Polish);
    EXPECT_EQ(checkLines(result).at(0), "shear 71.087 ≤ 75 94.8 satisfied");
    EXPECT_EQ(checkLines(result).at(7), "row-spacing 32 ∈ 38.4 ÷ 51.2 or 32 ÷ 48 satisfied");
    EXPECT_EQ(result.summary, "The joint satisfies every check; governing: plate net section (99.2 %).");
    EXPECT_EQ(core::flat(result.assumptions.back()), "π = 3.14, as in the sizing.");
    EXPECT_EQ(core::flat(result.adopted.at(6).rule), " ≥ bmin = 136.17 mm, ≥ (nrow − 1)·t + 2·1.5·d = 112 mm");
}

}  // namespace
