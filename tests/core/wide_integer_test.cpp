// SPDX-License-Identifier: MIT
// The 64 x 64-bit product from 32-bit halves (what the WebAssembly build
// multiplies with) gives the machine's full product, carries included.
#include "core/wide_integer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using core::Uint128;

TEST(WideProduct, HalvesGiveTheFullProduct)
{
    // Every carry between the halves: all ones, the 32-bit boundaries, single bits.
    std::vector<std::uint64_t> operands = {0,          1,           2,           0xFFFFFFFF,
                                           0x100000000, 0x1FFFFFFFF, ~0ULL,       ~0ULL - 1,
                                           0x8000000000000000ULL, 0xFFFFFFFF00000000ULL,
                                           0x00000000FFFFFFFFULL, 0xC8F5C28F5C28F5C3ULL};
    std::mt19937_64 random(20261225);
    for (int i = 0; i < 200; ++i) operands.push_back(random());
    for (const std::uint64_t a : operands) {
        for (const std::uint64_t b : operands) {
            const Uint128 expected = static_cast<Uint128>(a) * b;
            const Uint128 halves = core::productByHalves(a, b);
            ASSERT_EQ(static_cast<std::uint64_t>(halves >> 64), static_cast<std::uint64_t>(expected >> 64))
                << std::hex << a << " x " << b;
            ASSERT_EQ(static_cast<std::uint64_t>(halves), static_cast<std::uint64_t>(expected))
                << std::hex << a << " x " << b;
            ASSERT_EQ(core::wideProduct(a, b), expected);
        }
    }
}

}  // namespace
