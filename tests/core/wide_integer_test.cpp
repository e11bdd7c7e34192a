// SPDX-License-Identifier: MIT
// The 64 x 64-bit product, the 128-bit shifts and the 128 / 64-bit division
// from 64-bit halves (what the WebAssembly build computes with) give the
// machine's results, carries and corrections included.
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

// Operands where halves meet: all ones, the 32- and 64-bit boundaries, single bits.
std::vector<Uint128> wideOperands()
{
    std::vector<Uint128> operands = {0, 1, ~Uint128{0}, Uint128{1} << 127, Uint128{1} << 64, (Uint128{1} << 64) - 1,
                                     Uint128{0xFFFFFFFF} << 48, (Uint128{0x8000000000000000ULL} << 64) | 1};
    std::mt19937_64 random(20261226);
    for (int i = 0; i < 60; ++i) {
        const Uint128 value = (static_cast<Uint128>(random()) << 64) | random();
        operands.push_back(value);
        operands.push_back(value >> (random() % 128));  // short ones too
    }
    return operands;
}

TEST(WideShift, HalvesGiveTheMachinesShifts)
{
    for (const Uint128 m : wideOperands()) {
        for (int shift = 0; shift < 128; ++shift) {
            ASSERT_TRUE(core::shiftLeftByHalves(m, shift) == m << shift) << shift;
            ASSERT_TRUE(core::shiftRightByHalves(m, shift) == m >> shift) << shift;
            ASSERT_TRUE(core::shiftLeft(m, shift) == m << shift) << shift;
            ASSERT_TRUE(core::shiftRight(m, shift) == m >> shift) << shift;
        }
    }
}

TEST(WideQuotient, HalvesGiveTheMachinesQuotientAndRemainder)
{
    // Divisors at and near 2^63 and 2^64 and with either half all ones or zero,
    // where the first digit's estimate is too large the most; dividends up to
    // one below the divisor in the upper half.
    std::vector<std::uint64_t> divisors = {0x8000000000000000ULL, 0x8000000000000001ULL, 0x80000000FFFFFFFFULL,
                                           0x8000000100000000ULL, 0xFFFFFFFF00000000ULL, 0xFFFFFFFFFFFFFFFFULL,
                                           0xFFFFFFFEFFFFFFFFULL, 0xC8F5C28F5C28F5C3ULL, 0x800000007FFFFFFFULL};
    std::mt19937_64 random(20261227);
    for (int i = 0; i < 300; ++i) divisors.push_back(random() | 0x8000000000000000ULL);
    for (const std::uint64_t divisor : divisors) {
        std::vector<std::uint64_t> highs = {0, 1, divisor - 1, divisor >> 1, divisor - (divisor >> 32),
                                            (divisor & 0xFFFFFFFF00000000ULL) - 1};
        for (int i = 0; i < 20; ++i) highs.push_back(random() % divisor);
        for (const std::uint64_t high : highs) {
            for (const std::uint64_t low : {std::uint64_t{0}, ~std::uint64_t{0}, std::uint64_t{0xFFFFFFFF},
                                            std::uint64_t{0xFFFFFFFF00000000ULL}, std::uint64_t{random()}}) {
                const Uint128 dividend = (static_cast<Uint128>(high) << 64) | low;
                const auto quotient = static_cast<std::uint64_t>(dividend / divisor);
                const auto remainder = static_cast<std::uint64_t>(dividend % divisor);
                const core::WideQuotient halves = core::quotientByHalves(high, low, divisor);
                ASSERT_EQ(halves.quotient, quotient) << std::hex << high << ":" << low << " / " << divisor;
                ASSERT_EQ(halves.remainder, remainder) << std::hex << high << ":" << low << " / " << divisor;
                const core::WideQuotient machine = core::wideQuotient(high, low, divisor);
                ASSERT_EQ(machine.quotient, quotient);
                ASSERT_EQ(machine.remainder, remainder);
            }
        }
    }
}

}  // namespace
