// SPDX-License-Identifier: MIT
#pragma once
// A line of the note as pieces set on the line or lowered as subscripts:
// "k" + sub "r" is kr written with r below, as a calculation note shows it.
#include <string>
#include <string_view>
#include <vector>

namespace core {

struct Span {
    std::string text;
    bool subscript = false;
    friend bool operator==(const Span&, const Span&) = default;
};

using RichText = std::vector<Span>;

// Builds rich text from a marked form: "_" lowers the next run of letters and
// digits, "_{...}" lowers what the braces hold; everything else stays on the line.
//   "k_r = 120" -> "k", sub "r", " = 120"     "b_{min}" -> "b", sub "min"
// Only ASCII letters and digits run on after "_". Numbers and typed texts go
// in with plainRich, never through the marks.
RichText rich(std::string_view marked);
RichText plainRich(std::string text);

// The text with subscripts written flat: "k", sub "r" -> "kr".
std::string flat(const RichText& text);

RichText& operator+=(RichText& text, const RichText& more);
RichText operator+(RichText text, const RichText& more);

}  // namespace core
