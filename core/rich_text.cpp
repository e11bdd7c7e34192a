// SPDX-License-Identifier: MIT
#include "core/rich_text.h"

namespace core {

namespace {

// Turns marked text into runs of plain and lowered pieces, and joins such runs. rich cuts its
// input at the underscores, and append, which it shares with +=, adds the pieces. Because append
// drops empty pieces and merges a piece into a last span of the same level, text built through it
// from nothing holds no empty span and no two like spans side by side.
bool isWordByte(char c)
{
    // ASCII letters and digits only: "·" after a subscript stays on the line.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

void append(RichText& text, std::string_view piece, bool subscript)
{
    if (piece.empty()) return;
    if (!text.empty() && text.back().subscript == subscript)
        text.back().text.append(piece);
    else
        text.push_back({std::string(piece), subscript});
}

}  // namespace

RichText rich(std::string_view marked)
{
    RichText text;
    std::size_t i = 0;
    while (i < marked.size()) {
        const std::size_t mark = marked.find('_', i);
        if (mark == std::string_view::npos) {
            append(text, marked.substr(i), false);
            break;
        }
        append(text, marked.substr(i, mark - i), false);
        std::size_t start = mark + 1, end = start;
        if (start < marked.size() && marked[start] == '{') {
            ++start;
            end = marked.find('}', start);
            // Without a closing brace the rest of the text is lowered; i then becomes size + 1,
            // which still ends the loop.
            if (end == std::string_view::npos) end = marked.size();
            append(text, marked.substr(start, end - start), true);
            i = end + 1;
        } else {
            while (end < marked.size() && isWordByte(marked[end])) ++end;
            // With no letter or digit after the mark the piece is empty and only the mark
            // vanishes: "a_ b" gives the single span "a b".
            append(text, marked.substr(start, end - start), true);
            i = end;
        }
    }
    return text;
}

RichText plainRich(std::string text)
{
    if (text.empty()) return {};
    return {{std::move(text), false}};
}

std::string flat(const RichText& text)
{
    std::string out;
    for (const Span& span : text) out += span.text;
    return out;
}

RichText& operator+=(RichText& text, const RichText& more)
{
    for (const Span& span : more) append(text, span.text, span.subscript);
    return text;
}

RichText operator+(RichText text, const RichText& more)
{
    text += more;
    return text;
}

}  // namespace core
