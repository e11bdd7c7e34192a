// SPDX-License-Identifier: MIT
#pragma once
// Keeping a case: the main window's inputs saved to a data file (.nity) and
// opened again.
//
// "Otwórz dane…" (Ctrl+O) and "Zapisz dane…" (Ctrl+Shift+S) stand in the
// window's context menu with "Ostatnie pliki", the last five files opened or
// saved. A .nity file dropped anywhere on the window opens too. Opening fills
// the inputs (TForm1::fillInputs) and leaves the results until "OBLICZ"; a file
// that cannot be read or is refused leaves the window as it was and says why
// in the error box. The note's project fields (report_fields.h) travel with
// the case: saved when the user has given them, and taken from a file that
// has them as "Dane raportu" would take them; a file without them leaves
// the current ones. The recent files and the last folder are kept in the
// program's settings, written only once a file has been opened or saved.
#include "core/data_file.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <variant>

class QAction;
class QMenu;
class TForm1;

class DataActions : public QObject {
    Q_OBJECT
public:
    explicit DataActions(TForm1* window);
    // The items' texts in the language in use.
    void retranslate();

    QAction* openAction() const { return open_; }
    QAction* saveAction() const { return save_; }
    QMenu* recentMenu() const { return recent_; }
    // What the context menu offers: open, save, the recent files.
    QList<QAction*> menuItems() const;

    // The work behind the actions, without their dialogs. Each shows its
    // failure in the error box and returns false.
    bool open(const QString& path);
    bool save(const QString& path);
    // Opens `path` once the first activation has filled the lists (at start).
    void openAfterActivation(const QString& path);
    // A file named to a later start of the program: the window comes to the
    // front and opens it as if named to this start.
    void openFromLaterStart(const QString& path);
    // What "Zapisz dane…" writes: the inputs and the note's remembered fields.
    core::CaseData savedCase() const;

    // Most recent first.
    static QStringList recentFiles();
    // The case in a file, or the reason (Polish) it is not opened.
    static std::variant<core::CaseData, QString> readFile(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void askAndOpen();
    void askAndSave();
    void openRecent(const QString& path);
    void fillRecentMenu();
    void remember(const QString& path);

    TForm1* window_;
    QAction* open_;
    QAction* save_;
    QMenu* recent_;
};
