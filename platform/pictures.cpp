#include "platform/pictures.h"

#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

namespace platform {

namespace {

// The format is the file's suffix, and only that format's reader is asked:
// left to detect it, Qt would load every image plugin to ask each one.
QImage readPicture(const QString& path)
{
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// Gives the label its screen pixmap when it is first painted (the paint then
// draws it), then goes. A label that is shown and hidden again before the
// window is first painted, as the drawing of the other joint kind, costs nothing.
class ExpandOnFirstPaint : public QObject {
public:
    ExpandOnFirstPaint(QLabel* label, QImage picture) : QObject(label), label_(label), picture_(std::move(picture))
    {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == label_ && event->type() == QEvent::Paint) {
            label_->removeEventFilter(this);
            label_->setPixmap(QPixmap::fromImage(picture_));
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLabel* label_;
    QImage picture_;
};

}  // namespace

void loadPictures(QWidget* window)
{
    const QString icon = window->property("icon").toString();
    if (!icon.isEmpty()) window->setWindowIcon(QIcon(QPixmap::fromImage(readPicture(icon))));

    for (QLabel* label : window->findChildren<QLabel*>()) {
        const QString path = label->property("picture").toString();
        if (path.isEmpty()) continue;
        QImage picture = readPicture(path);
        label->setPixmap(QPixmap::fromImage(picture, Qt::NoFormatConversion));
        new ExpandOnFirstPaint(label, std::move(picture));
    }
}

}  // namespace platform
