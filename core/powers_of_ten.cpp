// SPDX-License-Identifier: MIT
#include "core/powers_of_ten.h"

namespace core::decimal::detail {

// Defines the two tables that powerOfTen() multiplies; the header's extern declarations give these
// constexpr arrays external linkage.
constexpr Coarse kCoarse[] = {
#include "core/powers_of_ten_table.inc"
};

constexpr std::array<Fine, kStep> kFine = [] {
    std::array<Fine, kStep> table{};
    std::uint64_t five = 1;
    for (int r = 0; r < kStep; ++r) {
        int shift = 0;
        while (((five << shift) >> 63) == 0) ++shift;
        // For r = 1, 5 << 61 with exponent -60 gives 10.
        table[r] = {five << shift, r - shift};
        five *= 5;
    }
    return table;
}();

}  // namespace core::decimal::detail
