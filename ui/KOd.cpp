// SPDX-License-Identifier: MIT
#include "KOd.h"

#include "core_text.h"
#include "core/Dane.h"
#include "core/texts.h"
#include "core/joint_kinds.h"
#include "core/report.h"
#include "platform/activation.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/lists.h"
#include "platform/pictures.h"
#include "checks_window.h"
#include "data_actions.h"
#include "report_actions.h"
#include "ui_KOd.h"
#include "wzor.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <limits>
#include <utility>

core::JointValues Values;
TForm1* Form1 = nullptr;

namespace {

// Each result label and the caption beside it, which names it for assistive software.
std::array<std::pair<QLabel*, QLabel*>, 8> resultsAndCaptions(Ui::TForm1& ui)
{
    return {{{ui.Label8, ui.Label7}, {ui.Label5, ui.Label6}, {ui.Label22, ui.Label11}, {ui.Label17, ui.Label13},
             {ui.Label18, ui.Label14}, {ui.Label19, ui.Label15}, {ui.Label20, ui.Label16}, {ui.Label26, ui.Label25}}};
}

}  // namespace

// Puts what the calculation shows into the window, and the row-count warning
// into the plain message box.
class TForm1::Sink : public core::CalculationSink {
public:
    explicit Sink(Ui::TForm1& ui) : ui_(ui) {}

    void show(core::Output output, const std::string& text) override
    {
        const QString caption = QString::fromStdString(text);
        using core::Output;
        switch (output) {
        case Output::Edit3: ui_.Edit3->setText(caption); return;
        case Output::Edit5: ui_.Edit5->setText(caption); return;
        case Output::Label5: return platform::setCaption(ui_.Label5, caption);
        case Output::Label8: return platform::setCaption(ui_.Label8, caption);
        case Output::Label17: return platform::setCaption(ui_.Label17, caption);
        case Output::Label18: return platform::setCaption(ui_.Label18, caption);
        case Output::Label19: return platform::setCaption(ui_.Label19, caption);
        case Output::Label20: return platform::setCaption(ui_.Label20, caption);
        case Output::Label22: return platform::setCaption(ui_.Label22, caption);
        case Output::Label26: return platform::setCaption(ui_.Label26, caption);
        }
    }

    void warn(const std::string& message) override { platform::showMessage(QString::fromStdString(message)); }

private:
    Ui::TForm1& ui_;
};

// The carried fonts are the application's font before the window itself is
// made, so the window and every widget on it resolve their fonts from them.
TForm1::TForm1(QWidget* parent) : QWidget((platform::useProgramFonts(), parent)), ui(std::make_unique<Ui::TForm1>())
{
    {
        const platform::DesignPixelSizesWhileLoading pixelSizes;
        const platform::ListsWithoutCompletersWhileLoading noCompleters;
        ui->setupUi(this);
    }
    platform::loadPictures(this);
    platform::placeWindow(this, property("outerGeometry").toRect());
    platform::useDesignPixelSizes(this);

    // Labels and pictures take the size of what they show.
    for (QLabel* label : ui->client->findChildren<QLabel*>()) platform::sizeToContent(label);
    // Only the window and what stands on it is teal.
    for (QWidget* control : std::initializer_list<QWidget*>{
             ui->ComboBox1, ui->ComboBox2, ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5,
             ui->Button1, ui->Button2, ui->Button3})
        platform::useSystemColours(control);
    // A field takes any length of text, as typed or pasted (Qt would cut it at 32767).
    for (QLineEdit* field : ui->client->findChildren<QLineEdit*>())
        field->setMaxLength(std::numeric_limits<int>::max());

    // Each result is read out with the caption beside it.
    for (auto [value, caption] : resultsAndCaptions(*ui)) platform::nameAfterCaption(value, caption);
    otherGrade = ui->ComboBox1->currentText();

    plateList = new platform::EditableList(ui->ComboBox1);
    rivetList = new platform::EditableList(ui->ComboBox2);
    jointKind = new platform::RadioGroup(ui->RadioGroup1);
    platform::focusButtonsOnLeftClickOnly(this);
    reportActions = new ReportActions(this, ui->client);
    dataActions = new DataActions(this);
    checksAction_ = new QAction(this);
    checksAction_->setObjectName(QStringLiteral("checksAction"));
    checksAction_->setShortcut(QKeySequence(Qt::Key_F7));
    checksAction_->setShortcutContext(Qt::WindowShortcut);
    checksAction_->setEnabled(false);
    checksAction_->setText(tr("Sprawdzenie…"));
    addAction(checksAction_);
    connect(checksAction_, &QAction::triggered, this, &TForm1::showChecks);
    reportActions->appendToMenu(QList<QAction*>{checksAction_} + dataActions->menuItems());

    // Each handler runs under the guard: a failure ends it and shows the error box.
    const auto guarded = [this](void (TForm1::*handler)()) {
        return [this, handler] { platform::guard([this, handler] { (this->*handler)(); }); };
    };
    connect(plateList, &platform::EditableList::changed, this, guarded(&TForm1::ComboBox1Change));
    connect(rivetList, &platform::EditableList::changed, this, guarded(&TForm1::ComboBox2Change));
    connect(jointKind, &platform::RadioGroup::clicked, this, guarded(&TForm1::RadioGroup1Click));
    connect(ui->Button1, &QPushButton::clicked, this, guarded(&TForm1::Button1Click));
    connect(ui->Button2, &QPushButton::clicked, this, guarded(&TForm1::Button2Click));
    connect(ui->Button3, &QPushButton::clicked, this, guarded(&TForm1::Button3Click));
    platform::FocusRecord::instance().track(this, guarded(&TForm1::FormActivate));
    // Started in another language than the layout's (the lists' field texts are the program's own).
    if (core::language() != core::Language::Polish) retranslate();
}

