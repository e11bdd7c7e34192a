#include "platform/frames.h"

#include <QPainter>

namespace platform {

void drawEtchedFrame(QPainter& painter, const QRect& rect, const QPalette& palette)
{
    if (rect.width() < 2 || rect.height() < 2) return;
    // drawRect covers width + 1 pixels, so the two rectangles end one pixel
    // apart inside `rect`.
    const QRect outline(rect.x(), rect.y(), rect.width() - 2, rect.height() - 2);
    painter.setPen(palette.color(QPalette::Light));
    painter.drawRect(outline.translated(1, 1));
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawRect(outline);
}

Bevel::Bevel(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void Bevel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawEtchedFrame(painter, rect(), palette());
}

GroupFrame::GroupFrame(QWidget* parent) : QGroupBox(parent) {}

void GroupFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    drawEtchedFrame(painter, rect().adjusted(0, metrics.height() / 2, 0, 0), palette());
    if (title().isEmpty()) return;
    const QRect caption(8, 0, metrics.horizontalAdvance(title()), metrics.height());
    painter.fillRect(caption, palette().window());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, title());
}

}  // namespace platform
