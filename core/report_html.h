// SPDX-License-Identifier: MIT
#pragma once
// The calculation note as one self-contained HTML page: the same content as
// the PDF page (header with the project fields, inputs table, results,
// drawing, footer), the drawing inline as SVG from the note's one drawing
// description, with a print style that sets it on one A4 page.
#include "core/report.h"

#include <string>
#include <string_view>

namespace core {

// The page in UTF-8; every text of the report and of the project is escaped.
// `fileName` is named in the footer when given.
std::string reportHtml(const Report& report, const ReportProject& project = {}, std::string_view fileName = {});

// The drawing as an inline <svg> element, sized in millimetres.
std::string sketchSvg(const Sketch& sketch, std::string_view label);

// Text safe inside an element and inside a quoted attribute:
//   a<b & "c" 'd' -> a&lt;b &amp; &quot;c&quot; &#39;d&#39;
std::string htmlEscaped(std::string_view text);

// Text safe inside a double-quoted CSS string: every ASCII character but
// letters, digits and the blank written as a hex escape.
//   a"b\ -> a\22 b\5c     ł stays ł
std::string cssEscaped(std::string_view text);

// RFC 4648 base64 with padding:  "" -> ""  "f" -> "Zg=="  "fo" -> "Zm8="  "foo" -> "Zm9v"
std::string base64(std::string_view bytes);

}  // namespace core
