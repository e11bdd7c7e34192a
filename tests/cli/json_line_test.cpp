// SPDX-License-Identifier: MIT
// The streaming JSON writer against nlohmann's dump of the same values: every
// text byte for byte, every number in the dump's layout with digits that read
// back to the same double (the shortest, which in rare cases end in another
// digit than the dump's).
#include "cli/cases.h"
#include "cli/json_line.h"
#include "cli/options.h"
#include "core/data_file.h"
#include "core/numtext.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ios>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

std::string dumped(const nlohmann::ordered_json& json)
{
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string written(double value)
{
    std::string out;
    cli::JsonLine(out).number(value);
    return out;
}

// A number with to_chars' shortest digits, as the dump writes it or with other
// digits that read back to the same double, no more of them, in the same layout
// (the point at the same place, the same exponent, ".0" on the same numbers):
// the reason when it is not.
std::optional<std::string> unlikeDump(double value)
{
    const std::string text = written(value), dump = dumped(value);
    const auto why = [&](const char* what) { return std::string(what) + ": " + text + " (dump " + dump + ")"; };
    // The digits are to_chars' shortest, whichever way the writer found them.
    const auto significant = [](std::string number) {
        number = number.substr(0, number.find('e'));
        std::erase_if(number, [](char c) { return c == '-' || c == '.'; });
        number.erase(0, number.find_first_not_of('0'));
        number.erase(number.find_last_not_of('0') + 1);
        return number;
    };
    char shortest[64];
    char* const last =
        std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific).ptr;
    if (std::isfinite(value) && significant(text) != significant(std::string(shortest, last)))
        return why("not to_chars' digits");
    if (text == dump) return std::nullopt;
    double back = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
    if (!std::isfinite(value) || ec != std::errc{} || end != text.data() + text.size() ||
        std::bit_cast<std::uint64_t>(back) != std::bit_cast<std::uint64_t>(value))
        return why("reads back otherwise");
    if (text.size() > dump.size()) return why("more digits");
    const auto layout = [](const std::string& number) {
        const std::size_t e = number.find('e');
        return std::make_tuple(number.find('.'), e == std::string::npos ? std::string() : number.substr(e),
                               number.ends_with(".0"));
    };
    if (layout(text) != layout(dump)) return why("another layout");
    return std::nullopt;
}

// The dump of a parsed line, its real numbers written by the writer.
std::string dumpedWithWrittenNumbers(const nlohmann::ordered_json& json)
{
    if (json.is_number_float()) return written(json.get<double>());
    if (!json.is_object()) return dumped(json);
    std::string text = "{";
    for (const auto& [key, value] : json.items())
        text += (text.size() > 1 ? "," : "") + dumped(key) + ":" + dumpedWithWrittenNumbers(value);
    return text + "}";
}

// Doubles of the kinds whose shortest forms take different paths: any bits
// (subnormals and the exponent forms among them), whole numbers, decimals of
// one to nine places at every magnitude, the neighbours of powers of ten and
// of two, and results formed as the calculation forms them (products and
// quotients of short decimals).
class Doubles {
public:
    explicit Doubles(std::uint64_t seed) : random_(seed) {}
    double next()
    {
        const std::uint64_t kind = random_() % 13;
        switch (kind) {
        case 0: {
            const std::uint64_t bits = random_();
            double any;
            std::memcpy(&any, &bits, sizeof any);
            return any;
        }
        case 1: return std::ldexp(static_cast<double>(random_() >> 11), static_cast<int>(random_() % 2200) - 1126);
        case 2: return static_cast<double>(random_() >> (random_() % 64));
        case 3: {
            const double digits = static_cast<double>(random_() % 1000000000);
            return digits / std::pow(10.0, static_cast<int>(random_() % 25) - 6);
        }
        case 4: {
            const double power = std::pow(10.0, static_cast<int>(random_() % 40) - 20);
            return nearby(power);
        }
        case 5: return nearby(std::ldexp(1.0, static_cast<int>(random_() % 140) - 70));
        case 6:
        case 10:
        case 11: return std::pow(10.0, std::uniform_real_distribution<double>(-5, 17)(random_));
        case 12: return nearby(std::pow(10.0, std::uniform_real_distribution<double>(-5, 17)(random_)));
        case 7: {
            const double thickness = static_cast<double>(random_() % 60000 + 1) / 1000;
            const double factor[] = {1.5, 2, 3, 4};
            return factor[random_() % 4] * 2 * thickness;
        }
        case 8: {
            const double force = static_cast<double>(random_() % 2000000 + 1) / 1000;
            const double thickness = static_cast<double>(random_() % 60000 + 1) / 1000;
            const double stress = static_cast<double>(random_() % 400 + 50);
            return 1000 * force / (thickness * stress) + 2 * thickness * static_cast<double>(random_() % 12);
        }
        default: {
            const double force = static_cast<double>(random_() % 2000000 + 1) / 1000;
            const double d = 2 * static_cast<double>(random_() % 60000 + 1) / 1000;
            return 4000 * force / (d * d * 3.14 * static_cast<double>(random_() % 400 + 50));
        }
        }
    }

private:
    // The value or one of its neighbours up to three steps away, of either sign.
    double nearby(double value)
    {
        for (std::uint64_t steps = random_() % 4; steps > 0; --steps)
            value = std::nextafter(value, random_() % 2 == 0 ? 0.0 : HUGE_VAL);
        return random_() % 8 == 0 ? -value : value;
    }
    std::mt19937_64 random_;
};

