// SPDX-License-Identifier: MIT
#include "core/separator_rule.h"

#include <array>
#include <optional>

namespace core {

namespace {

// The code point of a text that is exactly one well-formed UTF-8 character.
std::optional<char32_t> singleCodePoint(std::string_view text)
{
    if (text.empty()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        length = 1;
        code = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {  // C0 and C1 would start overlong forms
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return std::nullopt;
    }
    // Rejects a cut-off character as well as a second one after it: "ab" has length 1 by its lead
    // byte but size 2.
    if (text.size() != length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        // Each further byte adds its low six bits: for C2 B7 the code starts as 0x02 and becomes
        // 0x02 << 6 | 0x37 = 0xB7, the middle dot.
        code = (code << 6) | (next & 0x3Fu);
    }
    // The smallest code that needs each length, indexed by the length: E0 80 AF decodes to 0x2F,
    // below 0x800, so it is refused.
    constexpr std::array<char32_t, 5> kSmallest{0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length]) return std::nullopt;           // overlong
    if (code >= 0xD800 && code <= 0xDFFF) return std::nullopt;    // surrogate
    if (code > 0x10FFFF) return std::nullopt;
    return code;
}

}  // namespace

// Tests the decoded code point, not the bytes, so C2 85 is seen as U+0085 and falls into the
// control range.
bool isUsableDecimalSeparator(std::string_view text)
{
    const std::optional<char32_t> code = singleCodePoint(text);
    if (!code) return false;
    const char32_t c = *code;
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return false;  // C0, DEL, C1
    if (c >= '0' && c <= '9') return false;
    return c != '+' && c != '-' && c != 'E' && c != 'e' && c != ' ';
}

std::optional<std::string> unusableLocaleSeparator(std::string& separator)
{
    const std::string read = localeDecimalSeparator();
    if (isUsableDecimalSeparator(read)) {
        separator = read;
        return std::nullopt;
    }
    separator.assign(1, '.');
    // `separator` has been set on both paths. Callers must test whether a value came back, not
    // whether it is empty, since an empty locale separator is returned here too.
    return read;
}

}  // namespace core
