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

// Leading zero bits: 0 -> 64 (128), 1 -> 63 (127).
constexpr int leadingZeros(std::uint64_t x) { return std::countl_zero(x); }
constexpr int leadingZeros(Uint128 x)
{
    const auto high = static_cast<std::uint64_t>(x >> 64);
    return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(x));
}

}  // namespace core
