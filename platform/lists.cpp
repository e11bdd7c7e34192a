// SPDX-License-Identifier: MIT
#include "platform/lists.h"

#include "platform/controls.h"

#include <QAbstractItemView>
#include <QChildEvent>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QTimer>

#include <utility>

namespace platform {

void DropDown::setEditable(bool editable)
{
    if (!editable || isEditable()) {
        QComboBox::setEditable(editable);
        return;
    }
    // As QComboBox makes its field, without touching the popup.
    auto* field = new QLineEdit(this);
    field->setPalette(palette());
    setLineEdit(field);
    if (!testAttribute(Qt::WA_Resized)) adjustSize();
}

EditableList::EditableList(QComboBox* box) : QObject(box), box_(box)
{
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    QLineEdit* field = box->lineEdit();
    field_ = field;
    // Enter or leaving the field would otherwise choose the entry that matches its text.
    QObject::disconnect(field, SIGNAL(editingFinished()), box, nullptr);
    connect(box, &QComboBox::activated, this, &EditableList::changed);
    connect(field, &QLineEdit::textEdited, this, &EditableList::typed);
    field->installEventFilter(this);
    // The popup list is built when it is first needed (or was built with the
    // field), as a child of the list.
    for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isWindow()) {
            popup_ = child;
            popup_->installEventFilter(this);
        }
    box->installEventFilter(this);
    wheelOnlyWithFocus(box);
}

int EditableList::itemIndex() const { return box_->currentIndex(); }

void EditableList::append(const QStringList& entries)
{
    QLineEdit* field = box_->lineEdit();
    const int index = box_->currentIndex();
    const QString text = field->text();
    const int cursor = field->cursorPosition();
    box_->addItems(entries);  // an empty list chooses its first entry by itself
    if (box_->currentIndex() != index) {
        box_->setCurrentIndex(index);
        field->setText(text);
        field->setCursorPosition(cursor);
    }
}

bool EditableList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == box_) {
        if (event->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (popup_ == nullptr && child->isWidgetType() && child != field_ &&
                static_cast<QWidget*>(child)->isWindow()) {
                popup_ = static_cast<QWidget*>(child);
                popup_->installEventFilter(this);
            }
        }
        return false;
    }
    if (watched == popup_) {
        if (event->type() == QEvent::Show) opened(popup_);
        return false;
    }
    // Compared with the field as it was made: while the list is destroyed its
    // parts still see events, and the list is no QComboBox any more.
    if (watched != field_) {
        // The popup's list, while it is open.
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && popup_ != nullptr &&
            popup_->isVisible())
            return typedIntoOpenList(static_cast<QKeyEvent*>(event));
        return false;
    }
    // Remembered while an entry is chosen: how the field stood before the key.
    if (event->type() == QEvent::KeyPress && !replaying_ && box_->currentIndex() != -1) {
        const auto* key = static_cast<QKeyEvent*>(event);
        QLineEdit* field = box_->lineEdit();
        pendingKey_ = {true,          key->key(),      key->modifiers(), key->text(), field->cursorPosition(),
                       field->selectionStart(), int(field->selectedText().size())};
    } else if (event->type() == QEvent::KeyRelease) {
        pendingKey_.valid = false;
    }
    return QObject::eventFilter(watched, event);
}

