// SPDX-License-Identifier: MIT
#include "core/calculation.h"
#include "core/errors.h"

#include "recording_sink.h"
#include "separator_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using Events = std::vector<std::string>;

// Feeds typed texts to core::calculate and compares what a RecordingSink collects, in order, with
// written-out lists: "control=text" for a result, "message=..." for the warning. Separate tables
// drive the runs that complete, the runs that stop at a failure, and the runs whose stresses are
// given as text. The other tests look at the doubles kept in JointValues, the decimal separator,
// the stress lookups and the captions. A JointValues object carries its contents from one call to
// the next, and some tests rely on that. The separator has to be set before calculate, since it
// governs both reading and writing.
const std::string kWarning = "message=Wpisana liczba nitów w rzędzie przekracza całkowitą liczbę nitów.";

// List positions of the grades the cases use.
constexpr int kInny = 0, kSt3 = 2, kSteel20 = 9, kSteel35 = 11, kNone = -1;

// The input's fields go in this order: force, thickness, rivets per row, plate grade position,
// rivet grade position, kind of joint. The first three are texts as typed, so a case can also
// cover how they are read, such as "$9" for 9 in hexadecimal.
struct CompletedCase {
    const char* name;
    core::CalculationInput input;
    Events events;
};

// Results as shown with "," as the separator, in the order they are written.
const CompletedCase kCompleted[] = {
    {"A_lap", {"100", "8", "2", kSt3, kSt3, core::Lap},
     {"Edit3=120", "Edit5=75", "Label5=8", "Label8=16", "Label17=48", "Label18=24", "Label19=0", "Label20=32",
      "Label22=120,17", "Label26=136,17"}},
    {"B_cover_plate_doubles_count_and_widens_pitch", {"100", "8", "2", kSt3, kSt3, core::CoverPlate},
     {"Edit3=120", "Edit5=75", "Label5=14", "Label8=16", "Label17=64", "Label18=24", "Label19=24", "Label20=32",
      "Label22=120,17", "Label26=136,17"}},
    {"C_equal_counts_no_warning", {"100", "8", "8", kSt3, kSt3, core::Lap},
     {"Edit3=120", "Edit5=75", "Label5=8", "Label8=16", "Label17=48", "Label18=24", "Label19=0", "Label20=32",
      "Label22=120,17", "Label26=232,17"}},
    {"D_warning_between_diameter_and_pitch", {"100", "8", "9", kSt3, kSt3, core::Lap},
     {"Edit3=120", "Edit5=75", "Label5=8", "Label8=16", kWarning, "Label17=48", "Label18=24", "Label19=0",
      "Label20=32", "Label22=120,17", "Label26=248,17"}},
    {"E_tie_rounds_to_even", {"314", "20", "2", kSteel35, kSteel35, core::Lap},
     {"Edit3=155", "Edit5=100", "Label5=3", "Label8=40", "Label17=120", "Label18=60", "Label19=0", "Label20=80",
      "Label22=141,29", "Label26=181,29"}},
    {"F_cover_plate_exact_count", {"314", "20", "2", kSteel35, kSteel35, core::CoverPlate},
     {"Edit3=155", "Edit5=100", "Label5=6", "Label8=40", "Label17=160", "Label18=60", "Label19=60", "Label20=80",
      "Label22=141,29", "Label26=181,29"}},
    {"G_tie_with_odd_whole_part", {"549,5", "25", "2", kSteel20, kSteel20, core::Lap},
     {"Edit3=125", "Edit5=80", "Label5=5", "Label8=50", "Label17=150", "Label18=75", "Label19=0", "Label20=100",
      "Label22=225,84", "Label26=275,84"}},
    {"H_zero_force", {"0", "8", "2", kSt3, kSt3, core::Lap},
     {"Edit3=120", "Edit5=75", "Label5=1", "Label8=16", kWarning, "Label17=48", "Label18=24", "Label19=0",
      "Label20=32", "Label22=16", "Label26=32"}},
    {"I_zero_per_row", {"100", "8", "0", kSt3, kSt3, core::Lap},
     {"Edit3=120", "Edit5=75", "Label5=8", "Label8=16", "Label17=48", "Label18=24", "Label19=0", "Label20=32",
      "Label22=120,17", "Label26=104,17"}},
    {"J_negative_force", {"-100", "8", "2", kSt3, kSt3, core::Lap},
     {"Edit3=120", "Edit5=75", "Label5=-6", "Label8=16", kWarning, "Label17=48", "Label18=24", "Label19=0",
      "Label20=32", "Label22=-88,167", "Label26=-72,167"}},
    {"thickness_500_scientific_form", {"100", "500", "2", kSt3, kSt3, core::Lap},
     {"Edit3=120", "Edit5=75", "Label5=1", "Label8=1E3", kWarning, "Label17=3E3", "Label18=1,5E3", "Label19=0",
      "Label20=2E3", "Label22=1001,7", "Label26=2001,7"}},
    {"hexadecimal_per_row", {"100", "8", "$9", kSt3, kSt3, core::Lap},
     {"Edit3=120", "Edit5=75", "Label5=8", "Label8=16", kWarning, "Label17=48", "Label18=24", "Label19=0",
      "Label20=32", "Label22=120,17", "Label26=248,17"}},
    {"subnormal_force_is_no_failure", {"1E-320", "8", "2", kSt3, kSt3, core::Lap},
     {"Edit3=120", "Edit5=75", "Label5=1", "Label8=16", kWarning, "Label17=48", "Label18=24", "Label19=0",
      "Label20=32", "Label22=16", "Label26=32"}},
};

