// SPDX-License-Identifier: MIT
#pragma once
// Where long double is the x87 extended format, it is the reference for Extended:
// the same 80 bits (the rest of its storage is padding).
#include "core/extended.h"

#include <cfloat>
#include <cstdint>

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define NITY_HAVE_X87 1
#include <cstring>

inline core::Extended fromNative(long double value)
{
    std::uint64_t significand;
    std::uint16_t signExponent;
    std::memcpy(&significand, &value, 8);
    std::memcpy(&signExponent, reinterpret_cast<const char*>(&value) + 8, 2);
    return core::Extended::fromParts((signExponent & 0x8000) != 0, signExponent & 0x7FFF, significand);
}

inline long double toNative(core::Extended value)
{
    long double native = 0.0L;
    const std::uint64_t significand = value.significand();
    const auto signExponent = static_cast<std::uint16_t>((value.negative() ? 0x8000 : 0) | value.biasedExponent());
    std::memcpy(&native, &significand, 8);
    std::memcpy(reinterpret_cast<char*>(&native) + 8, &signExponent, 2);
    return native;
}
#else
// A wider long double (binary128) holds every extended value exactly.
#include <cmath>

inline long double toNative(core::Extended value)
{
    if (value.isNaN()) return value.negative() ? -NAN : NAN;
    if (value.isInf()) return value.negative() ? -HUGE_VALL : HUGE_VALL;
    const int exponent = (value.biasedExponent() == 0 ? 1 : value.biasedExponent()) - core::Extended::kBias - 63;
    const long double magnitude = std::ldexp(static_cast<long double>(value.significand()), exponent);
    return value.negative() ? -magnitude : magnitude;
}

// Rounded once to the extended format.
inline core::Extended fromNative(long double value)
{
    if (std::isnan(value)) return core::Extended::fromParts(std::signbit(value), 0x7FFF, 0xC000000000000000ULL);
    const bool negative = std::signbit(value);
    if (std::isinf(value)) return core::Extended::fromParts(negative, 0x7FFF, 0x8000000000000000ULL);
    int exponent = 0;
    const long double top = std::ldexp(std::frexp(std::fabs(value), &exponent), 64);
    const auto high = static_cast<std::uint64_t>(top);
    const auto low = static_cast<std::uint64_t>(std::ldexp(top - static_cast<long double>(high), 64));
    return core::Extended::fromScaled(negative, (static_cast<core::Uint128>(high) << 64) | low, exponent - 128);
}
#endif
