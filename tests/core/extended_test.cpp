// SPDX-License-Identifier: MIT
#include "core/extended.h"

#include "x87.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using core::Extended;

// Tests core::Extended, an extended-precision number, at two levels. Tables and direct checks
// state the exact bits expected from arithmetic, conversions and comparisons. Where NITY_HAVE_X87
// is defined, seeded random operand pairs also go through both Extended and the native long
// double, and the differences gather in a Mismatches that the tests turn into failures. The
// generators favour the edges of the format, since evenly random bits would seldom give a tie, a
// cancellation or a subnormal.
constexpr std::uint64_t kOne = 0x8000000000000000ULL;
constexpr int kBias = Extended::kBias;

// The significand holds its leading bit explicitly, so X(false, kBias, kOne) is 1.0, and its
// lowest bit is worth 2^-63.
Extended X(bool negative, int exponent, std::uint64_t significand)
{
    return Extended::fromParts(negative, exponent, significand);
}

std::string hex(Extended x)
{
    char text[48];
    std::snprintf(text, sizeof text, "%s%04X:%016llX", x.negative() ? "-" : "+", x.biasedExponent(),
                  static_cast<unsigned long long>(x.significand()));
    return text;
}

bool sameBits(Extended a, Extended b)
{
    // The fields are compared because == calls the two zeros equal and a NaN unequal even to
    // itself.
    return a.negative() == b.negative() && a.biasedExponent() == b.biasedExponent() &&
           a.significand() == b.significand();
}

// --- Worked examples: the rules as stated, on every machine. ---

struct OperationCase {
    const char* name;
    char op;
    Extended a, b, result;
};

// X is not constexpr, so these may be initialised at start-up, in the order written; they must
// stay above kOperations, which copies them.
const Extended kOneX = X(false, kBias, kOne);
const Extended kInf = X(false, 0x7FFF, kOne);
const Extended kDefaultNaN = X(true, 0x7FFF, 0xC000000000000000ULL);

// Next to 1.0 the last place is worth 2^-63. Adding 2^-64 is exactly half of that and stays at the
// even kOne; adding 1.5 x 2^-63 lies midway between kOne | 1 and kOne | 2 and goes to the even
// one. Among subnormals the unit is 2^-16445: ~0 at exponent 1, halved, is 2^63 - 0.5 units, a tie
// that rounds up to the smallest normal number.
const OperationCase kOperations[] = {
    {"tie_goes_to_even_below", '+', kOneX, X(false, kBias - 64, kOne), kOneX},
    {"tie_goes_to_even_above", '+', kOneX, X(false, kBias - 63, 0xC000000000000000ULL), X(false, kBias, kOne | 2)},
    {"above_tie_rounds_up", '+', kOneX, X(false, kBias - 64, kOne | (1ULL << 27)), X(false, kBias, kOne | 1)},
    {"carry_into_exponent", '+', X(false, kBias, ~0ULL), X(false, kBias - 64, kOne), X(false, kBias + 1, kOne)},
    {"cancellation_is_exact", '-', X(false, kBias, kOne | 1), kOneX, X(false, kBias - 63, kOne)},
    {"x_minus_x_is_plus_zero", '-', kOneX, kOneX, X(false, 0, 0)},
    {"minus_zeros_add_to_minus_zero", '+', X(true, 0, 0), X(true, 0, 0), X(true, 0, 0)},
    {"subnormal_product_exact", '*', X(false, 1, kOne), X(false, kBias - 63, kOne), X(false, 0, 1)},
    {"subnormal_tie_to_zero", '*', X(false, 1, kOne), X(false, kBias - 64, kOne), X(false, 0, 0)},
    {"subnormal_tie_rounds_to_normal", '*', X(false, 1, ~0ULL), X(false, kBias - 1, kOne), X(false, 1, kOne)},
    {"overflow_to_infinity", '*', X(false, 0x7FFE, ~0ULL), X(false, kBias + 1, kOne), kInf},
    {"one_third", '/', kOneX, X(false, kBias + 1, 0xC000000000000000ULL), X(false, kBias - 2, 0xAAAAAAAAAAAAAAABULL)},
    {"division_by_zero", '/', -kOneX, X(false, 0, 0), -kInf},
    {"zero_by_zero", '/', X(false, 0, 0), X(false, 0, 0), kDefaultNaN},
    {"infinity_minus_infinity", '-', kInf, kInf, kDefaultNaN},
    {"zero_times_infinity", '*', X(false, 0, 0), -kInf, kDefaultNaN},
    {"signalling_nan_made_quiet", '+', X(false, 0x7FFF, kOne | 5), kOneX, X(false, 0x7FFF, 0xC000000000000005ULL)},
    {"quiet_nan_wins_over_signalling", '*', X(false, 0x7FFF, kOne | 0x3000), X(true, 0x7FFF, 0xC000000000000001ULL),
     X(true, 0x7FFF, 0xC000000000000001ULL)},
    {"larger_significand_wins", '/', X(true, 0x7FFF, 0xC000000000000001ULL), X(false, 0x7FFF, 0xC000000000000002ULL),
     X(false, 0x7FFF, 0xC000000000000002ULL)},
    {"unnormal_is_invalid", '+', X(false, kBias, 1), kOneX, kDefaultNaN},
};

