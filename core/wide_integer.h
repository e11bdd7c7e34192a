// SPDX-License-Identifier: MIT
#pragma once
// The 128-bit unsigned integer that the extended arithmetic and the decimal
// conversions compute with, and the two helpers they all use on it.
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

// Leading zero bits: 0 -> 64 (128), 1 -> 63 (127).
constexpr int leadingZeros(std::uint64_t x) { return std::countl_zero(x); }
constexpr int leadingZeros(Uint128 x)
{
    const auto high = static_cast<std::uint64_t>(x >> 64);
    return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(x));
}

}  // namespace core
