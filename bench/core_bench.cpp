// SPDX-License-Identifier: MIT
// Costs of each conversion. The C library's strtold, strtol and snprintf run on
// the same values in the same binary as the baseline. (The full calculation is
// measured in batch-bench and, beside the x87, in extended-bench.)
#include "core/numtext.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Real-number texts: typical, long, and with an exponent.
const char* const kRealTexts[] = {"549,5", "0,000123456789012345", "1,5E300"};
// Entry by entry the numbers of kRealTexts, with the point strtold expects in the "C" locale. Both
// benchmarks pick by the same index, so the two arrays must keep equal length and order.
const char* const kCRealTexts[] = {"549.5", "0.000123456789012345", "1.5E300"};

void readReal(benchmark::State& state)
{
    const std::string text = kRealTexts[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(core::readReal(text, ","));
}
// DenseRange includes both ends: 0 to 2 covers the three texts, and a fourth would need the bound
// raised here and on the baseline.
BENCHMARK(readReal)->DenseRange(0, 2);

void baselineStrtold(benchmark::State& state)
{
    const std::string text = kCRealTexts[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(std::strtold(text.c_str(), nullptr));
}
BENCHMARK(baselineStrtold)->DenseRange(0, 2);

void readInteger(benchmark::State& state)
{
    const std::string text = "2147483647";
    for (auto _ : state) benchmark::DoNotOptimize(core::readInteger(text));
}
BENCHMARK(readInteger);

void baselineStrtol(benchmark::State& state)
{
    const std::string text = "2147483647";
    for (auto _ : state) benchmark::DoNotOptimize(std::strtol(text.c_str(), nullptr, 10));
}
BENCHMARK(baselineStrtol);

const long double kValues[] = {120.0L + 1.0L / 6.0L, 0.00001234L, 1e300L};

void writeReal(benchmark::State& state)
{
    const long double value = kValues[state.range(0)];
    // Rebuilds the value from sign, biased exponent and 64-bit significand. For 120.1666..., ilogb
    // gives 6, and scaling by 2^57 puts the leading bit at bit 63, where the significand needs it.
    // This holds for finite non-zero values only, since ilogb of zero is no usable exponent.
    const core::Extended extended = core::Extended::fromParts(
        std::signbit(value), std::ilogb(value) + core::Extended::kBias,
        static_cast<std::uint64_t>(std::ldexp(std::fabs(value), 63 - std::ilogb(value))));
    for (auto _ : state) benchmark::DoNotOptimize(core::writeReal(extended, 5, 6, ","));
}
BENCHMARK(writeReal)->DenseRange(0, 2);

void baselineSnprintf17Le(benchmark::State& state)
{
    const long double value = kValues[state.range(0)];
    char buffer[64];
    for (auto _ : state) {
        // One digit before the point and 17 after it make 18 significant digits, whereas writeReal
        // above is asked for 5.
        std::snprintf(buffer, sizeof buffer, "%.17Le", value);
        benchmark::DoNotOptimize(buffer);
    }
}
BENCHMARK(baselineSnprintf17Le)->DenseRange(0, 2);

void writeInteger(benchmark::State& state)
{
    // One above the lowest 64-bit value: a sign and 19 digits, the longest text an int64_t can
    // give.
    const std::int64_t value = -9223372036854775807LL;
    for (auto _ : state) benchmark::DoNotOptimize(core::writeInteger(value));
}
BENCHMARK(writeInteger);

void baselineSnprintfLld(benchmark::State& state)
{
    const long long value = -9223372036854775807LL;
    char buffer[32];
    for (auto _ : state) {
        std::snprintf(buffer, sizeof buffer, "%lld", value);
        benchmark::DoNotOptimize(buffer);
    }
}
BENCHMARK(baselineSnprintfLld);

}  // namespace
