// SPDX-License-Identifier: MIT
#include "core/report_html.h"

namespace core {

namespace {

using Kind = ReportLine::Kind;

constexpr std::string_view kStyle = R"(
body { font-family: "Liberation Sans", Arial, Helvetica, sans-serif; color: #000; background: #fff;
       max-width: 46em; margin: 2em auto; padding: 0 1em; line-height: 1.35; }
h1 { font-size: 1.5em; margin: 0 0 .3em; }
h2 { font-size: 1.15em; margin: 1.2em 0 .4em; border-bottom: 1px solid #888; }
p { margin: .15em 0; }
.caption { margin-top: .6em; color: #333; }
.formula { margin-left: 1.5em; }
.warning { margin-top: .8em; font-weight: bold; }
figure { margin: 1.5em 0 0; }
figure img { width: 400px; height: 400px; image-rendering: crisp-edges; image-rendering: pixelated;
             border: 1px solid #888; }
figcaption { margin-top: .3em; }
)";

const char* paragraphClass(Kind kind)
{
    switch (kind) {
    case Kind::Info: return "info";
    case Kind::Input: return "input";
    case Kind::Caption: return "caption";
    case Kind::Warning: return "warning";
    default: return "formula";
    }
}

}  // namespace

std::string htmlEscaped(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

std::string base64(std::string_view bytes)
{
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        unsigned group = static_cast<unsigned char>(bytes[i]) << 16;
        if (left > 1) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (left > 2) group |= static_cast<unsigned char>(bytes[i + 2]);
        text += kDigits[(group >> 18) & 63];
        text += kDigits[(group >> 12) & 63];
        text += left > 1 ? kDigits[(group >> 6) & 63] : '=';
        text += left > 2 ? kDigits[group & 63] : '=';
    }
    return text;
}

std::string reportHtml(const Report& report, std::string_view drawingBmp)
{
    std::string title = "Obliczenia";
    for (const ReportLine& line : report.lines)
        if (line.kind == Kind::Title) title = line.text;

    std::string page = "<!DOCTYPE html>\n<html lang=\"pl\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
    page.append(htmlEscaped(title)).append("</title>\n<style>").append(kStyle).append("</style>\n</head>\n<body>\n");
    for (const ReportLine& line : report.lines) {
        const std::string text = htmlEscaped(line.text);
        switch (line.kind) {
        case Kind::Title: page.append("<h1>").append(text).append("</h1>\n"); break;
        case Kind::Heading: page.append("<h2>").append(text).append("</h2>\n"); break;
        case Kind::Drawing:
            page.append("<figure>\n<img alt=\"").append(text).append("\" src=\"data:image/bmp;base64,");
            page.append(base64(drawingBmp)).append("\">\n<figcaption>").append(text);
            page.append("</figcaption>\n</figure>\n");
            break;
        default:
            page.append("<p class=\"").append(paragraphClass(line.kind)).append("\">").append(text).append("</p>\n");
        }
    }
    page.append("</body>\n</html>\n");
    return page;
}

}  // namespace core
