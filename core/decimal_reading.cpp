// SPDX-License-Identifier: MIT
#include "core/decimal_reading.h"

#include "core/big_integer.h"
#include "core/powers_of_ten.h"

namespace core::decimal {

namespace {

constexpr int kFastDigits = 38;         // 10^38 < 2^128
constexpr std::int64_t kExactDigits = 11520;
constexpr std::uint64_t kWindow = 128;  // units of 2^-64 below the half left to the exact comparison
constexpr int kLeastUlp = -16445;       // the place of a subnormal's last bit
constexpr int kBias = 16383 + 63;

constexpr const auto& kPow10 = kPowersOfTen64;

// The significant digits: the two parts read as one, leading zeros skipped.
class Digits {
public:
    Digits(std::string_view integer, std::string_view fraction)
    {
        std::size_t i = 0;
        while (i < integer.size() && integer[i] == '0') ++i;
        if (i < integer.size()) {
            first_ = integer.substr(i);
            second_ = fraction;
        } else {
            std::size_t j = 0;
            while (j < fraction.size() && fraction[j] == '0') ++j;
            first_ = fraction.substr(j);
        }
    }
    std::int64_t size() const { return static_cast<std::int64_t>(first_.size() + second_.size()); }
    unsigned operator[](std::size_t i) const
    {
        return static_cast<unsigned>(i < first_.size() ? first_[i] : second_[i - first_.size()]) - '0';
    }
    // The number formed by digits [begin, begin + count), count <= 19.
    std::uint64_t chunk(std::size_t begin, std::size_t count) const
    {
        std::uint64_t value = 0;
        for (std::size_t i = begin; i < begin + count; ++i) value = value * 10 + (*this)[i];
        return value;
    }
    bool anyNonZeroFrom(std::size_t begin) const
    {
        for (std::size_t i = begin; i < static_cast<std::size_t>(size()); ++i)
            if ((*this)[i] != 0) return true;
        return false;
    }

private:
    std::string_view first_;
    std::string_view second_;
};

// 64 bits of the 256-bit number z (z[0] lowest) from bit `from` up; zeros above bit 255.
std::uint64_t bitsFrom(const std::uint64_t z[4], int from)
{
    const int word = from / 64;
    const int shift = from % 64;
    if (word >= 4) return 0;
    std::uint64_t bits = z[word] >> shift;
    if (shift != 0 && word + 1 < 4) bits |= z[word + 1] << (64 - shift);
    return bits;
}

// Sign of (all digits) x 10^(exponent) - (b + 1/2) x 2^ulp, exactly; +1 also when
// digits beyond the first 11520 are cut (the halfway point never has that many).
int compareWithHalf(const Digits& digits, std::int64_t exponent, std::uint64_t b, int ulp)
{
    const std::int64_t count = digits.size() < kExactDigits ? digits.size() : kExactDigits;
    BigInteger value(0);
    for (std::int64_t i = 0; i < count; i += 19) {
        const std::int64_t n = count - i < 19 ? count - i : 19;
        value.multiplyAdd(kPow10[static_cast<std::size_t>(n)], digits.chunk(static_cast<std::size_t>(i), static_cast<std::size_t>(n)));
    }
    const bool cut = digits.anyNonZeroFrom(static_cast<std::size_t>(count));
    const int scale = static_cast<int>(exponent + (digits.size() - count));
    BigInteger half(2 * static_cast<Uint128>(b) + 1);
    const int sign = compareScaled(value, scale, scale, half, 0, ulp - 1);
    return cut && sign == 0 ? 1 : sign;
}

}  // namespace

ExtendedFields nearestExtended(std::string_view integerDigits, std::string_view fractionDigits,
                               std::int64_t exponent)
{
    const Digits digits(integerDigits, fractionDigits);
    const std::int64_t n = digits.size();
    if (n == 0) return {false, 0, 0};
    // value lies in [10^(magnitude - 1), 10^magnitude)
    const std::int64_t magnitude = n + exponent;
    if (magnitude > 4933) return {true, 0, 0};      // at least 10^4933
    if (magnitude < -4950) return {false, 0, 0};    // below 10^-4951, under half the least subnormal

    // w = the first 38 digits, value in [w, w + 1) x 10^q (exactly w x 10^q when n <= 38).
    const std::size_t taken = n < kFastDigits ? static_cast<std::size_t>(n) : kFastDigits;
    Uint128 w;
    if (taken <= 19) {
        w = digits.chunk(0, taken);
    } else {
        w = static_cast<Uint128>(digits.chunk(0, 19)) * kPow10[taken - 19] + digits.chunk(19, taken - 19);
    }
    const int q = static_cast<int>(exponent + (n - static_cast<std::int64_t>(taken)));
    const int zeros = leadingZeros(w);
    w = shiftLeft(w, zeros);
    const PowerOfTen p = powerOfTen(q);

    // z = w x p.significand, 256 bits; value ~ z x 2^(p.exponent - zeros).
    const auto w0 = static_cast<std::uint64_t>(w), w1 = static_cast<std::uint64_t>(w >> 64);
    const auto p0 = static_cast<std::uint64_t>(p.significand), p1 = static_cast<std::uint64_t>(p.significand >> 64);
    const Uint128 ll = wideProduct(w0, p0);
    const Uint128 lh = wideProduct(w0, p1);
    const Uint128 hl = wideProduct(w1, p0);
    const Uint128 hh = wideProduct(w1, p1);
    const Uint128 middle = (ll >> 64) + static_cast<std::uint64_t>(lh) + static_cast<std::uint64_t>(hl);
    const Uint128 upper = hh + (lh >> 64) + (hl >> 64) + (middle >> 64);
    const std::uint64_t z[4] = {static_cast<std::uint64_t>(ll), static_cast<std::uint64_t>(middle),
                                static_cast<std::uint64_t>(upper), static_cast<std::uint64_t>(upper >> 64)};

    const int scale = p.exponent - zeros;
    const int lead = ((z[3] >> 63) != 0 ? 255 : 254) + scale;  // floor(log2 value), or one below
    int ulp = lead - 63 > kLeastUlp ? lead - 63 : kLeastUlp;
    const int cut = ulp - scale;                                   // 191 .. 257
    std::uint64_t b = bitsFrom(z, cut);
    const std::uint64_t below = bitsFrom(z, cut - 64);
    bool up = below > kHalf;
    if (!up && below >= kHalf - kWindow) {
        const int sign = compareWithHalf(digits, exponent, b, ulp);
        up = sign > 0 || (sign == 0 && (b & 1) != 0);
    }
    if (up && ++b == 0) {
        b = kHalf;
        ++ulp;
    }
    if (b == 0) return {false, 0, 0};
    const int biased = (b >> 63) != 0 ? ulp + kBias : 0;
    if (biased > 32766) return {true, 0, 0};
    return {false, biased, b};
}

}  // namespace core::decimal
