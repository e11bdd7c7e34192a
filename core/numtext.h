// SPDX-License-Identifier: MIT
#pragma once
// The four conversions between text and number, as the user types and reads them.
//
// Texts are UTF-8. The decimal separator is one character (one code point),
// shared by reading and writing; no thousands separator is read or written.
#include "core/extended.h"
#include "core/locale_separator.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace core {

static_assert(std::numeric_limits<double>::is_iec559, "double must be IEEE binary64");

// The separator every conversion below uses unless one is passed in.
const std::string& decimalSeparator();
void setDecimalSeparator(const std::string& separator);
// Takes the locale's separator again (at start and when the system announces a
// change). One that cannot be used (isUsableDecimalSeparator) gives "." instead
// and is returned, for a message.
std::optional<std::string> rereadDecimalSeparator();

// Reading a real number; throws ConversionError with notARealMessage(text).
// With separator ",":
//   "549,5" -> 549.5     "  12,5  " -> 12.5    "+3" -> 3     ",5" -> 0.5    "5," -> 5
//   "," -> 0   "-," -> -0   "1E3" / "1e+3" -> 1000   "25E-1" -> 2.5   "1E" -> 1
//   "1E600" -> 1e600 (a valid extended value)        "1E-400" -> 1e-400
//   refused: "12.5"  ""  "1 000"  "E3"  "+"  "1,5,0"  "abc"  "1E5000"  "\t1"
// Exponent digits are taken while the exponent read so far is below 500.
// The value is the nearest extended value to the decimal number written.
Extended readReal(const std::string& text, const std::string& separator);
Extended readReal(const std::string& text);
// The same without throwing: nothing for a refused text.
std::optional<Extended> tryReadReal(const std::string& text, const std::string& separator);
std::optional<Extended> tryReadReal(const std::string& text);

// Reading a 32-bit whole number; throws ConversionError with notAnIntegerMessage(text).
//   "2" "+2" "  2" "002" -> 2   "-0" -> 0   "$10" "x10" "X10" "0x10" "0X10" -> 16
//   "$ff" -> 255   "$FFFFFFFF" -> -1   "2147483647" and "-2147483648" accepted
//   refused: "2 "  "2,0"  "2.0"  "-"  "+"  "- 2"  ""  "$100000000"  "-$10"  "2147483648"
std::int32_t readInteger(const std::string& text);
std::optional<std::int32_t> tryReadInteger(const std::string& text);  // nothing for a refused text

// The general form with `digits` significant digits (clamped to 2..18). The
// exponent-digit setting has no effect in this form; it is taken for callers'
// sake. With separator ",":
//   150.8888..., 5 -> "150,89"    123456, 5 -> "1,2346E5"    99999.5, 5 -> "1E5"
//   999.7, 3 -> "1E3"   1.125, 3 -> "1,13"   -1.125, 3 -> "-1,13"   0.0001234, 3 -> "0,000123"
//   0.00001234, 3 -> "1,23E-5"   -0.0, 3 -> "0"   0.1 (double), 15 -> "0,1"
std::string writeReal(Extended value, int digits, int exponentDigits,
                      const std::string& separator);
std::string writeReal(Extended value, int digits, int exponentDigits);

// The same text written at `out`, for callers that keep their own buffer (no
// string is made): where it ends. `out` has room for kRealTextRoom bytes, the
// separator at most kMostSeparatorBytes (one UTF-8 character):
//   char text[kRealTextRoom];  std::string_view(text, writeReal(text, 150.888..., 5, ",") - text) -> "150,89"
// The longest is "-d,ddddddddddddddddE-4951" (26 bytes with a 1-byte
// separator); the room is wider, for the digits' copies in fixed blocks.
inline constexpr std::size_t kMostSeparatorBytes = 4;
inline constexpr std::size_t kRealTextRoom = 48;
char* writeReal(char* out, Extended value, int digits, std::string_view separator);

// Decimal digits with "-" for a negative value:  8 -> "8"  -6 -> "-6"  0 -> "0".
std::string writeInteger(std::int64_t value);

}  // namespace core
