// SPDX-License-Identifier: MIT
#pragma once
// The decimal image of a finite, non-zero 80-bit extended value: its 18
// significant decimal digits, rounded to nearest with ties to even, and the
// exponent X of 0.d1d2...d18 x 10^X.
//
//   value = significand x 2^binaryExponent, significand != 0 (any 64-bit pattern,
//   so subnormals need no care), -16445 <= binaryExponent <= 16320:
//   1 (1 x 2^0)                      -> {100000000000000000, 1}
//   0.1 (0xCCCCCCCCCCCCCCCD x 2^-67) -> {100000000000000000, 0}    (0.1000000000000000000013...)
//   120.1666... nearest extended     -> {120166666666666667, 3}
//   1000000000000000005 (a tie)      -> {100000000000000000, 19}   (even last digit)
//   1000000000000000015 (a tie)      -> {100000000000000002, 19}
//   2^-16445, least subnormal        -> {364519953188247460, -4950} (3.6451995318824746025e-4951)
//   largest finite (2^64-1) x 2^16320 -> {118973149535723177, 4933}
//
// Method: with e2 the position of the value's leading bit, X is floor(e2 log10 2) + 1
// or one more, so value x 10^(18 - that) lies in [10^17, 10^19). That product is
// formed with a 128-bit power of ten (powers_of_ten.h) as a fixed-point number with
// 64 fraction bits, less than 4 units of its last bit below the true one. Its integer
// part gives 18 or 19 digits; the rounding of the 18th is decided from the fraction
// unless the fraction lies within 16 units below the half, where the exact comparison
// of value with (digits + 1/2) x 10^(X - 18) decides (big_integer.h), ties to even.
#include <cstdint>

namespace core::decimal {

struct DecimalImage {
    std::uint64_t digits;  // 10^17 <= digits < 10^18
    int exponent;          // X
};

DecimalImage decimalImage(std::uint64_t significand, int binaryExponent);

}  // namespace core::decimal
