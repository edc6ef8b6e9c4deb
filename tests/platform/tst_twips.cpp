/*
 * Checks the conversion of rectangles from twips, 1440 to the inch, to pixels and of widths back,
 * under resolutions set per row, then the 15 twips per pixel (1440 / 96) expected without an
 * override.
 */
#include "platform/Twips.h"

#include <QGuiApplication>
#include <QTest>

class TwipsTest : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this after each row, so a row's resolution does not leak into the 15-twip test,
    // which sets none.
    void cleanup() { platform::Twips::overrideDpi(0, 0); }

    void convertsEachAxisWithItsOwnResolution_data()
    {
        QTest::addColumn<double>("dpiX");
        QTest::addColumn<double>("dpiY");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QRect>("pixels");
        QTest::newRow("96 dpi: the main window")
            << 96.0 << 96.0 << QRect(1425, 2100, 11070, 7635) << QRect(95, 140, 738, 509);
        QTest::newRow("96 dpi: the filter bar")
            << 96.0 << 96.0 << QRect(0, 360, 1095, 3015) << QRect(0, 24, 73, 201);
        // Unequal axes expose a swap: 144 twips give 144 * 120 / 1440 = 12 across, but 9.6 down,
        // rounded to 10.
        QTest::newRow("120 x 96 dpi")
            << 120.0 << 96.0 << QRect(1440, 1440, 144, 144) << QRect(120, 96, 12, 10);
    }
    void convertsEachAxisWithItsOwnResolution()
    {
        QFETCH(double, dpiX);
        QFETCH(double, dpiY);
        QFETCH(QRect, twips);
        QFETCH(QRect, pixels);
        platform::Twips::overrideDpi(dpiX, dpiY);
        QCOMPARE(platform::Twips::toPixels(twips), pixels);
        QCOMPARE(platform::Twips::fromPixelsX(pixels.width()), 1440.0 / dpiX * pixels.width());
    }

    void standardScreenHasFifteenTwipsPerPixel()
    {
        QCOMPARE(platform::Twips::perPixelX(), 15.0);
        QCOMPARE(platform::Twips::perPixelY(), 15.0);
    }
};

QTEST_MAIN(TwipsTest)
#include "tst_twips.moc"