TForm1::~TForm1() = default;

void TForm1::showChecks()
{
    if (!checksAction_->isEnabled()) return;
    if (!checksWindow_) {
        checksWindow_ = std::make_unique<ChecksWindow>();
        checksWindow_->setAdopted(adopted_);
        connect(checksWindow_.get(), &ChecksWindow::adoptedChanged, this,
                [this] { adopted_ = checksWindow_->adopted(); });
        setChecked(true, lastKind_);
    }
    checksWindow_->showBeside();
}

void TForm1::setChecked(bool completed, int kind)
{
    lastKind_ = kind;
    checksAction_->setEnabled(completed);
    if (!checksWindow_) return;
    if (completed)
        checksWindow_->setCalculation(ChecksWindow::Calculation{Values, kind});
    else
        checksWindow_->setCalculation(std::nullopt);
}

void TForm1::FormActivate()
{
    if (!listsFilled_) {
        listsFilled_ = true;
        QStringList plates, rivets;
        for (int position = 0; position < core::kListSize; ++position) {
            plates.append(fromCore(core::listEntry(core::PlateGrades, position)));
            rivets.append(fromCore(core::listEntry(core::RivetGrades, position)));
        }
        plateList->append(plates);
        rivetList->append(rivets);
    }
    RadioGroup1Click();
    emit activated();
}

void TForm1::ComboBox1Change()
{
    Sink sink(*ui);
    core::refreshPlateStress(plateList->itemIndex(), Values, sink);
}

void TForm1::ComboBox2Change()
{
    Sink sink(*ui);
    core::refreshRivetStress(rivetList->itemIndex(), Values, sink);
}

void TForm1::Button1Click()
{
    core::CalculationInput input;
    input.force = ui->Edit2->text().toStdString();
    input.thickness = ui->Edit1->text().toStdString();
    input.perRow = ui->Edit4->text().toStdString();
    input.platePosition = plateList->itemIndex();
    input.rivetPosition = rivetList->itemIndex();
    input.jointKind = jointKind->itemIndex();
    Sink sink(*ui);
    // The note is of this run only: none while it runs or when it fails.
    reportActions->setReport(std::nullopt);
    lastRun.reset();
    setChecked(false, input.jointKind);
    core::RunRecorder recorder(&sink);
    core::calculate(input, Values, recorder);
    lastRun.emplace(recorder.run(input, Values), core::today());
    reportActions->setReport(core::makeReport(lastRun->first, lastRun->second));
    setChecked(true, input.jointKind);
}

void TForm1::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) retranslate();
}

void TForm1::retranslate()
{
    // The layout's captions; results, fields and lists keep what they show.
    ui->retranslateUi(this);
    for (QLabel* label : ui->client->findChildren<QLabel*>()) platform::sizeToContent(label);
    for (auto [value, caption] : resultsAndCaptions(*ui)) platform::nameAfterCaption(value, caption);
    reportActions->retranslate();
    dataActions->retranslate();
    checksAction_->setText(tr("Sprawdzenie…"));
    if (lastRun) reportActions->setReport(core::makeReport(lastRun->first, lastRun->second));

    // List entry 0, and a field that shows it (chosen, or as at start).
    const QString other = fromCore(core::text(core::Text::OtherGrade));
    for (QComboBox* box : {ui->ComboBox1, ui->ComboBox2}) {
        if (box->count() > 0) box->setItemText(0, other);
        if (box->lineEdit()->text() == otherGrade && box->currentIndex() <= 0) box->lineEdit()->setText(other);
    }
    otherGrade = other;
}

void TForm1::RadioGroup1Click()
{
    // Image1 first, then Image2, whichever of them the kind shows.
    const std::string_view image = core::jointKind(jointKind->itemIndex()).image;
    ui->Image1->setVisible(image == "Image1");
    ui->Image2->setVisible(image == "Image2");
}

void TForm1::Button2Click() { platform::showInformation(fromCore(core::text(core::Text::About))); }

void TForm1::Button3Click() { platform::showOnActiveMonitor(Form2); }
