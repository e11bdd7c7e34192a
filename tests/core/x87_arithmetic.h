// SPDX-License-Identifier: MIT
#pragma once
// The calculation's steps with the x87's own long double as the number type:
// the reference Extended is measured and checked against. The texts are read
// as the program reads them, then widened bit for bit.
#include "core/calculation_steps.h"

#include "x87.h"

#ifdef NITY_HAVE_X87
#include <cmath>

template <>
struct core::Arithmetic<long double> {
    static long double fromDouble(double value) { return value; }
    static long double fromInt64(std::int64_t value) { return static_cast<long double>(value); }
    static double toDouble(long double value) { return static_cast<double>(value); }
    static bool isZero(long double value) { return value == 0.0L; }
    static bool isInf(long double value) { return std::isinf(value); }
    static std::optional<long double> read(const std::string& text)
    {
        if (const auto value = tryReadReal(text)) return toNative(*value);
        return std::nullopt;
    }
    static constexpr long double pi314 = 0xC8F5C28F5C28F5C3p-62L;
    static_assert(pi314 == 3.14L);
};
#endif
