// SPDX-License-Identifier: MIT
#pragma once
// What the window tests share: starting the two windows as the program does,
// driving controls with QTest's key, mouse and wheel events sent straight to
// the widgets (not through the window system: no focus change on a wheel, no
// popup placed by a desktop; tst_input and tst_desktop_x11 test those through
// QWindowSystemInterface and a real X server), and catching the modal boxes a
// handler opens.
#include "KOd.h"
#include "core/calculation.h"

#include <QFont>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace support {

// Creates Form1 and Form2 as start-up does, shows the main window and waits
// until it is active (its first activation has then run).
void startWindows();
void closeWindows();

template <class T = QWidget>
T* control(const char* name);
QLabel* label(const char* name);
QLineEdit* edit(const char* name);
QComboBox* list(const char* name);

// The text a control shows: a label's caption, a field's or list's text.
QString textOf(const char* name);
// Every calculation output's current text, by control name.
std::map<QString, QString> outputTexts();

// Replaces a field's text as a user would, with QTest events sent to the field:
// a click, Ctrl+A, then the text's keys (Delete for an empty text).
void typeInto(QLineEdit* field, const QString& text);

enum class Choose { Mouse, ArrowKeys, PopupKeys };
// Chooses list entry `position` (0 "Inny", 1..17 the grades) the way `how` says,
// with QTest events sent to the list's widgets: ArrowKeys clicks its field and
// presses Up/Down; PopupKeys opens the list with F4 and walks it with the keys;
// Mouse clicks the arrow, turns the wheel over the list (events sent to its
// viewport) until the entry is in sight and clicks it. Ends the test run when
// the list does not open or close as it should.
void choose(QComboBox* list, int position, Choose how);

// A left click (QTest event) on the named push button.
void clickButton(const char* name);
// Clicks joint-kind item 0 ("Zakładkowe") or 1 ("Nakładkowe").
void clickKind(int item);

// Sets every input of the main window with typeInto and choose (by the arrow
// keys) and presses nothing.
void enterInputs(const core::CalculationInput& input);
// Enters case A (100 kN, 8 mm, 2 per row, St3S and St3N, lap) and presses
// OBLICZ; with the cover-plate joint it is case B.
void calculateCaseA(int jointKind = core::Lap);

// What the calculation shows for `input`, straight from the calculation.
struct Expected {
    std::map<QString, QString> texts;
    bool warned = false;
    QString error;  // empty when the calculation completes
};
Expected expectedFor(const core::CalculationInput& input);

// Which of the program's carried faces `font` is drawn with: "Regular" or
// "Bold" (the font file itself, not only its family name), or "" for neither.
QString carriedFace(const QFont& font);

// A modal message box as it was seen while open.
struct Box {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool okIsDefault = false;
    bool okIsEscape = false;
    bool applicationModal = false;
    bool centred = false;
    QString textFace;  // carriedFace() of the text
};

// Watches for modal message boxes while alive. Each one that opens is recorded
// once its own event loop runs, `whileOpen` runs, and it is closed by `close`
// (a QTest key or click sent to the box, or close()); one still open after
// that is ended and its title marked "(did not close)".
class BoxWatch : public QObject {
public:
    enum class Close { Enter, Escape, ClickOk, CloseWindow };
    explicit BoxWatch(Close close = Close::Enter, std::function<void(QMessageBox*)> whileOpen = {});
    ~BoxWatch() override;
    const QList<Box>& boxes() const { return boxes_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void handle(QPointer<QMessageBox> box);
    Close close_;
    std::function<void(QMessageBox*)> whileOpen_;
    QList<Box> boxes_;
};

}  // namespace support

template <class T>
T* support::control(const char* name)
{
    return Form1 ? Form1->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}