class Completed : public ::testing::TestWithParam<CompletedCase> {};

// Compares the whole list, so a missing, extra or misplaced event fails the case. For
// J_negative_force, the count before rounding is -6.63, which rounds to -7 and gains 1, so Label5
// shows -6; 2 per row is more than -6, hence the warning. The width is -100000/(120*8) + 16 =
// -88.167, and the minimal width adds 2*16 instead of 16, giving -72.167.
TEST_P(Completed, ShowsEveryResultInOrder)
{
    WithSeparator comma(",");
    core::JointValues values;
    RecordingSink sink;
    core::calculate(GetParam().input, values, sink);
    EXPECT_EQ(sink.events, GetParam().events);
}

// The case name becomes part of the test's name, so it must be unique in its table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Completed, ::testing::ValuesIn(kCompleted),
                         [](const auto& test) { return std::string(test.param.name); });

// Expected values are hexadecimal literals where decimals would not be exact, and EXPECT_EQ
// compares doubles without tolerance, so a change in the last bit fails. Shown texts are too short
// to reveal such a change.
TEST(Calculation, StoredQuantitiesAreDoublesRoundedFromExtended)
{
    WithSeparator comma(",");
    core::JointValues v;
    RecordingSink sink;
    core::calculate({"100", "8", "2", kSt3, kSt3, core::Lap}, v, sink);
    EXPECT_EQ(v.F, 100.0);
    EXPECT_EQ(v.d, 16.0);
    EXPECT_EQ(v.n, 0x1.a8a0e21b2d1cdp+2);  // 4e5 / (256 * 3.14L * 75), rounded twice
    EXPECT_EQ(v.b, 0x1.e0aaaaaaaaaabp+6);
    EXPECT_EQ(v.bMin, 0x1.1055555555555p+7);
    EXPECT_EQ(v.e1, 0.0);
    // -0.0 == 0.0 holds, so the line above would accept a negative zero; the sign needs its own
    // check.
    EXPECT_FALSE(std::signbit(v.e1));

    core::calculate({"100", "8", "2", kSt3, kSt3, core::CoverPlate}, v, sink);
    EXPECT_EQ(v.n, 0x1.a8a0e21b2d1cdp+3);  // doubled from the stored double
    // A cover plate joint takes a pitch of 4*16 = 64, where the lap joint has 3*16 = 48.
    EXPECT_EQ(v.t, 64.0);
    EXPECT_EQ(v.e1, 24.0);

    // 3.14 in extended makes these exact ties once stored; 3.14 as a double or pi would not.
    core::calculate({"314", "20", "2", kSteel35, kSteel35, core::Lap}, v, sink);
    // d = 2*20 = 40, so 4000*314 / (3.14*1600*100) = 1256000/502400 = 2.5. The tie goes to the
    // even 2, and the added 1 gives the 3 shown in case E.
    EXPECT_EQ(v.n, 2.5);
    core::calculate({"549,5", "25", "2", kSteel20, kSteel20, core::Lap}, v, sink);
    // d = 50, so 2198000 / (3.14*2500*80) = 3.5. Here the even neighbour is 4, which gives 5 in
    // case G; together the two ties tell rounding to even from rounding up or down.
    EXPECT_EQ(v.n, 3.5);
}

