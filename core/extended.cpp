// SPDX-License-Identifier: MIT
#include "core/extended.h"

#include <bit>
#include <cstring>
#include <utility>

namespace core {

namespace {

constexpr std::uint64_t kQuietBit = 0x4000000000000000ULL;
// Shifts that put the exact result of an operation so that its top bit is bit
// 127 when the biased exponent of the rounded result is the given one.
constexpr int kWideOffset = Extended::kBias + 127;

// The order matters: callers test `>= Kind::NaN` to catch both NaN and Invalid, so a further
// ordinary kind must stand before NaN.
enum class Kind { Zero, Finite, Infinity, NaN, Invalid };

Kind kind(Extended x)
{
    const int e = x.biasedExponent();
    const std::uint64_t s = x.significand();
    if (e == Extended::kMaxExponent) {
        if ((s & Extended::kIntegerBit) == 0) return Kind::Invalid;  // pseudo-infinity, pseudo-NaN
        return s == Extended::kIntegerBit ? Kind::Infinity : Kind::NaN;
    }
    // Exponent 0 with the integer bit set is let through as finite; unpack and compare read its
    // exponent as 1.
    if (e != 0 && (s & Extended::kIntegerBit) == 0) return Kind::Invalid;  // unnormal
    return s == 0 ? Kind::Zero : Kind::Finite;
}

// A finite non-zero value as significand (top bit set) x 2^(exponent - bias - 63);
// subnormals get an exponent below 1.
struct Unpacked {
    int exponent;
    std::uint64_t significand;
};

// Needs a non-zero finite x. The smallest subnormal (exponent field 0, significand 1) is read with
// exponent 1, shifted by 63 and becomes {-62, 2^63}.
Unpacked unpack(Extended x)
{
    const int e = x.biasedExponent() == 0 ? 1 : x.biasedExponent();
    const int shift = leadingZeros(x.significand());
    return {e - shift, x.significand() << shift};
}

// m >> shift, with every bit shifted out folded into bit 0.
Uint128 shiftRightSticky(Uint128 m, int shift)
{
    // A zero shift must leave here, or the last line would shift left by the full 128 bits.
    if (shift <= 0) return m;
    if (shift >= 128) return m != 0 ? 1 : 0;
    // The left shift keeps just the bits that fall off: 0b1011 by 2 gives 0b10, and the lost 0b11
    // sets bit 0, making 0b11.
    return shiftRight(m, shift) | (shiftLeft(m, 128 - shift) != 0 ? 1 : 0);
}

Extended infinity(bool negative) { return Extended::fromParts(negative, Extended::kMaxExponent, Extended::kIntegerBit); }

Extended defaultNaN() { return Extended::fromParts(true, Extended::kMaxExponent, Extended::kIntegerBit | kQuietBit); }

Extended quiet(Extended x)
{
    return Extended::fromParts(x.negative(), x.biasedExponent(), x.significand() | kQuietBit);
}

// The exact value m x 2^(exponent - kWideOffset), m != 0, rounded to the format.
Extended roundPack(bool negative, int exponent, Uint128 m)
{
    const int shift = leadingZeros(m);
    m = shiftLeft(m, shift);
    exponent -= shift;
    // A subnormal is moved onto its fixed grid before rounding, so that it is rounded once and not
    // first to 64 bits.
    if (exponent < 1) m = shiftRightSticky(m, 1 - exponent);
    auto significand = static_cast<std::uint64_t>(m >> 64);
    const auto rest = static_cast<std::uint64_t>(m);
    if (rest > kHalf || (rest == kHalf && (significand & 1) != 0)) {
        if (++significand == 0) {  // carried out of the top: 2^64 = 2^63 x 2
            significand = Extended::kIntegerBit;
            ++exponent;
        }
    }
    // A subnormal's top bit is clear after the shift above, so the increment cannot wrap; if it
    // reaches the integer bit, the value is 2^-16382 and needs exponent field 1.
    if (exponent < 1)  // subnormal, or rounded up to the smallest normal
        return Extended::fromParts(negative, (significand & Extended::kIntegerBit) != 0 ? 1 : 0, significand);
    // Tested after rounding, because the carry can lift exponent 32766 to 32767.
    if (exponent >= Extended::kMaxExponent) return infinity(negative);
    return Extended::fromParts(negative, exponent, significand);
}

// The NaN an operation with at least one NaN or invalid operand gives.
Extended propagateNaN(Extended a, Kind ka, Extended b, Kind kb)
{
    if (ka == Kind::Invalid || kb == Kind::Invalid) return defaultNaN();
    if (ka != Kind::NaN) return quiet(b);
    if (kb != Kind::NaN) return quiet(a);
    const bool quietA = (a.significand() & kQuietBit) != 0;
    const bool quietB = (b.significand() & kQuietBit) != 0;
    if (quietA != quietB) return quietA ? a : b;
    // Both are quiet or both signalling here, so bit 62 does not affect which significand is
    // larger.
    if (a.significand() != b.significand()) return quiet(a.significand() > b.significand() ? a : b);
    // With equal significands the positive NaN is taken; with equal signs too, the choice makes no
    // difference.
    return quiet(a.negative() ? b : a);
}

// a + b, with b's sign flipped first when subtracting (a NaN b keeps its sign).
Extended add(Extended a, Extended b, bool subtract)
{
    const Kind ka = kind(a);
    const Kind kb = kind(b);
    if (ka >= Kind::NaN || kb >= Kind::NaN) return propagateNaN(a, ka, b, kb);
    const bool signA = a.negative();
    const bool signB = b.negative() != subtract;
    if (ka == Kind::Infinity) return kb == Kind::Infinity && signA != signB ? defaultNaN() : a;
    if (kb == Kind::Infinity) return infinity(signB);
    if (kb == Kind::Zero) {
        // -0 needs both effective signs negative: -0 - +0 gives -0, while +0 - +0 gives +0.
        if (ka == Kind::Zero) return Extended::fromParts(signA && signB, 0, 0);
        // Repacked rather than returned as it stands, so exponent field 0 with the integer bit set
        // comes out with field 1. The 64 accounts for a significand in the low half of m.
        return roundPack(signA, unpack(a).exponent + 64, unpack(a).significand);
    }
    if (ka == Kind::Zero) return roundPack(signB, unpack(b).exponent + 64, unpack(b).significand);

    Unpacked x = unpack(a);
    Unpacked y = unpack(b);
    bool sign = signA;
    // The larger magnitude goes first, so that big - small cannot wrap below zero, and the result
    // takes its sign.
    if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand)) {
        std::swap(x, y);
        sign = signB;
    }
    // Two spare bits on top for the carry; 62 below for rounding.
    const Uint128 big = static_cast<Uint128>(x.significand) << 62;
    // Bits are lost only when the exponents differ by more than 62; the difference then keeps its
    // top bit at 124 or above, so the folded bit stays far below the rounding point.
    const Uint128 small = shiftRightSticky(static_cast<Uint128>(y.significand) << 62, x.exponent - y.exponent);
    const Uint128 m = signA == signB ? big + small : big - small;
    if (m == 0) return Extended{};  // x - x is +0
    return roundPack(sign, x.exponent + 2, m);
}

}  // namespace