// Doubles where the writer's own paths and their margins are tried hardest:
// short decimals and their nearest neighbours (a short form at the very edge
// of the rounding interval), numbers with whole parts of every length and a
// few places, binary fractions of few bits (whose decimals end in 5: two
// shortest forms equally near), and the results of batch cases formed as the
// calculation forms them (a stored double, a product or quotient of stored
// doubles rounded once from a wider number) with their neighbours.
class TargetedDoubles {
public:
    explicit TargetedDoubles(std::uint64_t seed) : random_(seed) {}
    double next()
    {
        switch (random_() % 5) {
        case 4: {
            const auto whole = static_cast<double>(random_() >> (11 + random_() % 50));
            return std::ldexp(whole, -static_cast<int>(random_() % 66));
        }
        case 0: {
            const std::uint64_t length = 1 + random_() % 17;
            const auto digits = static_cast<long double>(random_() % kPowers[length]);
            const int places = static_cast<int>(random_() % 20);
            return nearby(digits / std::pow(10.0L, places));
        }
        case 1: {
            const std::uint64_t length = random_() % 16;
            const auto whole = static_cast<double>(random_() % kPowers[length]);
            const std::uint64_t places = 1 + random_() % 6;
            return whole + static_cast<double>(random_() % kPowers[places]) / static_cast<double>(kPowers[places]);
        }
        default: {
            // F and g as typed (up to three places), the stresses of the tables' range.
            const long double F = typed(1, 2000);
            const long double g = typed(1, 60);
            const auto kr = static_cast<long double>(80 + random_() % 400);
            const auto kn = static_cast<long double>(50 + random_() % 300);
            const double gStored = static_cast<double>(g), d = 2 * gStored;
            const long double D = d;
            const long double results[] = {
                3 * D, 4 * D, 1.5L * D, 2 * D,
                4000 * static_cast<long double>(static_cast<double>(F)) / (D * D * 3.14L * kn),
                1000 * static_cast<long double>(static_cast<double>(F)) / (gStored * kr) + D,
                1000 * static_cast<long double>(static_cast<double>(F)) / (kr * gStored) +
                    static_cast<long double>(1 + random_() % 11) * D};
            const auto value = static_cast<double>(results[random_() % std::size(results)]);
            return random_() % 4 == 0 ? nearby(value) : value;
        }
        }
    }

private:
    static constexpr std::uint64_t kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000,
                                                1000000000, 10000000000, 100000000000, 1000000000000,
                                                10000000000000, 100000000000000, 1000000000000000,
                                                10000000000000000, 100000000000000000};
    long double typed(int low, int high)
    {
        const int places = static_cast<int>(random_() % 4);
        const std::uint64_t scale = kPowers[places];
        const std::uint64_t units = (static_cast<std::uint64_t>(low) * scale) +
                                    random_() % (static_cast<std::uint64_t>(high - low) * scale);
        return static_cast<long double>(static_cast<double>(units) / static_cast<double>(scale));
    }
    // The value or one of its neighbours up to three steps away.
    double nearby(long double wide)
    {
        double value = static_cast<double>(wide);
        for (std::uint64_t steps = random_() % 4; steps > 0; --steps)
            value = std::nextafter(value, random_() % 2 == 0 ? 0.0 : HUGE_VAL);
        return value;
    }
    std::mt19937_64 random_;
};

