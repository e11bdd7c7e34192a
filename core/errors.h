// SPDX-License-Identifier: MIT
#pragma once
// Failures that end a handler, with the exact texts the user sees.
#include <memory>
#include <stdexcept>
#include <string>

namespace core {

// Every failure of the number forms and of the calculation.
// what() is a C string and so ends at the first NUL character that a typed
// value may hold; message() is the whole text:
//   ConversionError(notARealMessage("1\0x")).message() -> "'1\0x' is not a valid floating point value"
//   ... .what() -> "'1"
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message)
        : std::runtime_error(message), message_(std::make_shared<const std::string>(message))
    {
    }
    explicit Error(const char* message) : Error(std::string(message)) {}
    // Shared, so that copying the exception cannot fail.
    const std::string& message() const noexcept { return *message_; }

private:
    std::shared_ptr<const std::string> message_;
};

// A text that is not a number.
class ConversionError : public Error {
public:
    using Error::Error;
};

// A floating-point fault of the calculation.
class FloatError : public Error {
public:
    using Error::Error;
};

inline constexpr const char* kDivisionByZero = "Floating point division by zero";
inline constexpr const char* kInvalidOperation = "Invalid floating point operation";
inline constexpr const char* kOverflow = "Floating point overflow";

// "'%s' is not a valid floating point value" with the text as it stands (one
// of more than 256 characters shortened, see core::shortenedTyped).
std::string notARealMessage(const std::string& text);
// "'%s' is not a valid integer value" with the text as it stands (shortened the same way).
std::string notAnIntegerMessage(const std::string& text);

// The error box's text: a full stop is appended when the message is not
// empty and its last character's code is above that of the full stop.
//   "Floating point overflow" -> "Floating point overflow."
//   "Ready?" -> "Ready?."      "Done." -> "Done."      "a, " -> "a, "
//   "" -> ""                   "Wartość ł" -> "Wartość ł."  (non-ASCII codes are all above)
std::string withFullStop(const std::string& message);

}  // namespace core
