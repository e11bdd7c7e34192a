// SPDX-License-Identifier: MIT
#include "report_actions.h"

#include "core/texts.h"
#include "core/version.h"
#include "core_text.h"
#include "language_menu.h"
#include "platform/dialogs.h"
#include "platform/file_dialog.h"
#include "print_module.h"
#include "report_fields.h"
#include "report_page.h"
#include "safe_save.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QWidget>

namespace {

// The PDF's and the print job's title: the note's own.
QString documentTitle() { return fromCore(core::text(core::Text::NoteTitle)); }

QString creator() { return fromCore(core::kProgramName) + QLatin1Char(' ') + fromCore(core::kVersion); }

// The note on a PDF writer or a printer, from its current page on.
bool printNote(QPagedPaintDevice& device, const core::Report& report, const core::ReportProject& project,
               const QString& fileName = {})
{
    // The painter is opened here, so the device must have no other painter active on it. The
    // result of end() is the answer, so a device that fails at the close counts as failed although
    // the whole note was laid out.
    QPainter painter;
    if (!painter.begin(&device)) return false;
    note::paintReport(painter, device, report, project, fileName);
    return painter.end();
}

}  // namespace

ReportActions::ReportActions(QWidget* window, QWidget* background)
    : QObject(window), window_(window), background_(background)
{
    // Adding the action to window_ is what lets its shortcut work from the whole main window; this
    // object stays its owner. It starts disabled because there is no report yet, and setReport()
    // switches it on.
    const auto make = [this](const QKeySequence& keys, auto handler) {
        auto* action = new QAction(this);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setEnabled(false);
        connect(action, &QAction::triggered, this, handler);
        window_->addAction(action);
        return action;
    };
    copy_ = make(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), [this] { copyResults(); });
    save_ = make(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { askAndSave(); });
    print_ = make(QKeySequence(Qt::CTRL | Qt::Key_P), [this] { askAndPrint(); });
    // The note's fields can be set at any time, before a calculation too.
    fields_ = new QAction(this);
    // This action has no shortcut and is not added to the window, so the menu is its way in. It
    // stays enabled, since setReport() leaves it out of its loop.
    connect(fields_, &QAction::triggered, this, [this] { editProjectFields(); });
    // Must come after the four actions are made: retranslate() sets a text on each of them without
    // a null check.
    retranslate();

    // The labels on the background pass a context-menu request on to it.
    background_->setContextMenuPolicy(Qt::CustomContextMenu);
    // With the custom policy Qt opens no menu itself but emits this signal. Its point is in the
    // background's own coordinates, which showMenu() converts.
    connect(background_, &QWidget::customContextMenuRequested, this, &ReportActions::showMenu);
}

void ReportActions::retranslate()
{
    copy_->setText(tr("Kopiuj wyniki"));
    save_->setText(tr("Zapisz raport PDF…"));
    print_->setText(tr("Drukuj…"));
    fields_->setText(tr("Dane raportu…"));
}

void ReportActions::setReport(std::optional<core::Report> report)
{
    // The old report goes even when the new one is empty, so after a failed calculation no stale
    // result can be copied, saved or printed.
    report_ = std::move(report);
    for (QAction* action : {copy_, save_, print_}) action->setEnabled(report_.has_value());
}

bool ReportActions::copyResults()
{
    if (!report_) return false;
    QGuiApplication::clipboard()->setText(fromCore(core::copyText(*report_)));
    return true;
}

