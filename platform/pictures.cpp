// SPDX-License-Identifier: MIT
#include "platform/pictures.h"

#include "platform/baked_pictures.h"

#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace platform {

namespace {

const baked::Picture* bakedPicture(const QString& path)
{
    for (int i = 0; i < baked::kPictureCount; ++i)
        if (path == QLatin1String(baked::kPictures[i].name)) return &baked::kPictures[i];
    return nullptr;
}

// The picture as it is drawn, if the build baked it so; else a null image.
QImage expandedPicture(const QString& path)
{
    const baked::Picture* baked = bakedPicture(path);
    if (baked == nullptr || baked->expanded == nullptr) return {};
    return QImage(baked->expanded, baked->width, baked->height, baked->width * 4, QImage::Format_RGB32);
}

}  // namespace

// A picture the build baked (baked_pictures.h) is used as it stands, without
// a copy. Any other name is read as a file or resource by the reader of its
// suffix's format alone: left to detect it, Qt would load every image plugin
// to ask each one.
QImage picture(const QString& path)
{
    if (const baked::Picture* found = bakedPicture(path)) {
        const baked::Picture& baked = *found;
        QImage image(baked.bits, baked.width, baked.height, baked.bytesPerLine, QImage::Format(baked.format));
        if (baked.colourCount > 0) image.setColorTable(QList<QRgb>(baked.colours, baked.colours + baked.colourCount));
        image.setDotsPerMeterX(baked.dotsPerMeterX);
        image.setDotsPerMeterY(baked.dotsPerMeterY);
        return image;
    }
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull()) qWarning("the picture %s is not built in and cannot be read", qPrintable(path));
    return image;
}

namespace {

// Paints a one-bit picture of two opaque colours as Qt draws the picture
// expanded to the screen format, without expanding it: the rectangle in the
// colour of the 0 bits, then the 1 bits in their colour (Qt draws a one-bit
// pixmap as a mask in the pen colour). The label keeps the one-bit pixmap, so
// its size is the picture's. A picture the build also baked expanded is
// copied from that form instead, the same pixels at a tenth of the cost. A
// label Qt would paint otherwise (a frame, scaled contents, disabled) gets the
// expanded picture instead, once.
class OneBitPicture : public QObject {
public:
    OneBitPicture(QLabel* label, const QImage& picture, const QImage& expanded)
        : QObject(label), label_(label), background_(QColor::fromRgba(picture.color(0))),
          foreground_(QColor::fromRgba(picture.color(1))), picture_(picture), expanded_(expanded)
    {
        setObjectName(kName);
        label->installEventFilter(this);
    }

    static constexpr const char* kName = "oneBitPicture";

    static bool fits(const QImage& picture)
    {
        return picture.depth() == 1 && picture.colorCount() == 2 && qAlpha(picture.color(0)) == 255 &&
               qAlpha(picture.color(1)) == 255;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != label_ || event->type() != QEvent::Paint) return QObject::eventFilter(watched, event);
        if (label_->frameShape() != QFrame::NoFrame || label_->hasScaledContents() || !label_->isEnabled()) {
            label_->removeEventFilter(this);
            label_->setPixmap(QPixmap::fromImage(picture_));
            deleteLater();
            return false;
        }
        // Placed as QLabel places its pixmap.
        const int margin = label_->margin();
        const QRect contents = label_->contentsRect().adjusted(margin, margin, -margin, -margin);
        const Qt::Alignment alignment = QStyle::visualAlignment(label_->layoutDirection(), label_->alignment());
        const QPixmap bits = label_->pixmap();
        const QRect placed = QStyle::alignedRect(QGuiApplication::layoutDirection(), alignment,
                                                 bits.size() / bits.devicePixelRatio(), contents);
        const QRect shown = placed & contents & static_cast<QPaintEvent*>(event)->rect();
        if (shown.isEmpty()) return true;
        QPainter painter(label_);
        const QRect part = shown.translated(-placed.topLeft());
        // Baked expanded (a drawing of the main window): copied as it stands.
        if (!expanded_.isNull()) {
            painter.drawImage(shown.topLeft(), expanded_, part);
            return true;
        }
        painter.fillRect(shown, background_);
        painter.setPen(foreground_);
        // Qt misplaces the bits of a mask that starts left of the window by a
        // fraction of a byte: a part shown from within a byte (a picture
        // scrolled sideways) is drawn from a copy that starts where it is shown.
        if (part.x() % 8 == 0) {
            painter.setClipRect(shown);
            painter.drawPixmap(placed.topLeft(), bits);
        } else {
            painter.drawPixmap(shown.topLeft(), QPixmap::fromImage(picture_.copy(part), Qt::NoFormatConversion));
        }
        return true;
    }

private:
    QLabel* label_;
    QColor background_;
    QColor foreground_;
    QImage picture_;
    QImage expanded_;
};

}  // namespace

void loadPictures(QWidget* window)
{
    const QString icon = window->property("icon").toString();
    if (!icon.isEmpty()) window->setWindowIcon(QIcon(QPixmap::fromImage(picture(icon))));

    for (QLabel* label : window->findChildren<QLabel*>()) {
        const QString path = label->property("picture").toString();
        if (path.isEmpty()) continue;
        // Loaded again (another language's picture): the painter of the last one goes.
        for (QObject* painter : label->findChildren<QObject*>(QLatin1String(OneBitPicture::kName),
                                                              Qt::FindDirectChildrenOnly))
            delete painter;
        const QImage image = picture(path);
        if (!OneBitPicture::fits(image)) {
            label->setPixmap(QPixmap::fromImage(image));
            continue;
        }
        label->setPixmap(QPixmap::fromImage(image, Qt::NoFormatConversion));
        new OneBitPicture(label, image, expandedPicture(path));
    }
}

}  // namespace platform
