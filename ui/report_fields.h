// SPDX-License-Identifier: MIT
#pragma once
// The note's project fields (Projekt, Element, Opracował, Sprawdził, Uwagi):
// asked in a small dialog, remembered between runs in the program's settings.
// They belong to the notes, not to a calculation.
#include "core/report.h"

class QWidget;

namespace note {

// Whether the user has ever confirmed the fields (the first save or print asks).
bool projectFieldsKnown();
// The remembered fields; empty ones when none are. The settings keep the
// first 4 KiB of each; the run that stored a longer one keeps it whole.
core::ReportProject storedProjectFields();
void storeProjectFields(const core::ReportProject& fields);

// The dialog "Dane raportu", filled with `fields`; on OK they take what was
// typed and true is returned, on Cancel they stay as they were.
bool askProjectFields(QWidget* parent, core::ReportProject& fields);

}  // namespace note
