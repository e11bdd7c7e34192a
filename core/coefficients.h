// SPDX-License-Identifier: MIT
#pragma once
// The fixed coefficients of the sizing rules, the same for every joint kind:
// the calculation computes with them and the note writes its formulas from them.
#include "core/extended.h"

namespace core {

inline constexpr int kDiameterFactor = 2;      // d = 2·g
inline constexpr int kCountNumerator = 4000;   // n = 4000·F / (π·d²·kn): newtons over a quarter of π·d²
inline constexpr double kEdgeFactor = 1.5;     // e = 1.5·d
inline constexpr int kRowSpacingFactor = 2;    // a = 2·d
inline constexpr int kWidthNumerator = 1000;   // b = 1000·F / (g·kr) + d: kN to N
// 3.14, the rules' π, as the nearest extended value: not pi and not the nearest double.
inline constexpr Extended kPi314 = Extended::fromParts(false, 16384, 0xC8F5C28F5C28F5C3ULL);

}  // namespace core
