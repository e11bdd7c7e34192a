// SPDX-License-Identifier: MIT
#include "platform/frames.h"

#include <QPainter>

namespace platform {

namespace {

// The one-pixel outline drawRect(rect) draws with a one-pixel pen, without
// antialiasing, as four filled strips: the same pixels without the path stroker.
void outline(QPainter& painter, const QRect& rect, const QColor& colour)
{
    const int x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    if (w == 0 && h == 0) return;  // drawRect draws nothing here
    painter.fillRect(x, y, w + 1, 1, colour);
    painter.fillRect(x, y + h, w + 1, 1, colour);
    if (h < 2) return;
    painter.fillRect(x, y + 1, 1, h - 1, colour);
    painter.fillRect(x + w, y + 1, 1, h - 1, colour);
}

}  // namespace

void drawEtchedFrame(QPainter& painter, const QRect& rect, const QPalette& palette)
{
    if (rect.width() < 2 || rect.height() < 2) return;
    // Each outline covers width + 1 pixels, so the two end one pixel apart
    // inside `rect`.
    const QRect inner(rect.x(), rect.y(), rect.width() - 2, rect.height() - 2);
    outline(painter, inner.translated(1, 1), palette.color(QPalette::Light));
    outline(painter, inner, palette.color(QPalette::Dark));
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