class ExtendedOperation : public ::testing::TestWithParam<OperationCase> {};

Extended apply(char op, Extended a, Extended b)
{
    switch (op) {
    case '+': return a + b;
    case '-': return a - b;
    case '*': return a * b;
    default: return a / b;
    }
}

TEST_P(ExtendedOperation, GivesTheStatedBits)
{
    const OperationCase& c = GetParam();
    const Extended result = apply(c.op, c.a, c.b);
    EXPECT_TRUE(sameBits(result, c.result)) << hex(result) << " instead of " << hex(c.result);
}

INSTANTIATE_TEST_SUITE_P(Rules, ExtendedOperation, ::testing::ValuesIn(kOperations),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Extended, ConstantsAndConversions)
{
    constexpr Extended pi314 = Extended::fromParts(false, 16384, 0xC8F5C28F5C28F5C3ULL);
    static_assert(pi314.biasedExponent() == 16384 && !pi314.negative());
    EXPECT_TRUE(sameBits(Extended::fromInt64(-3), X(true, kBias + 1, 0xC000000000000000ULL)));
    EXPECT_TRUE(sameBits(Extended::fromInt64(INT64_MIN), X(true, kBias + 63, kOne)));
    EXPECT_TRUE(sameBits(Extended::fromUint64(~0ULL), X(false, kBias + 63, ~0ULL)));
    EXPECT_TRUE(sameBits(Extended::fromDouble(0x1p-1074), X(false, kBias - 1074, kOne)));
    EXPECT_EQ(Extended::fromDouble(0.1).toDouble(), 0.1);
    EXPECT_EQ(X(false, kBias + 1024, kOne).toDouble(), HUGE_VAL);                             // too large
    EXPECT_EQ(X(false, kBias - 1075, kOne).toDouble(), 0.0);                                  // a tie: 0 is even
    EXPECT_EQ(X(false, kBias - 1075, kOne | 1).toDouble(), 0x1p-1074);                        // above the tie
    // A double keeps 53 of the 64 significand bits, so the last 11 are rounded off: 0x400 is
    // exactly half of the unit 0x800. 0xC00 is one and a half units and goes to two, 2 x 2^-52 =
    // 2^-51.
    EXPECT_EQ(X(false, kBias, kOne | 0x400).toDouble(), 1.0);                                 // a tie: even
    EXPECT_EQ(X(false, kBias, kOne | 0xC00).toDouble(), 1.0 + 0x1p-51);                       // a tie: even is up
    EXPECT_EQ(X(false, kBias + 1023, ~0ULL).toDouble(), HUGE_VAL);                            // rounds past DBL_MAX
    EXPECT_TRUE(std::isnan(kDefaultNaN.toDouble()) && std::signbit(kDefaultNaN.toDouble()));
}

