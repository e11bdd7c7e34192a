#include "platform/controls.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace platform {

RadioGroup::RadioGroup(QGroupBox* box) : QObject(box), buttons_(new QButtonGroup(this))
{
    int id = 0;
    for (QRadioButton* item : box->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        buttons_->addButton(item, id++);
    // The program never sets the index itself, so every change is the user's.
    connect(buttons_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) emit clicked();
    });
}

int RadioGroup::itemIndex() const { return buttons_->checkedId(); }

void sizeToContent(QLabel* label) { label->resize(label->sizeHint()); }

void setCaption(QLabel* label, const QString& text)
{
    label->setText(text);
    sizeToContent(label);
}

void useDesignPixelSizes(QWidget* root)
{
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        if (!widget->testAttribute(Qt::WA_SetFont)) continue;
        QFont font = widget->font();
        if (font.pointSizeF() <= 0) continue;
        font.setPixelSize(qRound(font.pointSizeF() * 96.0 / 72.0));
        font.setStyleHint(QFont::SansSerif);
        widget->setFont(font);
    }
}

void useSystemColours(QWidget* control) { control->setPalette(QApplication::palette(control)); }

}  // namespace platform
