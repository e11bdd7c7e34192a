// SPDX-License-Identifier: MIT
#include "platform/dialogs.h"

#include "core/box_text.h"
#include "core/errors.h"
#include "platform/fonts.h"
#include "platform/title.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextOption>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace platform {

namespace {

// A fixed dialog frame whose caption bar has a close box and nothing else (Qt
// adds the system menu that a close box comes with).
constexpr Qt::WindowFlags kBoxFrame = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                                      Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

constexpr QChar kZeroWidthSpace(0x200B);

// A text as a box shows it, and where break chances were put into it.
struct Wrapped {
    QString text;
    QList<qsizetype> chances;  // indexes in `text` of the U+200B put in, ascending
};

// Qt's message box is at most half the screen wide once its text has to wrap
// (and at most 500 pixels). A run of characters without a break chance that is
// wider than half of that could not fit beside the icon: it gets a break chance
// between every two of its characters, so it wraps instead of being cut off.
Wrapped withBreakChances(const QString& text, const QFontMetrics& metrics, int screenWidth)
{
    const int widest = std::min(screenWidth / 2, 500) / 2;
    Wrapped result;
    result.text.reserve(text.size());
    QTextBoundaryFinder lineBreaks(QTextBoundaryFinder::Line, text);
    qsizetype start = 0;
    for (qsizetype end = lineBreaks.toNextBoundary(); end != -1; end = lineBreaks.toNextBoundary()) {
        const QString run = text.mid(start, end - start);
        start = end;
        if (metrics.horizontalAdvance(run) <= widest) {
            result.text += run;
            continue;
        }
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, run);
        qsizetype from = 0;
        for (qsizetype to = characters.toNextBoundary(); to != -1; to = characters.toNextBoundary()) {
            if (from > 0) {
                result.chances.append(result.text.size());
                result.text += kZeroWidthSpace;
            }
            result.text += run.mid(from, to - from);
            from = to;
        }
    }
    return result;
}

// A copy of the characters of `shown.text` from index `from` on (a selection of
// it), without the break chances that were put in; the characters the text
// brought with it stay.
QString withoutBreakChances(const Wrapped& shown, QString copy, qsizetype from)
{
    for (auto chance = shown.chances.crbegin(); chance != shown.chances.crend(); ++chance) {
        const qsizetype at = *chance - from;
        if (at >= 0 && at < copy.size() && copy.at(at) == kZeroWidthSpace) copy.remove(at, 1);
    }
    return copy;
}

// What a text selection puts on the clipboard: Qt's plain text of a document,
// one character for each selected one.
QString asCopied(QString selected)
{
    for (QChar& c : selected) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = QLatin1Char('\n');
        else if (c == QChar::Nbsp)
            c = QLatin1Char(' ');
    }
    return selected;
}

// What assistive software reads of a box: the caption as its name and the
// text as its value, as Qt gives them, but without the break chances.
class BoxAccessible : public QAccessibleWidget {
public:
    explicit BoxAccessible(QMessageBox* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}
    QString text(QAccessible::Text kind) const override;
};

// Made for every message box as soon as anything asks, which may be while the
// box is still being built; whether the box is one of ours is looked at only
// when it is read. Qt's own boxes (a file dialog's question) read as in Qt.
QAccessibleInterface* boxAccessible(const QString& className, QObject* object)
{
    auto* box = qobject_cast<QMessageBox*>(object);
    return box && className == QLatin1String("QMessageBox") ? new BoxAccessible(box) : nullptr;
}