Extended Extended::fromScaled(bool negative, Uint128 magnitude, int exponent)
{
    if (magnitude == 0) return fromParts(negative, 0, 0);
    // Beyond these limits every magnitude rounds to zero or to infinity alike.
    if (exponent > 40000) exponent = 40000;
    if (exponent < -40000) exponent = -40000;
    // For magnitude 1 and exponent 0 this passes 16510; roundPack takes off 127 leading zeros and
    // arrives at 16383.
    return roundPack(negative, exponent + kWideOffset, magnitude);
}

Extended Extended::fromDouble(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const int e = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & 0xFFFFFFFFFFFFFULL;
    if (e == 0x7FF)
        return fraction == 0 ? infinity(negative)
                             : fromParts(negative, kMaxExponent, kIntegerBit | kQuietBit | (fraction << 11));
    // A double's subnormals count units of 2^-1074 without an implied leading bit; a zero keeps
    // its sign.
    if (e == 0) return fromScaled(negative, fraction, -1074);
    return fromParts(negative, e - 1023 + kBias, kIntegerBit | (fraction << 11));
}

Extended Extended::fromUint64(std::uint64_t value)
{
    if (value == 0) return Extended{};
    const int shift = leadingZeros(value);
    return fromParts(false, kBias + 63 - shift, value << shift);
}

Extended Extended::fromInt64(std::int64_t value)
{
    // Negated as unsigned, since -2^63 has no positive counterpart in int64.
    const auto magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const Extended x = fromUint64(magnitude);
    return value < 0 ? -x : x;
}