TEST(Extended, ComparisonsAreIeee)
{
    const Extended nan = kDefaultNaN;
    const Extended zero = X(false, 0, 0);
    EXPECT_TRUE(zero == -zero);
    EXPECT_FALSE(zero < -zero);
    EXPECT_FALSE(nan == nan);
    EXPECT_TRUE(nan != nan);
    // With a NaN every ordered comparison is false, so <= must not be computed as the negation of
    // >.
    EXPECT_FALSE(nan < kOneX || nan > kOneX || nan <= kOneX || nan >= kOneX);
    EXPECT_TRUE(-kInf < -kOneX && -kOneX < -zero && zero < X(false, 0, 1) && X(false, 0, 1) < kOneX);
    EXPECT_TRUE(X(false, 0, kOne) == X(false, 1, kOne));  // a pseudo-denormal is the smallest normal
    EXPECT_TRUE(kOneX <= kOneX && kOneX >= kOneX && !(kOneX < kOneX));
}

#ifdef NITY_HAVE_X87

// --- Bit for bit against the x87. ---

struct Rng {
    // SplitMix64: the state advances by a fixed step and next() scrambles a copy, so one seed
    // repeats one sequence.
    std::uint64_t state;
    std::uint64_t next()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
};

// A significand with only its top `bits` bits random: short ones make exact
// results and ties in rounding frequent.
std::uint64_t significand(Rng& rng)
{
    std::uint64_t s = rng.next() | kOne;
    switch (rng.below(4)) {
    // Clears the lowest 0 to 63 bits; at 63 just the leading bit, forced on above, is left.
    case 0: return s & ~((1ULL << rng.below(64)) - 1);
    case 1: return rng.below(2) ? ~0ULL : kOne | rng.below(4);
    default: return s;
    }
}

Extended operand(Rng& rng)
{
    const bool negative = rng.below(2) != 0;
    switch (rng.below(16)) {
    case 0: return X(negative, 0, 0);
    case 1: return X(negative, 0x7FFF, kOne);
    case 2: {  // NaNs, quiet or signalling, small or random payloads
        std::uint64_t payload = rng.below(2) ? rng.next() : static_cast<std::uint64_t>(rng.below(4));
        if (rng.below(2)) payload |= 1ULL << 62;
        // With no bit set below the leading one, the encoding would be an infinity and not a NaN.
        if ((payload & ~kOne) == 0) payload |= 1;
        return X(negative, 0x7FFF, kOne | payload);
    }
    // Shifting by at least 1 clears the leading bit, without which exponent 0 would give a
    // pseudo-denormal; the result can also be zero.
    case 3: return X(negative, 0, rng.next() >> (1 + rng.below(63)));  // subnormal
    case 4: return X(negative, 1 + rng.below(130), significand(rng));  // next to the subnormals
    case 5: return X(negative, 0x7FFF - 1 - rng.below(130), significand(rng));  // next to overflow
    // Magnitudes from about 2^-1093 to 2^-954, across both the smallest subnormal double, 2^-1074,
    // and the smallest normal one, 2^-1022.
    case 6: return X(negative, kBias - 1023 - 70 + rng.below(140), significand(rng));  // double underflow
    case 7: return X(negative, kBias + 1023 - 70 + rng.below(140), significand(rng));  // double overflow
    case 8: return X(negative, 16383 + rng.below(200) - 100, significand(rng));  // the calculation's range
    case 9:
        if (rng.below(32) == 0) {  // encodings the x87 refuses, and pseudo-denormals
            switch (rng.below(3)) {
            case 0: return X(negative, 1 + rng.below(0x7FFF), rng.next() & ~kOne);
            case 1: return X(negative, 0x7FFF, rng.next() & ~kOne);
            default: return X(negative, 0, rng.next() | kOne);
            }
        }
        [[fallthrough]];
    default: return X(negative, 1 + rng.below(0x7FFE), significand(rng));
    }
}

