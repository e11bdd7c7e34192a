// SPDX-License-Identifier: MIT
#include "report_fields.h"

#include "core/texts.h"
#include "core_text.h"
#include "platform/settings.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace note {

namespace {

// Keeps the note's project fields in the settings and lets the user edit them in a dialog. One
// table ties each settings key to a label and a member of core::ReportProject, and loading,
// storing and asking walk it by index. Storing writes a shortened copy to the settings and the
// whole text to an array that lasts for the run; loading joins the two again. The dialog changes
// the caller's fields and stores nothing, so the caller must store them after a true result.
struct Field {
    const char* key;
    core::Text label;  // the note's own, followed by a colon
    std::string core::ReportProject::*member;
};

// The order here is the order of the dialog's rows and of the entries in storedInThisRun(). The
// first key also serves projectFieldsKnown() as the mark that the fields were stored.
constexpr std::array<Field, 5> kFields = {{
    {"note/project", core::Text::NoteProject, &core::ReportProject::project},
    {"note/element", core::Text::NoteElement, &core::ReportProject::element},
    {"note/author", core::Text::NoteAuthor, &core::ReportProject::author},
    {"note/checker", core::Text::NoteChecker, &core::ReportProject::checker},
    {"note/remarks", core::Text::NoteRemarks, &core::ReportProject::note},
}};

QString key(const Field& field) { return QString::fromLatin1(field.key); }

}  // namespace

// Asks whether the key is present, not whether it has text. storeProjectFields() writes the empty
// fields too, so a user who confirmed a blank dialog is not asked again.
bool projectFieldsKnown() { return platform::setting(key(kFields[0])).isValid(); }

// What is remembered of a field: its first 4 KiB, cut between characters, so
// that a data file's long field does not swell the settings file.
std::string remembered(const std::string& text)
{
    constexpr std::size_t kRememberedBytes = 4096;
    // The text is UTF-8, whose continuation bytes have the form 10xxxxxx. If a two-byte character
    // fills bytes 4095 and 4096, the cut at 4096 would split it; the loop steps back to 4095 and
    // drops the character whole. A shorter text skips the loop.
    std::size_t end = std::min(text.size(), kRememberedBytes);
    while (end < text.size() && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

// The fields as last stored in this run, whole: a field whose remembered start
// is what the settings still hold is this run's whole text.
std::array<std::string, kFields.size()>& storedInThisRun()
{
    static std::array<std::string, kFields.size()> fields;
    return fields;
}

core::ReportProject storedProjectFields()
{
    core::ReportProject fields;
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        const std::string kept = platform::setting(key(kFields[i])).toString().toStdString();
        const std::string& whole = storedInThisRun()[i];
        // A 5000-byte ASCII field leaves 4096 bytes in the settings; as they equal
        // remembered(whole), all 5000 are returned. If the settings hold something else by now,
        // they win over this run's copy.
        fields.*kFields[i].member = whole.size() > kept.size() && remembered(whole) == kept ? whole : kept;
    }
    return fields;
}

void storeProjectFields(const core::ReportProject& fields)
{
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        storedInThisRun()[i] = fields.*kFields[i].member;
        platform::setSetting(key(kFields[i]), QString::fromStdString(remembered(fields.*kFields[i].member)));
    }
}

bool askProjectFields(QWidget* parent, core::ReportProject& fields)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("reportFields"));
    dialog.setWindowTitle(QCoreApplication::translate("ReportFields", "Dane raportu"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* intro = new QLabel(QCoreApplication::translate("ReportFields", "Dane w nagłówku raportu (PDF i wydruk):"), &dialog);
    layout->addWidget(intro);
    auto* form = new QFormLayout;
    std::array<QLineEdit*, kFields.size()> edits{};
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        edits[i] = new QLineEdit(QString::fromStdString(fields.*kFields[i].member), &dialog);
        // The part of the key after the slash names the edit: "note/project" gives "project".
        edits[i]->setObjectName(key(kFields[i]).section(u'/', 1));
        edits[i]->setMinimumWidth(320);
        form->addRow(fromCore(core::text(kFields[i].label)) + QLatin1Char(':'), edits[i]);
    }
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QCoreApplication::translate("ReportFields", "Anuluj"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Reached after OK alone, so Cancel leaves `fields` as they were. The edits belong to the
    // dialog and must be read before it goes out of scope.
    for (std::size_t i = 0; i < kFields.size(); ++i) fields.*kFields[i].member = edits[i]->text().toStdString();
    return true;
}

}  // namespace note
