#pragma once
// A drop-down list with an editable field, as the material lists use it.
//
// changed() is raised once for every choice the user makes, with the mouse or
// the keyboard, after the field shows the chosen entry; and after every edit the
// user types into the field, which leaves no entry chosen (itemIndex() -1) and
// keeps the typed text. Typed text never becomes an entry, nothing is completed
// automatically, and Enter neither chooses nor confirms anything.
#include <QObject>

class QComboBox;
class QString;

namespace platform {

class EditableList : public QObject {
    Q_OBJECT
public:
    explicit EditableList(QComboBox* box);

    // The chosen entry's position, -1 while none is chosen.
    int itemIndex() const;
    // Appends an entry without choosing one or touching the field.
    void append(const QString& entry);

signals:
    void changed();

private:
    void typed();
    QComboBox* box_;
};

}  // namespace platform