// A second operand near the first, or a fixed distance below it, makes
// cancellation, carries and halfway cases; otherwise an independent one.
Extended partner(Rng& rng, Extended a)
{
    if (a.biasedExponent() == 0 || a.biasedExponent() == 0x7FFF || rng.below(3) != 0) return operand(rng);
    const bool negative = rng.below(2) != 0;
    // Three times in four the distance is 62 to 65, where b falls at the end of a's 64 bits: at
    // 64, a significand of kOne is half of a's last place. The wider draw, 0 to 139, includes
    // near-equal exponents and operands too small to matter.
    const int distance = rng.below(4) == 0 ? rng.below(140) : 62 + rng.below(4);
    const int e = a.biasedExponent() - distance;
    // The shifted noise leaves a's upper bits alone, so at a small distance a subtraction cancels
    // many leading bits.
    std::uint64_t s = rng.below(2) ? kOne : a.significand() ^ (rng.next() >> rng.below(64));
    s |= kOne;
    if (rng.below(4) == 0) s = kOne | static_cast<std::uint64_t>(rng.below(3));
    // Below exponent 1 the number becomes a subnormal, which has the scale of exponent 1, so the
    // significand moves right by 1 - e: for e = 0, kOne becomes 0x4000000000000000. From 64 places
    // on, 0 is used, because such a shift of a 64-bit value is undefined.
    return X(negative, e < 1 ? 0 : e, e < 1 ? (1 - e < 64 ? s >> (1 - e) : 0) : s);
}

// Counts every difference but keeps the text of the first 12, so a broad failure stays readable.
// There is no lock, so each thread needs its own.
struct Mismatches {
    std::uint64_t count = 0;
    std::vector<std::string> examples;
    void add(const std::string& what, Extended a, Extended b, const std::string& got, const std::string& want)
    {
        if (count++ < 12) examples.push_back(what + " " + hex(a) + " , " + hex(b) + ": " + got + " instead of " + want);
    }
};

// Gives one character for each relation, in an order both overloads must share: a below b makes
// ".!<l..." and a NaN makes ".!....u". Comparing two such strings checks all the operators at once
// and shows which is wrong.
std::string compareBits(Extended a, Extended b)
{
    const auto ordering = a <=> b;
    std::string text;
    text += a == b ? '=' : '.';
    text += a != b ? '!' : '.';
    text += a < b ? '<' : '.';
    text += a <= b ? 'l' : '.';
    text += a > b ? '>' : '.';
    text += a >= b ? 'g' : '.';
    text += ordering == std::partial_ordering::unordered ? 'u' : '.';
    return text;
}

std::string compareBits(long double a, long double b)
{
    std::string text;
    text += a == b ? '=' : '.';
    text += a != b ? '!' : '.';
    text += a < b ? '<' : '.';
    text += a <= b ? 'l' : '.';
    text += a > b ? '>' : '.';
    text += a >= b ? 'g' : '.';
    text += std::isunordered(a, b) ? 'u' : '.';
    return text;
}

std::string doubleHex(double value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
    return text;
}