double Extended::toDouble() const
{
    const std::uint64_t sign = negative() ? 0x8000000000000000ULL : 0;
    std::uint64_t bits = 0;
    switch (kind(*this)) {
    case Kind::Zero: bits = sign; break;
    case Kind::Infinity: bits = sign | 0x7FF0000000000000ULL; break;
    case Kind::NaN: bits = sign | 0x7FF8000000000000ULL | ((significand_ >> 11) & 0xFFFFFFFFFFFFFULL); break;
    case Kind::Invalid: bits = 0xFFF8000000000000ULL; break;
    case Kind::Finite: {
        const Unpacked x = unpack(*this);
        int e = x.exponent - kBias + 1023;
        // 53 bits stay on top of the upper half, 11 (more for subnormals) go to rounding.
        const Uint128 m = shiftRightSticky(static_cast<Uint128>(x.significand) << 64, 11 + (e < 1 ? 1 - e : 0));
        auto fraction = static_cast<std::uint64_t>(m >> 64);
        const auto rest = static_cast<std::uint64_t>(m);
        if (rest > kHalf || (rest == kHalf && (fraction & 1) != 0)) ++fraction;
        if (e < 1) {
            // Rounding up to bit 52 turns the largest subnormal into the smallest normal, exponent
            // 1.
            e = (fraction >> 52) != 0 ? 1 : 0;
        } else if ((fraction >> 53) != 0) {
            fraction >>= 1;
            ++e;
        }
        // Comes after the carry: 2^1024 - 2^970 is a tie that rounds up to 2^1024, hence infinity.
        if (e >= 0x7FF)
            bits = sign | 0x7FF0000000000000ULL;
        else
            bits = sign | (static_cast<std::uint64_t>(e) << 52) | (fraction & 0xFFFFFFFFFFFFFULL);
        break;
    }
    }
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

Extended operator+(Extended a, Extended b) { return add(a, b, false); }

Extended operator-(Extended a, Extended b) { return add(a, b, true); }

Extended operator*(Extended a, Extended b)
{
    const Kind ka = kind(a);
    const Kind kb = kind(b);
    if (ka >= Kind::NaN || kb >= Kind::NaN) return propagateNaN(a, ka, b, kb);
    const bool sign = a.negative() != b.negative();
    if (ka == Kind::Infinity || kb == Kind::Infinity)
        return ka == Kind::Zero || kb == Kind::Zero ? defaultNaN() : infinity(sign);
    if (ka == Kind::Zero || kb == Kind::Zero) return Extended::fromParts(sign, 0, 0);
    const Unpacked x = unpack(a);
    const Unpacked y = unpack(b);
    // Both factors are at least 2^63, so the exact product has 127 or 128 bits. For 1 x 1 it is
    // 2^126 with exponent 16384, which roundPack normalises to 16383.
    const Uint128 m = wideProduct(x.significand, y.significand);
    return roundPack(sign, x.exponent + y.exponent - Extended::kBias + 1, m);
}

Extended operator/(Extended a, Extended b)
{
    const Kind ka = kind(a);
    const Kind kb = kind(b);
    if (ka >= Kind::NaN || kb >= Kind::NaN) return propagateNaN(a, ka, b, kb);
    const bool sign = a.negative() != b.negative();
    if (ka == Kind::Infinity) return kb == Kind::Infinity ? defaultNaN() : infinity(sign);
    if (kb == Kind::Infinity) return Extended::fromParts(sign, 0, 0);
    if (kb == Kind::Zero) return ka == Kind::Zero ? defaultNaN() : infinity(sign);
    if (ka == Kind::Zero) return Extended::fromParts(sign, 0, 0);
    const Unpacked x = unpack(a);
    const Unpacked y = unpack(b);
    // 64 or 65 quotient bits (the first is whether x >= y), then 64 more, then
    // whether anything is left.
    const bool first = x.significand >= y.significand;
    // Taking y off once when x >= y keeps the high word below the divisor, so the quotient fits 64
    // bits; a remainder is below it anyway.
    const WideQuotient q = wideQuotient(first ? x.significand - y.significand : x.significand, 0, y.significand);
    const WideQuotient q2 = wideQuotient(q.remainder, 0, y.significand);
    // The last quotient bit has no room in m, so it joins the remainder in the sticky bit.
    const bool rest = q2.remainder != 0 || (q2.quotient & 1) != 0;
    const Uint128 m = (static_cast<Uint128>(first) << 127) | (static_cast<Uint128>(q.quotient) << 63) |
                      (q2.quotient >> 1) | (rest ? 1 : 0);
    return roundPack(sign, x.exponent - y.exponent + Extended::kBias, m);
}

std::partial_ordering Extended::compare(Extended a, Extended b)
{
    const Kind ka = kind(a);
    const Kind kb = kind(b);
    if (ka >= Kind::NaN || kb >= Kind::NaN) return std::partial_ordering::unordered;
    if (ka == Kind::Zero && kb == Kind::Zero) return std::partial_ordering::equivalent;
    // The exponent above the significand orders magnitudes as plain integers. Field 0 counts as 1,
    // so two encodings of the same value compare equal.
    auto key = [](Extended x, Kind k) {
        const int e = k == Kind::Zero ? 0 : (x.biasedExponent() == 0 ? 1 : x.biasedExponent());
        return (static_cast<Uint128>(e) << 64) | x.significand();
    };
    // Signs first (a zero has none), then magnitudes.
    const Uint128 ma = key(a, ka);
    const Uint128 mb = key(b, kb);
    const bool negA = a.negative() && ka != Kind::Zero;
    const bool negB = b.negative() && kb != Kind::Zero;
    if (negA != negB) return negA ? std::partial_ordering::less : std::partial_ordering::greater;
    if (ma == mb) return std::partial_ordering::equivalent;
    // Negative values reverse the order: for -2 and -1, ma < mb is false and negA true, which
    // gives less.
    return (ma < mb) != negA ? std::partial_ordering::less : std::partial_ordering::greater;
}

}  // namespace core
