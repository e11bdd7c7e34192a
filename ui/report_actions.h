// SPDX-License-Identifier: MIT
#pragma once
// What the user can take away from the last completed calculation: its
// results on the clipboard, its note as a PDF file or on paper.
//
// The three actions stand in a context menu on the window's background and
// on its labels, and answer their keys anywhere in the main window: Ctrl+Shift+C
// "Kopiuj wyniki", Ctrl+S "Zapisz raport PDF…", Ctrl+P "Drukuj…". A text
// field keeps its own keys (Ctrl+C copies the field's selection). All three
// are disabled while there is no report: before the first calculation and
// after one that failed. A fourth item, "Dane raportu…", edits the note's
// project fields (report_fields.h); the first save or print asks for them.
#include "core/report.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class QAction;
class QPoint;
class QPagedPaintDevice;
class QWidget;

class ReportActions : public QObject {
    Q_OBJECT
public:
    // window: the main window, which takes the keys; background: the client
    // area, whose context menu (also on the labels upon it) offers the actions.
    ReportActions(QWidget* window, QWidget* background);

    // The report of the calculation that just completed, or none.
    void setReport(std::optional<core::Report> report);
    const core::Report* report() const { return report_ ? &*report_ : nullptr; }

    // The actions' texts in the language in use.
    void retranslate();

    QAction* copyAction() const { return copy_; }
    QAction* saveAction() const { return save_; }
    QAction* printAction() const { return print_; }
    QAction* fieldsAction() const { return fields_; }
    // Items of other features, offered in the same menu after these.
    void appendToMenu(const QList<QAction*>& items) { more_ = items; }

    // The work behind the actions, without their dialogs. Each returns false
    // (and does nothing) when there is no report or the device fails.
    bool copyResults();
    // Replaces a regular file (or the one a link names) whole, or creates it;
    // anything else is refused untouched, with the reason in `why`.
    bool savePdf(const QString& path, QString* why = nullptr);
    bool print(QPagedPaintDevice& device);
    // The project fields the notes are written with: the remembered ones.
    core::ReportProject project() const;
    // The dialog "Dane raportu"; true when the user confirmed it (the fields are then stored).
    bool editProjectFields();

    static QString defaultFileName() { return QStringLiteral("polaczenie-nitowe.pdf"); }

private:
    void askAndSave();
    void askAndPrint();
    void showMenu(const QPoint& at);
    // True once the fields are known: remembered, or asked now and confirmed.
    bool projectFieldsReady();

    QWidget* window_;
    QWidget* background_;
    QAction* copy_;
    QAction* save_;
    QAction* print_;
    QAction* fields_;
    QList<QAction*> more_;
    std::optional<core::Report> report_;
};
