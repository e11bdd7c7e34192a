// SPDX-License-Identifier: MIT
// libFuzzer target: the core's real-number reading and writing against the C
// library (strtold, snprintf("%.17Le")), on x87 long double.
//   first byte 0..2: writing; the next 10 bytes are the value's bits, then P
//   3..5: reading a decimal number formed from the bytes (digits, split, exponent)
//   6: reading a text near the point halfway between two neighbours
//   otherwise: readReal of the raw bytes, which must only accept or refuse
#include "core/decimal_image.h"
#include "core/decimal_reading.h"
#include "core/errors.h"
#include "core/numtext.h"
#include "tests/core/x87_reference.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void check(bool ok, const char* what, const std::string& detail)
{
    if (ok) return;
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

void writing(const std::uint8_t* data, std::size_t size)
{
    if (size < 11) return;
    x87::Fields f{};
    std::memcpy(&f.significand, data, 8);
    f.biasedExponent = (data[8] | (data[9] << 8)) & 0x7FFF;
    f.negative = (data[9] & 0x80) != 0;
    if (f.biasedExponent == 0x7FFF) return;
    if (f.biasedExponent != 0) f.significand |= std::uint64_t{1} << 63;  // no unnormals
    else f.significand &= ~(std::uint64_t{1} << 63);
    const long double v = x87::value(f);
    const int digits = data[10] % 20;
    char hex[64];
    std::snprintf(hex, sizeof hex, "%La P=%d", v, digits);
    if (v != 0) {
        std::uint64_t expected;
        int exponent;
        x87::image(v, expected, exponent);
        const auto image = core::decimal::decimalImage(f.significand, x87::binaryExponent(f));
        check(image.digits == expected && image.exponent == exponent, "image", hex);
    }
    check(core::writeReal(x87::extended(v), digits, 6, ",") == x87::generalForm(v, digits), "writeReal", hex);
}

void compareReading(const x87::Decimal& d, std::size_t split)
{
    if (split > d.digits.size()) split = d.digits.size();
    const auto fields = core::decimal::nearestExtended(std::string_view(d.digits).substr(0, split),
                                                       std::string_view(d.digits).substr(split), d.exponent);
    const long double reference = x87::strtold(d);
    const std::string shown = d.digits.substr(0, 40) + "... " + std::to_string(d.digits.size()) + " digits e" +
                              std::to_string(d.exponent);
    if (std::isinf(reference)) {
        check(fields.overflow, "overflow", shown);
        return;
    }
    const x87::Fields expected = x87::fields(reference);
    check(!fields.overflow && fields.biasedExponent == expected.biasedExponent &&
              fields.significand == expected.significand,
          "reading", shown);
    // The same number through readReal's text, where its exponent can be written.
    const std::size_t first = d.digits.find_first_not_of('0');
    if (first == std::string::npos || d.digits.size() > 20000) return;
    // one digit before the separator; readReal takes exponents up to 4999
    const long long x = d.exponent + static_cast<long long>(d.digits.size() - first) - 1;
    if (x > -5000 && x < 5000) {
        const std::string text = d.digits.substr(0, first + 1) + "," + d.digits.substr(first + 1) + "E" + std::to_string(x);
        check(x87::sameBits(core::readReal(text, ","), reference), "readReal", shown);
    }
}

void reading(const std::uint8_t* data, std::size_t size)
{
    if (size < 4) return;
    x87::Decimal d{"", 0};
    for (std::size_t i = 3; i < size; ++i) d.digits += static_cast<char>('0' + data[i] % 10);
    d.exponent = static_cast<long long>(data[1] | (data[2] << 8)) - 32768 / 2 - static_cast<long long>(size) / 2;
    d.exponent = d.exponent % 5100;
    compareReading(d, data[0] % 7 == 0 ? 0 : static_cast<std::size_t>(data[1]) % (d.digits.size() + 1));
}

void nearHalfway(const std::uint8_t* data, std::size_t size)
{
    if (size < 12) return;
    x87::Fields f{};
    std::memcpy(&f.significand, data + 1, 8);
    f.biasedExponent = (data[9] | (data[10] << 8)) & 0x7FFF;
    if (f.biasedExponent == 0x7FFF) return;
    // Exact halfway points far out have thousands of digits and cost milliseconds
    // (the tests take them); here they stay within 2^+-128.
    f.biasedExponent = 16383 - 128 + f.biasedExponent % 256;
    if (f.biasedExponent != 0) f.significand |= std::uint64_t{1} << 63;
    else f.significand &= ~(std::uint64_t{1} << 63);
    x87::Decimal d = x87::halfway(f.significand, x87::binaryExponent(f) - 1);
    // cut it, or extend it with the remaining bytes as digits
    const std::size_t cut = data[11] >> 1;
    if ((data[0] & 1) != 0 && cut < d.digits.size()) {
        d.digits.resize(d.digits.size() - cut);  // the same magnitude, fewer digits
        d.exponent += static_cast<long long>(cut);
    }
    for (std::size_t i = 12; i < size; ++i) {
        d.digits += static_cast<char>('0' + data[i] % 10);
        --d.exponent;
    }
    compareReading(d, static_cast<std::size_t>(data[0] >> 1) * 97 % (d.digits.size() + 1));
}

void rawText(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        const core::Extended v = core::readReal(text, ",");
        check(!v.isNaN() && !v.isInf(), "readReal gave no finite value", text);
    } catch (const core::ConversionError& error) {
        // what() is a C string: a text with a NUL byte shows only up to it
        if (text.find('\0') == std::string::npos)
            check(std::string(error.what()) == "'" + text + "' is not a valid floating point value", "message", text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const int mode = data[0] % 10;
    if (mode <= 2) writing(data + 1, size - 1);
    else if (mode <= 5) reading(data, size);
    else if (mode == 6) nearHalfway(data, size);
    else rawText(data, size);
    return 0;
}