TEST(Calculation, PointSeparatorReadsAndWritesPoints)
{
    WithSeparator point(".");
    core::JointValues v;
    RecordingSink sink;
    core::calculate({"549.5", "25", "2", kSteel20, kSteel20, core::Lap}, v, sink);
    EXPECT_EQ(sink.events.back(), "Label26=275.84");
    // The same number typed with a comma is now refused, so reading follows the separator as
    // writing does.
    EXPECT_THROW(core::calculate({"549,5", "25", "2", kSteel20, kSteel20, core::Lap}, v, sink),
                 core::ConversionError);
}

// The list of events shown before the failure pins down the step that stopped, which the message
// alone cannot do: several steps can report the same overflow.
struct FailureCase {
    const char* name;
    core::CalculationInput input;
    std::string message;
    Events shownBefore;
};

// What is already shown when the diameter or the count fails: both St3 stresses and no result
// after them.
const Events kStresses = {"Edit3=120", "Edit5=75"};
const Events kThroughDiameter = {"Edit3=120", "Edit5=75", "Label5=8", "Label8=16"};

// The limits are met at different steps. With thickness 1E308 the diameter 2E308 passes the double
// range at once. With 7E307 the diameter 1.4E308 fits and is shown, but the pitch of three
// diameters does not. A count near 4.2E22 fits a double but not a 64-bit integer, so rounding it
// is an invalid operation. In the last case 2147483647 * 1E299 overflows the minimal width, and no
// warning precedes it although the per-row number exceeds the count of 1: the widths are computed
// before the warning is given.
const FailureCase kFailures[] = {
    {"force_not_a_number", {"abc", "8", "2", kSt3, kSt3, core::Lap},
     "'abc' is not a valid floating point value", {}},
    {"thickness_with_wrong_separator", {"100", "8.5", "2", kSt3, kSt3, core::Lap},
     "'8.5' is not a valid floating point value", {}},
    {"force_beyond_double_range", {"1E400", "8", "2", kSt3, kSt3, core::Lap}, "Floating point overflow", {}},
    {"force_checked_before_thickness", {"1E400", "x", "2", kSt3, kSt3, core::Lap}, "Floating point overflow", {}},
    {"thickness_beyond_double_range", {"100", "-2E308", "2", kSt3, kSt3, core::Lap}, "Floating point overflow", {}},
    {"per_row_with_trailing_blank", {"100", "8", "2 ", kSt3, kSt3, core::Lap},
     "'2 ' is not a valid integer value", {}},
    {"diameter_beyond_double_range", {"100", "1E308", "2", kSt3, kSt3, core::Lap},
     "Floating point overflow", kStresses},
    {"startup_zeros_divide_zero_by_zero", {"0", "0", "0", kNone, kNone, core::Lap},
     "Invalid floating point operation", {"Edit3=0", "Edit5=0"}},
    {"rivet_inny_divides_by_zero", {"100", "8", "2", kSt3, kInny, core::Lap},
     "Floating point division by zero", {"Edit3=120", "Edit5=0"}},
    {"zero_thickness_divides_by_zero", {"100", "0", "2", kSt3, kSt3, core::Lap},
     "Floating point division by zero", kStresses},
    {"thickness_below_double_range_stores_zero", {"100", "1E-400", "2", kSt3, kSt3, core::Lap},
     "Floating point division by zero", kStresses},
    {"count_beyond_double_range", {"1E300", "1E-160", "2", kSt3, kSt3, core::Lap},
     "Floating point overflow", kStresses},
    {"doubled_count_beyond_double_range", {"1E300", "0,0002", "2", kSt3, kSt3, core::CoverPlate},
     "Floating point overflow", kStresses},
    {"count_beyond_64_bit_range", {"1E12", "0,00001", "2", kSt3, kSt3, core::Lap},
     "Invalid floating point operation", kStresses},
    {"pitch_beyond_double_range", {"100", "7E307", "2", kSt3, kSt3, core::Lap},
     "Floating point overflow", {"Edit3=120", "Edit5=75", "Label5=1", "Label8=1,4E308"}},
    {"plate_inny_divides_by_zero_without_warning", {"100", "8", "9", kInny, kSt3, core::Lap},
     "Floating point division by zero", {"Edit3=0", "Edit5=75", "Label5=8", "Label8=16"}},
    {"plate_inny_zero_force_is_invalid", {"0", "8", "2", kInny, kSt3, core::Lap},
     "Invalid floating point operation", {"Edit3=0", "Edit5=75", "Label5=1", "Label8=16"}},
    {"minimal_width_beyond_double_range", {"100", "5E298", "2147483647", kSt3, kSt3, core::Lap},
     "Floating point overflow", {"Edit3=120", "Edit5=75", "Label5=1", "Label8=1E299"}},
};

