// SPDX-License-Identifier: MIT
#pragma once
// Extended: the x87 80-bit extended format, computed in integers, so that every
// machine gives the same bits as an x87 with precision control "extended",
// rounding to nearest and every exception masked.
//
// Format: a sign, a 15-bit biased exponent E and a 64-bit significand S whose top
// bit is the explicit integer bit. A finite value is S x 2^(max(E,1) - 16383 - 63):
//   fromParts(false, 16383, 0x8000000000000000) -> 1
//   fromParts(false, 16384, 0xC8F5C28F5C28F5C3) -> 3.14 (nearest; exceeds it by < 1e-19)
//   fromParts(false, 0, 1)                      -> 2^-16445, the smallest subnormal
//   fromParts(true, 32767, 0x8000000000000000)  -> -infinity
//   fromParts(true, 32767, 0xC000000000000000)  -> the default NaN ("real indefinite")
// E = 32767 with any other significand is a NaN, quiet when bit 62 is set. An
// encoding with E != 0 and the integer bit clear (unnormal, pseudo-NaN, pseudo-
// infinity) is an invalid operand, as on the x87: arithmetic gives the default NaN.
//
// Rounding: every operation gives its exact result rounded once to 64 significant
// bits, to nearest with ties to even; below 2^-16382 the result is rounded to the
// subnormal grid of 2^-16445 (gradual underflow); beyond the range it is infinity.
//   1 + 2^-64             -> 1          (a tie: the even neighbour)
//   1 + 3 x 2^-64         -> 1 + 2^-62  (a tie: the even neighbour is above)
//   1 + 2^-64 + 2^-100    -> 1 + 2^-63  (above the tie)
//   2^-16382 x 2^-63      -> 2^-16445   (subnormal, exact)   x 2^-64 -> 0 (tie, even)
//   (2^16384 - 2^16320) x 2 -> infinity;  0 / 0, inf - inf, 0 x inf -> default NaN
//   1 / 0 -> infinity;  -1 / +0 -> -infinity;  x - x -> +0;  -0 + -0 -> -0
// NaN operands as the x87 passes them on: a signalling NaN is made quiet; of two
// NaNs the quiet one wins, of two alike the one with the larger significand.
// Comparisons are IEEE: a NaN is unordered (every comparison false, != true), -0 == +0.
// toDouble rounds once to 53 bits (ties to even) with double subnormals; a finite
// value too large gives infinity, which callers check as the overflow.
#include "core/wide_integer.h"

#include <compare>
#include <cstdint>

namespace core {

class Extended {
public:
    // +0.
    constexpr Extended() = default;

    // The encoding as it stands; biasedExponent 0..32767.
    static constexpr Extended fromParts(bool negative, int biasedExponent, std::uint64_t significand)
    {
        Extended x;
        x.signExponent_ = static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (biasedExponent & 0x7FFF));
        x.significand_ = significand;
        return x;
    }
    // magnitude x 2^exponent, rounded once as above (0 for a zero magnitude).
    static Extended fromScaled(bool negative, Uint128 magnitude, int exponent);

    constexpr bool negative() const { return (signExponent_ & 0x8000) != 0; }
    constexpr int biasedExponent() const { return signExponent_ & 0x7FFF; }
    constexpr std::uint64_t significand() const { return significand_; }

    constexpr bool isNaN() const { return biasedExponent() == kMaxExponent && significand_ != kIntegerBit; }
    constexpr bool isInf() const { return biasedExponent() == kMaxExponent && significand_ == kIntegerBit; }
    constexpr bool isZero() const { return biasedExponent() == 0 && significand_ == 0; }

    // Exact, as a load of a double: a signalling NaN becomes quiet.
    static Extended fromDouble(double value);
    // Exact.
    static Extended fromInt64(std::int64_t value);
    static Extended fromUint64(std::uint64_t value);
    // Rounded once, as a store to a double.
    double toDouble() const;

    constexpr Extended operator-() const
    {
        Extended x = *this;
        x.signExponent_ ^= 0x8000;
        return x;
    }
    friend Extended operator+(Extended a, Extended b);
    friend Extended operator-(Extended a, Extended b);
    friend Extended operator*(Extended a, Extended b);
    friend Extended operator/(Extended a, Extended b);

    friend bool operator==(Extended a, Extended b) { return compare(a, b) == std::partial_ordering::equivalent; }
    friend std::partial_ordering operator<=>(Extended a, Extended b) { return compare(a, b); }

    static constexpr int kBias = 16383;
    static constexpr int kMaxExponent = 0x7FFF;
    static constexpr std::uint64_t kIntegerBit = 0x8000000000000000ULL;

private:
    static std::partial_ordering compare(Extended a, Extended b);

    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};

}  // namespace core
