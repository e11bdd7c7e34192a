// SPDX-License-Identifier: MIT
#pragma once
// The calculation note on paper: A4 pages for the PDF file and the printer.
//
// Lines are set in the program's sans-serif face, each kind in its own size
// and weight; a line too long for the page is wrapped, and a page that is full
// goes on on the next one. The drawing of the joint kind stands under the
// results, 85 mm wide at most (down to 60 mm where that keeps it on the
// page of the results): the 1-bit picture is enlarged by a whole factor
// to device pixels (300 dpi: 2, 600 dpi: 5, 1200 dpi: 10) with no smoothing and
// stored without loss, so every picture pixel is a sharp black or white square
// at the device's own resolution.
#include "core/report.h"

#include <QImage>
#include <QMarginsF>
#include <QPageSize>

class QPagedPaintDevice;
class QPainter;

namespace note {

inline const QPageSize kReportPageSize{QPageSize::A4};
inline constexpr QMarginsF kReportMargins{20, 15, 20, 15};  // millimetres: left, top, right, bottom

// The face the note is set in: the program's own, which the PDF file carries.
QString reportFontFamily();

// The picture that belongs to the joint kind, as the window shows it.
QImage jointDrawing(int jointKind);

// The whole-number factor by which a 400-pixel picture is enlarged so that it
// is as wide as possible, and at most `widthMm`, at `dotsPerInch`; at least 1.
int drawingScale(int dotsPerInch, double widthMm);

// Paints the report on `device`, through `painter` that is active on it,
// starting on the device's current page and adding pages as needed.
void paintReport(QPainter& painter, QPagedPaintDevice& device, const core::Report& report);

}  // namespace note
