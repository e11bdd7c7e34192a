// SPDX-License-Identifier: MIT
#include "platform/lists.h"

#include "platform/controls.h"

#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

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
    // Enter or leaving the field would otherwise choose the entry that matches its text.
    QObject::disconnect(field, SIGNAL(editingFinished()), box, nullptr);
    connect(box, &QComboBox::activated, this, &EditableList::changed);
    connect(field, &QLineEdit::textEdited, this, &EditableList::typed);
    field->installEventFilter(this);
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
    emit changed();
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
