// SPDX-License-Identifier: MIT
#include "platform/file_dialog.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSettings>

namespace platform {

namespace {

// Icons and type names from the entry's kind and name only. Qt's own provider
// asks the MIME database, which reads a file's first bytes when its name says
// nothing: a FIFO or /proc/kmsg would block it for good.
class NameOnlyIcons : public QAbstractFileIconProvider {
public:
    using QAbstractFileIconProvider::icon;

    QIcon icon(const QFileInfo& info) const override
    {
        if (info.isRoot()) return icon(Drive);
        if (info.isDir()) return icon(Folder);
        return icon(File);
    }

    QString type(const QFileInfo& info) const override
    {
        if (info.isRoot()) return QAbstractFileIconProvider::type(info);  // "Drive", without reading it
        if (info.isDir()) return QStringLiteral("Folder");
        const QMimeType mime = QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        return mime.isDefault() ? QStringLiteral("File") : mime.comment();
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

bool FileDialogsPrepared::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show)
        if (auto* dialog = qobject_cast<QFileDialog*>(watched)) prepareFileDialog(*dialog);
    return QObject::eventFilter(watched, event);
}

}  // namespace platform
