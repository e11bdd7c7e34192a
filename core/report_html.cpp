// SPDX-License-Identifier: MIT
#include "core/report_html.h"

#include "core/texts.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace core {

namespace {

// Sizes in points and millimetres as on the PDF page, so that the printed page
// looks the same and stays on one A4 sheet.
constexpr std::string_view kStyle = R"(
body { font-family: "Liberation Sans", Arial, Helvetica, sans-serif; color: #000; background: #fff;
       font-size: 10pt; line-height: 1.3; max-width: 170mm; margin: 2em auto; padding: 0 1em; }
h1 { font-size: 15pt; margin: 0 0 2mm; padding-bottom: 1mm; border-bottom: 0.25mm solid #000; }
h2 { font-size: 11.5pt; margin: 3mm 0 1.2mm; border-bottom: 0.25mm solid #888; break-after: avoid; }
table { border-collapse: collapse; width: 100%; }
table.project th, table.project td { border: 0.2mm solid #888; padding: 0.5mm 1.5mm; text-align: left;
                                     vertical-align: top; font-size: 9pt; overflow-wrap: anywhere; }
table.project th { width: 22mm; font-weight: bold; }
table.project td { width: 63mm; }
table.inputs th { font-size: 8.5pt; font-weight: normal; color: #444; text-align: left; border-bottom: 0.2mm solid #888; }
table.inputs td { padding: 0.3mm 1.5mm 0.3mm 0; vertical-align: top; overflow-wrap: anywhere; }
table.inputs td.symbol { width: 14mm; }
table.inputs td.meaning { width: 104mm; }
table.inputs td.unit { width: 16mm; }
p { margin: 0.6mm 0; overflow-wrap: anywhere; }
.method { font-size: 9pt; }
table.results td { padding: 0.7mm 0 0; vertical-align: baseline; }
table.results td.meaning { width: 58mm; padding-right: 1.5mm; font-size: 8pt; color: #333; }
table.results td.formula { font-size: 9.5pt; overflow-wrap: anywhere; }
.warning { margin-top: 2mm; font-weight: bold; }
figure { margin: 3mm 0 0; break-inside: avoid; }
figure svg { display: block; margin: 0 auto; }
figcaption { margin-top: 1mm; text-align: center; font-size: 9pt; }
h3 { font-size: 10pt; margin: 2.5mm 0 1mm; break-after: avoid; }
table.summary th { font-size: 8.5pt; font-weight: normal; color: #444; text-align: left; border-bottom: 0.2mm solid #888; }
table.summary td { padding: 0.3mm 1.5mm 0.3mm 0; vertical-align: baseline; font-size: 9pt; }
table.summary td:nth-child(1) { width: 62mm; }
table.summary td:nth-child(2), table.summary td:nth-child(3) { white-space: nowrap; }
table.summary tr.governing td { font-weight: bold; }
table.summary tr.unmet td.verdict { font-weight: bold; }
.verdict-line { margin-top: 1.5mm; font-weight: bold; }
section.checks { line-height: 1.2; }
section.checks table.results td { padding-top: 0.4mm; }
table.signatures { margin-top: 6mm; break-inside: avoid; }
table.signatures td { width: 50%; padding: 0 6mm 0 0; vertical-align: top; font-size: 9pt; }
table.signatures .label { font-weight: bold; }
table.signatures .line { margin-top: 10mm; border-top: 0.2mm dotted #000; }
table.signatures .hint { font-size: 7.5pt; color: #333; text-align: center; }
footer { margin-top: 4mm; padding-top: 1mm; border-top: 0.2mm solid #888; font-size: 8pt; color: #333; }
@media print {
  body { margin: 0; padding: 0; max-width: none; }
  footer { display: none; }
}
)";

// Each span is escaped on its own and the subscript tags are added around the result, so
// characters of the text cannot be taken for markup.
std::string richHtml(const RichText& text)
{
    std::string html;
    for (const Span& span : text) {
        if (span.subscript)
            html.append("<sub>").append(htmlEscaped(span.text)).append("</sub>");
        else
            html.append(htmlEscaped(span.text));
    }
    return html;
}

// A number for the drawing: three decimals at most, with a point whatever the
// locale (in whole thousandths, so no floating-point formatting is involved).
std::string svgNumber(double value)
{
    // SVG has no notation for NaN or infinity, and llround gives no defined result for them, so
    // they become 0 before the rounding.
    if (!std::isfinite(value)) return "0";
    // Integer division drops the sign when the whole part is 0, so it is put back by hand: -0.5
    // gives milli -500, whole 0, part 500 and "-0.5". A value that rounds to nothing, such as
    // -0.0004, gives milli 0 and a plain "0". The value times 1000 has to fit a long long.
    const long long milli = std::llround(value * 1000);
    const long long whole = milli / 1000, part = std::llabs(milli % 1000);
    std::string out = milli < 0 && whole == 0 ? "-" : "";
    out += std::to_string(whole);
    if (part != 0) {
        char digits[8];
        // The padding to three digits keeps the zeros after the point: 1.05 has part 50, printed
        // "050", trimmed to "05", giving "1.05"; without it the result would be "1.5".
        std::snprintf(digits, sizeof digits, "%03lld", part);
        // The trimming loop needs no check for an empty string: part is not 0, so one digit other
        // than '0' stops it.
        std::string fraction = digits;
        while (fraction.back() == '0') fraction.pop_back();
        out += "." + fraction;
    }
    return out;
}

// The one source of the class names: penStyle writes the rules and sketchSvg the paths with them,
// so the two cannot drift apart. The switch has no default, which lets a compiler warn of a pen
// left out; the return after it serves values outside the enumeration.
const char* penClass(SketchPen pen)
{
    switch (pen) {
    case SketchPen::Outline: return "outline";
    case SketchPen::Thin: return "thin";
    case SketchPen::Centre: return "centre";
    case SketchPen::Hidden: return "hidden";
    case SketchPen::Fill: return "fill";
    }
    return "thin";
}

std::string penStyle()
{
    std::string css;
    // A new pen has to be added to this list too. Without a rule its paths would get SVG's
    // defaults, a black fill and no stroke.
    for (SketchPen pen : {SketchPen::Outline, SketchPen::Thin, SketchPen::Centre, SketchPen::Hidden, SketchPen::Fill}) {
        css.append(".").append(penClass(pen)).append("{");
        if (pen == SketchPen::Fill) {
            css.append("fill:#000;stroke:none");
        } else {
            // The width and the dashes have no unit, so they count in viewBox units, which
            // sketchSvg makes one millimetre each.
            css.append("fill:none;stroke:#000;stroke-width:").append(svgNumber(penWidth(pen)));
            const std::vector<double> dashes = penDashes(pen);
            if (!dashes.empty()) {
                css.append(";stroke-dasharray:");
                for (std::size_t i = 0; i < dashes.size(); ++i) css.append(i ? " " : "").append(svgNumber(dashes[i]));
            }
        }
        css.append("}");
    }
    return css;
}

// A catalogue text with "{}" places as CSS content, each place one of `counters`:
// "strona {} z {}" -> "strona " counter(page) " z " counter(pages)
std::string cssContent(std::string_view pattern, std::initializer_list<std::string_view> counters)
{
    std::string content;
    // Writes one quoted piece, with a blank before it unless it is the first. Empty parts are
    // skipped, so a pattern that starts or ends with a place gets no empty quotes.
    const auto literal = [&content](std::string_view part) {
        if (!part.empty()) content.append(content.empty() ? "\"" : " \"").append(cssEscaped(part)).append("\"");
    };
    std::size_t from = 0;
    // For "strona {} z {}" the first place is found at 7, so "strona " and the first counter are
    // written and the search goes on from 9. The second is at 12, giving " z " and the second
    // counter, and the rest from 14 is empty.
    for (const std::string_view counter : counters) {
        const std::size_t at = pattern.find("{}", from);
        // With fewer places than counters the remaining counters are dropped; with more places
        // than counters the surplus "{}" stays in the last piece as ordinary text.
        if (at == std::string_view::npos) break;
        literal(pattern.substr(from, at - from));
        content.append(content.empty() ? "" : " ").append(counter);
        from = at + 2;
    }
    literal(pattern.substr(from));
    return content;
}

}  // namespace

std::string sketchSvg(const Sketch& sketch, std::string_view label)
{
    // The same two numbers serve as the size in millimetres and as the viewBox, so one drawing
    // unit is one millimetre and the sketch's coordinates are written unscaled.
    const std::string w = svgNumber(sketch.width), h = svgNumber(sketch.height);
    // Inside an HTML page a style element in the drawing applies to the whole document, so the
    // pens' class names must stay different from those used in kStyle and reportHtml.
    std::string svg = "<svg width=\"" + w + "mm\" height=\"" + h + "mm\" viewBox=\"0 0 " + w + " " + h +
                      "\" role=\"img\" aria-label=\"" + htmlEscaped(label) + "\">\n<style>" + penStyle() +
                      "text{font-family:\"Liberation Sans\",Arial,Helvetica,sans-serif;font-size:" +
                      svgNumber(sketch.textSize) + "px}</style>\n";
    for (const SketchPath& path : sketch.paths) {
        if (path.points.empty()) continue;
        svg.append("<path class=\"").append(penClass(path.pen)).append("\" d=\"");
        // The first point moves the pen and the others draw lines from it: "M10 20 L30 20". A
        // closed path ends with Z, which draws the line back to the start, so the first point need
        // not be repeated.
        for (std::size_t i = 0; i < path.points.size(); ++i)
            svg.append(i ? " L" : "M").append(svgNumber(path.points[i].x)).append(" ").append(svgNumber(path.points[i].y));
        if (path.closed) svg.append(" Z");
        svg.append("\"/>\n");
    }
    // How far a subscript drops, as a share of the text size; y grows downwards in SVG, so a
    // positive shift lowers the text.
    const double lowered = 0.3 * sketch.textSize;
    for (const SketchText& text : sketch.texts) {
        const char* anchor = text.anchor == SketchText::Anchor::Start    ? "start"
                             : text.anchor == SketchText::Anchor::Middle ? "middle"
                                                                         : "end";
        svg.append("<text x=\"").append(svgNumber(text.at.x)).append("\" y=\"").append(svgNumber(text.at.y));
        svg.append("\" text-anchor=\"").append(anchor).append("\">");
        // A dy shift lasts for the rest of the text element, so it is written only where the level
        // changes and is taken back after a subscript. With a text size of 4, "k" has no shift,
        // its "r" gets 1.2 and the following " = " gets -1.2; two subscript spans in a row share
        // one shift.
        bool down = false;
        for (const Span& span : text.text) {
            svg.append("<tspan");
            if (span.subscript != down)
                svg.append(" dy=\"").append(svgNumber(span.subscript ? lowered : -lowered)).append("\"");
            // The style rule sets the size on text elements and a tspan merely inherits it, so an
            // attribute on the tspan itself takes effect.
            if (span.subscript) svg.append(" font-size=\"").append(svgNumber(0.72 * sketch.textSize)).append("\"");
            svg.append(">").append(htmlEscaped(span.text)).append("</tspan>");
            down = span.subscript;
        }
        svg.append("</text>\n");
    }
    svg.append("</svg>");
    return svg;
}

// Covers element content and attribute values in either kind of quotes. It must be applied exactly
// once to a text, since a second pass would turn "&amp;" into "&amp;amp;". Other bytes pass
// unchanged, so UTF-8 sequences stay whole.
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
    // Each group of three bytes, including a last incomplete one, becomes four digits, so this is
    // the exact length: 2 bytes give (2 + 2) / 3 * 4 = 4.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // The cast comes first because a plain char may be signed, and a byte from 0x80 up would
        // then spread its sign bits over the whole group.
        unsigned group = static_cast<unsigned char>(bytes[i]) << 16;
        if (left > 1) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (left > 2) group |= static_cast<unsigned char>(bytes[i + 2]);
        text += kDigits[(group >> 18) & 63];
        text += kDigits[(group >> 12) & 63];
        // Missing bytes count as zero bits and their digits are replaced by '='. "Ma" makes the
        // group 0x4D6100 with the digits 19, 22 and 4, so the text is "TWE=".
        text += left > 1 ? kDigits[(group >> 6) & 63] : '=';
        text += left > 2 ? kDigits[group & 63] : '=';
    }
    return text;
}

// For text inside a quoted CSS string. Letters, digits, blanks and UTF-8 bytes pass; everything
// else becomes a hexadecimal escape, so a quote, a backslash or a line break cannot end the
// string, nor a '<' the style element around it.
std::string cssEscaped(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string escaped;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ') {
            escaped += c;
        } else {
            escaped += '\\';
            if (u >= 16) escaped += kHex[u >> 4];
            escaped += kHex[u & 15];
            // The blank ends the escape and is not shown. Without it a following hexadecimal digit
            // would be read as part of the code: a quote before "a" must be "\22 a", as "\22a"
            // names another character.
            escaped += ' ';
        }
    }
    return escaped;
}

// Builds the whole page as one string, in reading order. Text set in the body goes through
// htmlEscaped or richHtml, text set in the style sheet through cssEscaped or cssContent; the two
// ways of escaping are not interchangeable.
std::string reportHtml(const Report& report, const ReportProject& project, std::string_view fileName)
{
    std::string page = "<!DOCTYPE html>\n<html lang=\"" + std::string(languageCode(language())) +
                       "\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
    page.append(htmlEscaped(report.title)).append("</title>\n<style>").append(kStyle);
    // Printed, the footer stands in the page's bottom margin with the page
    // numbers, and each page after the first names the project in its top margin.
    const std::string footer = pageFooter(fileName, 1, 1);
    // The page's margin boxes lie outside the body and do not take its font, so each box repeats
    // this one.
    constexpr std::string_view kMarginFont = "font: 8pt \"Liberation Sans\", Arial, sans-serif; color: #333;";
    // The left box puts its quotes around the escaped text here, while cssContent returns its
    // pieces already quoted, because counters must stand outside the quotes.
    page.append("@page { size: A4; margin: 15mm 20mm 15mm;\n  @bottom-left { content: \"")
        .append(cssEscaped(footerStart(fileName)))
        .append("\"; ").append(kMarginFont).append(" }\n  @bottom-right { content: ")
        .append(cssContent(text(Text::NotePage), {"counter(page)", "counter(pages)"}))
        .append("; ").append(kMarginFont).append(" }");
    const std::string running = runningHeader(project);
    if (!running.empty())
        page.append("\n  @top-left { content: \"").append(cssEscaped(running)).append("\"; ").append(kMarginFont)
            .append(" vertical-align: middle; }");
    page.append(" }\n");
    // The rule for the first page outranks the general one and takes the line away there, where
    // the header block already names the project.
    if (!running.empty()) page.append("@page :first { @top-left { content: none; } }\n");
    page.append("</style>\n</head>\n<body>\n");

    page.append("<header>\n<h1>").append(htmlEscaped(report.title)).append("</h1>\n<table class=\"project\">\n");
    for (const HeaderRow& row : headerRows(report, project)) {
        page.append("<tr>");
        for (const auto& [label, value] : row) {
            page.append("<th>").append(htmlEscaped(label)).append("</th><td");
            // A row with two pairs fills four columns, so the value of a single pair spans the
            // three that remain after its label.
            if (row.size() == 1) page.append(" colspan=\"3\"");
            page.append(">").append(htmlEscaped(value)).append("</td>");
        }
        page.append("</tr>\n");
    }
    page.append("</table>\n</header>\n");

    page.append("<h2>").append(htmlEscaped(report.inputsHeading)).append("</h2>\n<table class=\"inputs\">\n<tr>");
    // The titles come in the order symbol, meaning, value, unit, and the cells below have to be
    // written in that same order.
    for (std::string_view column : inputColumns()) page.append("<th>").append(htmlEscaped(column)).append("</th>");
    page.append("</tr>\n");
    for (const ReportInput& input : report.inputs)
        page.append("<tr><td class=\"symbol\">").append(richHtml(input.symbol)).append("</td><td class=\"meaning\">")
            .append(htmlEscaped(input.meaning)).append("</td><td class=\"value\">").append(htmlEscaped(input.value))
            .append("</td><td class=\"unit\">").append(htmlEscaped(input.unit)).append("</td></tr>\n");
    page.append("</table>\n");
    for (const RichText& sentence : report.method)
        page.append("<p class=\"method\">").append(richHtml(sentence)).append("</p>\n");

    page.append("<h2>").append(htmlEscaped(report.resultsHeading)).append("</h2>\n");
    page.append("<table class=\"results\">\n");
    for (const ReportResult& result : report.results)
        page.append("<tr><td class=\"meaning\">").append(htmlEscaped(result.meaning))
            .append("</td><td class=\"formula\">").append(richHtml(result.line)).append("</td></tr>\n");
    page.append("</table>\n");
    if (report.warning) page.append("<p class=\"warning\">").append(richHtml(*report.warning)).append("</p>\n");

    // The caption is used twice: as the drawing's label for screen readers and as the visible text
    // under it.
    page.append("<figure>\n").append(sketchSvg(report.drawing, report.drawingCaption));
    page.append("\n<figcaption>").append(htmlEscaped(report.drawingCaption)).append("</figcaption>\n</figure>\n");
    const ReportChecks& checks = report.checks;
    page.append("<section class=\"checks\">\n<h2>").append(htmlEscaped(checks.heading)).append("</h2>\n");
    // No else is needed: checkSection leaves the lists and the verdict empty after an error, and
    // each block below is skipped when it has nothing to show.
    if (checks.error) page.append("<p class=\"warning\">").append(htmlEscaped(*checks.error)).append("</p>\n");
    // The heading is written only together with lines, since the heading texts are filled in even
    // when there is nothing under them.
    const auto results = [&page](const std::string& heading, const std::vector<ReportResult>& lines) {
        if (lines.empty()) return;
        page.append("<h3>").append(htmlEscaped(heading)).append("</h3>\n<table class=\"results\">\n");
        for (const ReportResult& result : lines)
            page.append("<tr><td class=\"meaning\">").append(htmlEscaped(result.meaning))
                .append("</td><td class=\"formula\">").append(richHtml(result.line)).append("</td></tr>\n");
        page.append("</table>\n");
    };
    results(checks.adoptedHeading, checks.adopted);
    results(checks.conditionsHeading, checks.conditions);
    if (!checks.summary.empty()) {
        page.append("<h3>").append(htmlEscaped(checks.summaryHeading)).append("</h3>\n<table class=\"summary\">\n<tr>");
        for (const std::string& column : checks.columns) page.append("<th>").append(htmlEscaped(column)).append("</th>");
        page.append("</tr>\n");
        for (const ReportCheckRow& row : checks.summary) {
            page.append("<tr");
            // Both marks can apply to one row: a governing check that is not met gets "governing
            // unmet", with the blank only between the two. A row with neither gets no class
            // attribute.
            if (row.governing || !row.met)
                page.append(" class=\"").append(row.governing ? "governing" : "").append(row.governing && !row.met ? " " : "")
                    .append(row.met ? "" : "unmet").append("\"");
            // The cells follow the order of checks.columns. kStyle addresses the first three by
            // position, for their width and for keeping value and limit on one line, so moving a
            // column means changing the style too.
            page.append("><td>").append(htmlEscaped(row.name)).append("</td><td>").append(richHtml(row.value))
                .append("</td><td>").append(richHtml(row.limit)).append("</td><td>").append(htmlEscaped(row.utilisation))
                .append("</td><td class=\"verdict\">").append(htmlEscaped(row.verdict)).append("</td></tr>\n");
        }
        page.append("</table>\n");
    }
    if (!checks.verdict.empty()) page.append("<p class=\"verdict-line\">").append(htmlEscaped(checks.verdict)).append("</p>\n");
    const auto sentences = [&page](const std::string& heading, const std::vector<RichText>& lines) {
        if (lines.empty()) return;
        page.append("<h3>").append(htmlEscaped(heading)).append("</h3>\n");
        for (const RichText& line : lines) page.append("<p class=\"method\">").append(richHtml(line)).append("</p>\n");
    };
    sentences(checks.remarksHeading, checks.remarks);
    sentences(checks.assumptionsHeading, checks.assumptions);
    page.append("</section>\n");

    page.append("<table class=\"signatures\"><tr>");
    // An empty name still gets its cell, with the label, the line to sign on and the hint under
    // it, so the note can be signed by hand.
    for (const auto& [label, name] : signatures(project))
        page.append("<td><span class=\"label\">").append(htmlEscaped(label)).append(":</span> ").append(htmlEscaped(name))
            .append("<div class=\"line\"></div><div class=\"hint\">").append(htmlEscaped(text(Text::NoteSignature)))
            .append("</div></td>");
    page.append("</tr></table>\n");
    // Seen on screen only, where the note is one page and the numbers are therefore 1 and 1.
    // kStyle hides it in print, where the margin boxes set above take its place with the real page
    // numbers.
    page.append("<footer>").append(htmlEscaped(footer)).append("</footer>\n");
    page.append("</body>\n</html>\n");
    return page;
}

}  // namespace core
