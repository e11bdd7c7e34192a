// SPDX-License-Identifier: MIT
#pragma once
// The calculation note on paper: A4 pages for the PDF file and the printer.
//
// Everything is set as text in the program's sans-serif face (selectable and
// searchable in the PDF file): the header with the project fields, the inputs
// table, the results with their subscripts lowered in a smaller size, the
// drawing as vector strokes from the note's drawing description, and on every
// page a footer with the program, the file name and "strona i z n". A text too
// long for its column is wrapped; a page that is full goes on on the next one.
#include "core/report.h"

#include <QMarginsF>
#include <QPageSize>
#include <QString>

class QPagedPaintDevice;
class QPainter;

namespace note {

inline const QPageSize kReportPageSize{QPageSize::A4};
inline constexpr QMarginsF kReportMargins{20, 15, 20, 12};  // millimetres: left, top, right, bottom

// The face the note is set in: the program's own, which the PDF file carries.
QString reportFontFamily();

// Paints the report on `device`, through `painter` that is active on it,
// starting on the device's current page and adding pages as needed; returns
// the number of pages. `fileName` is named in the footer when not empty.
int paintReport(QPainter& painter, QPagedPaintDevice& device, const core::Report& report,
                const core::ReportProject& project, const QString& fileName = {});

}  // namespace note
