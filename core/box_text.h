// SPDX-License-Identifier: MIT
#pragma once
// How a message box shows its text, the window's boxes and the web page's
// alike (UTF-8 in and out), and how long a typed text may be.
#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// A carriage return, alone or followed by a line feed, breaks the line:
//   "a\r\nb" -> "a\nb"    "a\rb" -> "a\nb"    "a\nb" -> "a\nb"
std::string withLineBreaks(std::string_view text);

// Characters a box cannot show as they are, made visible: the C0 controls
// (but the tab) and DEL as their control pictures; the C1 controls and the
// marks that change the direction of the text after them (embeddings,
// overrides, isolates, LRM, RLM, ALM) as the replacement mark, so a typed
// value cannot reorder the message around it. Nothing is dropped, so a text
// with a NUL in it is shown whole; line feeds stay (they break the line), tabs
// stay (they show as spacing); bytes that are not UTF-8 pass as they are:
//   "'1\0x'" -> "'1\u2400x'"    "a\tb" -> "a\tb"    "\u007F" -> "\u2421"    "\u0085" -> "\uFFFD"
//   "'\u202Eab'" -> "'\uFFFDab'"    "\u2066x\u2069" -> "\uFFFDx\uFFFD"
std::string withVisibleControls(std::string_view text);

// Both, as a box shows a text.
std::string boxText(std::string_view text);

// A text echoed on one line of a terminal or a TSV file: a backslash, CR, LF
// and TAB as \\ \r \n \t, every other C0 control and DEL as \xNN, the rest
// as it is, so no echoed name or text can move the cursor or break the line:
//   "a\x1B[2Jb" -> "a\\x1B[2Jb"    "a\tb\\" -> "a\\tb\\\\"    "Wartość" -> "Wartość"
std::string lineEscaped(std::string_view text);

// A field holds at most this many UTF-16 units, the classic single-line edit's
// limit (the window's fields and the page's take no more, a data file with a
// longer text is not opened).
inline constexpr std::size_t kFieldLength = 32767;

// The length of a UTF-8 text in UTF-16 units, as a field counts it (a byte
// that is no part of a character counts as one):
//   "12,5" -> 4    "ł" -> 1    "😀" -> 2
std::size_t fieldUnits(std::string_view text);

// A typed text as a box or the note shows it: whole up to 256 characters; a
// longer one by its first 256, then its length in the language in use, so
// that no box has to lay out a text of any length:
//   "12,5" -> "12,5"
//   900000 times "1" -> 256 times "1" "(… 900 000 znaków)"    (English: "(… 900,000 characters)")
//   300 times "ł" -> 256 times "ł" "(… 300 znaków)"
inline constexpr std::size_t kShownTypedCharacters = 256;
std::string shortenedTyped(std::string_view text);

}  // namespace core
