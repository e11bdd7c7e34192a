// SPDX-License-Identifier: MIT
#include "core/Dane.h"

namespace core {

// Rows 1 to 3 differ only in the name's last letter: S for plates, N for rivets.
constinit const GradeTable PlateGrades({{
    {"St0S", 100, 65},  {"St3S", 120, 75},  {"St4S", 130, 85},  {"St5", 145, 90},
    {"St6", 160, 105},  {"St7", 175, 115},  {"10", 105, 65},    {"15", 115, 75},
    {"20", 125, 80},    {"25", 140, 90},    {"35", 155, 100},   {"45", 170, 110},
    {"55", 185, 120},   {"15H", 250, 160},  {"20H", 325, 210},  {"20HG", 375, 240},
    {"15HGM", 400, 255},
}});

// Rows 4 to 17 repeat PlateGrades value for value. A row's place is its list position, so moving a
// row changes which steel a position selects.
constinit const GradeTable RivetGrades({{
    {"St0N", 100, 65},  {"St3N", 120, 75},  {"St4N", 130, 85},  {"St5", 145, 90},
    {"St6", 160, 105},  {"St7", 175, 115},  {"10", 105, 65},    {"15", 115, 75},
    {"20", 125, 80},    {"25", 140, 90},    {"35", 155, 100},   {"45", 170, 110},
    {"55", 185, 120},   {"15H", 250, 160},  {"20H", 325, 210},  {"20HG", 375, 240},
    {"15HGM", 400, 255},
}});

double plateStress(int position)
{
    // The range test comes first because the table's operator[] throws on a row outside 1 to 17.
    // Position 2 gives 120, position 0 gives 0.
    return GradeTable::holds(position) ? static_cast<double>(PlateGrades[position].Kr) : 0.0;
}

double rivetStress(int position)
{
    // Takes the shear stress Kt, not Kr: position 2 gives 75 here.
    return GradeTable::holds(position) ? static_cast<double>(RivetGrades[position].Kt) : 0.0;
}

}  // namespace core
