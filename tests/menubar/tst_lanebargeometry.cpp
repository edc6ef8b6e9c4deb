/*
 * Checks the arithmetic that places headers, list slots, arrows and icon frames on the bar, in
 * twips. Each test builds a geometry from width, height, number of groups and open group, then
 * compares single results with figures worked out by hand. The screen resolution is shared by the
 * whole process, so it is set to 96 dpi (15 twips per pixel) before each test and the override is
 * set back to 0 afterwards.
 */
#include "menubar/control/LanebarGeometry.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QTest>

using lanebar::LanebarGeometry;

class LanebarGeometryTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { platform::Twips::overrideDpi(96, 96); }
    void cleanup() { platform::Twips::overrideDpi(0, 0); }

    // Only exact halves go to the even neighbour: 2.5 gives 2, but 2.51 gives 3. A result of
    // negative zero would also pass for -0.5, since it compares equal to 0.
    void roundsHalvesToEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");
        QTest::newRow("0.5") << 0.5 << 0.0;
        QTest::newRow("1.5") << 1.5 << 2.0;
        QTest::newRow("2.5") << 2.5 << 2.0;
        QTest::newRow("2.51") << 2.51 << 3.0;
        QTest::newRow("-0.5") << -0.5 << 0.0;
        QTest::newRow("-1.5") << -1.5 << -2.0;
        QTest::newRow("3 stays") << 3.0 << 3.0;
    }
    void roundsHalvesToEven()
    {
        QFETCH(double, value);
        QFETCH(double, rounded);
        QCOMPARE(LanebarGeometry::roundHalfEven(value), rounded);
    }

    void placesTheCatalogueBar()
    {
        // 1095 x 3015 twips (73 x 201 px), one group, open.
        const LanebarGeometry bar(1095, 3015, 1, 1);
        QCOMPARE(bar.headerTop(1), 1.0);
        QCOMPARE(bar.listTop(), 400);
        // 3015 - 250 - 60 - 150 = 2555 twips are left for the list, which holds two whole slots of
        // 1000. The third, from 2400, is only partly visible but still has a top.
        QCOMPARE(bar.wholeSlots(), 2);
        QCOMPARE(bar.slotTop(1), 400);
        QCOMPARE(bar.slotTop(2), 1400);
        QCOMPARE(bar.slotTop(3), 2400);
        // 24 pixels in from the right edge: 1095 - 24 * 15 = 735.
        QCOMPARE(bar.arrowLeft(), 735.0);
        QCOMPARE(bar.arrowTop(LanebarGeometry::kDownArrow), 2640.0);
        QCOMPARE(bar.arrowTop(LanebarGeometry::kUpArrow), 310.0);
        // A number that stands for neither arrow gives 0.
        QCOMPARE(bar.arrowTop(2), 0.0);
        QCOMPARE(bar.frameSide(), 555.0);
        // The frame is centred: (1095 - 555) / 2 = 270. The caption band starts where the frame
        // ends, at 400 + 555 = 955.
        QCOMPARE(bar.frameLeft(), 270.0);
        QCOMPARE(bar.iconLeft(), 307.5);
        QCOMPARE(bar.iconTop(400), 438.0); // 437.5 goes to the even 438
        QCOMPARE(bar.captionBandTop(400), 955.0);
    }

    // Headers up to the open group stack from the top, 250 twips each plus 1: group 4 lands at 3 *
    // 250 + 1 = 751. The others count from the lower block's offset: group 3 lands at 1955 + 2 *
    // 250 + 1 = 2456.
    void stacksHeadersAroundTheOpenGroup_data()
    {
        QTest::addColumn<int>("groupIndex");
        QTest::addColumn<int>("group");
        QTest::addColumn<double>("top");
        // Four groups in 1095 x 3015: the lower block is offset by 3015 - 1000 - 60 = 1955.
        QTest::newRow("none open: group 1 at the bottom block") << 0 << 1 << 1956.0;
        QTest::newRow("none open: last group ends 4 px above the edge") << 0 << 4 << 2706.0;
        QTest::newRow("group 2 open: group 2 on top") << 2 << 2 << 251.0;
        QTest::newRow("group 2 open: group 3 below") << 2 << 3 << 2456.0;
        QTest::newRow("all open: group 4 on top") << 4 << 4 << 751.0;
    }
    void stacksHeadersAroundTheOpenGroup()
    {
        QFETCH(int, groupIndex);
        QFETCH(int, group);
        QFETCH(double, top);
        const LanebarGeometry bar(1095, 3015, 4, groupIndex);
        QCOMPARE(bar.headerTop(group), top);
    }

    void countsWholeSlots_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("groupCount");
        QTest::addColumn<int>("wholeSlots");
        QTest::newRow("just one slot") << 1460 << 1 << 1; // 1460 - 250 - 60 - 150 = 1000
        QTest::newRow("one twip short of one slot") << 1459 << 1 << 0;
        // 1000 - 4 * 250 - 60 - 150 = -210, and the division by 1000 rounds down to -1 rather than
        // towards 0.
        QTest::newRow("too short: negative") << 1000 << 4 << -1;
    }
    void countsWholeSlots()
    {
        QFETCH(int, height);
        QFETCH(int, groupCount);
        QFETCH(int, wholeSlots);
        QCOMPARE(LanebarGeometry(1095, height, groupCount, 1).wholeSlots(), wholeSlots);
    }

    void usesEachAxisWithItsOwnPixelSize()
    {
        platform::Twips::overrideDpi(120, 96); // 12 twips per pixel across, 15 down
        const LanebarGeometry bar(1200, 3000, 1, 1);
        QCOMPARE(bar.arrowLeft(), 1200.0 - 24 * 12);
        QCOMPARE(bar.arrowTop(LanebarGeometry::kUpArrow), 250.0 + 4 * 15);
        // The frame takes its side from the horizontal pixel size, 37 * 12 = 444, while the icon's
        // top keeps the vertical one and stays at 438.
        QCOMPARE(bar.frameSide(), 444.0);
        QCOMPARE(bar.iconTop(400), 438.0);
    }
};

QTEST_MAIN(LanebarGeometryTest)
#include "tst_lanebargeometry.moc"
