#pragma once
// Failures that end a handler, with the exact texts the user sees.
#include <exception>
#include <memory>
#include <string>

namespace core {

// Every failure of the number forms and of the calculation. The message is
// kept whole: a typed text may hold any byte, NUL included, so callers show
// message(), never what() (a C string ends at the first NUL).
//   ConversionError(notARealMessage(std::string("1.\0" "5", 4))).message()
//     -> "'1.\0" "5' is not a valid floating point value" (all 43 bytes)
class Error : public std::exception {
public:
    explicit Error(std::string message) : message_(std::make_shared<const std::string>(std::move(message))) {}
    const std::string& message() const noexcept { return *message_; }
    const char* what() const noexcept override { return message_->c_str(); }

private:
    std::shared_ptr<const std::string> message_;  // shared: copying an exception must not throw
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

// "'%s' is not a valid floating point value" with the text as it stands.
std::string notARealMessage(const std::string& text);
// "'%s' is not a valid integer value" with the text as it stands.
std::string notAnIntegerMessage(const std::string& text);

// The error box's text: a full stop is appended when the message is not
// empty and its last character's code is above that of the full stop.
//   "Floating point overflow" -> "Floating point overflow."
//   "Ready?" -> "Ready?."      "Done." -> "Done."      "a, " -> "a, "
//   "" -> ""                   "Wartość ł" -> "Wartość ł."  (non-ASCII codes are all above)
std::string withFullStop(const std::string& message);

}  // namespace core
