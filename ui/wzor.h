// SPDX-License-Identifier: MIT
#pragma once
// Unit wzor: the formulas window, one picture of the design formulas.
#include <QWidget>

#include <memory>

namespace Ui {
class TForm2;
}

class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

protected:
    // The picture and the caption in the new language.
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<Ui::TForm2> ui;
};

// The formulas window, from start-up to exit; hidden until "Wzory" shows it.
extern TForm2* Form2;
