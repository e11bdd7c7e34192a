// SPDX-License-Identifier: MIT
#pragma once
// Printing through the printer dialog lives in a module of its own,
// libnity-print.so, which the program loads the first time the user prints:
// Qt's printing library is then loaded by a session that prints, not at every
// start of the window. The module is looked for where the dynamic loader looks
// for the program's libraries, its run path first (the build tree's ui/ folder;
// lib/nity/ beside bin/ once installed). On Windows it is nity-print.dll in
// the program's own folder.
#include <QMarginsF>
#include <QPageSize>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace printing {

struct Job {
    QWidget* parent = nullptr;  // the dialog's owner
    QString dialogTitle;
    QString documentName;  // as the printer's queue shows it
    QString creator;
    QPageSize pageSize;
    QMarginsF marginsMm;
    // Prints every page on `device`, the printer chosen; false: it failed.
    std::function<bool(QPagedPaintDevice& device)> print;
};

// NoPrinter: the system has no printer and the dialog could print nowhere
// (Windows' own dialog needs one even to print to a file; Qt's dialog on Linux
// always offers a PDF file, so there it opens as ever).
enum class Outcome { Printed, Cancelled, Failed, NoPrinter };

// The module's entry point (extern "C", kEntryPoint): the dialog, then the
// pages on the printer chosen in it.
using PrintFunction = Outcome(const Job& job);
#ifdef _WIN32
inline constexpr const char* kModuleFile = "nity-print.dll";  // beside nity.exe
#else
inline constexpr const char* kModuleFile = "libnity-print.so";
#endif
inline constexpr const char* kEntryPoint = "nityPrintWithDialog";

// Loads the module on first use and prints through it. Failed with `*why` set
// when the module cannot be loaded; the module is kept for later prints.
Outcome printWithDialog(const Job& job, QString* why);

}  // namespace printing
