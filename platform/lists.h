// SPDX-License-Identifier: MIT
#pragma once
// The material lists: drop-down lists with an editable field.
#include <QComboBox>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QCompleter;
class QKeyEvent;
class QLineEdit;

namespace platform {

// A drop-down list that builds its popup list the first time it is needed.
// Made editable, QComboBox builds the popup at once (a frame, a list view, its
// scroll bars and delegates), though it is opened only when the user asks; this
// list gets its field in the same way and leaves the popup until then. The
// popup then comes out as Qt's editable list has it: the same delegate, frame
// and size, shown in the same place (only the scroll arrows that a popup built
// before the field gets, and never shows for an editable list, are left out).
//
// setEditable hides QComboBox's own: a layout naming this class makes its list
// editable through it. Made editable through a QComboBox pointer, the list
// builds its popup at once, as any QComboBox does.
class DropDown : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void setEditable(bool editable);
};

// A drop-down list with an editable field, as the material lists use it.
//
// changed() is raised once for every choice the user makes, with the mouse or
// the keyboard, after the field shows the chosen entry; and after every edit the
// user types into the field, which leaves no entry chosen (itemIndex() -1) and
// keeps the typed text. Typed text never becomes an entry, nothing is completed
// automatically, and Enter neither chooses nor confirms anything. Undo in the
// field works as in a text field, the first edit after a choice included. The
// wheel changes the list only while it has the focus.
//
// While the list is open its field keeps taking what is typed (the field's text
// is selected as the list opens): an edit runs changed() as in the closed list,
// and the list's highlight goes to the first entry that begins with the field's
// text, without choosing it; the arrow keys, Enter and Esc stay with the list.
class EditableList : public QObject {
    Q_OBJECT
public:
    explicit EditableList(QComboBox* box);

    // The chosen entry's position, -1 while none is chosen.
    int itemIndex() const;
    // Appends entries without choosing one or touching the field.
    void append(const QStringList& entries);

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct PendingKey {
        bool valid = false;
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        QString text;
        int cursor = 0, selectionStart = -1, selectionLength = 0;
    };
    void typed();
    void opened(QWidget* popup);
    bool typedIntoOpenList(QKeyEvent* key);
    void highlightMatch();
    QComboBox* box_;
    QLineEdit* field_;
    QWidget* popup_ = nullptr;  // the frame around the popup list, once built
    bool replaying_ = false;
    PendingKey pendingKey_;
};

// Held while a layout whose editable lists become EditableLists is loaded.
// Qt gives each editable list's field a completer (with a model proxy of its
// own), which EditableList takes away again. Instead, each field gets one
// shared placeholder before Qt would make its own, and is left with none when
// the layout is loaded.
class ListsWithoutCompletersWhileLoading : public QObject {
public:
    ListsWithoutCompletersWhileLoading();
    ~ListsWithoutCompletersWhileLoading() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCompleter* placeholder_;
    QList<QPointer<QLineEdit>> fields_;
};

}  // namespace platform
