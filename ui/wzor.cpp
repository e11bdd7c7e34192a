// SPDX-License-Identifier: MIT
#include "wzor.h"

#include "platform/activation.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/pictures.h"
#include "platform/secondary_window.h"
#include "ui_wzor.h"

#include <QEvent>

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TForm2>())
{
    ui->setupUi(this);
    platform::loadPictures(this);
    platform::placeWindow(this, property("outerGeometry").toRect());
    // Closing only hides the window, and an open formulas window does not keep
    // the program running once the main window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The picture at its natural size in the top left corner, on the window colour.
    platform::sizeToContent(ui->Image1);
    ui->client->resize(ui->Image1->size());
    ui->scrollArea->setBackgroundRole(QPalette::Base);
    platform::FocusRecord::instance().track(this);
    platform::makeSecondaryWindow(this);
}

TForm2::~TForm2() = default;

void TForm2::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange) return;
    ui->retranslateUi(this);
    platform::loadPictures(this);
    platform::sizeToContent(ui->Image1);
    ui->client->resize(ui->Image1->size());
}
