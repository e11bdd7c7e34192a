// SPDX-License-Identifier: MIT
#include "platform/controls.h"
#include "platform/fonts.h"

#include <QApplication>
#include <QEvent>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QSignalBlocker>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>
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
        QList<QWidget*> parts = control->findChildren<QWidget*>();
        parts.prepend(control);
        for (QWidget* part : parts) {
            part->installEventFilter(this);
            // Qt gives a wheel-focus control the focus for a wheel step from the
            // desktop before any filter sees the step; a click or Tab still focuses it.
            if ((part->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus) part->setFocusPolicy(Qt::StrongFocus);
        }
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
    for (QRadioButton* item : box->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
        buttons_->addButton(item, id++);
        item->installEventFilter(this);
    }
    wheelOnlyWithFocus(box);
    tabStopOnChosen();
    // Only the user's changes are raised; setItemIndex is quiet.
    connect(buttons_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (!checked) return;
        tabStopOnChosen();
        emit clicked();
    });
}

int RadioGroup::itemIndex() const { return buttons_->checkedId(); }

void RadioGroup::setItemIndex(int index)
{
    QAbstractButton* item = buttons_->button(index);
    if (item == nullptr || item->isChecked()) return;
    {
        const QSignalBlocker quiet(buttons_);
        item->setChecked(true);
    }
    tabStopOnChosen();
}


void RadioGroup::tabStopOnChosen()
{
    // Qt makes the item that last had the focus the group's tab stop, and every
    // item one until then; here it is always the chosen item.
    const QAbstractButton* chosen = buttons_->checkedButton();
    for (QAbstractButton* item : buttons_->buttons())
        item->setFocusPolicy(chosen == nullptr || item == chosen ? Qt::StrongFocus : Qt::ClickFocus);
}

bool RadioGroup::eventFilter(QObject* watched, QEvent* event)
{
    auto* item = qobject_cast<QAbstractButton*>(watched);
    if (item == nullptr) return false;
    if (event->type() == QEvent::FocusOut) {
        tabStopOnChosen();  // after an item that was pressed but not chosen
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    int step = 0;
    switch (key->key()) {
    case Qt::Key_Down:
    case Qt::Key_Right: step = 1; break;
    case Qt::Key_Up:
    case Qt::Key_Left: step = -1; break;
    default: return false;
    }
    const QList<QAbstractButton*> items = buttons_->buttons();
    const qsizetype count = items.size();
    QAbstractButton* next = items.at((items.indexOf(item) + step + count) % count);
    next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    next->setChecked(true);
    return true;
}

namespace {

// Before Qt hands a press from the desktop to the widget under the mouse (and
// gives that widget the focus by its focus policy), a button under a press of
// another mouse button gives up click focus until the press has been handled.
class LeftClickFocus : public QObject {
public:
    explicit LeftClickFocus(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_) {
            // The window's QWindow exists once it is shown.
            if (event->type() == QEvent::Show && window_->windowHandle() != nullptr)
                window_->windowHandle()->installEventFilter(this);
            return false;
        }
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick) return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) return false;
        QWidget* under = window_->childAt(mouse->position().toPoint());
        for (QWidget* widget = under; widget != nullptr && widget != window_; widget = widget->parentWidget()) {
            auto* button = qobject_cast<QAbstractButton*>(widget);
            if (button == nullptr || !(button->focusPolicy() & Qt::ClickFocus)) continue;
            const QPointer<QAbstractButton> held(button);
            const Qt::FocusPolicy policy = button->focusPolicy();
            button->setFocusPolicy(Qt::FocusPolicy(policy & ~Qt::ClickFocus));
            QTimer::singleShot(0, button, [held, policy] {
                if (held) held->setFocusPolicy(policy);
            });
            break;
        }
        return false;
    }

private:
    QWidget* window_;
};

}  // namespace

void focusButtonsOnLeftClickOnly(QWidget* window) { new LeftClickFocus(window); }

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
    fitVerticallyOnly(font);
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