// A message box placed in the middle of the screen of the active window,
// whatever window it was opened from, and modal to the whole program.
class CentredBox : public QMessageBox {
public:
    CentredBox(Icon icon, const QString& caption, const QString& text)
        : QMessageBox(icon, caption, QString(), QMessageBox::Ok, nullptr, kBoxFrame)
    {
        // The program's own font, also where the desktop names a message font;
        // on Windows the system's message font (see boxFont).
        useProgramFonts();
        setFont(boxFont());
        setTextFormat(Qt::PlainText);
        setWindowModality(Qt::ApplicationModal);
        setWindowFlags(kBoxFrame);  // after the modality, which puts back the default frame
        QAbstractButton* ok = button(QMessageBox::Ok);
        setDefaultButton(QMessageBox::Ok);
        setEscapeButton(ok);
        ok->setText(QStringLiteral("OK"));
        ok->setIcon(QIcon());  // some desktop themes put a tick on dialog buttons
        owner_ = QApplication::activeWindow();
        screen_ = owner_ ? owner_->screen() : QGuiApplication::primaryScreen();
        // OK in the middle of a row below icon and text.
        if (auto* buttons = findChild<QDialogButtonBox*>()) buttons->setCenterButtons(true);
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        shown_ = withVisibleControls(withLineBreaks(text));
        wrapped_ = screen_ && label
                       ? withBreakChances(shown_, label->fontMetrics(), screen_->availableGeometry().width())
                       : Wrapped{shown_, {}};
        setText(wrapped_.text);
        // Left to right whatever the text begins with: right-to-left letters in a
        // typed value keep their order among themselves, and the box's own words
        // stay in theirs around them.
        if (auto* document = label ? label->findChild<QTextDocument*>() : nullptr) {
            QTextOption option = document->defaultTextOption();
            option.setTextDirection(Qt::LeftToRight);
            document->setDefaultTextOption(option);
        }
        if (label) {
            // Read aloud and copied as shown, without the break chances.
            label->setAccessibleName(shown_);
            connect(QGuiApplication::clipboard(), &QClipboard::changed, this,
                    [this](QClipboard::Mode mode) { cleanSelectionCopy(mode); });
        }
        // Kept above the window it belongs to, by the window manager too.
        if (owner_ && owner_->windowHandle()) {
            create();
            windowHandle()->setTransientParent(owner_->windowHandle());
        }
    }

    // The text as the box shows it: control pictures and line breaks, no break chances.
    const QString& shownText() const { return shown_; }

protected:
    // Ctrl+C copies the box as it is shown: caption, text and button, laid out
    // as Windows does (Qt copies a box only there, and with the break chances).
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!event->matches(QKeySequence::Copy)) {
            QMessageBox::keyPressEvent(event);
            return;
        }
        const QString line = QStringLiteral("---------------------------\n");
        QString copy = line + windowTitle() + u'\n' + line + shown_ + u'\n' + line;
        for (const QAbstractButton* button : buttons()) copy += button->text() + QStringLiteral("   ");
        QGuiApplication::clipboard()->setText(copy + u'\n' + line);
        event->accept();
    }

    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);  // the box takes its final size here
        if (event->spontaneous() || screen_ == nullptr) return;
        fitHeight(screen_->availableGeometry().height());
        const QPoint at = centredFrame().topLeft();
        // Before the window manager has framed the box, a move would place its
        // client area there: the window asks for its frame to go there instead.
        framed_ = frameGeometry().size() != size() || windowHandle() == nullptr;
        if (framed_)
            move(at);
        else
            windowHandle()->setFramePosition(at);
    }

    bool event(QEvent* event) override
    {
        // Once the frame is known, the box is centred by it exactly.
        if (!framed_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize) && isVisible() &&
            frameGeometry().size() != size()) {
            framed_ = true;
            const QPoint at = centredFrame().topLeft();
            if (at != frameGeometry().topLeft()) move(at);
        }
        return QMessageBox::event(event);
    }

    void changeEvent(QEvent* event) override
    {
        QMessageBox::changeEvent(event);
        // Some window managers offer minimising whatever the box asks for. A
        // minimised box comes straight back (and, where the desktop minimised
        // the program's windows with it, those too).
        if (event->type() == QEvent::WindowStateChange && isMinimized())
            QTimer::singleShot(0, this, [this] {
                setWindowState(windowState() & ~Qt::WindowMinimized);
                if (owner_ && owner_->isMinimized()) owner_->setWindowState(owner_->windowState() & ~Qt::WindowMinimized);
                show();
                raise();
                activateWindow();
            });
    }

