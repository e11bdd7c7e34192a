// SPDX-License-Identifier: MIT
#include "core/errors.h"

#include "core/box_text.h"

namespace core {

namespace {
// The text between apostrophes, a long one shortened as every box shows it.
std::string quoted(const std::string& text)
{
    if (text.size() > kShownTypedCharacters) return '\'' + shortenedTyped(text) + '\'';
    std::string result;
    result.reserve(text.size() + 2);
    result += '\'';
    result += text;
    result += '\'';
    return result;
}
}  // namespace

std::string notARealMessage(const std::string& text)
{
    return quoted(text) + " is not a valid floating point value";
}

std::string notAnIntegerMessage(const std::string& text)
{
    return quoted(text) + " is not a valid integer value";
}

std::string withFullStop(const std::string& message)
{
    // Texts are UTF-8: the last byte of a non-ASCII character is 0x80 or above,
    // as is every non-ASCII code of the single-byte code page the rule was made for.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + '.';
    return message;
}

}  // namespace core
