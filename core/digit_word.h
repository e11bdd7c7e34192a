// SPDX-License-Identifier: MIT
#pragma once
// Eight decimal digits at once: the characters of a number below 10^8 in one
// 64-bit word, its first digit in the lowest byte, stored with one write.
//   digitWord(12345678) -> the bytes "12345678"    digitWord(42) -> "00000042"
#include <bit>
#include <cstdint>
#include <cstring>

namespace core {

// The value split into halves, each half into two pairs, each pair into its
// digits, all lanes at once (no lane's product reaches the next).
constexpr std::uint64_t digitWord(std::uint32_t value)
{
    const std::uint64_t halves = (value / 10000) | (std::uint64_t{value % 10000} << 32);
    const std::uint64_t hundreds = ((halves * 5243) >> 19) & 0x0000007F0000007FULL;  // a lane / 100
    const std::uint64_t pairs = hundreds | ((halves - 100 * hundreds) << 16);
    const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000FULL;  // a lane / 10
    return (tens | ((pairs - 10 * tens) << 8)) | 0x3030303030303030ULL;
}
static_assert(digitWord(12345678) == 0x3837363534333231ULL && digitWord(0) == 0x3030303030303030ULL);

// The word's eight characters at `to`, in their order.
inline void putDigitWord(char* to, std::uint64_t word)
{
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    std::memcpy(to, &word, sizeof word);
}

}  // namespace core
