#include "platform/controls.h"

#include <QApplication>
#include <QEvent>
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

namespace {

// A font the widget itself sets, in points, is set again at its design pixel size.
void useDesignPixelSize(QWidget* widget)
{
    if (!widget->testAttribute(Qt::WA_SetFont)) return;
    QFont font = widget->font();
    if (font.pointSizeF() <= 0) return;
    font.setPixelSize(qRound(font.pointSizeF() * 96.0 / 72.0));
    font.setStyleHint(QFont::SansSerif);
    widget->setFont(font);
}

}  // namespace

void useDesignPixelSizes(QWidget* root)
{
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) useDesignPixelSize(widget);
}

DesignPixelSizesWhileLoading::DesignPixelSizesWhileLoading() { qApp->installEventFilter(this); }

DesignPixelSizesWhileLoading::~DesignPixelSizesWhileLoading() { qApp->removeEventFilter(this); }

bool DesignPixelSizesWhileLoading::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FontChange && watched->isWidgetType()) useDesignPixelSize(static_cast<QWidget*>(watched));
    return false;
}

void useSystemColours(QWidget* control) { control->setPalette(QApplication::palette(control)); }

}  // namespace platform