// Runs every operation on `pairs` operand pairs from `seed`; returns the operations done.
std::uint64_t compareWithX87(std::uint64_t seed, std::uint64_t pairs, Mismatches& out)
{
    Rng rng{seed};
    std::uint64_t operations = 0;
    // The native result is brought back to Extended, so NaN payloads and signs of zero count too.
    // Operations on one operand still pass b, which appears just in the report.
    auto check = [&](const char* what, Extended a, Extended b, Extended got, long double want) {
        ++operations;
        if (!sameBits(got, fromNative(want))) out.add(what, a, b, hex(got), hex(fromNative(want)));
    };
    for (std::uint64_t i = 0; i < pairs; ++i) {
        const Extended a = operand(rng);
        const Extended b = partner(rng, a);
        const long double na = toNative(a);
        const long double nb = toNative(b);
        check("+", a, b, a + b, na + nb);
        check("-", a, b, a - b, na - nb);
        check("*", a, b, a * b, na * nb);
        check("/", a, b, a / b, na / nb);
        check("neg", a, b, -a, -na);
        ++operations;
        if (compareBits(a, b) != compareBits(na, nb)) out.add("compare", a, b, compareBits(a, b), compareBits(na, nb));
        ++operations;
        const double stored = static_cast<double>(na);
        if (std::bit_cast<std::uint64_t>(a.toDouble()) != std::bit_cast<std::uint64_t>(stored))
            out.add("toDouble", a, b, doubleHex(a.toDouble()), doubleHex(stored));
        const std::uint64_t bits = rng.next();
        // Half are random bit patterns; the other half narrow na, which brings in values near the
        // double's limits from operand().
        const double d = rng.below(2) ? std::bit_cast<double>(bits) : static_cast<double>(na);
        check("fromDouble", a, b, Extended::fromDouble(d), static_cast<long double>(d));
        const std::uint64_t u = bits >> rng.below(64);
        check("fromUint64", a, b, Extended::fromUint64(u), static_cast<long double>(u));
        // The arithmetic shift keeps the sign, so small negative numbers occur as well as large
        // ones.
        const auto s = static_cast<std::int64_t>(rng.next()) >> rng.below(64);
        check("fromInt64", a, b, Extended::fromInt64(s), static_cast<long double>(s));
    }
    return operations;
}

TEST(ExtendedAgainstX87, SampleOverTheWholeRange)
{
    Mismatches mismatches;
    // A million pairs make ten million operations.
    const std::uint64_t operations = compareWithX87(20261222, 1'000'000, mismatches);
    EXPECT_EQ(mismatches.count, 0u) << "of " << operations << " operations";
    for (const std::string& example : mismatches.examples) ADD_FAILURE() << example;
}

#ifdef NITY_EXTENDED_SWEEP
// The long run: NITY_SWEEP_PAIRS operand pairs (ten operations each) on
// NITY_SWEEP_THREADS threads, each from its own seed.
TEST(ExtendedAgainstX87, Sweep)
{
    auto setting = [](const char* name, std::uint64_t fallback) {
        const char* text = std::getenv(name);
        return text != nullptr ? std::strtoull(text, nullptr, 10) : fallback;
    };
    const std::uint64_t pairs = setting("NITY_SWEEP_PAIRS", 10'000'000);
    // At least one thread, because the pairs are divided by this number below; a setting without
    // digits reads as 0.
    const unsigned threads = static_cast<unsigned>(std::max<std::uint64_t>(1, setting("NITY_SWEEP_THREADS", 4)));
    // Sized before the threads start: each thread writes just its own element, and none moves
    // while in use.
    std::vector<Mismatches> mismatches(threads);
    std::vector<std::uint64_t> operations(threads);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            // The first threads take one pair more until the remainder is used up: 10 pairs on 4
            // threads are shared as 3, 3, 2 and 2.
            operations[t] = compareWithX87(0xC0FFEE00ULL + t, pairs / threads + (t < pairs % threads), mismatches[t]);
        });
    for (std::thread& worker : workers) worker.join();
    std::uint64_t total = 0, differing = 0;
    for (unsigned t = 0; t < threads; ++t) {
        total += operations[t];
        differing += mismatches[t].count;
        for (const std::string& example : mismatches[t].examples) ADD_FAILURE() << example;
    }
    std::printf("%llu operations, %llu differing\n", static_cast<unsigned long long>(total),
                static_cast<unsigned long long>(differing));
    EXPECT_EQ(differing, 0u);
}
#endif  // NITY_EXTENDED_SWEEP

#endif  // NITY_HAVE_X87

}  // namespace