// Checks `count` doubles from `seed`: the count of those written unlike the
// dump, each reported; `otherDigits` counts those written with other digits.
template <class Generator = Doubles>
std::uint64_t differences(std::uint64_t seed, std::uint64_t count, std::uint64_t* otherDigits = nullptr)
{
    Generator doubles(seed);
    std::uint64_t failures = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        const double value = doubles.next();
        if (const auto why = unlikeDump(value)) {
            if (++failures <= 20) ADD_FAILURE() << std::hexfloat << value << std::defaultfloat << ": " << *why;
        } else if (otherDigits != nullptr && written(value) != dumped(value)) {
            ++*otherDigits;
        }
    }
    return failures;
}

}  // namespace

using cli::JsonLine;

TEST(JsonLine, StringsAsDumpWritesThem)
{
    const std::vector<std::string> texts = {
        "", "120,17", "St3S", "a\"b", "back\\slash", "tab\there", "cr\rlf\n", std::string("nul\0x", 5),
        "\x01\x1f\x7f", "\b\f", "Zażółć gęślą jaźń", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
        "1\xFF\xC0", "\xC3", "ab\xE2\x82", "\xED\xA0\x80", "\xC0\xAF", "\xF4\x90\x80\x80", "x\xE2\x82y",
        std::string(600, 'a'), std::string(300, 'a') + "\"" + std::string(300, 'b')};
    for (const std::string& text : texts) {
        std::string out;
        JsonLine(out).string(text);
        EXPECT_EQ(out, dumped(text)) << testing::PrintToString(text);
    }
}

// Each byte value at each place of texts up to three words long, around the
// eight-byte steps in which plain text is recognised.
TEST(JsonLine, EveryByteAtEveryPlaceAsDumpWritesIt)
{
    for (const std::size_t size : {1, 7, 8, 9, 15, 16, 17, 24}) {
        for (std::size_t place = 0; place < size; ++place) {
            for (int byte = 0; byte < 256; ++byte) {
                std::string text(size, 'x');
                text[place] = static_cast<char>(byte);
                std::string out;
                JsonLine(out).string(text);
                ASSERT_EQ(out, dumped(text)) << "size " << size << ", byte " << byte << " at " << place;
            }
        }
    }
}

TEST(JsonLine, NumbersAsDumpWritesThem)
{
    std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 120.0, 0.1, 19.948, 296.79660637657906,
                                  1e15 - 1, 1e15, 1e15 + 1, 0x1p52, 0x1p53, 1e16, 1e-5, 1e-4, 123e-7,
                                  1e300, -1e-300, 5e-324, std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::min(), std::nan(""),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity()};
    std::mt19937_64 random(20261225);
    for (int i = 0; i < 100000; ++i) {
        std::uint64_t bits = random();
        double any;
        std::memcpy(&any, &bits, sizeof any);
        values.push_back(any);
        values.push_back(static_cast<double>(random() % 100000000) / std::pow(10.0, static_cast<int>(random() % 12)));
        values.push_back(static_cast<double>(random() >> (random() % 64)));
        values.push_back(std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 120) - 80));
        // The range the results of a calculation fall in, and products of short decimals as it forms them.
        const double logUniform = std::pow(10.0, std::uniform_real_distribution<double>(-4, 16)(random));
        values.push_back(logUniform);
        values.push_back(std::nextafter(logUniform, 0.0));
        const double shortDecimal = static_cast<double>(random() % 100000) / 1000;
        values.push_back(3 * shortDecimal);
        values.push_back(1.5 * shortDecimal);
        values.push_back(1000 * shortDecimal / (static_cast<double>(random() % 10000 + 1) / 100) + shortDecimal);
    }
    for (const double value : values) {
        const auto why = unlikeDump(value);
        EXPECT_FALSE(why) << *why;
    }
    // The layout's edges, the values that are not finite and zeros exactly as the dump writes them.
    for (const double value : {0.0, -0.0, 1.0, -1.0, 120.0, 0.1, 1e15 - 1, 1e15, 1e16, 1e-4, 1e-5, 0.00012,
                               123e-7, 1e300, -1e-300, 5e-324, std::nan(""), -HUGE_VAL, HUGE_VAL})
        EXPECT_EQ(written(value), dumped(value)) << value;
}

