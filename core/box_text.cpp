// SPDX-License-Identifier: MIT
#include "core/box_text.h"

#include "core/texts.h"

namespace core {

namespace {

// A code point below 0x10000 in UTF-8.
void appendUtf8(std::string& out, char32_t code)
{
    // The three branches give one, two and three bytes. 0x241B, for instance, comes out as E2 90
    // 9B. There is no four-byte form, so a caller must stay below 0x10000.
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::string withLineBreaks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
            continue;
        }
        out += '\n';
        // The line feed of a CR LF pair is skipped so that the pair breaks the line once. In
        // "\r\r\n" the first CR has no line feed after it, so that text gives two breaks.
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return out;
}

namespace {

// The length of the UTF-8 sequence at the start of `text` when it is a mark
// that changes the direction of the text after it, else 0: U+061C ALM,
// U+200E LRM, U+200F RLM, U+202A to U+202E (embeddings, overrides and their
// end), U+2066 to U+2069 (isolates and their end).
std::size_t bidiControlLength(std::string_view text)
{
    // Reading past the end gives 0, which matches none of the bytes tested below, so a sequence
    // cut off at the end of the text needs no length check of its own.
    const auto at = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    if (at(0) == 0xD8 && at(1) == 0x9C) return 2;
    if (at(0) != 0xE2) return 0;
    const unsigned second = at(1), third = at(2);
    if (second == 0x80 && (third == 0x8E || third == 0x8F || (third >= 0xAA && third <= 0xAE))) return 3;
    if (second == 0x81 && third >= 0xA6 && third <= 0xA9) return 3;
    return 0;
}

}  // namespace

std::string withVisibleControls(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        const std::size_t bidi = bidiControlLength(text.substr(i));
        if (bidi > 0) {
            appendUtf8(out, 0xFFFD);
            // The loop's own ++i takes the last byte of the mark, so only the bytes before it are
            // added here.
            i += bidi - 1;
        } else if (byte < 0x20 && byte != '\n' && byte != '\t') {
            // The control pictures stand in the order of the codes they show, so ESC (0x1B)
            // becomes U+241B.
            appendUtf8(out, 0x2400 + byte);
        } else if (byte == 0x7F) {
            appendUtf8(out, 0x2421);
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {  // U+0080 to U+009F
            // The range test on the second byte matters because C2 also leads U+00A0 to U+00BF. A
            // no-break space (C2 A0) therefore passes unchanged, and so does a C2 at the very end,
            // where next is 0.
            appendUtf8(out, 0xFFFD);
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Line breaks go first: withVisibleControls would turn a carriage return into its picture and the
// break would be lost.
std::string boxText(std::string_view text) { return withVisibleControls(withLineBreaks(text)); }

std::string lineEscaped(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(text.size() + 4);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        // Doubling the backslash keeps the echo unambiguous: a typed backslash and "n" come out as
        // \\n, a real line feed as \n.
        case '\\': result += "\\\\"; break;
        case '\r': result += "\\r"; break;
        case '\n': result += "\\n"; break;
        case '\t': result += "\\t"; break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                result += "\\x";
                result += kHex[byte >> 4];
                result += kHex[byte & 0xF];
            } else {
                result += c;
            }
        }
    }
    return result;
}

std::size_t fieldUnits(std::string_view text)
{
    std::size_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // A lead byte of F0 or above starts a code point beyond U+FFFF, which UTF-16 writes as a
        // surrogate pair, hence 2. Continuation bytes add nothing.
        if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;  // a lead byte, ASCII, or a stray byte
    }
    return units;
}

namespace {

bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// 900000 -> "900 000" in Polish (no-break spaces), "900,000" in English.
std::string grouped(std::size_t number)
{
    const std::string digits = std::to_string(number);
    const std::string_view gap = language() == Language::English ? "," : "\u00a0";
    std::string result;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A gap goes in where the digits still to come are a multiple of three: 1234567 gets one
        // before index 1 and one before index 4. The test i > 0 keeps 900000 from starting with a
        // gap.
        if (i > 0 && (digits.size() - i) % 3 == 0) result += gap;
        result += digits[i];
    }
    return result;
}

// Polish takes "znaki" after 2, 3, 4, 22, 23, 24, ... but not 12, 13, 14.
Text lengthKey(std::size_t characters)
{
    const std::size_t last = characters % 10, lastTwo = characters % 100;
    return last >= 2 && last <= 4 && !(lastTwo >= 12 && lastTwo <= 14) ? Text::TypedLengthFew : Text::TypedLengthMany;
}

}  // namespace

std::string shortenedTyped(std::string_view text)
{
    if (text.size() <= kShownTypedCharacters) return std::string(text);  // bytes bound the characters
    std::size_t characters = 0, cut = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (continuation(text[i])) continue;
        // The cut falls on the first byte of character 257, so no UTF-8 sequence is split. The
        // loop runs on because the note needs the full count.
        if (characters == kShownTypedCharacters) cut = i;
        ++characters;
    }
    if (characters <= kShownTypedCharacters) return std::string(text);
    return std::string(text.substr(0, cut)) + filled(lengthKey(characters), {grouped(characters)});
}

}  // namespace core
