// SPDX-License-Identifier: MIT
// Real-number writing and reading beside the C library in the same binary:
// writeReal (3, 5, 15 and 18 digits) against snprintf("%.17Le") of the same
// value across the magnitudes of the format; the same over random doubles of
// each magnitude (a double's 18-digit text is long: 0.1 is "0,100000000000000006"),
// as a string and into the caller's buffer; readReal against strtold across
// text shapes.
#include "core/numtext.h"

#include <benchmark/benchmark.h>

#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

// The C library's baseline is the x87 long double.
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
namespace {

const long double kMagnitudes[] = {1e-4900L, 1e-300L, 1e-5L, 0.1L, 120.0L + 1.0L / 6.0L, 1e18L, 1e300L, 1e4900L};
const char* const kMagnitudeNames[] = {"1e-4900", "1e-300", "1e-5", "0.1", "120.1666", "1e18", "1e300", "1e4900"};

// The same 80 bits as an Extended.
core::Extended extended(long double value)
{
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof bytes);
    std::uint64_t significand;
    std::memcpy(&significand, bytes, 8);
    const unsigned top = bytes[8] | (static_cast<unsigned>(bytes[9]) << 8);
    return core::Extended::fromParts((top & 0x8000) != 0, static_cast<int>(top & 0x7FFF), significand);
}

void writeReal(benchmark::State& state, long double value, int digits)
{
    const core::Extended x = extended(value);
    const std::string separator = ",";
    for (auto _ : state) benchmark::DoNotOptimize(core::writeReal(x, digits, 6, separator));
}

void snprintf17Le(benchmark::State& state, long double value)
{
    char buffer[64];
    for (auto _ : state) {
        std::snprintf(buffer, sizeof buffer, "%.17Le", value);
        benchmark::DoNotOptimize(buffer);
    }
}

// Random doubles of one magnitude: each a double in [m, 10 m) with random bits
// below its leading one, as the calculation stores them.
constexpr std::size_t kRandomCount = 1024;
const double kRandomMagnitudes[] = {1e-300, 1e-5, 0.1, 120.0, 1e18, 1e300};
const char* const kRandomNames[] = {"1e-300", "1e-5", "0.1", "120", "1e18", "1e300"};

std::vector<double> randomDoubles(double magnitude)
{
    std::mt19937_64 random(20270105);
    std::uniform_real_distribution<double> spread(1.0, 10.0);
    std::vector<double> values(kRandomCount);
    for (double& value : values) value = magnitude * spread(random);
    return values;
}

void writeRealRandom(benchmark::State& state, double magnitude, int digits)
{
    std::vector<core::Extended> values;
    for (const double value : randomDoubles(magnitude)) values.push_back(core::Extended::fromDouble(value));
    const std::string separator = ",";
    for (auto _ : state)
        for (const core::Extended x : values) benchmark::DoNotOptimize(core::writeReal(x, digits, 6, separator));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}

void writeRealIntoRandom(benchmark::State& state, double magnitude, int digits)
{
    std::vector<core::Extended> values;
    for (const double value : randomDoubles(magnitude)) values.push_back(core::Extended::fromDouble(value));
    const std::string separator = ",";
    char text[core::kRealTextRoom];
    for (auto _ : state) {
        for (const core::Extended x : values) {
            benchmark::DoNotOptimize(core::writeReal(text, x, digits, separator));
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}

void snprintf17LeRandom(benchmark::State& state, double magnitude)
{
    const std::vector<double> doubles = randomDoubles(magnitude);
    const std::vector<long double> values(doubles.begin(), doubles.end());
    char buffer[64];
    for (auto _ : state) {
        for (const long double value : values) {
            std::snprintf(buffer, sizeof buffer, "%.17Le", value);
            benchmark::DoNotOptimize(buffer);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}

std::string digits(int n)
{
    std::string text;
    for (int i = 0; i < n; ++i) text += static_cast<char>('1' + (i * 7) % 9);
    return text;
}

// The same numbers with "," for readReal and "." for strtold.
struct Shape {
    const char* name;
    std::string comma;
};

const Shape kShapes[] = {
    {"short", "549,5"},
    {"19_digits", "1234567890,123456789"},
    {"20_digits", "1234567890,1234567891"},
    {"40_digits", "0,000" + digits(40)},
    {"large_exponent", "1,5E300"},
    {"1E-4000", "1E-4000"},
    {"400_digits", digits(200) + "," + digits(200)},
};

void readReal(benchmark::State& state, const std::string& comma)
{
    const std::string separator = ",";
    for (auto _ : state) benchmark::DoNotOptimize(core::readReal(comma, separator));
}

void strtold(benchmark::State& state, const std::string& comma)
{
    std::string point = comma;
    for (char& c : point)
        if (c == ',') c = '.';
    for (auto _ : state) benchmark::DoNotOptimize(std::strtold(point.c_str(), nullptr));
}

// Each case next to its baseline, so that both see the same machine load.
const bool kRegistered = [] {
    for (int i = 0; i < 8; ++i) {
        const std::string name = kMagnitudeNames[i];
        for (const int digits : {3, 5, 15, 18})
            benchmark::RegisterBenchmark(("writeReal" + std::to_string(digits) + "/" + name).c_str(), writeReal,
                                         kMagnitudes[i], digits);
        benchmark::RegisterBenchmark(("snprintf17Le/" + name).c_str(), snprintf17Le, kMagnitudes[i]);
    }
    for (std::size_t i = 0; i < std::size(kRandomMagnitudes); ++i) {
        const std::string name = std::string("random_") + kRandomNames[i];
        for (const int digits : {3, 5, 15, 18}) {
            benchmark::RegisterBenchmark(("writeReal" + std::to_string(digits) + "/" + name).c_str(),
                                         writeRealRandom, kRandomMagnitudes[i], digits);
            benchmark::RegisterBenchmark(("writeRealInto" + std::to_string(digits) + "/" + name).c_str(),
                                         writeRealIntoRandom, kRandomMagnitudes[i], digits);
        }
        benchmark::RegisterBenchmark(("snprintf17Le/" + name).c_str(), snprintf17LeRandom, kRandomMagnitudes[i]);
    }
    for (const Shape& shape : kShapes) {
        const std::string name = shape.name;
        benchmark::RegisterBenchmark(("readReal/" + name).c_str(), readReal, shape.comma);
        benchmark::RegisterBenchmark(("strtold/" + name).c_str(), strtold, shape.comma);
    }
    return true;
}();

}  // namespace
#endif
