/*
 * Checks which element of the bar is found at a point given in twips, first against a table of
 * points and edges, then against the rectangles of the geometry, and last for a caption wider than
 * the bar. Each test sets up the state of a bar and redraws it before asking, because the hit test
 * reads what drawing leaves behind: whether more items lie below, and the fonts on the surface by
 * which captions are measured. The resolution is overridden around every test, since it decides
 * the size of a pixel in twips.
 */
#include "menubar/control/LanebarGeometry.h"
#include "menubar/control/LanebarHitTest.h"
#include "platform/Twips.h"
#include "tests/menubar/PainterBar.h"

#include <cmath>
#include <QApplication>
#include <QTest>

using namespace lanebar;
using namespace lanebar::test;

// Lets a Hit be stored in a QVariant, as the data column "expected" requires.
Q_DECLARE_METATYPE(lanebar::Hit)

class LanebarHitTestTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { platform::Twips::overrideDpi(96, 96); }
    void cleanup() { platform::Twips::overrideDpi(0, 0); }

    // The catalogue's bar with three groups, group 1 open: header 1 on top,
    // headers 2 and 3 against the bottom (tops 2456 and 2706, so D = 2456 and
    // E = 2955), five items in slots from 400, the down arrow at 735, 2140.
    void findsWhatLiesAtAPoint_data()
    {
        QTest::addColumn<int>("scrollOffset");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<Hit>("expected");
        const Hit none;
        QTest::newRow("upper header") << 0 << QPoint(500, 100) << Hit{HitGroup, 1};
        // The very edge doesn't count: y = 0 misses header 1, just as x = 735 misses the down
        // arrow below. The icon square differs, as its left edge at 270 belongs to it.
        QTest::newRow("top edge") << 0 << QPoint(500, 0) << none;
        QTest::newRow("lower header 2") << 0 << QPoint(500, 2500) << Hit{HitGroup, 2};
        QTest::newRow("lower header 3") << 0 << QPoint(500, 2800) << Hit{HitGroup, 3};
        QTest::newRow("first twip of the lower block") << 0 << QPoint(500, 2457) << none;
        QTest::newRow("under the last header") << 0 << QPoint(500, 2960) << none;
        // Headers are found by height alone, so x may lie outside the bar.
        QTest::newRow("left of the bar, on a header") << 0 << QPoint(-300, 100) << Hit{HitGroup, 1};
        QTest::newRow("down arrow") << 0 << QPoint(850, 2200) << Hit{HitDownArrow, 0};
        QTest::newRow("down arrow's left edge is outside") << 0 << QPoint(735, 2200) << none;
        // The up arrow exists only once the list is scrolled: the same point finds nothing at
        // offset 0 and the arrow at offset 1.
        QTest::newRow("no up arrow at offset 0") << 0 << QPoint(850, 350) << none;
        QTest::newRow("up arrow at offset 1") << 1 << QPoint(850, 350) << Hit{HitUpArrow, 0};
        QTest::newRow("icon square") << 0 << QPoint(547, 500) << Hit{HitItemIcon, 1};
        QTest::newRow("icon square's left edge") << 0 << QPoint(270, 500) << Hit{HitItemIcon, 1};
        QTest::newRow("left of the icon square") << 0 << QPoint(269, 500) << none;
        QTest::newRow("second slot's icon") << 0 << QPoint(547, 1500) << Hit{HitItemIcon, 2};
        QTest::newRow("between header and list") << 0 << QPoint(547, 380) << none;
        QTest::newRow("caption band") << 0 << QPoint(547, 1000) << Hit{HitItemCaption, 1};
        // In the band below the icon only the caption's own width answers, and x = 60 lies to the
        // left of it.
        QTest::newRow("caption band beside the caption") << 0 << QPoint(60, 1000) << none;
        QTest::newRow("dead part of a slot") << 0 << QPoint(547, 1300) << none;
        // At offset 1 the first slot shows item 2, yet the index is 1. To get the item, add the
        // scroll offset to the index.
        QTest::newRow("visible position counts, not the item")
            << 1 << QPoint(547, 500) << Hit{HitItemIcon, 1};
        // At offset 3 the slots show items 4 and 5. The third slot, from 2400, would be item 6 of
        // five, so nothing is found there.
        QTest::newRow("beyond the last item") << 3 << QPoint(547, 2420) << none;
        QTest::newRow("last item at offset 3") << 3 << QPoint(547, 1420) << Hit{HitItemIcon, 2};
    }
    void findsWhatLiesAtAPoint()
    {
        QFETCH(int, scrollOffset);
        QFETCH(QPoint, point);
        QFETCH(Hit, expected);
        Bar bar;
        bar.state.setMenuGroupCount(3);
        bar.state.Groups[1].ScrollOffset = scrollOffset;
        bar.redraw(); // sets MoreBelow, and leaves the fonts on the surface
        // Three headers leave 3015 - 750 - 60 - 150 = 2055 twips, that is two whole slots. With
        // five items, offset 3 shows the last two and nothing is left below.
        QVERIFY(bar.state.Groups[1].MoreBelow == (scrollOffset < 3));
        const Hit hit = LanebarHitTest::hitTest(bar.state, bar.canvas, point.x(), point.y());
        QCOMPARE(hit.kind, expected.kind);
        QCOMPARE(hit.index, expected.index);
    }

    // At the centre of every header, icon frame and arrow the painter draws,
    // the hit test finds that very element, whichever group is open and at
    // either screen resolution. The bar is 1095 x 3015 twips at both.
    void findsEveryPaintedElementAtItsCentre_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<int>("openGroup");
        for (int group : {1, 2}) {
            QTest::addRow("96 dpi, group %d open", group) << 96 << QSize(73, 201) << group;
            // At 144 dpi a pixel is 10 twips, so 1095 x 3015 comes to 109.5 x 301.5 pixels, taken
            // up to whole ones.
            QTest::addRow("144 dpi, group %d open", group) << 144 << QSize(110, 302) << group;
        }
    }
    void findsEveryPaintedElementAtItsCentre()
    {
        QFETCH(int, dpi);
        QFETCH(QSize, pixels);
        QFETCH(int, openGroup);
        // Replaces the 96 dpi from init() before the bar is built, so that the bar and the
        // geometry below use the same resolution.
        platform::Twips::overrideDpi(dpi, dpi);
        Bar bar(pixels);
        bar.state.setMenuGroupCount(3);
        // Gives group 2 the items of group 1, so that there is enough to scroll whichever of the
        // two is open. Groups are counted from 1.
        bar.state.Groups[2] = bar.state.Groups[1];
        bar.state.MenuGroupIndex = openGroup;
        bar.state.openGroup()->ScrollOffset = 1; // both arrows show
        bar.redraw();
        const LanebarGeometry geometry = LanebarGeometry::of(bar.state, bar.surface);
        // Without a whole slot the loop over the icons below would check nothing and still pass.
        QVERIFY(geometry.wholeSlots() >= 1);

        QList<std::pair<QRectF, Hit>> painted;
        for (int group = 1; group <= 3; ++group)
            painted.append({geometry.headerRect(group), Hit{HitGroup, group}});
        // The expected index is the visible position, although the list is scrolled by one.
        for (int position = 1; position <= geometry.wholeSlots(); ++position)
            painted.append({geometry.iconFrameRect(position), Hit{HitItemIcon, position}});
        painted.append({geometry.arrowRect(LanebarGeometry::kUpArrow), Hit{HitUpArrow, 0}});
        // The down arrow can only be found while items remain below, so this is made sure of
        // before it is added to the list.
        QVERIFY(bar.state.openGroup()->MoreBelow);
        painted.append({geometry.arrowRect(LanebarGeometry::kDownArrow), Hit{HitDownArrow, 0}});

        for (const auto& [rect, element] : painted) {
            const QPointF centre = rect.center();
            // The hit test takes whole twips, and a centre may fall on a half: a frame from 270
            // with a side of 555 has its centre at 547.5.
            const Hit hit = LanebarHitTest::hitTest(
                bar.state, bar.canvas, int(std::lround(centre.x())), int(std::lround(centre.y())));
            QVERIFY2(hit == element, qPrintable(QStringLiteral("kind %1 index %2 at %3, %4")
                                                    .arg(element.kind)
                                                    .arg(element.index)
                                                    .arg(centre.x())
                                                    .arg(centre.y())));
        }
    }

    // Asks 5 twips from the left edge in the caption bands of the first two slots, which begin at
    // 955 and 1955. At offset 3 they belong to items 4 and 5: the long caption reaches that far,
    // the shorter one below it doesn't.
    void answersOnTheWholeCaptionWidthOnly()
    {
        Bar bar;
        bar.redraw();
        // "Show Laser Disc" is wider than the bar: shortened when drawn, but the
        // hit test takes the whole caption, which runs past both edges.
        bar.state.Groups[1].ScrollOffset = 3;
        bar.redraw();
        QCOMPARE(LanebarHitTest::hitTest(bar.state, bar.canvas, 5, 1000).kind, HitItemCaption);
        QCOMPARE(LanebarHitTest::hitTest(bar.state, bar.canvas, 5, 2000).kind, HitNone);
    }
};

QTEST_MAIN(LanebarHitTestTest)
#include "tst_lanebarhittest.moc"
