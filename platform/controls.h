// SPDX-License-Identifier: MIT
#pragma once
// Controls of the program's windows that Qt has no exact counterpart for.
#include <QFont>
#include <QObject>
#include <QString>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QWidget;

namespace platform {

// A group of radio buttons (the box's radio buttons, in creation order) read as
// one item index. clicked() is raised only when the user changes the chosen item,
// by a click on another item or with the arrow keys; a click on the chosen item
// raises nothing.
//
// The group is one stop in the tab order, its chosen item, from either side.
// All four arrow keys move the choice with the focus: Down and Right to the
// next item, Up and Left to the one before, round from the last to the first
// and back, as the desktop the layout was made for does.
class RadioGroup : public QObject {
    Q_OBJECT
public:
    explicit RadioGroup(QGroupBox* box);
    // The chosen item's position, -1 when none is chosen.
    int itemIndex() const;
    // Chooses an item as the program does (a data file opened), raising nothing.
    void setItemIndex(int index);

signals:
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tabStopOnChosen();
    QButtonGroup* buttons_;
};

// Buttons in `window` (push buttons, radio items) take the focus from a click of
// the left button only: a right click, which opens the window's context menu,
// or a middle click leaves the focus where it was. Text fields and lists take it
// from any click, as their own context menus act on them.
void focusButtonsOnLeftClickOnly(QWidget* window);

// Wheel steps over `control` (and over what stands on it) change it only while
// the focus is in it. Otherwise they go on to the window around it, which
// scrolls when it has scroll bars; the control stays as it is, and a wheel
// step does not give it the focus (a click or Tab does).
void wheelOnlyWithFocus(QWidget* control);

// A label sized to its content: the text, or the picture it shows. It keeps
// its left and top, so a longer text grows to the right.
void sizeToContent(QLabel* label);
// Sets a label's text and sizes the label to it.
void setCaption(QLabel* label, const QString& text);

// A label that shows a value beside the label `caption`: assistive software
// reads it as caption and value ("Liczba nitów: 14"), which setCaption keeps so.
void nameAfterCaption(QLabel* value, const QLabel* caption);

// Window layouts give font sizes in points, designed for 96 pixels per inch
// (10 points are 13 pixels, 8 points 11). Every font that `root` or one of its
// controls sets is shown at that pixel size on any display, so texts keep
// fitting the layout's pixel positions; a face that is not installed is
// replaced by the desktop's sans-serif face.
void useDesignPixelSizes(QWidget* root);

// The same, applied while a layout is being loaded, as each control sets its
// font: controls then lay out their texts once, in the font they show. Until
// the scope ends, the application font is the last font a control set, so the
// text layouts Qt makes in the application font while it builds a control
// (a field's first, empty one) use a face the window loads anyway.
class DesignPixelSizesWhileLoading : public QObject {
public:
    DesignPixelSizesWhileLoading();
    ~DesignPixelSizesWhileLoading() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QFont applicationFont_;
};

// Gives a control standing on a coloured window back the system's colours
// (fields, lists and buttons look as everywhere else on the desktop).
void useSystemColours(QWidget* control);

}  // namespace platform