// A sweep of every kind of double.
TEST(JsonLine, NumberSweepAsDumpWritesIt)
{
    std::uint64_t otherDigits = 0;
    EXPECT_EQ(differences(20261226, 1000000, &otherDigits), 0u);
    RecordProperty("other_digits", std::to_string(otherDigits));
}

// The same on the values the writer's shortcuts are for, and next to them.
TEST(JsonLine, TargetedNumberSweepAsDumpWritesIt)
{
    std::uint64_t otherDigits = 0;
    EXPECT_EQ(differences<TargetedDoubles>(20261227, 1000000, &otherDigits), 0u);
    RecordProperty("other_digits", std::to_string(otherDigits));
}

// The long sweep: NITY_JSON_SWEEP million doubles (e.g. 1000 for a billion),
// half of every kind and half of the targeted ones, on NITY_SWEEP_THREADS
// threads, each from its own seed.
TEST(JsonLine, LongNumberSweepAsDumpWritesIt)
{
    const char* millions = std::getenv("NITY_JSON_SWEEP");
    if (millions == nullptr) GTEST_SKIP() << "set NITY_JSON_SWEEP to a count of millions of doubles to run it";
    const std::uint64_t count = std::strtoull(millions, nullptr, 10) * 1000000;
    const char* threadsText = std::getenv("NITY_SWEEP_THREADS");
    const unsigned threads = std::max(1u, threadsText != nullptr ? static_cast<unsigned>(std::atoi(threadsText)) : 4u);
    std::vector<std::uint64_t> failures(threads);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            failures[t] = differences(1000 + t, count / threads / 2) +
                          differences<TargetedDoubles>(2000 + t, count / threads / 2);
        });
    for (std::thread& worker : workers) worker.join();
    std::uint64_t total = 0;
    for (const std::uint64_t f : failures) total += f;
    EXPECT_EQ(total, 0u);
}

TEST(JsonLine, ObjectsAsDumpWritesThem)
{
    std::string out;
    {
        JsonLine json(out);
        json.beginObject();
        json.key("input").beginObject();
        json.key("force").string("100");
        json.key("kr").null();
        json.endObject();
        json.key("n").beginObject();
        json.key("value").integer(-8);
        json.key("unrounded").number(6.5);
        json.endObject();
        json.key("long").string(std::string(2000, 'x'));
        json.key("warning").boolean(false);
        json.key("error").null();
        json.endObject();
        json.endLine();
    }
    nlohmann::ordered_json expected;
    expected["input"] = {{"force", "100"}, {"kr", nullptr}};
    expected["n"] = {{"value", -8}, {"unrounded", 6.5}};
    expected["long"] = std::string(2000, 'x');
    expected["warning"] = false;
    expected["error"] = nullptr;
    EXPECT_EQ(out, dumped(expected) + "\n");
}

// A single case's "input" carries the note's fields as the data file writes them.
TEST(JsonLine, SingleCaseInputCarriesTheNoteFields)
{
    core::setDecimalSeparator(",");
    const cli::CaseWriter writer(cli::Format::Json, false);
    const core::ReportProject kFields[] = {
        {},
        {"Hala H2", "Węzeł W1", "inż. Jan Kowalski", "inż. Anna Nowak", "wg rys. 3"},
        {"", "", "", "", "tylko uwagi"},
        {"a\"b\\c</p>\x01\t", "", "\xFF\xC0Zażółć", "", ""},
    };
    for (const core::ReportProject& fields : kFields) {
        core::CaseData data = core::caseOf({"100", "8", "2", 2, 2, core::Lap});
        data.project = fields;
        std::string out;
        writer.run(core::calculationInput(data), out, nullptr, &data);
        const std::string expected = "{\"input\":" + core::writeCaseData(data, core::DataLayout::OneLine) + ",";
        EXPECT_EQ(out.substr(0, expected.size()), expected) << fields.project;
    }
}

