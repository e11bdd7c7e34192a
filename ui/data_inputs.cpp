// SPDX-License-Identifier: MIT
// The main window's inputs as a data file holds them, and back.
#include "KOd.h"
#include "checks_window.h"
#include "core_text.h"

#include "core/data_file.h"
#include "platform/controls.h"
#include "platform/lists.h"
#include "ui_KOd.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

std::string toCore(const QString& text) { return text.toStdString(); }

core::ListState listState(const QComboBox* box)
{
    return {toCore(box->currentText()), box->currentIndex()};
}

// The list as after a choice of the entry, or after typing the text into its
// field (which leaves no entry chosen).
void setList(QComboBox* box, const core::ListState& state)
{
    if (state.position >= 0) {
        box->setCurrentIndex(state.position);
    } else {
        box->setCurrentIndex(-1);
        box->setEditText(fromCore(state.text));
    }
}

}  // namespace

core::CaseData TForm1::caseData() const
{
    core::CaseData data;
    data.plate = listState(ui->ComboBox1);
    data.rivet = listState(ui->ComboBox2);
    data.thickness = toCore(ui->Edit1->text());
    data.force = toCore(ui->Edit2->text());
    data.perRow = toCore(ui->Edit4->text());
    data.jointKind = jointKind->itemIndex() == core::CoverPlate ? core::CoverPlate : core::Lap;
    data.adopted = adopted_;
    return data;
}

void TForm1::fillInputs(const core::CaseData& data)
{
    setList(ui->ComboBox1, data.plate);
    ComboBox1Change();
    ui->Edit1->setText(fromCore(data.thickness));
    setList(ui->ComboBox2, data.rivet);
    ComboBox2Change();
    ui->Edit2->setText(fromCore(data.force));
    ui->Edit4->setText(fromCore(data.perRow));
    jointKind->setItemIndex(data.jointKind);
    RadioGroup1Click();
    // The values adopted for the checks belong to the case: a file without them has none typed.
    adopted_ = data.adopted;
    if (checksWindow_) checksWindow_->setAdopted(adopted_);
}
