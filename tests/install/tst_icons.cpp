// SPDX-License-Identifier: MIT
// The icon theme's PNGs as built for installing: each holds exactly the pixels
// the generator draws at its size (drawn, not scaled, so no blurred edges).
#include "hammer.h"

#include <QImage>
#include <QtTest/QtTest>

class IconsTest : public QObject {
    Q_OBJECT
private slots:
    void pixelsAsDrawn_data();
    void pixelsAsDrawn();
};

void IconsTest::pixelsAsDrawn_data()
{
    QTest::addColumn<int>("size");
    for (const int size : drawings::kIconSizes) QTest::newRow(qPrintable(QStringLiteral("%1 px").arg(size))) << size;
}

void IconsTest::pixelsAsDrawn()
{
    QFETCH(int, size);
    const QImage png = QImage(QStringLiteral(ICON_DIR "/%1x%1/apps/nity.png").arg(size)).convertToFormat(QImage::Format_ARGB32);
    QImage drawn;
    QVERIFY(drawn.loadFromData(QByteArray::fromStdString(drawings::hammerXpm(size)), "XPM"));
    drawn = drawn.convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(png.size(), QSize(size, size));
    int differing = 0, partlyTransparent = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const QRgb p = png.pixel(x, y);
            differing += p != drawn.pixel(x, y);
            partlyTransparent += qAlpha(p) != 0 && qAlpha(p) != 255;
        }
    QCOMPARE(differing, 0);
    QCOMPARE(partlyTransparent, 0);
}

QTEST_GUILESS_MAIN(IconsTest)
#include "tst_icons.moc"
