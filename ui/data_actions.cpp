// SPDX-License-Identifier: MIT
#include "data_actions.h"

#include "KOd.h"
#include "core_text.h"
#include "core/file_reading.h"
#include "report_fields.h"
#include "safe_save.h"
#include "platform/dialogs.h"
#include "platform/file_dialog.h"
#include "platform/native_path.h"
#include "platform/settings.h"
#include "platform/single_window.h"

#include "core/numtext.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStandardPaths>
#include <QUrl>

#include <memory>

namespace {

// Carries a case between the window's inputs and data files, whichever way the file was named: a
// dialog, the recent list, a drop or a start of the program. All of these end in open() or save(),
// which do the work, show a failure in the error box and call remember() only after success.
// remember() writes the recent files and the last folder to the settings; the recent menu and the
// dialogs read them back each time they are needed. A file opened at start may have to wait for
// the window's first activation.
const QString kRecentKey = QStringLiteral("data/recentFiles");
const QString kFolderKey = QStringLiteral("data/folder");
constexpr int kRecentCount = 5;

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

bool isDataFile(const QString& path)
{
    // The case of the suffix is ignored, so a name in capitals is taken for a data file too.
    return path.endsWith(fromCore(core::kDataFileSuffix), Qt::CaseInsensitive);
}

// The one .nity file a drag carries, or an empty text.
QString draggedFile(const QMimeData* data)
{
    // A drag of several files is turned down as a whole, since the window holds one case and there
    // is no rule for choosing among them.
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().constFirst();
    return url.isLocalFile() && isDataFile(url.toLocalFile()) ? url.toLocalFile() : QString();
}

// Where the dialogs start: the folder last used, else the documents folder.
QString startFolder()
{
    const QString last = platform::setting(kFolderKey).toString();
    // The empty text is tested first because QDir of an empty path means the current directory,
    // which exists. The folder may also have gone since it was stored.
    if (!last.isEmpty() && QDir(last).exists()) return last;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    return folder;
}

// Every file dialog of the data files is made here.
std::unique_ptr<QFileDialog> fileDialog(QWidget* parent, const QString& caption)
{
    // The dialog has both a parent and a unique_ptr. That is sound because a deleted QObject takes
    // itself out of its parent's children, so it is destroyed once, when the caller returns.
    auto dialog = std::make_unique<QFileDialog>(parent, caption, startFolder());
    platform::prepareFileDialog(*dialog);
    dialog->setNameFilters({QCoreApplication::translate("DataActions", "Dane połączenia nitowego (*.nity)"),
                            QCoreApplication::translate("DataActions", "Wszystkie pliki (*)")});
    // Qt adds this to a name typed without a suffix: "joint" is saved as "joint.nity".
    dialog->setDefaultSuffix(QStringLiteral("nity"));
    return dialog;
}

QString chosenFile(QFileDialog& dialog)
{
    // A cancelled dialog gives an empty path, which both callers take as nothing to do.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace

// Build this after the window's input fields exist: the event filter below goes only to the line
// edits found at that moment, and one added later would handle a drop itself.
DataActions::DataActions(TForm1* window) : QObject(window), window_(window)
{
    const auto make = [this](const QString& text, const QKeySequence& keys, auto handler) {
        auto* action = new QAction(text, this);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, handler);
        // A shortcut works only while its action belongs to a widget. Adding it to the window
        // makes the keys work without the context menu having been opened.
        window_->addAction(action);
        return action;
    };
    open_ = make(QString(), QKeySequence(Qt::CTRL | Qt::Key_O), [this] { askAndOpen(); });
    save_ = make(QString(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                 [this] { askAndSave(); });
    // Filled when it opens: the settings are read only when the list is wanted.
    recent_ = new QMenu(window_);
    // Gives the actions and the submenu their first texts, so all three must have been created by
    // now.
    retranslate();
    connect(recent_, &QMenu::aboutToShow, this, &DataActions::fillRecentMenu);

    // A dropped file is the window's wherever it lands, also on a field,
    // which would otherwise take its name as text.
    window_->setAcceptDrops(true);
    window_->installEventFilter(this);
    for (QLineEdit* field : window_->findChildren<QLineEdit*>()) field->installEventFilter(this);
}

void DataActions::retranslate()
{
    open_->setText(tr("Otwórz dane…"));
    save_->setText(tr("Zapisz dane…"));
    recent_->setTitle(tr("Ostatnie pliki"));
}

QList<QAction*> DataActions::menuItems() const { return {open_, save_, recent_->menuAction()}; }

QStringList DataActions::recentFiles() { return platform::setting(kRecentKey).toStringList(); }

// Three steps can refuse a file, in this order: reading its bytes, parsing them, and the window's
// own limits on the parsed case. The first that fails gives the reason, and the window is not
// touched.
std::variant<core::CaseData, QString> DataActions::readFile(const QString& path)
{
    // Only a regular file is opened, without waiting on it (a FIFO or device never blocks the window).
    core::FileReading file = core::readFileBounded(platform::nativePath(path), core::kDataFileLimit);
    if (const auto* failure = std::get_if<core::ReadFailure>(&file)) {
        if (failure->kind == core::ReadFailure::Kind::TooLarge) return fromCore(core::text(core::Text::TooLarge));
        return QString::fromStdString(core::describe(*failure));
    }
    const std::string& bytes = std::get<std::string>(file);
    core::CaseReading reading = core::readCaseData(bytes);
    if (const auto* reason = std::get_if<std::string>(&reading)) return QString::fromStdString(*reason);
    auto& data = std::get<core::CaseData>(reading);
    if (const auto refusal = core::refusedByTheWindow(data)) return QString::fromStdString(*refusal);
    // data is a reference into reading, so without the move the case would be copied into the
    // result.
    return std::move(data);
}

bool DataActions::open(const QString& path)
{
    // The whole file is read and accepted before any input is filled, so a refusal leaves no
    // half-filled window.
    auto reading = readFile(path);
    if (const auto* reason = std::get_if<QString>(&reading)) {
        platform::showErrorBox(QString::fromStdString(core::notOpenedMessage(shown(path).toStdString(), reason->toStdString())));
        return false;
    }
    const auto& data = std::get<core::CaseData>(reading);
    window_->fillInputs(data);
    // The note's fields come with the case when the file has them, as if
    // confirmed in "Dane raportu"; a file without them keeps the current ones.
    if (data.project != core::ReportProject{}) note::storeProjectFields(data.project);
    remember(path);
    return true;
}

core::CaseData DataActions::savedCase() const
{
    core::CaseData data = window_->caseData();
    data.project = note::storedProjectFields();  // empty until the user has given them
    data.separator = core::decimalSeparator();  // so that the file opens where another one is in use
    return data;
}

bool DataActions::save(const QString& path)
{
    // The text is complete before the target is touched.
    const std::string text = core::writeCaseData(savedCase());
    // Written beside the target first: a failure leaves an older file as it was.
    if (const auto why = files::writeSafely(path, text)) {
        platform::showErrorBox(QCoreApplication::translate("DataActions", "Nie można zapisać danych w pliku „%1”").arg(shown(path)) +
                               QStringLiteral("\n") + *why);
        return false;
    }
    remember(path);
    return true;
}

void DataActions::openAfterActivation(const QString& path)
{
    // Before the first activation the lists that fillInputs() needs are not there yet, so the file
    // waits for the signal. The path is captured by value because the caller's string may be gone
    // by then, and the single-shot connection keeps later activations from opening the file again.
    if (window_->listsFilled()) {
        open(path);
        return;
    }
    // Queued, so the activation step ends first and any box opens after it.
    connect(window_, &TForm1::activated, this, [this, path] { open(path); },
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}

void DataActions::openFromLaterStart(const QString& path)
{
    // Raised first, so that an error box from open() appears over a window already in view.
    platform::bringToFront(window_);
    openAfterActivation(path);
}

void DataActions::askAndOpen()
{
    auto dialog = fileDialog(window_, QCoreApplication::translate("DataActions", "Otwórz dane"));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    const QString path = chosenFile(*dialog);
    if (!path.isEmpty()) open(path);
}

void DataActions::askAndSave()
{
    auto dialog = fileDialog(window_, QCoreApplication::translate("DataActions", "Zapisz dane"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->selectFile(fromCore(core::suggestedFileName(window_->caseData())));
    const QString path = chosenFile(*dialog);
    if (!path.isEmpty()) save(path);
}

void DataActions::openRecent(const QString& path)
{
    // Tested here so that a vanished file leaves the list with a message of its own. A file that
    // exists but cannot be read goes through open() and keeps its entry.
    if (QFileInfo::exists(path)) {
        open(path);
        return;
    }
    QStringList files = recentFiles();
    files.removeAll(path);
    platform::setSetting(kRecentKey, files);
    platform::showMessage(
        QCoreApplication::translate("DataActions", "Pliku „%1” już nie ma. Usunięto go z listy ostatnich plików.").arg(shown(path)));
}

void DataActions::fillRecentMenu()
{
    // The menu is rebuilt at each showing. clear() deletes the old items, and their connections go
    // with them.
    recent_->clear();
    const QStringList files = recentFiles();
    for (int i = 0; i < files.size(); ++i) {
        // The number is the item's access key. An "&" in the name is doubled, or Qt would take it
        // for another key mark: "A&B.nity" is passed as "A&&B.nity" and shown with one "&".
        const QString& path = files[i];
        // "&1 St3S-St3N-100kN.nity", the whole path as its tip.
        QAction* item = recent_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName().replace(
                                                                           QLatin1Char('&'), QStringLiteral("&&"))));
        item->setToolTip(shown(path));
        item->setStatusTip(shown(path));
        item->setData(path);
        connect(item, &QAction::triggered, this, [this, path] { openRecent(path); });
    }
    if (files.isEmpty()) recent_->addAction(QCoreApplication::translate("DataActions", "(brak)"))->setEnabled(false);
}

void DataActions::remember(const QString& path)
{
    const QFileInfo info(path);
    // Stored absolute, because a relative path from the command line would point elsewhere when
    // the program next starts in another folder.
    const QString absolute = info.absoluteFilePath();
    QStringList files = recentFiles();
    // Removing before prepending moves a known file to the front without a duplicate. With five
    // files stored, a new one makes six and the oldest is dropped; a known one leaves five.
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > kRecentCount) files.removeLast();
    platform::setSetting(kRecentKey, files);
    platform::setSetting(kFolderKey, info.absolutePath());
}

bool DataActions::eventFilter(QObject* watched, QEvent* event)
{
    // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both types. Returning true
    // keeps the event from the field under the pointer.
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!draggedFile(drag->mimeData()).isEmpty()) {
            drag->acceptProposedAction();
            return true;
        }
    } else if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = draggedFile(drop->mimeData());
        if (!path.isEmpty()) {
            drop->acceptProposedAction();
            open(path);
            return true;
        }
    }
    // Other events, and drags without a single .nity file, go on to the widget, so text can still
    // be dropped on a field.
    return QObject::eventFilter(watched, event);
}
