// SPDX-License-Identifier: MIT
#include "report_page.h"

#include "core_text.h"
#include "core/joint_kinds.h"
#include "platform/pictures.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace note {

namespace {

using Kind = core::ReportLine::Kind;

constexpr double kMmPerInch = 25.4;
constexpr double kDrawingWidthMm = 85;
constexpr double kSmallestDrawingMm = 60;
constexpr int kPicturePixels = 400;

struct Style {
    double points;
    bool bold;
    QColor colour;
    double indentMm;
    double spaceBeforeMm;
};

Style styleOf(Kind kind)
{
    switch (kind) {
    case Kind::Title: return {16, true, Qt::black, 0, 0};
    case Kind::Info: return {10, false, Qt::black, 0, 0.6};
    case Kind::Heading: return {12, true, Qt::black, 0, 5};
    case Kind::Input: return {10.5, false, Qt::black, 0, 0.6};
    case Kind::Caption: return {9.5, false, QColor(0x33, 0x33, 0x33), 0, 1.6};
    case Kind::Formula: return {10.5, false, Qt::black, 6, 0.4};
    case Kind::Warning: return {10.5, true, Qt::black, 0, 3};
    case Kind::Drawing: return {10, false, Qt::black, 0, 1.5};
    }
    return {10, false, Qt::black, 0, 0};
}

// Every pixel made a square of scale x scale pixels, exactly (QImage::scaled
// samples, and misplaces some columns at factors such as 10).
QImage enlargedPicture(const QImage& picture, int scale)
{
    const QImage source = picture.convertToFormat(QImage::Format_Mono);
    QImage enlarged(source.size() * scale, QImage::Format_Mono);
    enlarged.setColorTable(source.colorTable());
    const auto bytes = std::size_t(enlarged.bytesPerLine());
    for (int y = 0; y < source.height(); ++y) {
        uchar* row = enlarged.scanLine(y * scale);
        std::fill(row, row + bytes, uchar(0));
        for (int x = 0; x < source.width(); ++x)
            if (source.pixelIndex(x, y) != 0)
                for (int i = x * scale; i < (x + 1) * scale; ++i) row[i >> 3] |= uchar(0x80 >> (i & 7));
        for (int copy = 1; copy < scale; ++copy) std::copy(row, row + bytes, enlarged.scanLine(y * scale + copy));
    }
    return enlarged;
}

// Draws from the top of the page area down, starting new pages as needed.
class PageWriter {
public:
    PageWriter(QPainter& painter, QPagedPaintDevice& device)
        : painter_(painter), device_(device), dpi_(device.logicalDpiY()), area_(0, 0, device.width(), device.height())
    {
    }

    double mm(double millimetres) const { return millimetres * dpi_ / kMmPerInch; }
    int dpi() const { return dpi_; }

    void text(Kind kind, const QString& text)
    {
        const Style style = styleOf(kind);
        QFont font(reportFontFamily());
        font.setPointSizeF(style.points);
        font.setBold(style.bold);
        painter_.setFont(font);
        painter_.setPen(style.colour);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        const QRectF frame(area_.left() + mm(style.indentMm), 0, area_.width() - mm(style.indentMm), 1e9);
        const double height = painter_.boundingRect(frame, text, option).height();
        room(mm(style.spaceBeforeMm) + height);
        y_ += mm(style.spaceBeforeMm);
        painter_.drawText(QRectF(frame.left(), y_, frame.width(), height), text, option);
        y_ += height;
        if (kind == Kind::Title || kind == Kind::Heading) {
            // A thin rule under titles and headings.
            y_ += mm(kind == Kind::Title ? 1.2 : 0.6);
            painter_.setPen(QPen(kind == Kind::Title ? Qt::black : Qt::gray, mm(0.25)));
            painter_.drawLine(QPointF(area_.left(), y_), QPointF(area_.right(), y_));
            y_ += mm(kind == Kind::Title ? 2 : 1);
        }
    }

    void picture(const QImage& picture, const QString& caption)
    {
        // As large as 85 mm allows; smaller, down to 60 mm, rather than alone on a new page.
        const double around = mm(5) + mm(8);
        int scale = drawingScale(dpi_, kDrawingWidthMm);
        while (scale > 1 && kPicturePixels * scale + around > area_.height() - y_ &&
               kPicturePixels * (scale - 1) >= mm(kSmallestDrawingMm))
            --scale;
        const QImage enlarged = enlargedPicture(picture, scale);
        room(around + enlarged.height());
        y_ += mm(5);
        const QPoint at(area_.left() + int((area_.width() - enlarged.width()) / 2), int(std::ceil(y_)));
        // Pixel for pixel, and kept exactly (a PDF writer would otherwise store it as JPEG).
        painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter_.setRenderHint(QPainter::LosslessImageRendering, true);
        painter_.drawImage(at, enlarged);
        painter_.setPen(QPen(Qt::gray, mm(0.25)));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(QRectF(at, enlarged.size()));
        y_ = at.y() + enlarged.height();
        QFont font(reportFontFamily());
        font.setPointSizeF(styleOf(Kind::Drawing).points);
        painter_.setFont(font);
        painter_.setPen(Qt::black);
        const double height = QFontMetricsF(font, &device_).lineSpacing();
        y_ += mm(styleOf(Kind::Drawing).spaceBeforeMm);
        painter_.drawText(QRectF(area_.left(), y_, area_.width(), height), Qt::AlignHCenter | Qt::AlignTop, caption);
        y_ += height;
    }

private:
    // Goes on to a new page unless `height` more fits on this one.
    void room(double height)
    {
        if (y_ > 0 && y_ + height > area_.height()) {
            device_.newPage();
            y_ = 0;
        }
    }

    QPainter& painter_;
    QPagedPaintDevice& device_;
    int dpi_;
    QRect area_;
    double y_ = 0;
};

}  // namespace

QString reportFontFamily()
{
    static const QString family = [] {
        const QString preferred = QStringLiteral("Liberation Sans");
        if (QFontDatabase::families().contains(preferred)) return preferred;
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

QImage jointDrawing(int jointKind)
{
    return platform::picture(QStringLiteral(":/drawings/") + fromCore(core::jointKind(jointKind).drawing) +
                             QStringLiteral(".bmp"));
}

int drawingScale(int dotsPerInch, double widthMm)
{
    const double pixels = widthMm * dotsPerInch / kMmPerInch;
    return std::max(1, int(std::floor(pixels / kPicturePixels)));
}

void paintReport(QPainter& painter, QPagedPaintDevice& device, const core::Report& report)
{
    PageWriter page(painter, device);
    for (const core::ReportLine& line : report.lines) {
        if (line.kind == Kind::Drawing)
            page.picture(jointDrawing(report.jointKind), fromCore(line.text));
        else
            page.text(line.kind, fromCore(line.text));
    }
}

}  // namespace note
