// SPDX-License-Identifier: MIT
#pragma once
// Unit KOd: the main window with the inputs, the results and the drawings.
#include "core/calculation.h"
#include "core/checks.h"
#include "core/report.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace Ui {
class TForm1;
}
class ChecksWindow;
class DataActions;
class QAction;
class ReportActions;
namespace core {
struct CaseData;
}
namespace platform {
class EditableList;
class RadioGroup;
}

// The quantities of the last calculation; zero at start, kept for the whole run.
extern core::JointValues Values;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Event handlers. A failure is thrown and, when the handler was started by
    // the user, shown in the error box.
    void FormActivate();
    void ComboBox1Change();
    void ComboBox2Change();
    void Button1Click();
    void RadioGroup1Click();
    void Button2Click();
    void Button3Click();

    // The inputs as they stand, for a data file (data_inputs.cpp).
    core::CaseData caseData() const;
    // Puts a case into the inputs as the user would: each list's entry chosen
    // (or its text typed), the fields typed, the joint kind clicked, with the
    // lists' and the joint kind's steps run as for those actions. The results
    // stay as they are until "OBLICZ".
    void fillInputs(const core::CaseData& data);
    bool listsFilled() const { return listsFilled_; }

    // "Sprawdzenie…": the checks of the last completed calculation, in their
    // own window (checks_window.h), made the first time it is opened.
    QAction* checksAction() const { return checksAction_; }
    ChecksWindow* checksWindow() const { return checksWindow_.get(); }
    void showChecks();

signals:
    // After each run of the activation step.
    void activated();

protected:
    // A change of language (platform::useLanguage) puts every text of the
    // window in the new language and keeps what the user typed and chose.
    void changeEvent(QEvent* event) override;

private:
    class Sink;
    void retranslate();
    std::unique_ptr<Ui::TForm1> ui;
    platform::EditableList* plateList;
    platform::EditableList* rivetList;
    platform::RadioGroup* jointKind;
    ReportActions* reportActions;  // the note of the last completed calculation
    DataActions* dataActions;      // the data files
    // That calculation and its day, to write its note again in another language.
    std::optional<std::pair<core::Run, core::Date>> lastRun;
    // The checks: the values typed for them (kept with the case in data
    // files), the calculation they are of, and their window.
    core::AdoptedTexts adopted_;
    void setChecked(bool completed, int kind);
    int lastKind_ = 0;
    QAction* checksAction_;
    std::unique_ptr<ChecksWindow> checksWindow_;
    QString otherGrade;  // list entry 0 as shown: "Inny" or "Other"
    bool listsFilled_ = false;
};

// The main window, from start-up to exit.
extern TForm1* Form1;