// The "input" of a batch's JSON line is the case as the data file writes it on one line.
TEST(JsonLine, BatchInputIsTheDataFilesCase)
{
    core::setDecimalSeparator(",");
    const std::vector<std::string> lines = {
        "100\t8\t2\tSt3S\tSt3N\tlap",
        "314\t20\t2\t35\t35\tcover\t235\t137,5",
        "1\xFF\xC0\t8\t2\tInny\t#-1\tlap",
        "a\"b\\c\t\x01\t2\t#0\t#17\tcover\t\t",
        "Zażółć\t8\t\t#5\t15HGM\tlap\t\t1E400",
    };
    const cli::CaseWriter writer(cli::Format::Json, true);
    for (const std::string& line : lines) {
        core::CalculationInput input;
        cli::GivenGrades grades;
        ASSERT_FALSE(cli::parseBatchLine(line, input, grades)) << line;
        std::string out;
        writer.run(input, out);
        const std::string expected =
            "{\"input\":" + core::writeCaseData(core::caseOf(input), core::DataLayout::OneLine) + ",";
        EXPECT_EQ(out.substr(0, expected.size()), expected) << line;
    }
}

// The usual batch line, written in one pass, against the same case written
// field by field (given as its data file's case) and against the dump of the
// object it parses to: batch lines of every shape, in separators that need no
// escape, one that does, and one beyond ASCII.
TEST(JsonLine, UsualBatchLineAsTheGeneralWriterWritesIt)
{
    std::mt19937_64 random(20261228);
    auto pick = [&random](std::uint64_t count) { return random() % count; };
    const char* const names[] = {"St3S", "St3N", "35", "15HGM", "Inny", "#0", "#17", "#9", "St0N", "20HG"};
    const char* const kinds[] = {"lap", "cover", "cover", "lap", "butt"};
    const char* const odd[] = {"", "1E400", "1E-400", "-5", "0", "1\xFF", "a\"b", "\t", "0,0001", "1E15"};
    const cli::CaseWriter writer(cli::Format::Json, true);
    std::size_t usual = 0;
    for (const std::string separator : {",", ".", "\"", "\xC2\xB7"}) {
        core::setDecimalSeparator(separator);
        for (int i = 0; i < 4000; ++i) {
            auto number = [&](int high) {
                if (pick(20) == 0) return std::string(odd[pick(std::size(odd))]);
                std::string text = std::to_string(1 + pick(static_cast<std::uint64_t>(high)));
                const std::uint64_t places = pick(4);
                if (places != 0) text += separator + std::to_string(pick(1000)).substr(0, places);
                if (pick(20) == 0) text += "E" + std::to_string(static_cast<int>(pick(7)) - 3);
                return text;
            };
            std::string line = number(2000) + "\t" + number(60) + "\t" + std::to_string(pick(13)) + "\t" +
                               names[pick(std::size(names))] + "\t" + names[pick(std::size(names))] + "\t" +
                               kinds[pick(std::size(kinds))];
            if (pick(5) == 0) line += "\t" + number(400) + "\t" + (pick(2) == 0 ? "" : number(300));
            core::CalculationInput input;
            cli::GivenGrades grades;
            if (cli::parseBatchLine(line, input, grades)) continue;
            std::string fast, general;
            writer.run(input, fast);
            const core::CaseData given = core::caseOf(input);
            writer.run(input, general, nullptr, &given);
            ASSERT_EQ(fast, general) << line;
            ASSERT_FALSE(fast.empty());
            ASSERT_EQ(dumpedWithWrittenNumbers(nlohmann::ordered_json::parse(fast)) + "\n", fast) << line;
            usual += fast.find("\"error\":null") != std::string::npos;
        }
    }
    core::setDecimalSeparator(",");
    EXPECT_GT(usual, 4000u);  // a third of the cases run to their end
}
