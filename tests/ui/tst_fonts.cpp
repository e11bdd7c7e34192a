// SPDX-License-Identifier: MIT
// The window's captions are drawn in the carried bold face at whatever scale
// the screen has: each caption label is as wide as on Linux (to a pixel), and
// what is drawn carries clearly more ink than the same text in the regular face
// drawn by the same platform at the same size. On Linux this runs offscreen; on
// Windows (under wine) on the windows platform at 96, 120 and 144 pixels per
// inch, where the text goes through the system's own rasteriser.
#include "support.h"

#include "platform/fonts.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QtTest/QtTest>

#include <cstdio>

namespace {

// How far a pixel is darker than the label's background, summed: the text's ink.
double inkOf(const QImage& image, QRgb background)
{
    const int base = qGray(background);
    double ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink += std::max(0, base - qGray(image.pixel(x, y)));
    return ink / base;
}

// The label's text drawn as the label draws it, in the regular face of its font.
QImage drawnRegular(const QLabel* label, QRgb background)
{
    const qreal ratio = label->devicePixelRatioF();
    QImage image((QSizeF(label->size()) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(background);
    QFont regular = label->font();
    regular.setBold(false);
    QPainter painter(&image);
    painter.setFont(regular);
    painter.setPen(label->palette().color(QPalette::WindowText));
    painter.drawText(label->contentsRect(), int(label->alignment()), label->text());
    return image;
}

}  // namespace

class FontsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        platform::useProgramFonts();
        support::startWindows();
        const QScreen* screen = Form1->screen();
        std::printf("screen: %g pixels per inch, scale %g\n", screen->logicalDotsPerInch() * screen->devicePixelRatio(),
                    screen->devicePixelRatio());
    }
    void cleanupTestCase() { support::closeWindows(); }

    void captions_data();
    void captions();
};

void FontsTest::captions_data()
{
    QTest::addColumn<int>("width");  // as the Linux window sizes the label to its text
    QTest::newRow("Label1") << 87;
    QTest::newRow("Label2") << 127;
    QTest::newRow("Label3") << 88;
    QTest::newRow("Label4") << 134;
    QTest::newRow("Label6") << 79;
    QTest::newRow("Label7") << 117;
    QTest::newRow("Label9") << 52;
    QTest::newRow("Label10") << 51;
    QTest::newRow("Label11") << 138;
    QTest::newRow("Label12") << 98;
    QTest::newRow("Label13") << 69;
    QTest::newRow("Label14") << 291;
    QTest::newRow("Label15") << 317;
    QTest::newRow("Label16") << 161;
    QTest::newRow("Label21") << 139;
    QTest::newRow("Label23") << 32;
    QTest::newRow("Label24") << 129;
    QTest::newRow("Label25") << 268;
}

void FontsTest::captions()
{
    QFETCH(int, width);
    QLabel* label = support::label(QTest::currentDataTag());
    QVERIFY(label);
    const QImage shown = label->grab().toImage();
    const QRgb background = shown.pixel(0, 0);
    const double bold = inkOf(shown, background), regular = inkOf(drawnRegular(label, background), background);
    std::printf("%s: %d wide, ink %.0f against regular %.0f (%.2f)\n", QTest::currentDataTag(), label->width(), bold,
                regular, bold / regular);
    QVERIFY2(std::abs(label->width() - width) <= 1, qPrintable(QStringLiteral("%1 wide").arg(label->width())));
    // The bold face carries 1.4 to 1.6 times the regular face's ink (1.55 on
    // Linux, 1.4 to 1.5 through DirectWrite); fitted to the pixel grid
    // horizontally too (GDI under wine, 13 pixels) it has the regular face's
    // stems and 1.2 to 1.3 times its ink.
    QVERIFY2(bold >= 1.33 * regular, qPrintable(QStringLiteral("ink %1 against %2").arg(bold).arg(regular)));
}

QTEST_MAIN(FontsTest)
#include "tst_fonts.moc"
