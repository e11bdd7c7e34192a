// SPDX-License-Identifier: MIT
#pragma once
// Etched frames: a rectangle in the button-shadow colour with a rectangle in
// the button-highlight colour one pixel lower and to the right.
#include <QGroupBox>
#include <QWidget>

class QPainter;

namespace platform {

void drawEtchedFrame(QPainter& painter, const QRect& rect, const QPalette& palette);

// A bare etched frame around a group of controls. It shows no text and takes no input.
class Bevel : public QWidget {
    Q_OBJECT
public:
    explicit Bevel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A group box whose title stands in its etched top line, on the window's
// background, breaking the line behind it.
class GroupFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit GroupFrame(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace platform
