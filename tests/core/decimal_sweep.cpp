// SPDX-License-Identifier: MIT
// The long comparison of the decimal conversions with the C library (option
// NITY_DECIMAL_SWEEP): COUNT decimal images against snprintf("%.17Le") and COUNT
// readings against strtold, on fixed seeds, over THREADS threads.
//   decimal-sweep [COUNT [THREADS]]     prints the differences and a summary; exit 1 on any
// Images: random values of every binary exponent, round-half values and their
// neighbours, the neighbours of powers of ten. Readings: random values with 18 to
// 21 digits, texts of 20 to 45 digits next to the points halfway between neighbours
// (formed exactly in binary128), random digit strings with any power of ten.
#include "core/decimal_image.h"
#include "core/decimal_reading.h"
#include "tests/core/x87_reference.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#if defined(NITY_X87_REFERENCE) && defined(__SIZEOF_FLOAT128__)
#include <quadmath.h>

namespace {

std::atomic<long long> imageDifferences{0}, readingDifferences{0};
std::vector<long double> nearPowersOfTen;

void report(std::atomic<long long>& counter, const std::string& what)
{
    if (counter++ < 20) std::fprintf(stderr, "%s\n", what.c_str());
}

void checkImage(long double v)
{
    if (v == 0 || !std::isfinite(v)) return;
    const x87::Fields f = x87::fields(v);
    std::uint64_t digits;
    int exponent;
    x87::image(v, digits, exponent);
    const auto image = core::decimal::decimalImage(f.significand, x87::binaryExponent(f));
    if (image.digits != digits || image.exponent != exponent) {
        char text[64];
        std::snprintf(text, sizeof text, "%La", v);
        report(imageDifferences, std::string("image ") + text);
    }
}

void images(std::uint64_t seed, long long count)
{
    x87::Random random{seed};
    for (long long i = 0; i < count; ++i) {
        switch (i % 4) {
        case 0:
        case 1: checkImage(x87::value(random.finite())); break;
        case 2: {
            // (2D + 1) / 2 x 10^-a as j x 2^-(a + 1), j = (2D + 1) / 5^a, and a neighbour
            const int a = random.below(27);
            unsigned __int128 five = 1;
            for (int n = 0; n < a; ++n) five *= 5;
            const unsigned __int128 low = (static_cast<unsigned __int128>(200000000000000001u) + five - 1) / five;
            const unsigned __int128 high = static_cast<unsigned __int128>(1999999999999999999u) / five;
            std::uint64_t j = static_cast<std::uint64_t>(low + random.next() % static_cast<std::uint64_t>(high - low + 1)) | 1;
            if (j > high) j -= 2;
            long double v = std::ldexp(static_cast<long double>(j), -(a + 1));
            if (i % 8 == 6) v = std::nextafter(v, (random.next() & 1) != 0 ? 0.0L : 1e4000L);
            checkImage(v);
            break;
        }
        default: {
            long double v = nearPowersOfTen[random.next() % nearPowersOfTen.size()];
            for (int n = random.below(7) - 3; n != 0; n += n < 0 ? 1 : -1)
                v = std::nextafter(v, n < 0 ? 0.0L : 1e4932L);
            checkImage(v);
        }
        }
    }
}

void checkReading(const char* text)
{
    // text: [digits][.digits]e[sign]digits, as the C library writes it
    std::string integer, fraction;
    const char* p = text;
    for (; *p >= '0' && *p <= '9'; ++p) integer += *p;
    if (*p == '.')
        for (++p; *p >= '0' && *p <= '9'; ++p) fraction += *p;
    const long long exponent = *p == 'e' ? std::atoll(p + 1) : 0;
    const auto fields = core::decimal::nearestExtended(integer, fraction, exponent - static_cast<long long>(fraction.size()));
    const long double reference = std::strtold(text, nullptr);
    const bool same = std::isinf(reference)
                          ? fields.overflow
                          : !fields.overflow && fields.biasedExponent == x87::fields(reference).biasedExponent &&
                                fields.significand == x87::fields(reference).significand;
    if (!same) report(readingDifferences, std::string("reading ") + text);
}

void readings(std::uint64_t seed, long long count)
{
    x87::Random random{seed};
    char text[128];
    for (long long i = 0; i < count; ++i) {
        switch (i % 3) {
        case 0: {
            const long double v = x87::value(random.finite());
            std::snprintf(text, sizeof text, "%.*Le", 17 + random.below(4), v);
            break;
        }
        case 1: {
            const long double a = x87::value(random.finite());
            long double b = std::nextafter(a, 1e4932L);
            if (std::isinf(b)) b = std::nextafter(a, 0.0L);
            const __float128 half = static_cast<__float128>(a) / 2 + static_cast<__float128>(b) / 2;  // exact
            quadmath_snprintf(text, sizeof text, "%.*Qe", 19 + random.below(26), half);
            break;
        }
        default: {
            const int length = 1 + random.below(40);
            int n = 0;
            for (int d = 0; d < length; ++d) text[n++] = static_cast<char>('0' + random.below(10));
            n += std::snprintf(text + n, sizeof text - n, "e%d", random.below(9990) - 5000 - length);
            break;
        }
        }
        checkReading(text);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const long long count = argc > 1 ? std::atoll(argv[1]) : 100000000;
    const int threads = argc > 2 ? std::atoi(argv[2]) : 6;
    for (int n = -4950; n <= 4932; ++n) {
        const std::string text = "1e" + std::to_string(n);
        nearPowersOfTen.push_back(std::strtold(text.c_str(), nullptr));
    }
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        const long long share = count / threads + (t < count % threads ? 1 : 0);
        workers.emplace_back([t, share] {
            images(1000 + static_cast<std::uint64_t>(t), share);
            readings(2000 + static_cast<std::uint64_t>(t), share);
        });
    }
    for (std::thread& w : workers) w.join();
    std::printf("%lld images against snprintf: %lld differences\n", count, imageDifferences.load());
    std::printf("%lld readings against strtold: %lld differences\n", count, readingDifferences.load());
    return imageDifferences == 0 && readingDifferences == 0 ? 0 : 1;
}

#else

int main()
{
    std::printf("no x87 long double here: nothing to compare with\n");
    return 0;
}

#endif