class Failure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(Failure, StopsAtItsStepWithItsMessage)
{
    WithSeparator comma(",");
    const FailureCase& c = GetParam();
    core::JointValues values;
    RecordingSink sink;
    try {
        core::calculate(c.input, values, sink);
        // FAIL returns from the test, so a run that wrongly completes is reported once and its
        // events are not compared.
        FAIL() << "completed";
    } catch (const core::Error& error) {
        EXPECT_EQ(std::string(error.what()), c.message);
    }
    EXPECT_EQ(sink.events, c.shownBefore);
}

INSTANTIATE_TEST_SUITE_P(Rows, Failure, ::testing::ValuesIn(kFailures),
                         [](const auto& test) { return std::string(test.param.name); });

// The second run reads its force but fails on the thickness "x", so g must still hold the 8 of the
// first run. The test makes no claim about F, which is read earlier.
TEST(Calculation, ConversionFailureLeavesStoredValues)
{
    WithSeparator comma(",");
    core::JointValues v;
    RecordingSink sink;
    core::calculate({"100", "8", "2", kSt3, kSt3, core::Lap}, v, sink);
    EXPECT_THROW(core::calculate({"200", "x", "2", kSt3, kSt3, core::Lap}, v, sink), core::ConversionError);
    EXPECT_EQ(v.g, 8.0);
    // Failures leave nothing behind: the same input computes the same texts again.
    RecordingSink again;
    core::calculate({"100", "8", "2", kSt3, kSt3, core::Lap}, v, again);
    EXPECT_EQ(again.events.back(), "Label26=136,17");
}

// Position 17 gives 400 and 255, and -1, no selection, gives 0. The last plate lookup changes kr
// alone, so kn keeps 255. The results are whole numbers, so no separator has to be set.
TEST(Calculation, StressLookupsShowFifteenDigitForm)
{
    core::JointValues v;
    RecordingSink sink;
    core::refreshPlateStress(17, v, sink);
    core::refreshRivetStress(17, v, sink);
    core::refreshPlateStress(-1, v, sink);
    // The parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(sink.events, (Events{"Edit3=400", "Edit5=255", "Edit3=0"}));
    EXPECT_EQ(v.kr, 0.0);
    EXPECT_EQ(v.kn, 255.0);
}

