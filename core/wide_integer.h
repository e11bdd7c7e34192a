// SPDX-License-Identifier: MIT
#pragma once
// The 128-bit unsigned integer that the extended arithmetic and the decimal
// conversions compute with, and the helpers they use on it.
#include <bit>
#include <cstdint>

namespace core {

__extension__ using Uint128 = unsigned __int128;

// 2^63: one half in units of 2^-64, where a 64-bit fraction rounds to nearest.
inline constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;

// The full product of two 64-bit numbers from four 32-bit products, as
// wideProduct computes it where the machine has no 64 x 64 -> 128-bit multiply.
constexpr Uint128 productByHalves(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t a0 = a & 0xFFFFFFFF, a1 = a >> 32, b0 = b & 0xFFFFFFFF, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    // Below 2^34: no carry is lost.
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFF) + (p10 & 0xFFFFFFFF);
    const std::uint64_t high = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
    return (static_cast<Uint128>(high) << 64) | ((middle << 32) | (p00 & 0xFFFFFFFF));
}

// a x b, exact. WebAssembly has no wide multiply, and its compiler calls a
// general 128 x 128-bit routine for one: the four 32-bit products are quicker there.
constexpr Uint128 wideProduct(std::uint64_t a, std::uint64_t b)
{
#if defined(__wasm__)
    return productByHalves(a, b);
#else
    return static_cast<Uint128>(a) * b;
#endif
}

// m << shift and m >> shift, 0 <= shift < 128, from two 64-bit halves.
// WebAssembly has no 128-bit shift: its compiler calls a library routine for
// each one whose count is not a constant.
constexpr Uint128 shiftLeftByHalves(Uint128 m, int shift)
{
    const auto low = static_cast<std::uint64_t>(m);
    if (shift == 0) return m;
    if (shift >= 64) return static_cast<Uint128>(low << (shift - 64)) << 64;
    const auto high = static_cast<std::uint64_t>(m >> 64);
    return (static_cast<Uint128>((high << shift) | (low >> (64 - shift))) << 64) | (low << shift);
}

constexpr Uint128 shiftRightByHalves(Uint128 m, int shift)
{
    const auto high = static_cast<std::uint64_t>(m >> 64);
    if (shift == 0) return m;
    if (shift >= 64) return high >> (shift - 64);
    const auto low = static_cast<std::uint64_t>(m);
    return (static_cast<Uint128>(high >> shift) << 64) | ((low >> shift) | (high << (64 - shift)));
}

constexpr Uint128 shiftLeft(Uint128 m, int shift)
{
#if defined(__wasm__)
    return shiftLeftByHalves(m, shift);
#else
    return m << shift;
#endif
}

constexpr Uint128 shiftRight(Uint128 m, int shift)
{
#if defined(__wasm__)
    return shiftRightByHalves(m, shift);
#else
    return m >> shift;
#endif
}

// (high x 2^64 + low) / divisor and its remainder, where high < divisor and
// divisor >= 2^63, so that the quotient fits 64 bits.
struct WideQuotient {
    std::uint64_t quotient;
    std::uint64_t remainder;
};

// The same in two steps of 32 quotient bits, each from one 64-bit division
// and corrected at most twice (Knuth's algorithm D in base 2^32): WebAssembly
// has no 128 / 64-bit division, and its compiler calls a general 128-bit routine.
constexpr WideQuotient quotientByHalves(std::uint64_t high, std::uint64_t low, std::uint64_t divisor)
{
    constexpr std::uint64_t base = std::uint64_t{1} << 32;
    const std::uint64_t d1 = divisor >> 32, d0 = divisor & 0xFFFFFFFF;
    const std::uint64_t n1 = low >> 32, n0 = low & 0xFFFFFFFF;
    // The digit of (top x 2^32 + next) / divisor, top below the divisor: the
    // estimate from the divisor's upper half exceeds it by at most 2.
    const auto digit = [d1, d0](std::uint64_t top, std::uint64_t next) {
        std::uint64_t q = top / d1;
        std::uint64_t rest = top - q * d1;
        while (q >= base || q * d0 > ((rest << 32) | next)) {
            --q;
            rest += d1;
            if (rest >= base) break;
        }
        return q;
    };
    const std::uint64_t q1 = digit(high, n1);
    const std::uint64_t middle = (high << 32) + n1 - q1 * divisor;  // below the divisor: exact modulo 2^64
    const std::uint64_t q0 = digit(middle, n0);
    return {(q1 << 32) | q0, (middle << 32) + n0 - q0 * divisor};
}

constexpr WideQuotient wideQuotient(std::uint64_t high, std::uint64_t low, std::uint64_t divisor)
{
#if defined(__wasm__)
    return quotientByHalves(high, low, divisor);
#else
    const Uint128 dividend = (static_cast<Uint128>(high) << 64) | low;
    const auto quotient = static_cast<std::uint64_t>(dividend / divisor);
    return {quotient, low - quotient * divisor};
#endif
}

// Leading zero bits: 0 -> 64 (128), 1 -> 63 (127).
constexpr int leadingZeros(std::uint64_t x) { return std::countl_zero(x); }
constexpr int leadingZeros(Uint128 x)
{
    const auto high = static_cast<std::uint64_t>(x >> 64);
    return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(x));
}

}  // namespace core
