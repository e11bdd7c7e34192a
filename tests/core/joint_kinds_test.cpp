// SPDX-License-Identifier: MIT
// What each joint-kind index does to the results, the note and the drawing,
// including indices no radio item has (-1: nothing selected), which get the
// cover-plate rules without the doubled rivet count.
#include "core/drawings.h"
#include "core/joint_kinds.h"
#include "core/report.h"
#include "tests/support/report_of.h"
#include "tests/core/recording_sink.h"
#include "tests/core/separator_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// One joint kind with the texts the note must show for it. The rest of the input is fixed in the
// test body, so differences between rows come from the kind alone.
struct KindCase {
    int kind;
    const char* count;  // Label5
    const char* pitch;  // Label17
    const char* e1;     // Label19
    const char* name;   // the note's joint kind
    const char* countFormula;
    const char* drawing;
};

// With d = 16 the calculated count is 400000 / (3,14·256·75) = 6,6348, and the next multiple of
// the 2 rivets per row is 8. The cover plate doubles it to 13,27, which gives 14. The pitch is
// 3·16 = 48 for the lap joint and 4·16 = 64 otherwise, and e1 is 1,5·16 = 24 except for the lap
// joint.
const KindCase kKinds[] = {
    {core::Lap, "8", "48", "0", "Zakładkowe", "nobl = 4000·F / (3,14·d²·kn) = 4000·100 / (3,14·16²·75) = 6,6348",
     "Rysunek: połączenie zakładkowe"},
    {core::CoverPlate, "14", "64", "24", "Nakładkowe",
     "nobl = 2·4000·F / (3,14·d²·kn) = 2·4000·100 / (3,14·16²·75) = 13,27", "Rysunek: połączenie nakładkowe"},
    {-1, "8", "64", "24", "(nie wybrano)", "nobl = 4000·F / (3,14·d²·kn) = 4000·100 / (3,14·16²·75) = 6,6348",
     "Rysunek: połączenie nakładkowe"},
    {2, "8", "64", "24", "(nie wybrano)", "nobl = 4000·F / (3,14·d²·kn) = 4000·100 / (3,14·16²·75) = 6,6348",
     "Rysunek: połączenie nakładkowe"},
};

class JointKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(JointKinds, ResultsNoteAndDrawing)
{
    // The expected formulas are written with decimal commas, so the separator has to be set before
    // the report is made.
    WithSeparator comma(",");
    const KindCase& k = GetParam();
    const core::CalculationInput input{"100", "8", "2", 2, 2, k.kind, {}, {}};
    std::string error;
    const auto report = core::reportFor(input, {2026, 12, 22}, &error);
    // Stops the test here when no report comes back, since everything below dereferences it.
    ASSERT_TRUE(report) << error;
    // Finds a field's text by its caption. A missing caption yields "(none)", which matches no
    // expected text, so it shows up as an ordinary failed comparison.
    const auto value = [&](const char* caption) {
        for (const auto& [name, text] : report->fields)
            if (name == caption) return text;
        return std::string("(none)");
    };
    EXPECT_EQ(value("Liczba nitów [szt.]"), k.count);
    EXPECT_EQ(value("Podziałka t [mm]"), k.pitch);
    EXPECT_EQ(value("Odległośc skrajnych nitów od krawędzi nakładki e1 [mm]"), k.e1);
    EXPECT_EQ(value("Rodzaj połączenia"), k.name);
    // Looks for a result line whose flattened text equals the whole formula; a line that merely
    // contains it does not count.
    const auto has = [&](const std::string& text) {
        return std::any_of(report->results.begin(), report->results.end(),
                           [&](const core::ReportResult& result) { return core::flat(result.line) == text; });
    };
    EXPECT_TRUE(has(k.countFormula));
    // Only the start is compared, because the caption goes on after the kind of joint.
    EXPECT_TRUE(report->drawingCaption.starts_with(k.drawing)) << report->drawingCaption;
    // Every index other than Lap must get the cover plate's picture. For Lap and CoverPlate both
    // sides are the same call, so this matters for -1 and 2.
    EXPECT_EQ(core::jointDrawingBmp(k.kind), core::jointDrawingBmp(k.kind == core::Lap ? core::Lap : core::CoverPlate));
}

// Tests are named by row, not by joint kind, because a minus sign is not allowed in a test name:
// "kind2" is the row for index -1.
INSTANTIATE_TEST_SUITE_P(Indices, JointKinds, ::testing::ValuesIn(kKinds),
                         [](const auto& test) { return "kind" + std::to_string(test.index); });

// Without a cover plate e1 is +0 itself, not 0·d: a negative thickness leaves it +0.
TEST(JointKindsE1, WithoutCoverPlateIsPositiveZero)
{
    core::JointValues values;
    RecordingSink sink;
    core::calculate({"100", "-8", "2", 2, 2, core::Lap, {}, {}}, values, sink);
    EXPECT_EQ(values.e1, 0.0);
    // -0.0 == 0.0 holds, so the comparison above would accept either zero; only the sign bit tells
    // them apart. Here d is negative, and 0·d would give -0.
    EXPECT_FALSE(std::signbit(values.e1));
    core::calculate({"100", "-8", "2", 2, 2, core::CoverPlate, {}, {}}, values, sink);
    // The negative thickness carries through: d = 2·(-8) = -16 and e1 = 1,5·(-16) = -24.
    EXPECT_EQ(values.e1, -24.0);
}

}  // namespace