bool ReportActions::savePdf(const QString& path, QString* why)
{
    if (!report_) return false;
    // The whole document first, then one safe write: a failure leaves an older file as it was.
    QByteArray document;
    {
        // The inner block ends the writer and then the buffer before `document` is read below, so
        // the bytes are complete by then.
        QBuffer buffer(&document);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(note::kReportPageSize);
        writer.setPageMargins(note::kReportMargins, QPageLayout::Millimeter);
        writer.setResolution(600);
        writer.setTitle(documentTitle());
        writer.setCreator(creator());
        // The footer gets the bare file name: "raporty/most.pdf" gives "most.pdf". A failure to
        // paint returns with `why` untouched, so callers must expect false without a reason.
        if (!printNote(writer, *report_, project(), QFileInfo(path).fileName())) return false;
    }
    const auto failure = files::writeSafely(path, std::string_view(document.constData(), size_t(document.size())));
    if (failure && why != nullptr) *why = *failure;
    return !failure;
}

bool ReportActions::print(QPagedPaintDevice& device) { return report_ && printNote(device, *report_, project()); }

core::ReportProject ReportActions::project() const { return note::storedProjectFields(); }

bool ReportActions::editProjectFields()
{
    core::ReportProject fields = note::storedProjectFields();
    if (!note::askProjectFields(window_, fields)) return false;
    note::storeProjectFields(fields);
    return true;
}

// The dialog opens only while no fields have been stored. Cancelling it gives false, which drops
// the save or print that asked, and the next one asks again.
bool ReportActions::projectFieldsReady() { return note::projectFieldsKnown() || editProjectFields(); }

void ReportActions::askAndSave()
{
    if (!report_ || !projectFieldsReady()) return;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents location may name a folder that does not exist, hence the check on disk as
    // well as for an empty path.
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    QFileDialog dialog(window_, tr("Zapisz raport PDF"), folder, tr("Dokument PDF (*.pdf)"));
    platform::prepareFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(defaultFileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().constFirst();
    QString why;
    if (!savePdf(path, &why)) {
        const QString message = tr("Nie można zapisać raportu w pliku „%1”").arg(QDir::toNativeSeparators(path));
        platform::showErrorBox(why.isEmpty() ? message : message + QStringLiteral("\n") + why);
    }
}

void ReportActions::askAndPrint()
{
    if (!report_ || !projectFieldsReady()) return;
    printing::Job job;
    job.parent = window_;
    job.dialogTitle = tr("Drukuj raport");
    job.documentName = documentTitle();
    job.creator = creator();
    job.pageSize = note::kReportPageSize;
    job.marginsMm = note::kReportMargins;
    // The note as it stood when the dialog opened.
    job.print = [report = *report_, fields = project()](QPagedPaintDevice& device) {
        return printNote(device, report, fields);
    };
    QString why;
    // A named object, so that it lives through the call below; a temporary would be gone at the
    // end of its own statement.
    const platform::FileDialogsPrepared fileChooser;  // the printer dialog's "print to file"
    const printing::Outcome outcome = printing::printWithDialog(job, &why);
    if (outcome == printing::Outcome::NoPrinter)
        platform::showErrorBox(tr("Nie można wydrukować raportu: w systemie nie ma żadnej drukarki.\n"
                                  "Raport można zapisać jako PDF („Zapisz raport PDF…”, Ctrl+S)."));
    // `why` is set when the module cannot be loaded and stays empty when the pages themselves
    // fail; the message then stands alone. Printed and Cancelled show nothing.
    if (outcome == printing::Outcome::Failed) {
        const QString message = tr("Nie można wydrukować raportu");
        platform::showErrorBox(why.isEmpty() ? message : message + QStringLiteral("\n") + why);
    }
}

void ReportActions::showMenu(const QPoint& at)
{
    // The menu lasts for this call, while the actions added to it belong to their own parents and
    // outlive it.
    QMenu menu(window_);
    menu.addAction(copy_);
    menu.addSeparator();
    menu.addAction(save_);
    menu.addAction(print_);
    menu.addSeparator();
    menu.addAction(fields_);
    if (!more_.isEmpty()) {
        menu.addSeparator();
        menu.addActions(more_);
    }
    menu.addSeparator();
    addLanguageMenu(menu);
    menu.exec(background_->mapToGlobal(at));
}
