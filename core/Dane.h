// SPDX-License-Identifier: MIT
#pragma once
// The grade tables: allowable stresses of the 17 steels, in MPa.
#include "core/texts.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace core {

struct Grade {
    std::string_view Name;
    std::int32_t Kr;  // allowable tensile stress
    std::int32_t Kt;  // allowable shear stress
};

// Rows are numbered 1 to 17; constant-initialized, so complete before any code runs.
class GradeTable {
public:
    static constexpr int kFirstRow = 1;
    static constexpr int kLastRow = 17;
    static constexpr bool holds(int row) { return row >= kFirstRow && row <= kLastRow; }
    constexpr explicit GradeTable(const std::array<Grade, 17>& rows) : rows_(rows) {}
    // row must lie in 1..17
    constexpr const Grade& operator[](int row) const { return rows_.at(static_cast<std::size_t>(row - 1)); }

private:
    std::array<Grade, 17> rows_;
};

extern const GradeTable PlateGrades;
extern const GradeTable RivetGrades;

// A material list holds "Inny", then the names of rows 1 to 17, in this order.
inline constexpr int kListSize = GradeTable::kLastRow + 1;
// The text of list position 0..17 of the list over table; entry 0, "Inny",
// in the language in use (or in `language`).
inline std::string_view listEntry(const GradeTable& table, int position, Language language)
{
    return position == 0 ? text(Text::OtherGrade, language) : table[position].Name;
}
inline std::string_view listEntry(const GradeTable& table, int position)
{
    return listEntry(table, position, core::language());
}

// A list position's stress: position 1..17 is that row's Kr (plate) or Kt (rivet);
// 0 ("Inny"), -1 (nothing chosen) and any other position give 0.
double plateStress(int position);
double rivetStress(int position);

}  // namespace core
