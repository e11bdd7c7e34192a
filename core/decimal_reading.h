// SPDX-License-Identifier: MIT
#pragma once
// The 80-bit extended value nearest to a decimal number (ties to even), from
// its digits and its power of ten, for any number of digits.
//
//   value = (integerDigits followed by fractionDigits, read as one whole number) x 10^exponent
//   result: value = significand x 2^(max(biasedExponent, 1) - 16383 - 63), the x87 fields
//   {"1", "", 0}                      -> {16383, 0x8000000000000000}
//   {"0", "1", -1} (0.1)              -> {16379, 0xCCCCCCCCCCCCCCCD}
//   {"18446744073709551617", "", 0}   -> {16447, 0x8000000000000000} (2^64 + 1: a tie, even)
//   {"1", "", -4951}                  -> {0, 0}                      (below half the least subnormal)
//   {"4", "", -4951}                  -> {0, 1}                      (the least subnormal)
//   {"119", "", 4930}                 -> overflow                    (beyond 1.18973e4932)
//   zero digits only                  -> {0, 0}
//
// Method (Eisel-Lemire, widened to 64 bits): the first 38 significant digits w
// (exact in 128 bits) times a 128-bit 10^q (powers_of_ten.h) give a 256-bit product
// whose leading 64 bits (fewer for a subnormal) are the significand before rounding.
// The true product lies less than 2^-122.7 of itself above the computed one (the
// rounded-down power and the cut digits), under 40 units of 2^-64 of the last place;
// so the next 64 bits decide the rounding unless they lie within 128 units below the
// half. Then the exact comparison of all digits (at most 11520, which hold every
// halfway point of the format; any digit beyond only says "above") with the halfway
// point decides, in fixed-size big integers (big_integer.h).
#include <cstdint>
#include <string_view>

namespace core::decimal {

struct ExtendedFields {
    bool overflow;  // the nearest value is beyond the largest finite one
    int biasedExponent;
    std::uint64_t significand;
};

ExtendedFields nearestExtended(std::string_view integerDigits, std::string_view fractionDigits,
                               std::int64_t exponent);

}  // namespace core::decimal
