// SPDX-License-Identifier: MIT
// The cost of Extended: one full calculation and each operation, with Extended
// and with the x87's own long double side by side, so results read as ratios.
#include "core/calculation_steps.h"
#include "core/extended.h"

#include "x87_arithmetic.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Stores a copy of each shown text, so a timed calculation also pays for keeping its strings.
class CollectingSink : public core::CalculationSink {
public:
    std::vector<std::string> texts;
    void show(core::Output, const std::string& text) override { texts.push_back(text); }
    void warn(const std::string& message) override { texts.push_back(message); }
};

template <class Number>
void fullCalculation(benchmark::State& state)
{
    core::setDecimalSeparator(",");
    const core::CalculationInput input{"100", "8", "2", 2, 2, core::Lap};
    for (auto _ : state) {
        core::JointValues values;
        CollectingSink sink;
        // Up to twelve texts fit without the vector growing; the reservation itself is still
        // inside the timed loop.
        sink.texts.reserve(12);
        benchmark::DoNotOptimize(core::steps::calculate<Number>(input, values, sink));
        benchmark::DoNotOptimize(sink.texts.data());
    }
}
BENCHMARK(fullCalculation<core::Extended>);

// Operands of the calculation's size: normal values between 2^-32 and 2^32.
constexpr std::size_t kCount = 1024;
// Fills one of two static arrays, picked by the seed's lowest bit, so the references for seeds 0
// and 1 can be held together. Every call refills its array with the same sequence for the same
// seed.
const std::array<core::Extended, kCount>& operands(std::uint64_t seed)
{
    static std::array<core::Extended, kCount> values[2];
    auto& out = values[seed & 1];
    std::uint64_t state = 0x9E3779B97F4A7C15ULL ^ seed;
    for (core::Extended& x : out) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // The top six bits give an exponent from kBias - 32 to kBias + 31; a value of 32 there
        // gives kBias, a magnitude from 1 to below 2. Forcing the integer bit keeps the number
        // normal, so no divisor is zero. Signs vary with the lowest bit.
        x = core::Extended::fromParts((state & 1) != 0, core::Extended::kBias - 32 + static_cast<int>(state >> 58),
                                      state | core::Extended::kIntegerBit);
    }
    return out;
}

// Conversion to Number happens before the timed loop, so only op and the array accesses are
// measured. One iteration is kCount operations, hence the item count below.
template <class Number, class Op>
void operation(benchmark::State& state, Number (*convert)(core::Extended), Op op)
{
    std::vector<Number> a, b, r(kCount);
    for (core::Extended x : operands(0)) a.push_back(convert(x));
    for (core::Extended x : operands(1)) b.push_back(convert(x));
    for (auto _ : state) {
        for (std::size_t i = 0; i < kCount; ++i) r[i] = op(a[i], b[i]);
        benchmark::DoNotOptimize(r.data());
        // Makes the writes to r count as observed, so the compiler cannot drop the inner loop's
        // stores.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}

// The identity conversion, letting Extended go through the same template as a converted type.
core::Extended same(core::Extended x) { return x; }

template <class Number>
void registerOperations(const char* type, Number (*convert)(core::Extended))
{
    auto add = [](Number x, Number y) { return x + y; };
    auto multiply = [](Number x, Number y) { return x * y; };
    auto divide = [](Number x, Number y) { return x / y; };
    // Returns the smaller operand, not a bool, so the result fits the Number array and depends on
    // the comparison.
    auto less = [](Number x, Number y) { return x < y ? x : y; };
    auto store = [](Number x, Number) { return core::Arithmetic<Number>::toDouble(x); };
    const std::string suffix = std::string("/") + type;
    benchmark::RegisterBenchmark(("add" + suffix).c_str(), [=](benchmark::State& s) { operation(s, convert, add); });
    benchmark::RegisterBenchmark(("multiply" + suffix).c_str(),
                                 [=](benchmark::State& s) { operation(s, convert, multiply); });
    benchmark::RegisterBenchmark(("divide" + suffix).c_str(),
                                 [=](benchmark::State& s) { operation(s, convert, divide); });
    benchmark::RegisterBenchmark(("compare" + suffix).c_str(), [=](benchmark::State& s) { operation(s, convert, less); });
    // Has its own loop because the results are doubles, while operation() stores Number. The
    // lambdas capture by value since they run after this function has returned.
    benchmark::RegisterBenchmark(("storeToDouble" + suffix).c_str(), [=](benchmark::State& s) {
        std::vector<double> r(kCount);
        std::vector<Number> a;
        for (core::Extended x : operands(0)) a.push_back(convert(x));
        for (auto _ : s) {
            for (std::size_t i = 0; i < kCount; ++i) r[i] = store(a[i], a[i]);
            benchmark::DoNotOptimize(r.data());
            benchmark::ClobberMemory();
        }
        s.SetItemsProcessed(static_cast<std::int64_t>(s.iterations() * kCount));
    });
}

// Its initializer registers the benchmarks during static initialization, before main starts; the
// value itself carries nothing.
const bool kRegistered = [] {
    registerOperations<core::Extended>("Extended", same);
#ifdef NITY_HAVE_X87
    registerOperations<long double>("x87", toNative);
#endif
    return true;
}();

}  // namespace

#ifdef NITY_HAVE_X87
BENCHMARK(fullCalculation<long double>);
#endif
