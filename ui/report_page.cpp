// SPDX-License-Identifier: MIT
#include "report_page.h"

#include "core_text.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace note {

namespace {

// Lays out the calculation note on a PDF writer or printer and numbers its pages. paintReport()
// runs layOut() twice over the same content: once with painting off to learn the page count, then
// with painting on to draw with that count in the footers. PageWriter keeps a cursor that moves
// down the page; a block measures itself, asks room() for the space, draws and moves the cursor.
// Both passes must measure and move alike, so painting alone depends on the paint flag. Sizes are
// given in millimetres or points and turned into device pixels by the device's resolution.
constexpr double kMmPerInch = 25.4;
constexpr double kPointsPerMm = 72 / kMmPerInch;
constexpr double kSubscriptSize = 0.72;   // of the line's size
constexpr double kSubscriptDrop = 0.3;    // of the line's em, below the baseline
// The footer's line is set against the foot of the page area, inside this strip. The text above
// stops at bottom_, so the two do not meet.
constexpr double kFooterRoomMm = 7;       // kept free at the foot of every page
constexpr double kMeaningColumnMm = 58;   // the results' left column
const QColor kGrey(0x33, 0x33, 0x33);

// Signs of the checks that the note's face does not carry (the ceiling
// brackets of ⌈n/2⌉ and the element sign of "t ∈ 48 ÷ 80"): drawn as strokes
// of the text's weight, so that a machine without a face that has them shows
// the same page.
bool drawnSign(QChar c) { return c == QChar(0x2308) || c == QChar(0x2309) || c == QChar(0x2208); }
// Used by both layout() and drawPieces(), so measured and drawn widths agree. It must cover the
// strokes of drawSign(): the element sign reaches 0.6 em from its left edge, the brackets at most
// 0.28 em.
double signAdvance(QChar c) { return c == QChar(0x2208) ? 0.62 : 0.33; }  // of the em
const QColor kRule(0x88, 0x88, 0x88);


QFont face(double points, bool bold = false)
{
    QFont font(reportFontFamily());
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Lays out the note from the top of the page area down, page after page. A
// first pass with `paint` off only counts the pages, so that the second can
// write "strona i z n" on each.
class PageWriter {
public:
    // The counting pass comes with `paint` false and `pages` 0. The painter must already be active
    // on the device in both passes, because textHeight() measures through it.
    PageWriter(QPainter& painter, QPagedPaintDevice& device, bool paint, int pages, QString footerFile,
               QString running)
        : painter_(painter), device_(device), paint_(paint), pages_(pages), file_(std::move(footerFile)),
          running_(std::move(running)),
          dpi_(device.logicalDpiY()), width_(device.width()), bottom_(device.height() - mm(kFooterRoomMm))
    {
    }

    // At 600 dpi, 25.4 mm gives 600 pixels and 1 mm about 23.6. The vertical resolution serves
    // both axes.
    double mm(double millimetres) const { return millimetres * dpi_ / kMmPerInch; }
    int page() const { return page_; }

    // Writes the last page's footer. The earlier ones come from room() as it leaves a page, so
    // this must be called once, after the last block.
    void finish() { footer(); }

    // The title with a rule under it.
    void title(const QString& text)
    {
        const QFont font = face(15, true);
        const double height = textHeight(font, text, width_);
        // The space is asked for before the frame is built, since room() may start a new page and
        // change y_. The other blocks keep this order too.
        room(height + mm(3));
        drawWrapped(font, Qt::black, QRectF(0, y_, width_, height), text);
        y_ += height + mm(1);
        rule(Qt::black);
        y_ += mm(2);
    }

    // A heading, kept on its page with `keepMm` of what follows it.
    void heading(const QString& text, double keepMm = 8)
    {
        const QFont font = face(11.5, true);
        const double height = textHeight(font, text, width_);
        // The 3 mm before the heading, its text, 3 mm for the rule and its gaps, and what must
        // follow are reserved together. Reserving takes no space; y_ moves in the lines below.
        room(mm(3) + height + mm(3) + mm(keepMm));  // never alone at the foot of a page
        y_ += mm(3);
        drawWrapped(font, Qt::black, QRectF(0, y_, width_, height), text);
        y_ += height + mm(0.6);
        rule(kRule);
        y_ += mm(1.2);
    }

    // A heading within a section: smaller, with no rule.
    void subheading(const QString& text)
    {
        const QFont font = face(10, true);
        const double height = textHeight(font, text, width_);
        room(mm(2.5) + height + mm(8));  // never alone at the foot of a page
        y_ += mm(2.5);
        drawWrapped(font, Qt::black, QRectF(0, y_, width_, height), text);
        y_ += height + mm(1);
    }

    // The checks' summary: a row per check under the column titles; the
    // governing check's row in bold, as is the verdict of one not met.
    void summaryTable(const std::array<std::string, 5>& columns, const std::vector<core::ReportCheckRow>& rows)
    {
        // The first four columns take 148 mm and the last gets the rest: 22 mm on a page area 170
        // mm wide. The array must have as many entries as `columns`.
        const double widths[] = {mm(58), mm(32), mm(34), mm(24), width_ - mm(58 + 32 + 34 + 24)};
        const double pad = mm(1.5);
        const QFont head = face(8.5);
        double height = 0;
        for (std::size_t i = 0; i < columns.size(); ++i)
            height = std::max(height, textHeight(head, fromCore(columns[i]), widths[i] - pad));
        // Beyond the titles' own height, 10 mm are kept so that a first row of ordinary height
        // stays with them. The titles are set once and not repeated if the rows run on to another
        // page.
        room(height + mm(1) + mm(10));
        double x = 0;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            drawWrapped(head, QColor(0x44, 0x44, 0x44), QRectF(x, y_, widths[i] - pad, height), fromCore(columns[i]));
            x += widths[i];
        }
        y_ += height + mm(0.4);
        rule(kRule, mm(0.2));
        y_ += mm(0.6);
        for (const core::ReportCheckRow& row : rows) {
            const QFont body = face(9, row.governing);
            const QFont verdict = face(9, row.governing || !row.met);
            const double rowHeight = std::max({textHeight(body, fromCore(row.name), widths[0] - pad),
                                               richHeight(row.value, body, widths[1] - pad),
                                               richHeight(row.limit, body, widths[2] - pad)});
            // Asked for row by row, so the table may break between two rows but not inside one.
            room(rowHeight + mm(0.6));
            drawWrapped(body, Qt::black, QRectF(0, y_, widths[0] - pad, rowHeight), fromCore(row.name));
            drawRich(row.value, body, Qt::black, widths[0], y_, widths[1] - pad);
            drawRich(row.limit, body, Qt::black, widths[0] + widths[1], y_, widths[2] - pad);
            // The left edge of the fourth column; the verdict follows one column further on.
            x = widths[0] + widths[1] + widths[2];
            drawWrapped(body, Qt::black, QRectF(x, y_, widths[3] - pad, rowHeight), fromCore(row.utilisation));
            drawWrapped(verdict, Qt::black, QRectF(x + widths[3], y_, widths[4], rowHeight), fromCore(row.verdict));
            y_ += rowHeight + mm(0.6);
        }
    }

    // Rows of one or two label and value cells in thin boxes; a long value
    // wraps in its box, and a row longer than the page goes on in boxes on
    // the next, line by line, so that no line is lost under the footer.
    void fieldTable(const std::vector<core::HeaderRow>& rows)
    {
        const QFont label = face(9, true), value = face(9);
        const double labelWidth = mm(22), pad = mm(1.2);
        // Labels and values advance by this one line height, so that the lines of neighbouring
        // cells stay level and one count serves the whole row.
        const double line = QFontMetricsF(value, &device_).lineSpacing();
        for (const core::HeaderRow& row : rows) {
            // Two fields in a row get half the width each, one field all of it. The lower limit of
            // 1 avoids dividing by zero for a row without fields.
            const double cell = width_ / double(std::max<std::size_t>(1, row.size()));
            std::vector<QStringList> cells;  // label, value, label, value
            qsizetype count = 1;
            for (const auto& [name, text] : row) {
                cells.push_back(lines(label, fromCore(name), labelWidth - 2 * pad));
                cells.push_back(lines(value, fromCore(text), cell - labelWidth - 2 * pad));
                // The cell with the most lines sets the row's height, and it is at least one line.
                // The last two entries are the label and value just added.
                count = std::max({count, cells[cells.size() - 2].size(), cells.back().size()});
            }
            for (qsizetype done = 0; done < count;) {
                room(line + mm(1));
                // How many lines fit between the cursor and the bottom limit, after the 1 mm of
                // padding in the box.
                const auto fit = qsizetype((bottom_ - y_ - mm(1)) / line);
                // With 30 lines and room for 12, the first box takes 12 and the other 18 go to the
                // next page. The lower limit of 1 makes the loop advance even where nothing fits;
                // the upper one is at least 1 because done < count here.
                const qsizetype take = std::clamp<qsizetype>(fit, 1, count - done);
                const double height = double(take) * line + mm(1);
                double x = 0;
                for (std::size_t i = 0; i < cells.size(); ++i) {
                    const double left = i % 2 == 0 ? x : x + labelWidth;
                    const double boxWidth = i % 2 == 0 ? labelWidth : cell - labelWidth;
                    if (paint_) {
                        painter_.setPen(QPen(kRule, mm(0.2)));
                        painter_.setBrush(Qt::NoBrush);
                        painter_.drawRect(QRectF(left, y_, boxWidth, height));
                    }
                    // A cell shorter than the row has fewer lines in this slice, or none; its box
                    // is still drawn at the full height.
                    drawLines(i % 2 == 0 ? label : value, cells[i].mid(done, take), left + pad, y_ + mm(0.5));
                    // Even entries are labels and odd ones values, so x moves on after a label and
                    // value pair.
                    if (i % 2 == 1) x += cell;
                }
                y_ += height;
                done += take;
            }
        }
    }

    // Symbol, meaning, value, unit.
    void inputTable(const std::vector<core::ReportInput>& rows)
    {
        // Symbol, meaning and unit have fixed widths, 134 mm together; the value column takes the
        // rest, 36 mm on a page area 170 mm wide.
        const double columns[] = {mm(14), mm(104), width_ - mm(14 + 104 + 16), mm(16)};
        const double pad = mm(1.5);
        const QFont head = face(8.5), body = face(10);
        double x = 0;
        double height = 0;
        for (int i = 0; i < 4; ++i) height = std::max(height, textHeight(head, fromCore(core::inputColumns()[i]), columns[i]));
        room(height + mm(1) + mm(12));
        for (int i = 0; i < 4; ++i) {
            drawWrapped(head, QColor(0x44, 0x44, 0x44), QRectF(x, y_, columns[i] - pad, height),
                        fromCore(core::inputColumns()[i]));
            x += columns[i];
        }
        y_ += height + mm(0.4);
        rule(kRule, mm(0.2));
        y_ += mm(0.6);
        for (const core::ReportInput& row : rows) {
            // The first cell stays empty because the symbol is rich text with subscripts, which
            // drawRich() sets; the loops over plain cells start at 1.
            const QString cells[] = {QString(), fromCore(row.meaning), fromCore(row.value), fromCore(row.unit)};
            double rowHeight = QFontMetricsF(body, &device_).lineSpacing();
            for (int i = 1; i < 4; ++i) rowHeight = std::max(rowHeight, textHeight(body, cells[i], columns[i] - pad));
            room(rowHeight + mm(0.6));
            drawRich(row.symbol, body, Qt::black, 0, y_, columns[0] - pad);
            x = columns[0];
            for (int i = 1; i < 4; ++i) {
                drawWrapped(body, Qt::black, QRectF(x, y_, columns[i] - pad, rowHeight), cells[i]);
                x += columns[i];
            }
            y_ += rowHeight + mm(0.6);
        }
    }

    void paragraph(const core::RichText& text, double points, bool bold, double indentMm, double spaceBeforeMm,
                   const QColor& colour = Qt::black)
    {
        // Line by line, so that a paragraph longer than a page goes on on the next.
        const QFont font = face(points, bold);
        const double line = QFontMetricsF(font, &device_).lineSpacing();
        // The space before and the first line are asked for together, so a page does not end with
        // the bare space. After a break inside the paragraph that space is not repeated.
        room(mm(spaceBeforeMm) + line);
        y_ += mm(spaceBeforeMm);
        // The lines are broken for the width left after the indent, then each is given its own
        // room() check.
        for (const Line& pieces : layout(text, font, width_ - mm(indentMm))) {
            room(line);
            drawPieces(pieces, font, colour, mm(indentMm), y_);
            y_ += line;
        }
    }

    // A result: what it is, small, in the left column, and its line beside it.
    void result(const core::ReportResult& result)
    {
        const QFont small = face(8), line = face(9.5);
        const double left = mm(kMeaningColumnMm), pad = mm(1.5);
        const QString meaning = fromCore(result.meaning);
        const double first = textHeight(small, meaning, left - pad);
        const double second = richHeight(result.line, line, width_ - left);
        const double height = std::max(first, second);
        // Both columns stay on one page: the taller one decides the height, and a result is not
        // split.
        room(mm(0.7) + height);
        y_ += mm(0.7);
        // The small text on the line's baseline.
        const double drop = QFontMetricsF(line, &device_).ascent() - QFontMetricsF(small, &device_).ascent();
        drawWrapped(small, kGrey, QRectF(0, y_ + drop, left - pad, first), meaning);
        drawRich(result.line, line, Qt::black, left, y_, width_ - left);
        y_ += height;
    }

    // The places to sign, side by side: "Opracował: name", a dotted line, and
    // what goes on it under the line.
    void signatures(const std::array<std::pair<std::string, std::string>, 2>& places)
    {
        const QFont label = face(9, true), name = face(9), hint = face(7.5);
        const double line = QFontMetricsF(name, &device_).lineSpacing();
        const double column = width_ / 2, gap = mm(6);
        double height = 0;
        for (const auto& [title, who] : places)
            height = std::max(height, textHeight(name, fromCore(title) + QStringLiteral(": ") + fromCore(who), column - gap));
        // The whole block is asked for at once, so names, dotted lines and hints are not parted by
        // a page break.
        room(mm(6) + height + mm(10) + QFontMetricsF(hint, &device_).lineSpacing());
        y_ += mm(6);
        double x = 0;
        for (const auto& [title, who] : places) {
            if (paint_) {
                painter_.setFont(label);
                painter_.setPen(Qt::black);
                const QString titled = fromCore(title) + QStringLiteral(": ");
                painter_.drawText(QPointF(x, y_ + QFontMetricsF(label, &device_).ascent()), titled);
                // The name starts where the bold label ends, and further lines of a long name are
                // set under its first one, not under the label.
                const double indent = QFontMetricsF(label, &device_).horizontalAdvance(titled);
                drawLines(name, lines(name, fromCore(who), column - gap - indent), x + indent, y_);
                QPen dotted(Qt::black, mm(0.2), Qt::DotLine);
                painter_.setPen(dotted);
                // Measured from the taller of the two names, so both dotted lines are level, with
                // 10 mm left above them to sign in.
                const double at = y_ + height + mm(10);
                painter_.drawLine(QPointF(x, at), QPointF(x + column - gap, at));
                painter_.setFont(hint);
                painter_.setPen(kGrey);
                painter_.drawText(QRectF(x, at + mm(0.5), column - gap, line), Qt::AlignHCenter | Qt::AlignTop,
                                  fromCore(core::text(core::Text::NoteSignature)));
            }
            x += column;
        }
        // Outside the painting branch on purpose: the counting pass has to move the cursor as far
        // as the drawing one, or the page numbers would differ.
        y_ += height + mm(10) + mm(0.5) + QFontMetricsF(hint, &device_).lineSpacing();
    }

    // The drawing, centred, with its caption under it.
    void sketch(const core::Sketch& sketch, const QString& caption)
    {
        const QFont font = face(9);
        const double captionHeight = textHeight(font, caption, width_);
        // Drawing and caption are kept together on one page.
        room(mm(3) + mm(sketch.height) + mm(1) + captionHeight);
        y_ += mm(3);
        // In device pixels: a drawing 120 mm wide on a 170 mm page area starts 25 mm from the
        // left.
        const QPointF origin((width_ - mm(sketch.width)) / 2, y_);
        if (paint_) drawSketch(sketch, origin);
        y_ += mm(sketch.height) + mm(1);
        QTextOption centred(Qt::AlignHCenter);
        // The same wrapping as in textHeight(), so the caption fills the height measured for it;
        // centring does not change where the lines break.
        centred.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        if (paint_) {
            painter_.setFont(font);
            painter_.setPen(Qt::black);
            painter_.drawText(QRectF(0, y_, width_, captionHeight), caption, centred);
        }
        y_ += captionHeight;
    }

private:
    // Goes on to a new page unless `height` more fits on this one; a page
    // after the first begins with the project and element it belongs to.
    void room(double height)
    {
        // Nothing is moved while the cursor is still at the top of the page's text. A block taller
        // than a page would otherwise leave an empty page behind and fit no better on the next.
        if (y_ > top_ && y_ + height > bottom_) {
            // The footer comes first, while page_ and the painter still belong to the page being
            // left.
            footer();
            // The counting pass must not feed real pages to the device; it just raises page_.
            if (paint_) device_.newPage();
            ++page_;
            y_ = 0;
            // Without a running head the text starts at the very top, and top_ keeps its initial
            // 0.
            if (running_.isEmpty()) return;
            const QFont font = face(8);
            // Wrapped in both passes, as the number of lines in the head decides where the text
            // below starts.
            const QStringList header = lines(font, running_, width_);
            drawLines(font, header, 0, 0, kGrey);
            y_ = double(header.size()) * QFontMetricsF(font, &device_).lineSpacing() + mm(0.8);
            rule(kRule, mm(0.2));
            y_ += mm(3);
            // Set after the head is placed, so that room() sees a page holding only its head as
            // still empty.
            top_ = y_;
        }
    }

    // The lines `text` wraps into at `width` (at blanks, or anywhere in a word
    // longer than the line); a line break in the text breaks the line.
    QStringList lines(const QFont& font, const QString& text, double width) const
    {
        QString broken = text;
        // QTextLayout breaks at the Unicode line separator but not at a plain newline.
        broken.replace(u'\n', QChar::LineSeparator);
        // Passing the device makes the layout use its resolution, so the widths are in the same
        // pixels as `width`.
        QTextLayout layout(broken, font, &device_);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        QStringList out;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // The separator has done its work once the line is broken, and is taken out so that it
            // does not reach drawText().
            out << broken.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator);
        }
        layout.endLayout();
        // Even an empty text counts as one line, so the callers can rely on a height of at least
        // that.
        if (out.isEmpty()) out << QString();
        return out;
    }

    // Lines set one under the other, the first line's top at `top`.
    void drawLines(const QFont& font, const QStringList& text, double left, double top, const QColor& colour = Qt::black)
    {
        if (!paint_) return;
        const QFontMetricsF metrics(font, &device_);
        painter_.setFont(font);
        painter_.setPen(colour);
        // drawText() with a point expects the baseline, so the ascent is added to the top edge.
        double y = top + metrics.ascent();
        for (const QString& line : text) {
            painter_.drawText(QPointF(left, y), line);
            y += metrics.lineSpacing();
        }
    }

    void footer()
    {
        const QFont font = face(8);
        // While counting, pages_ is 0 and the larger value is the current page. When drawing, the
        // counted total is used, and it can't be shown as less than the page it stands on.
        const QString text = fromCore(core::pageFooter(file_.toStdString(), page_, std::max(pages_, page_)));
        const double height = QFontMetricsF(font, &device_).lineSpacing();
        // Measured from the foot of the whole page area, not from bottom_. The footer leaves y_
        // alone.
        const double top = device_.height() - height;
        if (!paint_) return;
        painter_.setPen(QPen(kRule, mm(0.2)));
        painter_.drawLine(QPointF(0, top - mm(1)), QPointF(width_, top - mm(1)));
        painter_.setFont(font);
        painter_.setPen(kGrey);
        painter_.drawText(QRectF(0, top, width_, height), Qt::AlignLeft | Qt::AlignTop, text);
    }

    // Draws across the full width at the cursor without moving it; the caller adds the gap below.
    // A negative width stands for the usual 0.25 mm.
    void rule(const QColor& colour, double width = -1)
    {
        if (!paint_) return;
        painter_.setPen(QPen(colour, width < 0 ? mm(0.25) : width));
        painter_.drawLine(QPointF(0, y_), QPointF(width_, y_));
    }

    double textHeight(const QFont& font, const QString& text, double width) const
    {
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // boundingRect() measures with the painter's current font, so it has to be set here, in
        // the counting pass too. Callers that draw later set their font again.
        painter_.setFont(font);
        const double line = QFontMetricsF(font, &device_).lineSpacing();
        if (text.isEmpty()) return line;
        // The frame is practically endless in height, so the text wraps by width alone. The result
        // is at least one line.
        return std::max(line, painter_.boundingRect(QRectF(0, 0, width, 1e9), text, option).height());
    }

    void drawWrapped(const QFont& font, const QColor& colour, const QRectF& frame, const QString& text)
    {
        if (!paint_ || text.isEmpty()) return;
        QTextOption option;
        // Must wrap as textHeight() does, since the frame's height usually comes from there.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        painter_.setFont(font);
        painter_.setPen(colour);
        painter_.drawText(frame, text, option);
    }

    // Pieces of rich text set on lines of at most `width`, broken after blanks.
    struct Piece {
        QString text;
        bool subscript;
        // Offset from the line's left edge in device pixels; 0 until layout() places the piece on
        // a line.
        double x;
    };
    using Line = std::vector<Piece>;

    // Breaks rich text into lines in three steps: gather words, cut the ones too wide for a line,
    // then fill the lines. It paints nothing, so richHeight() and the counting pass use it as
    // well.
    std::vector<Line> layout(const core::RichText& text, const QFont& font, double width) const
    {
        QFont small = font;
        small.setPointSizeF(font.pointSizeF() * kSubscriptSize);
        const QFontMetricsF normal(font, &device_), lowered(small, &device_);
        // The font size in device pixels: 10 points at 600 dpi give about 83.3.
        const double em = font.pointSizeF() * dpi_ / 72;
        // Measures a piece as drawPieces() will set it: ordinary runs by the font's metrics, drawn
        // signs by signAdvance(). A change to one must be made in the other, or the pieces after
        // it would overlap or gape.
        const auto advance = [&](const QString& piece, bool subscript) {
            double set = 0;
            forRuns(piece, [&](const QString& run, QChar sign) {
                set += sign.isNull() ? (subscript ? lowered : normal).horizontalAdvance(run)
                                     : signAdvance(sign) * em * (subscript ? kSubscriptSize : 1);
            });
            return set;
        };
        // Words: runs of pieces up to and including a blank.
        std::vector<std::vector<Piece>> words(1);
        for (const core::Span& span : text) {
            const QString all = fromCore(span.text);
            qsizetype start = 0;
            while (start < all.size()) {
                const qsizetype blank = all.indexOf(u' ', start);
                // The blank stays with the word before it; without a blank the word stays open for
                // the next span.
                const qsizetype end = blank < 0 ? all.size() : blank + 1;
                words.back().push_back({all.mid(start, end - start), span.subscript, 0});
                if (blank >= 0) words.emplace_back();
                start = end;
            }
        }
        std::vector<Line> lines(1);
        double x = 0;
        // A word wider than a line is cut where the line ends.
        for (std::size_t w = 0; w < words.size(); ++w) {
            auto& word = words[w];
            double wordWidth = 0;
            for (const Piece& piece : word) wordWidth += advance(piece.text, piece.subscript);
            // Words that fit are left alone, and so is a single character. A word of several
            // pieces is kept whole too, so that a symbol and its subscript are not separated.
            if (wordWidth <= width || word.size() != 1 || word.front().text.size() < 2) continue;
            // A copy, because the erase() below ends the life of what `word` refers to.
            const Piece whole = word.front();
            std::vector<std::vector<Piece>> parts;
            QString rest = whole.text;
            while (!rest.isEmpty()) {
                // Starts at one character, so the loop advances even if that one is wider than the
                // line. With characters of 12 pixels and a width of 100, a word of 30 is cut into
                // 8, 8, 8 and 6.
                qsizetype fit = 1;
                while (fit < rest.size() && advance(rest.left(fit + 1), whole.subscript) <= width) ++fit;
                parts.push_back({{rest.left(fit), whole.subscript, 0}});
                rest = rest.mid(fit);
            }
            words.erase(words.begin() + qsizetype(w));
            words.insert(words.begin() + qsizetype(w), parts.begin(), parts.end());
            // Steps over the parts just inserted; the loop's own increment then goes on to the
            // next word.
            w += parts.size() - 1;
        }
        for (auto& word : words) {
            double wordWidth = 0;
            for (const Piece& piece : word) wordWidth += advance(piece.text, piece.subscript);
            QString last = word.empty() ? QString() : word.back().text;
            // A blank at the end of a line may hang over the edge. With x at 70, a width of 100
            // and a word of 33 of which 4 are the blank, 99 is compared and the word stays.
            const double trailing = last.endsWith(u' ') ? normal.horizontalAdvance(QStringLiteral(" ")) : 0;
            // A word at the start of a line is not moved, however wide it is, as a new line would
            // give it no more space.
            if (x > 0 && x + wordWidth - trailing > width) {
                lines.emplace_back();
                x = 0;
            }
            for (Piece& piece : word) {
                // The position is stored with the piece, so drawPieces() can place it without
                // repeating the line breaking.
                piece.x = x;
                x += advance(piece.text, piece.subscript);
                lines.back().push_back(piece);
            }
        }
        return lines;
    }

    double richHeight(const core::RichText& text, const QFont& font, double width) const
    {
        // Agrees with what drawRich() takes as long as both get the same font and width, because
        // both count the lines of layout().
        return double(layout(text, font, width).size()) * QFontMetricsF(font, &device_).lineSpacing();
    }

    // Sets rich text with its first line's top at `top`, from `left`, wrapped
    // at `width`; returns the height it took.
    double drawRich(const core::RichText& text, const QFont& font, const QColor& colour, double left, double top,
                    double width)
    {
        // There is no page break in here: the caller must have asked room() for the full height
        // beforehand.
        const std::vector<Line> lines = layout(text, font, width);
        const QFontMetricsF metrics(font, &device_);
        double y = top;
        for (const Line& line : lines) {
            drawPieces(line, font, colour, left, y);
            y += metrics.lineSpacing();
        }
        return y - top;
    }

    void drawPieces(const Line& line, const QFont& font, const QColor& colour, double left, double top)
    {
        if (!paint_) return;
        QFont small = font;
        small.setPointSizeF(font.pointSizeF() * kSubscriptSize);
        // One baseline serves the whole line, taken from the full-size font, also for pieces in
        // the smaller one.
        const double baseline = top + QFontMetricsF(font, &device_).ascent();
        // Lowered by a share of the line's em, in device pixels.
        const double drop = kSubscriptDrop * font.pointSizeF() * dpi_ / 72;
        painter_.setPen(colour);
        for (const Piece& piece : line) {
            // Inside this loop the name hides the function face().
            const QFont& face = piece.subscript ? small : font;
            const QFontMetricsF metrics(face, &device_);
            const double em = face.pointSizeF() * dpi_ / 72, y = baseline + (piece.subscript ? drop : 0);
            double x = left + piece.x;
            painter_.setFont(face);
            // x moves on after a run or sign by the same amounts that layout() measured, so the
            // piece ends where the next one's stored x begins.
            forRuns(piece.text, [&](const QString& run, QChar sign) {
                if (sign.isNull()) {
                    painter_.drawText(QPointF(x, y), run);
                    x += metrics.horizontalAdvance(run);
                } else {
                    drawSign(sign, x, y, em, colour);
                    x += signAdvance(sign) * em;
                }
            });
        }
    }

    // Calls `take` with each run of the text's ordinary characters (sign null)
    // and with each drawn sign on its own.
    template <typename Take>
    static void forRuns(const QString& text, Take take)
    {
        // "⌈n/2⌉" gives three calls: the left bracket, the run "n/2" and the right bracket. An
        // empty text gives none.
        qsizetype start = 0;
        for (qsizetype i = 0; i < text.size(); ++i)
            if (drawnSign(text[i])) {
                if (i > start) take(text.mid(start, i - start), QChar());
                take(QString(), text[i]);
                start = i + 1;
            }
        // The ordinary characters after the last sign; skipped when the text ends with a sign.
        if (start < text.size()) take(text.mid(start), QChar());
    }

    void drawSign(QChar sign, double x, double baseline, double em, const QColor& colour)
    {
        // Saved and restored around the strokes, so that the pen, brush and smoothing set here do
        // not carry over to the text that follows.
        painter_.save();
        painter_.setRenderHint(QPainter::Antialiasing, true);
        painter_.setPen(QPen(colour, 0.07 * em, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter_.setBrush(Qt::NoBrush);
        // Device y grows downwards: the brackets reach from 0.74 em above the baseline to 0.2 em
        // below it.
        const double top = baseline - 0.74 * em, bottom = baseline + 0.2 * em;
        QPainterPath path;
        if (sign == QChar(0x2308)) {  // ⌈
            path.moveTo(x + 0.1 * em, bottom);
            path.lineTo(x + 0.1 * em, top);
            path.lineTo(x + 0.28 * em, top);
        } else if (sign == QChar(0x2309)) {  // ⌉
            path.moveTo(x + 0.23 * em, bottom);
            path.lineTo(x + 0.23 * em, top);
            path.lineTo(x + 0.05 * em, top);
        } else {  // ∈: a half circle open to the right, with its bar
            // The sign spans 0.1 to 0.6 em across and 0.05 to 0.55 em above the baseline.
            const double r = 0.25 * em, cx = x + 0.1 * em + r, cy = baseline - 0.3 * em;
            path.moveTo(cx + r, cy - r);
            path.lineTo(cx, cy - r);
            // Qt counts angles anticlockwise from three o'clock, so the arc runs from the top over
            // the left side to the bottom, joining the two straight arms.
            path.arcTo(QRectF(cx - r, cy - r, 2 * r, 2 * r), 90, 180);
            path.lineTo(cx + r, cy + r);
            // Starts a separate stroke for the bar; without it the arm's end would be joined to
            // the bar by a line.
            path.moveTo(cx - r, cy);
            path.lineTo(cx + r, cy);
        }
        painter_.drawPath(path);
        painter_.restore();
    }

    void drawSketch(const core::Sketch& sketch, const QPointF& origin)
    {
        // Sketch points are millimetres from the drawing's top left corner; `origin` is already in
        // device pixels.
        const auto at = [&](const core::SketchPoint& p) { return QPointF(origin.x() + mm(p.x), origin.y() + mm(p.y)); };
        painter_.save();
        painter_.setRenderHint(QPainter::Antialiasing, true);
        for (const core::SketchPath& path : sketch.paths) {
            // A path without points is passed over, since the next line takes its first one.
            if (path.points.empty()) continue;
            QPainterPath shape(at(path.points.front()));
            for (std::size_t i = 1; i < path.points.size(); ++i) shape.lineTo(at(path.points[i]));
            if (path.closed) shape.closeSubpath();
            // A filled shape gets no outline, so it is not widened by a pen.
            if (path.pen == core::SketchPen::Fill) {
                painter_.setPen(Qt::NoPen);
                painter_.setBrush(Qt::black);
            } else {
                const double width = core::penWidth(path.pen);
                QPen pen(Qt::black, mm(width), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
                const std::vector<double> dashes = core::penDashes(path.pen);
                if (!dashes.empty()) {
                    QList<qreal> pattern;
                    // Qt expects dash lengths as multiples of the pen width, while the sketch
                    // gives them in the pen's own unit: 3 with a pen of 0.25 becomes 12.
                    for (double dash : dashes) pattern << dash / width;  // in pen widths
                    pen.setDashPattern(pattern);
                }
                painter_.setPen(pen);
                painter_.setBrush(Qt::NoBrush);
            }
            painter_.drawPath(shape);
        }
        const QFont font = face(sketch.textSize * kPointsPerMm);
        QFont small = font;
        small.setPointSizeF(font.pointSizeF() * kSubscriptSize);
        const QFontMetricsF normal(font, &device_), lowered(small, &device_);
        painter_.setPen(Qt::black);
        for (const core::SketchText& text : sketch.texts) {
            // The full width is summed before drawing, since the anchor shifts the starting point
            // by it. It must use the same two fonts as the drawing loop below.
            double width = 0;
            for (const core::Span& span : text.text)
                width += (span.subscript ? lowered : normal).horizontalAdvance(fromCore(span.text));
            // The point lies on the text's baseline. A text 80 pixels wide starts 40 to the left
            // of it when anchored in the middle, 80 when anchored at its end, and right on it
            // otherwise.
            QPointF pen = at(text.at);
            if (text.anchor == core::SketchText::Anchor::Middle) pen.rx() -= width / 2;
            if (text.anchor == core::SketchText::Anchor::End) pen.rx() -= width;
            for (const core::Span& span : text.text) {
                const QString piece = fromCore(span.text);
                painter_.setFont(span.subscript ? small : font);
                // The text size is in millimetres here, so the drop is converted with mm() and not
                // through points.
                painter_.drawText(pen + QPointF(0, span.subscript ? mm(kSubscriptDrop * sketch.textSize) : 0), piece);
                pen.rx() += (span.subscript ? lowered : normal).horizontalAdvance(piece);
            }
        }
        painter_.restore();
    }

    QPainter& painter_;
    QPagedPaintDevice& device_;
    // False in the counting pass. It may decide what is painted, but not how y_, top_ or page_
    // change.
    bool paint_;
    int pages_;
    QString file_;
    QString running_;  // the head of the pages after the first; none when empty
    // Has to stay declared before bottom_, whose initialiser calls mm() and so needs the
    // resolution; members are initialised in the order of their declaration.
    int dpi_;
    double width_, bottom_;
    // The cursor: the distance of the next block's top from the top of the page area, in device
    // pixels.
    double y_ = 0;
    double top_ = 0;  // where the page's own text begins, under its head
    int page_ = 1;
};

// Sets the checks' section. A group without content is left out together with its subheading, so
// no bare title is printed.
void layOutChecks(PageWriter& page, const core::ReportChecks& checks)
{
    page.heading(fromCore(checks.heading), 24);  // with its first subheading and a line under it
    if (checks.error) page.paragraph(core::plainRich(*checks.error), 10, true, 0, 1);
    // The pairs hold pointers into `checks`, so the texts are not copied for the loop.
    for (const auto& [heading, lines] : {std::pair{&checks.adoptedHeading, &checks.adopted},
                                         std::pair{&checks.conditionsHeading, &checks.conditions}}) {
        if (lines->empty()) continue;
        page.subheading(fromCore(*heading));
        for (const core::ReportResult& result : *lines) page.result(result);
    }
    if (!checks.summary.empty()) {
        page.subheading(fromCore(checks.summaryHeading));
        page.summaryTable(checks.columns, checks.summary);
    }
    if (!checks.verdict.empty()) page.paragraph(core::plainRich(checks.verdict), 10, true, 0, 1.5);
    for (const auto& [heading, lines] : {std::pair{&checks.remarksHeading, &checks.remarks},
                                         std::pair{&checks.assumptionsHeading, &checks.assumptions}}) {
        if (lines->empty()) continue;
        page.subheading(fromCore(*heading));
        for (const core::RichText& line : *lines) page.paragraph(line, 9, false, 0, 0.6);
    }
}

// The note's fixed order of blocks, used unchanged for counting and drawing. A block that appeared
// in just one of the passes would make the page total wrong.
int layOut(PageWriter& page, const core::Report& report, const core::ReportProject& project)
{
    page.title(fromCore(report.title));
    page.fieldTable(core::headerRows(report, project));
    page.heading(fromCore(report.inputsHeading));
    page.inputTable(report.inputs);
    for (const core::RichText& sentence : report.method) page.paragraph(sentence, 9, false, 0, 1);
    page.heading(fromCore(report.resultsHeading));
    for (const core::ReportResult& result : report.results) page.result(result);
    if (report.warning) page.paragraph(*report.warning, 10, true, 0, 2);
    page.sketch(report.drawing, fromCore(report.drawingCaption));
    layOutChecks(page, report.checks);
    page.signatures(core::signatures(project));
    // Must follow the last block, as the footer closes the page that is current now.
    page.finish();
    // The number of the last page, which is also the count of pages.
    return page.page();
}

}  // namespace

QString reportFontFamily()
{
    // Chosen at the first call and kept for the run, so measuring and drawing use the same face.
    // The font database needs the application object, so the first call must come after that is
    // made.
    static const QString family = [] {
        const QString preferred = QStringLiteral("Liberation Sans");
        if (QFontDatabase::families().contains(preferred)) return preferred;
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

// The painter must be active on the device and the device at the start of a fresh page, since
// drawing begins on the current one.
int paintReport(QPainter& painter, QPagedPaintDevice& device, const core::Report& report,
                const core::ReportProject& project, const QString& fileName)
{
    const QString running = fromCore(core::runningHeader(project));
    PageWriter count(painter, device, false, 0, fileName, running);
    // The counting run gives the total for the second run. If it ends on page 3, the footers drawn
    // below are given 1, 2 and 3 of 3.
    const int pages = layOut(count, report, project);
    PageWriter page(painter, device, true, pages, fileName, running);
    return layOut(page, report, project);
}

}  // namespace note
