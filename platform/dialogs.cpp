#include "platform/dialogs.h"

#include "core/errors.h"
#include "platform/fonts.h"
#include "platform/title.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <QWidget>

namespace platform {

namespace {

// A message box placed in the middle of the screen of the active window,
// whatever window it was opened from, and modal to the whole program.
class CentredBox : public QMessageBox {
public:
    CentredBox(Icon icon, const QString& caption, const QString& text)
        : QMessageBox(icon, caption, withLineBreaks(text), QMessageBox::Ok)
    {
        // The program's own font, also where the desktop names a message font.
        useProgramFonts();
        setFont(messageFont());
        setTextFormat(Qt::PlainText);
        setWindowModality(Qt::ApplicationModal);
        QAbstractButton* ok = button(QMessageBox::Ok);
        setDefaultButton(QMessageBox::Ok);
        setEscapeButton(ok);
        ok->setText(QStringLiteral("OK"));
        ok->setIcon(QIcon());  // some desktop themes put a tick on dialog buttons
        const QWidget* active = QApplication::activeWindow();
        screen_ = active ? active->screen() : QGuiApplication::primaryScreen();
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);  // the box takes its final size here
        if (event->spontaneous() || screen_ == nullptr) return;
        QRect frame = frameGeometry();
        frame.moveCenter(screen_->availableGeometry().center());
        move(frame.topLeft());
    }

private:
    QScreen* screen_ = nullptr;
};

void runBox(QMessageBox::Icon icon, const QString& caption, const QString& text)
{
    CentredBox box(icon, caption, text);
    box.exec();
}

}  // namespace

QString withLineBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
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
