// SPDX-License-Identifier: MIT
// The printing module (see print_module.h): the only code that uses Qt's
// printing library.
#include "print_module.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

#ifdef _WIN32
constexpr bool kDialogPrintsToFile = false;  // the system's dialog: without a printer it does not open
#else
constexpr bool kDialogPrintsToFile = true;  // Qt's dialog, with its "print to file (PDF)"
#endif

}  // namespace

extern "C" Q_DECL_EXPORT printing::Outcome nityPrintWithDialog(const printing::Job& job)
{
    using printing::Outcome;
    if (!kDialogPrintsToFile && QPrinterInfo::availablePrinterNames().isEmpty()) return Outcome::NoPrinter;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(job.pageSize);
    printer.setPageMargins(job.marginsMm, QPageLayout::Millimeter);
    printer.setDocName(job.documentName);
    printer.setCreator(job.creator);
    QPrintDialog dialog(&printer, job.parent);
    dialog.setWindowTitle(job.dialogTitle);
    if (dialog.exec() != QDialog::Accepted) return Outcome::Cancelled;
    return job.print(printer) ? Outcome::Printed : Outcome::Failed;
}
