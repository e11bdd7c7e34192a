// SPDX-License-Identifier: MIT
// The calculation with Extended against the same steps with the x87's long double,
// on random inputs over the ranges where results, ties and every failure occur.
#include "core/calculation.h"

#include "recording_sink.h"
#include "separator_fixture.h"
#include "x87_arithmetic.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <vector>

#ifdef NITY_HAVE_X87

namespace {

struct Rng {
    std::uint64_t state;
    std::uint64_t next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
};

// A number text as a user might type it: a few digits, a fraction, an exponent.
std::string numberText(Rng& rng)
{
    std::string text;
    if (rng.below(6) == 0) text += '-';
    const int digits = rng.below(4) == 0 ? 1 + rng.below(24) : 1 + rng.below(4);
    const int point = rng.below(digits + 1);
    for (int i = 0; i < digits; ++i) {
        if (i == point && rng.below(2)) text += ',';
        text += static_cast<char>('0' + (i == 0 && rng.below(8) == 0 ? 0 : rng.below(10)));
    }
    if (rng.below(5) == 0) {
        const int range = rng.below(3) == 0 ? 640 : 12;
        text += 'E' + std::to_string(rng.below(2 * range + 1) - range);
    }
    return text;
}

struct Outcome {
    std::vector<std::string> events;
    std::string error;
    core::JointValues values;
};

template <class Number>
Outcome run(const core::CalculationInput& input, const core::JointValues& start)
{
    Outcome result;
    result.values = start;
    RecordingSink sink;
    if (const auto failure = core::steps::calculate<Number>(input, result.values, sink))
        result.error = failure->message.c_str();  // as what() gives it
    result.events = sink.events;
    return result;
}

std::vector<std::uint64_t> bits(const core::JointValues& v)
{
    std::vector<std::uint64_t> out;
    for (double q : {v.F, v.g, v.nRow, v.kr, v.kn, v.d, v.n, v.t, v.e1, v.a, v.e, v.b, v.bMin})
        out.push_back(std::bit_cast<std::uint64_t>(q));
    return out;
}

TEST(CalculationAgainstX87, SameEventsAndValuesOnRandomInputs)
{
    WithSeparator comma(",");
    Rng rng{0x5DEECE66DULL};
    int failures = 0;
    for (int i = 0; i < 20000; ++i) {
        core::CalculationInput input;
        input.force = numberText(rng);
        input.thickness = numberText(rng);
        input.perRow = std::to_string(rng.below(8) == 0 ? static_cast<int>(rng.next() >> 33) : rng.below(20));
        input.platePosition = rng.below(19) - 1;
        input.rivetPosition = rng.below(19) - 1;
        input.jointKind = rng.below(2);
        core::JointValues start;
        start.t = 7.0;  // a value the calculation must overwrite or keep alike
        const Outcome extended = run<core::Extended>(input, start);
        const Outcome native = run<long double>(input, start);
        if (!extended.error.empty()) ++failures;
        ASSERT_EQ(extended.events, native.events) << input.force << " " << input.thickness << " " << input.perRow;
        ASSERT_EQ(extended.error, native.error) << input.force << " " << input.thickness;
        ASSERT_EQ(bits(extended.values), bits(native.values)) << input.force << " " << input.thickness;
    }
    // Both outcomes occur in the sample.
    EXPECT_GT(failures, 100);
    EXPECT_LT(failures, 19000);
}

// The reading above is shared by both runs; here it meets the C library's, which
// rounds every text correctly, as the reading's one multiplication or division does.
TEST(ReadRealAgainstX87, NearestExtendedValueLikeStrtold)
{
    Rng rng{0x2545F4914F6CDD1DULL};
    for (int i = 0; i < 50000; ++i) {
        const std::string text = numberText(rng);
        std::string c = text;
        for (char& ch : c)
            if (ch == ',') ch = '.';
        const long double expected = std::strtold(c.c_str(), nullptr);
        if (std::isinf(expected)) continue;
        const core::Extended value = core::readReal(text, ",");
        ASSERT_TRUE(value == fromNative(expected) && value.negative() == std::signbit(expected)) << text;
    }
}

}  // namespace

#endif  // NITY_HAVE_X87
