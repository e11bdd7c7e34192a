#include "core/powers_of_ten.h"

namespace core::decimal {

namespace {

struct Entry {
    std::uint64_t high;
    std::uint64_t low;
    int exponent;
};

constexpr int kStep = 28;
constexpr int kFirst = -180;

constexpr Entry kCoarse[] = {
#include "core/powers_of_ten_table.inc"
};

// 5^r shifted up to bit 63, with the power of two that makes it 10^r.
struct Fine {
    std::uint64_t significand;
    int exponent;
};

constexpr auto kFine = [] {
    struct {
        Fine f[kStep];
    } table{};
    std::uint64_t five = 1;
    for (int r = 0; r < kStep; ++r) {
        int shift = 0;
        while (((five << shift) >> 63) == 0) ++shift;
        table.f[r] = {five << shift, r - shift};
        five *= 5;
    }
    return table;
}();

}  // namespace

PowerOfTen powerOfTen(int k)
{
    // floor division, so that 0 <= r < 28
    const int i = (k >= 0 ? k : k - (kStep - 1)) / kStep;
    const int r = k - i * kStep;
    const Entry& c = kCoarse[i - kFirst];
    const Fine& f = kFine.f[r];
    if (r == 0) return {(static_cast<Uint128>(c.high) << 64) | c.low, c.exponent};
    const Uint128 low = static_cast<Uint128>(c.low) * f.significand;
    const Uint128 high = static_cast<Uint128>(c.high) * f.significand + (low >> 64);
    // high:low64 is the 192-bit product; keep its top 128 bits.
    const auto lowWord = static_cast<std::uint64_t>(low);
    if ((high >> 127) != 0) return {high, c.exponent + f.exponent + 64};
    return {(high << 1) | (lowWord >> 63), c.exponent + f.exponent + 63};
}

}  // namespace core::decimal
