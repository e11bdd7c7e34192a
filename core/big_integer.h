// SPDX-License-Identifier: MIT
#pragma once
// A fixed-size unsigned big integer on the stack, for the exact comparisons
// that decide the rare close cases of the decimal conversions. 640 limbs of
// 64 bits (40960 bits) hold every operand they build: an 11520-digit decimal
// significand (38270 bits), 5^16550 x 2^64 (38500 bits). Going beyond them
// would be a fault of the conversions, never of their input: it stops the
// program rather than give a wrong comparison.
#include "core/powers_of_ten.h"

#include <cstdint>
#include <cstdlib>

namespace core::decimal {

class BigInteger {
public:
    static constexpr int kLimbs = 640;

    explicit BigInteger(Uint128 value)
    {
        limbs_[0] = static_cast<std::uint64_t>(value);
        limbs_[1] = static_cast<std::uint64_t>(value >> 64);
        size_ = limbs_[1] != 0 ? 2 : limbs_[0] != 0 ? 1 : 0;
    }

    // *this = *this x factor + addend
    void multiplyAdd(std::uint64_t factor, std::uint64_t addend)
    {
        Uint128 carry = addend;
        for (int i = 0; i < size_; ++i) {
            carry += wideProduct(limbs_[i], factor);
            limbs_[i] = static_cast<std::uint64_t>(carry);
            carry >>= 64;
        }
        if (carry != 0) {
            if (size_ == kLimbs) std::abort();
            limbs_[size_++] = static_cast<std::uint64_t>(carry);
        }
    }

    void multiplyPowerOfFive(int n)
    {
        constexpr std::uint64_t kFive27 = 7450580596923828125u;  // 5^27, the largest in 64 bits
        for (; n >= 27; n -= 27) multiplyAdd(kFive27, 0);
        std::uint64_t rest = 1;
        for (; n > 0; --n) rest *= 5;
        if (rest != 1) multiplyAdd(rest, 0);
    }

    void shiftLeft(int bits)
    {
        if (size_ == 0 || bits == 0) return;
        const int words = bits / 64;
        const int shift = bits % 64;
        const std::uint64_t spill = shift != 0 ? limbs_[size_ - 1] >> (64 - shift) : 0;
        const int newSize = size_ + words + (spill != 0 ? 1 : 0);
        if (newSize > kLimbs) std::abort();
        if (shift == 0) {
            for (int i = size_ - 1; i >= 0; --i) limbs_[i + words] = limbs_[i];
        } else {
            if (spill != 0) limbs_[size_ + words] = spill;
            for (int i = size_ - 1; i >= 1; --i)
                limbs_[i + words] = (limbs_[i] << shift) | (limbs_[i - 1] >> (64 - shift));
            limbs_[words] = limbs_[0] << shift;
        }
        for (int i = 0; i < words; ++i) limbs_[i] = 0;
        size_ = newSize;
    }

    friend int compare(const BigInteger& a, const BigInteger& b)
    {
        if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
        for (int i = a.size_ - 1; i >= 0; --i)
            if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        return 0;
    }

private:
    std::uint64_t limbs_[kLimbs];
    int size_;
};

// Sign of a x 5^a5 x 2^a2 - b x 5^b5 x 2^b2 (the exponents may be negative).
inline int compareScaled(BigInteger& a, int a5, int a2, BigInteger& b, int b5, int b2)
{
    const int five = a5 < b5 ? a5 : b5;
    const int two = a2 < b2 ? a2 : b2;
    a.multiplyPowerOfFive(a5 - five);
    a.shiftLeft(a2 - two);
    b.multiplyPowerOfFive(b5 - five);
    b.shiftLeft(b2 - two);
    return compare(a, b);
}

}  // namespace core::decimal
