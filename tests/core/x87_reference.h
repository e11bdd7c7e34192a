// SPDX-License-Identifier: MIT
#pragma once
// The C library's conversions of x87 long double as the reference for the
// core's own decimal conversions: glibc's printf and strtold round correctly.
// Only where long double is the x87 80-bit format (NITY_X87_REFERENCE).
#include "core/extended.h"
#include "core/wide_integer.h"
#include "tests/core/x87.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define NITY_X87_REFERENCE 1

namespace x87 {

struct Fields {
    bool negative;
    int biasedExponent;
    std::uint64_t significand;
};

inline Fields fields(long double value)
{
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof bytes);
    Fields f{};
    std::memcpy(&f.significand, bytes, 8);
    const unsigned top = bytes[8] | (static_cast<unsigned>(bytes[9]) << 8);
    f.negative = (top >> 15) != 0;
    f.biasedExponent = static_cast<int>(top & 0x7FFF);
    return f;
}

inline long double value(Fields f)
{
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &f.significand, 8);
    const unsigned top = static_cast<unsigned>(f.biasedExponent) | (f.negative ? 0x8000u : 0u);
    bytes[8] = static_cast<unsigned char>(top);
    bytes[9] = static_cast<unsigned char>(top >> 8);
    long double v;
    std::memcpy(&v, bytes, sizeof v);
    return v;
}

inline core::Extended extended(long double v) { return fromNative(v); }

inline bool sameBits(core::Extended a, long double b)
{
    const core::Extended x = fromNative(b);
    return a.negative() == x.negative() && a.biasedExponent() == x.biasedExponent() && a.significand() == x.significand();
}

// The binary exponent of the significand's last bit.
inline int binaryExponent(Fields f) { return (f.biasedExponent > 0 ? f.biasedExponent : 1) - 16446; }

// snprintf("%.17Le") as 18 digits and X of 0.d1...d18 x 10^X.
inline void image(long double v, std::uint64_t& digits, int& exponent)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17Le", v < 0 ? -v : v);
    digits = 0;
    const char* p = text;
    for (; *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    exponent = std::atoi(p + 1) + 1;
}

// Fixed-seed generator (splitmix64).
struct Random {
    std::uint64_t state;
    std::uint64_t next()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    // A finite positive extended value with a uniformly chosen biased exponent.
    Fields finite()
    {
        const int biased = below(32767);
        std::uint64_t significand = next();
        if (biased > 0) significand |= std::uint64_t{1} << 63;
        else significand = (significand >> below(64)) & ~(std::uint64_t{1} << 63);
        if (significand == 0) significand = 1;
        return {false, biased, significand};
    }
};

// A decimal number as the digits of a whole number and a power of ten.
struct Decimal {
    std::string digits;
    long long exponent;
};

#if defined(__clang__)
#define NITY_NOT_COVERED __attribute__((no_sanitize("coverage")))
#else
#define NITY_NOT_COVERED
#endif

// limbs (base 10^9, lowest first) *= factor, factor < 2^32
NITY_NOT_COVERED inline void multiplyDecimal(std::vector<std::uint64_t>& limbs, std::uint64_t factor)
{
    std::uint64_t carry = 0;
    for (std::uint64_t& limb : limbs) {
        const std::uint64_t t = limb * factor + carry;
        limb = t % 1000000000u;
        carry = t / 1000000000u;
    }
    while (carry != 0) {
        limbs.push_back(carry % 1000000000u);
        carry /= 1000000000u;
    }
}

// The exact decimal form of (2b + 1) x 2^power, the point halfway between b and b + 1 units.
NITY_NOT_COVERED inline Decimal halfway(std::uint64_t b, int power)
{
    // base 10^9, lowest limb first
    std::vector<std::uint64_t> limbs;
    core::Uint128 start = static_cast<core::Uint128>(b) * 2 + 1;
    while (start != 0) {
        limbs.push_back(static_cast<std::uint64_t>(start % 1000000000u));
        start /= 1000000000u;
    }
    Decimal d{"", 0};
    if (power >= 0) {
        for (int n = power; n > 0; n -= 29) multiplyDecimal(limbs, std::uint64_t{1} << (n < 29 ? n : 29));
    } else {
        for (int n = -power; n > 0; n -= 13) {
            std::uint64_t five = 1;
            for (int i = 0; i < (n < 13 ? n : 13); ++i) five *= 5;
            multiplyDecimal(limbs, five);
        }
        d.exponent = power;
    }
    char chunk[16];
    std::snprintf(chunk, sizeof chunk, "%llu", static_cast<unsigned long long>(limbs.back()));
    d.digits = chunk;
    for (std::size_t i = limbs.size() - 1; i-- > 0;) {
        std::snprintf(chunk, sizeof chunk, "%09llu", static_cast<unsigned long long>(limbs[i]));
        d.digits += chunk;
    }
    return d;
}

// strtold of digits x 10^exponent, written for it in scientific form.
inline long double strtold(const Decimal& d)
{
    std::string text = d.digits.substr(0, 1) + "." + d.digits.substr(1) + "e" +
                       std::to_string(d.exponent + static_cast<long long>(d.digits.size()) - 1);
    return std::strtold(text.c_str(), nullptr);
}

// The general form with separator "," as the C library's digits give it: the
// layout rule stated once more, independently, as the reference for writeReal.
inline std::string generalForm(long double value, int digits)
{
    if (value == 0) return "0";
    if (digits < 2) digits = 2;
    if (digits > 18) digits = 18;
    char image[64];
    std::snprintf(image, sizeof image, "%.17Le", std::fabs(value));
    std::string d;
    const char* p = image;
    for (; *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d += *p;
    int x = std::atoi(p + 1) + 1;
    const bool up = d[static_cast<std::size_t>(digits)] >= '5';
    d.resize(static_cast<std::size_t>(digits));
    if (up) {
        int i = digits - 1;
        while (i >= 0 && d[static_cast<std::size_t>(i)] == '9') d[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++d[static_cast<std::size_t>(i)];
        } else {
            d = "1";
            ++x;
        }
    }
    d.resize(d.find_last_not_of('0') + 1);
    const int k = static_cast<int>(d.size());
    std::string out = value < 0 ? "-" : "";
    if (x >= -3 && x <= digits) {
        if (x >= 1) {
            out += k <= x ? d + std::string(static_cast<std::size_t>(x - k), '0')
                          : d.substr(0, static_cast<std::size_t>(x)) + "," + d.substr(static_cast<std::size_t>(x));
        } else {
            out += "0," + std::string(static_cast<std::size_t>(-x), '0') + d;
        }
    } else {
        out += d.substr(0, 1) + (k > 1 ? "," + d.substr(1) : "") + "E" + std::to_string(x - 1);
    }
    return out;
}

}  // namespace x87

#endif
