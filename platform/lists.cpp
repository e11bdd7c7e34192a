#include "platform/lists.h"

#include <QComboBox>
#include <QLineEdit>

namespace platform {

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
}

int EditableList::itemIndex() const { return box_->currentIndex(); }

void EditableList::append(const QString& entry)
{
    QLineEdit* field = box_->lineEdit();
    const int index = box_->currentIndex();
    const QString text = field->text();
    const int cursor = field->cursorPosition();
    box_->addItem(entry);  // an empty list chooses its first entry by itself
    if (box_->currentIndex() != index) {
        box_->setCurrentIndex(index);
        field->setText(text);
        field->setCursorPosition(cursor);
    }
}

void EditableList::typed()
{
    if (box_->currentIndex() != -1) {
        QLineEdit* field = box_->lineEdit();
        const QString text = field->text();
        const int cursor = field->cursorPosition();
        box_->setCurrentIndex(-1);  // clears the field
        field->setText(text);
        field->setCursorPosition(cursor);
    }
    emit changed();
}

}  // namespace platform
