// SPDX-License-Identifier: MIT
#include "core/decimal_image.h"

#include "core/big_integer.h"
#include "core/powers_of_ten.h"

namespace core::decimal {

namespace {

constexpr std::uint64_t kE17 = 100000000000000000u;
constexpr std::uint64_t kE18 = 1000000000000000000u;
constexpr int kWindow = 16;  // units of 2^-64 below the half that the fast path cannot decide

// Sign of m x 2^e - (q + 1/2) x 10^scale, exactly.
int compareWithHalf(std::uint64_t m, int e, std::uint64_t q, int scale)
{
    BigInteger value(m);
    BigInteger half(2 * static_cast<Uint128>(q) + 1);
    return compareScaled(value, 0, e + 1, half, scale, scale);
}

}  // namespace

DecimalImage decimalImage(std::uint64_t m, int e)
{
    const int zeros = leadingZeros(m);
    m <<= zeros;
    e -= zeros;
    const int x0 = floorLog10Pow2(e + 63) + 1;  // X is x0 or x0 + 1
    const int k = 18 - x0;                      // m x 2^e x 10^k lies in [10^17, 10^19)
    const PowerOfTen p = powerOfTen(k);

    // The 192-bit product m x p.significand as high (128 bits) : low (64 bits).
    const Uint128 lowProduct = wideProduct(m, static_cast<std::uint64_t>(p.significand));
    const Uint128 high = wideProduct(m, static_cast<std::uint64_t>(p.significand >> 64)) + (lowProduct >> 64);
    const auto low = static_cast<std::uint64_t>(lowProduct);
    // fixed = product x 2^(e + p.exponent + 64): 64 fraction bits; the shift is 63..71.
    const int shift = -(e + p.exponent) - 64;
    const Uint128 fixed = shift >= 64 ? shiftRight(high, shift - 64) : shiftLeft(high, 64 - shift) | (low >> shift);
    const auto integer = static_cast<std::uint64_t>(fixed >> 64);
    const auto fraction = static_cast<std::uint64_t>(fixed);

    std::uint64_t q;
    int x;
    bool up;
    bool decided = true;
    if (integer < kE17) {
        // Only when the value lies a hair above 10^(x0 - 1): rounds to it.
        return {kE17, x0};
    } else if (integer < kE18) {
        q = integer;
        x = x0;
        up = fraction > kHalf;
        decided = up || fraction < kHalf - kWindow;
    } else {
        q = integer / 10;
        x = x0 + 1;
        const Uint128 rest = (static_cast<Uint128>(integer % 10) << 64) | fraction;
        const Uint128 half = static_cast<Uint128>(5) << 64;
        up = rest > half;
        decided = up || rest < half - kWindow;
    }
    if (!decided) {
        const int sign = compareWithHalf(m, e, q, x - 18);
        up = sign > 0 || (sign == 0 && (q & 1) != 0);
    }
    if (up && ++q == kE18) {
        q = kE17;
        ++x;
    }
    return {q, x};
}

}  // namespace core::decimal
