// SPDX-License-Identifier: MIT
#pragma once
// The calculation note as one self-contained HTML page: the lines of the
// report, styled by their kind, and the joint drawing inline as a data URI
// shown pixel for pixel (CSS image-rendering: pixelated).
#include "core/report.h"

#include <string>
#include <string_view>

namespace core {

// The page in UTF-8; every text of the report is escaped.
std::string reportHtml(const Report& report, std::string_view drawingBmp);

// Text safe inside an element and inside a quoted attribute:
//   a<b & "c" 'd' -> a&lt;b &amp; &quot;c&quot; &#39;d&#39;
std::string htmlEscaped(std::string_view text);

// RFC 4648 base64 with padding:  "" -> ""  "f" -> "Zg=="  "fo" -> "Zm8="  "foo" -> "Zm9v"
std::string base64(std::string_view bytes);

}  // namespace core
