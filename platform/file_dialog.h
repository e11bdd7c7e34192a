// SPDX-License-Identifier: MIT
#pragma once
// The one place where the program's file dialogs are prepared.
//
// Every file dialog the program opens is Qt's own (the same on every desktop),
// and it
// - names and draws each entry from its name alone (an icon provider that never
//   opens a file): a FIFO, a device or a file under /proc in the folder shown
//   cannot block it, and no file's contents are read to list it;
// - remembers nothing: Qt's dialog history, last folder and view settings
//   (QtProject.conf) are never written, for the whole run, from the first
//   prepared dialog on. What a feature of the program wants kept (a folder,
//   recent files) goes through platform::setSetting once the user has used it.
//
//   QFileDialog dialog(parent, caption, folder, filter);
//   platform::prepareFileDialog(dialog);   // right after constructing it
//   dialog.setAcceptMode(...);             // then as usual
//   if (dialog.exec() == QDialog::Accepted) ...
#include <QObject>

class QFileDialog;

namespace platform {

// Prepares `dialog` as above. Call it before the dialog is shown (before
// exec() or open()); preparing a dialog twice changes nothing.
void prepareFileDialog(QFileDialog& dialog);

// While alive (around the printer dialog), the printer dialog's "..." for the
// file to print to opens a prepared dialog, and any other file dialog Qt opens
// by itself is prepared as it is shown.
class FileDialogsPrepared : public QObject {
public:
    FileDialogsPrepared();
    ~FileDialogsPrepared() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace platform
