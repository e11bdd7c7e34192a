#include "platform/controls.h"

#include <QApplication>
#include <QEvent>
#include <QButtonGroup>
#include <QSignalBlocker>
#include <QGroupBox>
#include <QLabel>
#include <QPicture>
#include <QRadioButton>
#include <QStyle>
#include <QTextDocument>
#include <QWheelEvent>

namespace platform {

namespace {

class WheelNeedsFocus : public QObject {
public:
    explicit WheelNeedsFocus(QWidget* control) : QObject(control), control_(control)
    {
        control->installEventFilter(this);
        for (QWidget* part : control->findChildren<QWidget*>()) part->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel) return QObject::eventFilter(watched, event);
        // A list's open pop-up scrolls as always.
        if (static_cast<QWidget*>(watched)->window() != control_->window()) return false;
        QWidget* focused = QApplication::focusWidget();
        if (focused && (focused == control_ || control_->isAncestorOf(focused))) return false;
        // Ignored and kept from the control, Qt hands the step to the parent widgets.
        event->ignore();
        return true;
    }

private:
    QWidget* control_;
};

}  // namespace

void wheelOnlyWithFocus(QWidget* control) { new WheelNeedsFocus(control); }

RadioGroup::RadioGroup(QGroupBox* box) : QObject(box), buttons_(new QButtonGroup(this))
{
    int id = 0;
    for (QRadioButton* item : box->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        buttons_->addButton(item, id++);
    wheelOnlyWithFocus(box);
    // Only the user's changes are raised; setItemIndex is quiet.
    connect(buttons_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) emit clicked();
    });
}

int RadioGroup::itemIndex() const { return buttons_->checkedId(); }

void RadioGroup::setItemIndex(int index)
{
    QAbstractButton* item = buttons_->button(index);
    if (item == nullptr || item->isChecked()) return;
    const QSignalBlocker quiet(buttons_);
    item->setChecked(true);
}

namespace {

// QLabel works out its size hint together with two sizes for layouts (one
// line's height, the narrowest wrap) that a label placed by hand never uses:
// three text layouts for one size. A plain text is measured here once, the way
// QLabel measures it for its size hint (within 2000 x 2000 pixels, tabs
// expanded, not centred); any other label is left to QLabel.
QSize contentSize(QLabel* label)
{
    label->ensurePolished();
    const QString text = label->text();
    const bool plain = label->textFormat() == Qt::PlainText ||
                       (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(text));
    const bool mnemonic = label->buddy() != nullptr && text.contains(u'&');
    if (text.isEmpty() || !plain || mnemonic || label->wordWrap() || !label->pixmap().isNull() || !label->picture().isNull() ||
        label->movie() != nullptr || label->margin() != 0 || label->indent() > 0 || label->frameWidth() != 0 ||
        !label->contentsMargins().isNull() || !label->minimumSize().isNull())
        return label->sizeHint();
    const Qt::LayoutDirection direction = text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    // QLabel always expands tabs.
    const int flags = (int(QStyle::visualAlignment(direction, label->alignment())) & ~int(Qt::AlignVCenter | Qt::AlignHCenter)) |
                      Qt::TextExpandTabs;
    return label->fontMetrics().boundingRect(0, 0, 2000, 2000, flags, text).size();
}

}  // namespace

void sizeToContent(QLabel* label) { label->resize(contentSize(label)); }

namespace {
const char* const kCaptionProperty = "platformCaption";

void nameByCaption(QLabel* value)
{
    const QString caption = value->property(kCaptionProperty).toString();
    if (!caption.isNull()) value->setAccessibleName(caption + QStringLiteral(": ") + value->text());
}
}  // namespace

void setCaption(QLabel* label, const QString& text)
{
    label->setText(text);
    sizeToContent(label);
    nameByCaption(label);
}

void nameAfterCaption(QLabel* value, const QLabel* caption)
{
    value->setProperty(kCaptionProperty, caption->text());
    nameByCaption(value);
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

DesignPixelSizesWhileLoading::DesignPixelSizesWhileLoading() : applicationFont_(QGuiApplication::font())
{
    qApp->installEventFilter(this);
}

DesignPixelSizesWhileLoading::~DesignPixelSizesWhileLoading()
{
    qApp->removeEventFilter(this);
    QGuiApplication::setFont(applicationFont_);
}

bool DesignPixelSizesWhileLoading::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FontChange && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        useDesignPixelSize(widget);
        if (widget->testAttribute(Qt::WA_SetFont)) QGuiApplication::setFont(widget->font());
    }
    return false;
}

void useSystemColours(QWidget* control) { control->setPalette(QApplication::palette(control)); }

}  // namespace platform
