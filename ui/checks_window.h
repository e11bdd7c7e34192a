// SPDX-License-Identifier: MIT
#pragma once
// The checks window: the joint of the last completed calculation as it is to
// be built, checked (core/checks.h).
//
// A top-level window beside the formulas window, not modal: the values
// adopted stand as fields filled with their defaults (the cover plates as a
// choice of one or two), the checks as a table with each one's value,
// allowable, utilisation and verdict, and a line with the verdict on the
// whole joint, the governing check, the joint's length and the remarks under
// it. Every change of a field computes the checks again. A field emptied
// takes its default again; a field not typed follows the next calculation.
// Escape or the close box hides the window, which comes back where it was
// left, like the formulas window. Without a completed calculation the table
// is empty and the line says so.
#include "core/calculation.h"
#include "core/checks.h"

#include <QWidget>

#include <array>
#include <optional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QTableWidget;

class ChecksWindow : public QWidget {
    Q_OBJECT
public:
    ChecksWindow();

    // The calculation the checks are of: its values as it left them and its
    // joint kind (RadioGroup1's index); none after a failed one.
    struct Calculation {
        core::JointValues values;
        int jointKind = 0;
    };
    void setCalculation(std::optional<Calculation> calculation);

    // The values typed, as a data file keeps them; setting them replaces
    // every field's (none typed: each shows its default).
    const core::AdoptedTexts& adopted() const { return typed_; }
    void setAdopted(const core::AdoptedTexts& typed);

    // The checks as the window shows them; none without a calculation.
    const std::optional<core::JointCheck>& result() const { return result_; }

    // Shows the window where it was left, or beside the formulas window the
    // first time, and makes it the active window.
    void showBeside();

signals:
    // The user typed or chose an adopted value.
    void adoptedChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Field {
        QLabel* symbol = nullptr;  // "d_o", with its name as the tooltip
        QLineEdit* edit = nullptr;  // none for the cover plates' choice
        QLabel* unit = nullptr;
        QLabel* rule = nullptr;  // how the default is reached, or "(wpisano)"
    };
    void retranslate();
    void recompute();
    void showResult();
    void fitTable();
    void place();
    void showAdopted();
    void typed(core::AdoptedKey key, const QString& text);

    std::optional<Calculation> calculation_;
    core::AdoptedTexts typed_;
    std::optional<core::JointCheck> result_;
    bool placed_ = false;

    QLabel* adoptedHeading_;
    QGridLayout* fields_;
    std::array<Field, core::kAdoptedCount> field_{};
    QComboBox* covers_;
    QLabel* checksHeading_;
    QTableWidget* table_;
    QLabel* summary_;
    QLabel* length_;
    QLabel* remarks_;
};