private:
    // What the frame adds to the box. Before the window manager has framed the
    // box this is not known: the frame of the window it belongs to is taken.
    QRect centredFrame() const
    {
        QRect frame(QPoint(), size() + frameExtra());
        frame.moveCenter(screen_->availableGeometry().center());
        return frame;
    }

    QSize frameExtra() const
    {
        const QSize extra = frameGeometry().size() - size();
        if (!extra.isNull() || !owner_) return extra;
        return owner_->frameGeometry().size() - owner_->size();
    }

    // A text too long for the screen's height scrolls inside the box, so that
    // the whole text can be read and OK stays in sight.
    void fitHeight(int screenHeight)
    {
        const int excess = height() + frameExtra().height() - screenHeight;
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (excess <= 0 || !label || !grid || qobject_cast<QScrollArea*>(label->parentWidget()->parentWidget()))
            return;
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
        const QSize shown = label->size();
        grid->removeWidget(label);
        auto* area = new QScrollArea(this);
        area->setFrameShape(QFrame::NoFrame);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        area->setWidgetResizable(true);
        area->setWidget(label);
        const int bar = area->verticalScrollBar()->sizeHint().width();
        area->setFixedSize(shown.width() + bar, std::max(shown.height() - excess, label->fontMetrics().lineSpacing()));
        area->viewport()->setBackgroundRole(QPalette::Window);
        grid->addWidget(area, row, column, rows, columns);
        area->show();
        setFixedSize(width() + bar, height() - (shown.height() - area->height()));
    }

    // Where the desktop lets the text be selected, a copy of the selection
    // (Ctrl+C, the context menu, the selection a middle click pastes) is put
    // back on the clipboard without the break chances in it.
    void cleanSelectionCopy(QClipboard::Mode mode)
    {
        const auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!label || !label->hasSelectedText()) return;
        QClipboard* clipboard = QGuiApplication::clipboard();
        const QString copied = clipboard->text(mode);
        if (copied != asCopied(label->selectedText())) return;
        const QString clean = withoutBreakChances(wrapped_, copied, label->selectionStart());
        if (clean.size() != copied.size()) clipboard->setText(clean, mode);
    }

    QPointer<QWidget> owner_;
    QScreen* screen_ = nullptr;
    bool framed_ = true;  // centred by its known frame
    QString shown_;
    Wrapped wrapped_;
};

QString BoxAccessible::text(QAccessible::Text kind) const
{
    const auto* box = static_cast<const QMessageBox*>(widget());
    const auto* ours = dynamic_cast<const CentredBox*>(box);
    const QString value = ours ? ours->shownText() : box->text();
    switch (kind) {
    case QAccessible::Name: {
        const QString name = QAccessibleWidget::text(kind);  // the caption
        return name.isEmpty() ? value : name;
    }
    case QAccessible::Value: return value;
    case QAccessible::Help: return box->informativeText();
    default: return QAccessibleWidget::text(kind);
    }
}

void runBox(QMessageBox::Icon icon, const QString& caption, const QString& text)
{
    static const bool readable = (QAccessible::installFactory(boxAccessible), true);
    Q_UNUSED(readable);
    CentredBox box(icon, caption, text);
    box.exec();
}

}  // namespace

QString withLineBreaks(QString text)
{
    return QString::fromStdString(core::withLineBreaks(text.toStdString()));
}

QString withVisibleControls(QString text)
{
    return QString::fromStdString(core::withVisibleControls(text.toStdString()));
}

void showErrorBox(const QString& message)
{
    // A pressed button or an open list must not keep the mouse while the box is up.
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    const QString text = QString::fromStdString(core::withFullStop(message.toStdString()));
    runBox(QMessageBox::Critical, applicationTitle(), text);
}

void showMessage(const QString& text) { runBox(QMessageBox::NoIcon, applicationTitle(), text); }

void showInformation(const QString& text)
{
    runBox(QMessageBox::Information, QStringLiteral("Information"), text);
}

}  // namespace platform
