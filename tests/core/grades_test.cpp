// SPDX-License-Identifier: MIT
#include "core/Dane.h"

#include <gtest/gtest.h>

namespace {

// Position is an index into the grade list, and plate and rivet are the stresses the two lookup
// functions must return for it.
struct LookupCase {
    const char* name;
    int position;
    double plate;
    double rivet;
};

// Rows 1 and 17 are the ends of the filled range, and positions just outside it (0 and 18), as
// well as negative ones, must give 0 for both stresses instead of reading past a table.
const LookupCase kLookups[] = {
    {"inny", 0, 0, 0},
    {"nothing_chosen", -1, 0, 0},
    {"st0_first_row", 1, 100, 65},
    {"st3_plate_tensile_rivet_shear", 2, 120, 75},
    {"steel_10", 7, 105, 65},
    {"steel_35", 11, 155, 100},
    {"steel_15hgm_last_row", 17, 400, 255},
    {"beyond_last_row", 18, 0, 0},
    {"far_below", -1000, 0, 0},
};

class Lookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(Lookup, StressOfListPosition)
{
    EXPECT_EQ(core::plateStress(GetParam().position), GetParam().plate);
    EXPECT_EQ(core::rivetStress(GetParam().position), GetParam().rivet);
}

INSTANTIATE_TEST_SUITE_P(Positions, Lookup, ::testing::ValuesIn(kLookups),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(GradeTables, NamesDifferOnlyInFirstThreeRows)
{
    const char* plate[] = {"St0S", "St3S", "St4S"};
    const char* rivet[] = {"St0N", "St3N", "St4N"};
    // The grade tables are indexed from 1, like the list positions, but the local arrays from 0:
    // row 3 is compared with element 2, "St4S" and "St4N".
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(core::PlateGrades[row].Name, plate[row - 1]);
        EXPECT_EQ(core::RivetGrades[row].Name, rivet[row - 1]);
    }
    for (int row = 1; row <= 17; ++row) {
        if (row > 3) {
            EXPECT_EQ(core::PlateGrades[row].Name, core::RivetGrades[row].Name);
        }
        // The stresses must agree in all 17 rows, including the first three, where the plate and
        // rivet names differ.
        EXPECT_EQ(core::PlateGrades[row].Kr, core::RivetGrades[row].Kr) << row;
        EXPECT_EQ(core::PlateGrades[row].Kt, core::RivetGrades[row].Kt) << row;
        EXPECT_LE(core::PlateGrades[row].Name.size(), 5u);
    }
    EXPECT_EQ(core::PlateGrades[16].Name, "20HG");
    EXPECT_EQ(core::PlateGrades[16].Kr, 375);
    EXPECT_EQ(core::PlateGrades[16].Kt, 240);
}

}  // namespace