// A stress given as text replaces that list's lookup, at the lookup's step.
struct GivenStressCase {
    const char* name;
    // std::nullopt leaves that stress to the lookup by list position.
    std::optional<std::string> kr, kn;
    int plate, rivet;
    Events events;    // the first events shown
    std::string error;  // empty when the calculation completes
};

// The first case pairs a typed 235 with "Inny", whose lookup would give 0 and end in a division by
// zero; the width is 100000/(235*8) + 16 = 69.191. A refused plate stress leaves no events, while
// a refused rivet stress comes after Edit3 is shown. 1E-400 is no reading error: it becomes 0, is
// shown, and fails only at the division.
const GivenStressCase kGivenStresses[] = {
    {"plate_stress_for_unlisted_steel", "235", std::nullopt, kInny, kSt3,
     {"Edit3=235", "Edit5=75", "Label5=8", "Label8=16", "Label17=48", "Label18=24", "Label19=0", "Label20=32",
      "Label22=69,191", "Label26=85,191"}, ""},
    {"rivet_stress_with_fraction_and_exponent", std::nullopt, "0,75E2", kSt3, kNone,
     {"Edit3=120", "Edit5=75", "Label5=8"}, ""},
    {"fifteen_digits_shown", "0,1", "123456789,0123456789", kSt3, kSt3, {"Edit3=0,1", "Edit5=123456789,012346"}, ""},
    {"refused_text_fails_at_step_4", "12.5", "75", kSt3, kSt3, {}, "'12.5' is not a valid floating point value"},
    {"refused_text_fails_at_step_5", "120", "x", kSt3, kSt3, {"Edit3=120"}, "'x' is not a valid floating point value"},
    {"beyond_double_range_overflows", std::nullopt, "-1E309", kSt3, kSt3, {"Edit3=120"}, "Floating point overflow"},
    {"below_double_range_is_zero", std::nullopt, "1E-400", kSt3, kSt3, {"Edit3=120", "Edit5=0"},
     "Floating point division by zero"},
};

class StressText : public ::testing::TestWithParam<GivenStressCase> {};

// An empty error stands for a completed run, so one comparison covers both outcomes. Only the
// leading events are compared, which lets a case list no more than it is about.
TEST_P(StressText, ReplacesTheLookup)
{
    WithSeparator comma(",");
    const GivenStressCase& c = GetParam();
    core::CalculationInput input{"100", "8", "2", c.plate, c.rivet, core::Lap, c.kr, c.kn};
    core::JointValues values;
    RecordingSink sink;
    std::string error;
    try {
        core::calculate(input, values, sink);
    } catch (const core::Error& failure) {
        error = failure.message();
    }
    EXPECT_EQ(error, c.error);
    // Must stop the test when too few events came, since the range built on the next line would
    // otherwise run past the end.
    ASSERT_GE(sink.events.size(), c.events.size());
    EXPECT_EQ(Events(sink.events.begin(), sink.events.begin() + static_cast<long>(c.events.size())), c.events);
    if (c.error.empty()) {
        // rfind with position 0 can match only at the start, so this tests for a prefix; Label26
        // is the last result written.
        EXPECT_EQ(sink.events.back().rfind("Label26=", 0), 0u);  // ran to its end
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, StressText, ::testing::ValuesIn(kGivenStresses),
                         [](const auto& test) { return std::string(test.param.name); });

// The caption is the label a reader sees, while controlName gives the name that the events above
// begin with.
TEST(Calculation, CaptionsOfWrittenControls)
{
    EXPECT_EQ(core::caption(core::Output::Edit3), "kr [MPa]");
    EXPECT_EQ(core::caption(core::Output::Label18), "Odległośc skrajnych nitów od krawędzi blach e");
    EXPECT_EQ(core::controlName(core::Output::Label26), "Label26");
}

}  // namespace