void EditableList::typed()
{
    if (replaying_) return;  // the edit below, made again
    if (box_->currentIndex() != -1) {
        // The field showed the chosen entry before this edit. Leaving the entry
        // clears the field and its undo history, so the field gets the entry's
        // text back and the edit is made again, the same way, so that undo
        // takes it back as it would in a text field:
        //   "St3S" chosen, "x" typed at the end -> "St3Sx", no entry; Ctrl+Z -> "St3S"
        QLineEdit* field = box_->lineEdit();
        const QString before = box_->itemText(box_->currentIndex());
        const QString after = field->text();
        const int cursor = field->cursorPosition();
        const PendingKey key = std::exchange(pendingKey_, {});
        box_->setCurrentIndex(-1);
        field->setText(before);
        replaying_ = true;
        if (key.valid) {
            // The same key on the same cursor and selection.
            if (key.selectionLength > 0)
                field->setSelection(key.selectionStart, key.selectionLength);
            else
                field->setCursorPosition(key.cursor);
            QKeyEvent again(QEvent::KeyPress, key.key, key.modifiers, key.text);
            QCoreApplication::sendEvent(field, &again);
        }
        if (field->text() != after) {
            // Not made by a key (a paste from the context menu, a drop): the
            // edit replaced before[common, before.size() - tail) by after[common, after.size() - tail).
            field->setText(before);
            qsizetype common = 0;
            while (common < before.size() && common < after.size() && before[common] == after[common]) ++common;
            qsizetype tail = 0;
            while (tail < before.size() - common && tail < after.size() - common &&
                   before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
                ++tail;
            if (before.size() - common - tail > 0)
                field->setSelection(int(common), int(before.size() - common - tail));
            else
                field->setCursorPosition(int(common));
            field->insert(after.mid(common, after.size() - common - tail));
        }
        replaying_ = false;
        field->setCursorPosition(cursor);
    }
    highlightMatch();
    emit changed();
}

void EditableList::opened(QWidget* popup)
{
    // The list's own filter on its view is installed as the popup is built;
    // this one, installed later, sees the keys first.
    for (QObject* view : popup->findChildren<QAbstractItemView*>()) view->installEventFilter(this);
    // Once the popup has taken the focus from the field (which may deselect it).
    QTimer::singleShot(0, box_->lineEdit(), [field = box_->lineEdit(), popup] {
        if (popup->isVisible()) field->selectAll();
    });
}

bool EditableList::typedIntoOpenList(QKeyEvent* key)
{
    const bool command = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    const bool printable = !key->text().isEmpty() && key->text().at(0).isPrint() && !command;
    const bool moving = (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_Home ||
                         key->key() == Qt::Key_End) && !(key->modifiers() & Qt::AltModifier);
    const bool editing =
        printable || moving || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete ||
        key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) || key->matches(QKeySequence::Cut) ||
        key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) || key->matches(QKeySequence::SelectAll);
    if (!editing) return false;
    QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                   static_cast<quint16>(key->count()));
    QCoreApplication::sendEvent(box_->lineEdit(), &copy);
    return true;
}

void EditableList::highlightMatch()
{
    if (popup_ == nullptr || !popup_->isVisible()) return;
    const QString text = box_->lineEdit()->text();
    int match = -1;
    for (int i = 0; i < box_->count() && !text.isEmpty(); ++i)
        if (box_->itemText(i).startsWith(text, Qt::CaseInsensitive)) {
            match = i;
            break;
        }
    QAbstractItemView* view = box_->view();
    const QModelIndex entry = view->model()->index(match, box_->modelColumn(), view->rootIndex());
    if (entry.isValid()) {
        view->setCurrentIndex(entry);
        view->scrollTo(entry);
    } else {
        view->clearSelection();
        view->setCurrentIndex(QModelIndex());
    }
}

ListsWithoutCompletersWhileLoading::ListsWithoutCompletersWhileLoading() : placeholder_(new QCompleter(this))
{
    qApp->installEventFilter(this);
}

ListsWithoutCompletersWhileLoading::~ListsWithoutCompletersWhileLoading()
{
    qApp->removeEventFilter(this);
    for (QLineEdit* field : fields_)
        if (field != nullptr && field->completer() == placeholder_) field->setCompleter(nullptr);
}

bool ListsWithoutCompletersWhileLoading::eventFilter(QObject* watched, QEvent* event)
{
    // A list made editable creates its field, sets the field's colours (the
    // field is complete by then) and only then looks for the field's completer.
    if (event->type() == QEvent::PaletteChange)
        if (auto* field = qobject_cast<QLineEdit*>(watched)) {
            auto* box = qobject_cast<QComboBox*>(field->parentWidget());
            if (box != nullptr && box->lineEdit() != field && field->completer() == nullptr) {
                field->setCompleter(placeholder_);
                fields_.append(field);
            }
        }
    return QObject::eventFilter(watched, event);
}

}  // namespace platform
