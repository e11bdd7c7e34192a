// SPDX-License-Identifier: MIT
#pragma once
// Powers of ten as 128-bit binary significands, for the decimal conversions of
// the 80-bit extended format (decimal_image.h, decimal_reading.h).
//
//   10^k ~ significand x 2^exponent,  2^127 <= significand < 2^128,  -5040 <= k <= 5011
//   the significand is never above the true value and below it by less than 2^-126 of it;
//   it is exact for 0 <= k <= 55 (5^55 < 2^128).
//   powerOfTen(0)  -> {2^127, -127}
//   powerOfTen(1)  -> {10 x 2^124, -124}
//   powerOfTen(-1) -> {0xCCCC...CCCC (128 bits), -131}
//
// Method: 10^(28 i + r) = 10^(28 i) x 10^r. The first factor comes from a table
// rounded down (powers_of_ten_table.inc, written by tools/decimal/powers_of_ten.py);
// the second is 5^r x 2^r, exact in 64 bits for r <= 27. Their 192-bit product,
// cut to its top 128 bits, adds one more rounding down of under 2^-127.
#include "core/wide_integer.h"

#include <array>
#include <cstdint>

namespace core::decimal {

using core::Uint128;

struct PowerOfTen {
    Uint128 significand;
    int exponent;
};

// 10^0 .. 10^19, every power of ten that fits in 64 bits.
inline constexpr std::array<std::uint64_t, 20> kPowersOfTen64 = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& p : powers) {
        p = power;
        if (&p != &powers.back()) power *= 10;
    }
    return powers;
}();

constexpr int kMinPowerOfTen = -5040;
constexpr int kMaxPowerOfTen = 5011;

namespace detail {
struct Coarse {
    std::uint64_t high;
    std::uint64_t low;
    int exponent;
};
struct Fine {
    std::uint64_t significand;  // 5^r shifted up to bit 63
    int exponent;               // with it, 10^r
};
constexpr int kStep = 28;
constexpr int kFirst = -180;
extern const Coarse kCoarse[];
extern const std::array<Fine, kStep> kFine;
}  // namespace detail

inline PowerOfTen powerOfTen(int k)
{
    using namespace detail;
    // k - kFirst x 28 >= 0, so unsigned division by the constant
    const auto offset = static_cast<unsigned>(k - kFirst * kStep);
    const unsigned i = offset / kStep;
    const unsigned r = offset - i * kStep;
    const Coarse& c = kCoarse[i];
    const Fine& f = kFine[r];
    const Uint128 low = wideProduct(c.low, f.significand);
    const Uint128 high = wideProduct(c.high, f.significand) + (low >> 64);
    // high:low64 is the 192-bit product; its top 128 bits are the result.
    if ((high >> 127) != 0) return {high, c.exponent + f.exponent + 64};
    return {(high << 1) | (static_cast<std::uint64_t>(low) >> 63), c.exponent + f.exponent + 63};
}

// floor(log10(2^e)) for |e| <= 17000.
constexpr int floorLog10Pow2(int e) { return static_cast<int>((static_cast<std::int64_t>(e) * 1292913986) >> 32); }

}  // namespace core::decimal
