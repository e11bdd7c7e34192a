// SPDX-License-Identifier: MIT
#include "platform/file_dialog.h"

#include <QAbstractButton>
#include <QAbstractFileIconProvider>
#include <QFileIconProvider>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QPointer>
#include <QSettings>

namespace platform {

namespace {

// Icons and type names from the entry's kind and name only. Qt's own provider
// asks the MIME database, which reads a file's first bytes when its name says
// nothing: a FIFO or /proc/kmsg would block it for good. The kinds' icons are
// the style's, so they are there without an icon theme too (the dialog's side
// bar scales a missing one and warns).
class NameOnlyIcons : public QFileIconProvider {
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo& info) const override
    {
        if (info.isRoot()) return icon(Drive);
        if (info.isDir()) return icon(Folder);
        return icon(File);
    }

    QString type(const QFileInfo& info) const override
    {
        if (info.isRoot()) return QAbstractFileIconProvider::type(info);  // "Drive", without reading it
        // The dialog's own words for the two kinds, in the language of its catalogue.
        if (info.isDir()) return QCoreApplication::translate("QFileDialog", "Folder");
        const QMimeType mime = QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        return mime.isDefault() ? QCoreApplication::translate("QFileDialog", "File") : mime.comment();
    }
};

NameOnlyIcons& nameOnlyIcons()
{
    static NameOnlyIcons provider;
    return provider;
}

// Qt's file dialog reads and writes its history in the user-scope settings of
// "QtProject" whenever one is made and destroyed. The user scope is pointed at
// a folder that cannot exist, so that file is neither read nor written; the
// program's own settings name their file in full and are not affected.
void keepQtDialogHistoryOffDisk()
{
    static const bool kept = [] {
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
        return true;
    }();
    Q_UNUSED(kept);
}

}  // namespace

namespace {
constexpr const char* kPrepared = "platformFileDialogPrepared";
}  // namespace

void prepareFileDialog(QFileDialog& dialog)
{
    keepQtDialogHistoryOffDisk();
    if (dialog.property(kPrepared).toBool()) return;
    dialog.setProperty(kPrepared, true);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::DontUseCustomDirectoryIcons, true);
    dialog.setIconProvider(&nameOnlyIcons());
    dialog.setHistory({});
}

FileDialogsPrepared::FileDialogsPrepared()
{
    keepQtDialogHistoryOffDisk();
    qApp->installEventFilter(this);
}

FileDialogsPrepared::~FileDialogsPrepared() { qApp->removeEventFilter(this); }

namespace {

// Qt's printer dialog (on Unix) offers "..." beside the name of the file to
// print to, and opens its file dialog itself, listing the folder before the
// dialog is shown: with Qt's own icons. The button is given a prepared dialog
// of the same kind instead. The controls are found by the names Qt gives them;
// where they are not found, Qt's own chooser stays, prepared as it is shown.
// The name field completes paths from a folder listing of its own, which gets
// the same icons (Qt has listed the home folder for it when the dialog was made).
void prepareDialogsOf(QWidget* printer)
{
    for (QFileSystemModel* listing : printer->findChildren<QFileSystemModel*>())
        if (listing->iconProvider() != &nameOnlyIcons()) listing->setIconProvider(&nameOnlyIcons());
    auto* browse = printer->findChild<QAbstractButton*>(QStringLiteral("fileBrowser"));
    auto* name = printer->findChild<QLineEdit*>(QStringLiteral("filename"));
    if (browse == nullptr || name == nullptr || browse->property(kPrepared).toBool()) return;
    browse->setProperty(kPrepared, true);
    auto* printers = printer->findChild<QComboBox*>(QStringLiteral("printers"));
    QObject::disconnect(browse, &QAbstractButton::clicked, nullptr, nullptr);
    QObject::connect(browse, &QAbstractButton::clicked, name, [browse, name, printers = QPointer<QComboBox>(printers)] {
        QFileDialog dialog(browse->window(), QCoreApplication::translate("QPrintDialog", "Print To File ..."), name->text());
        prepareFileDialog(dialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        dialog.selectFile(name->text());
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
        name->setText(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()));
        // As Qt's chooser does: the choice of a file is a choice to print to a file.
        if (printers && printers->count() > 0) printers->setCurrentIndex(printers->count() - 1);
    });
}

}  // namespace

bool FileDialogsPrepared::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(watched))
            prepareFileDialog(*dialog);
        else
            prepareDialogsOf(static_cast<QWidget*>(watched));
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace platform
