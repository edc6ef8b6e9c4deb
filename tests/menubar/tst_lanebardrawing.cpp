/*
 * Checks the painter's output pixel by pixel, from item slots, icons and arrow buttons to headers
 * and shortened captions. Each test changes the state of a fresh Bar, redraws it in one look and
 * samples the points where an edge, a fill or the background must show. Positions are laid out in
 * twips and rounded to pixels only when drawn, so the expected numbers hold only for the
 * resolution set beforehand.
 */
#include "platform/Twips.h"
#include "tests/menubar/PainterBar.h"

#include <QApplication>
#include <QTest>

using namespace lanebar;
using namespace lanebar::test;

class LanebarDrawingTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test and data row, giving 1440 / 96 = 15 twips per pixel. It also keeps
    // the 1440 dpi of shortensCaptionsWiderThanTheBar() from reaching the next test.
    void init() { platform::Twips::overrideDpi(96, 96); }
    void cleanup() { platform::Twips::overrideDpi(0, 0); }

    void placesTheItemSlots_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("frameTop");    // the slot top, in pixels
        QTest::addColumn<int>("frameBottom"); // the slot top + 37 px
        QTest::addColumn<int>("iconTop");     // round(slot top + 2.5 px)
        // Each edge is rounded from the exact slot top, not from the rounded one: 400 / 15 = 26.67
        // gives 27, 26.67 + 37 = 63.67 gives 64, and 26.67 + 2.5 = 29.17 gives 29.
        QTest::newRow("slot top 400") << 1 << 27 << 64 << 29;
        QTest::newRow("slot top 1400") << 2 << 93 << 130 << 96;
        // 2400 / 15 = 160 exactly, so the icon top is 162.5, and the half rounds up to 163.
        QTest::newRow("slot top 2400, cut off by the edge") << 3 << 160 << 197 << 163;
    }
    void placesTheItemSlots()
    {
        QFETCH(int, position);
        QFETCH(int, frameTop);
        QFETCH(int, frameBottom);
        QFETCH(int, iconTop);
        Bar bar;
        // Nothing is scrolled out, so slot n shows item n and the position serves as the item
        // index too.
        bar.redraw(RedrawLook::ItemHot, position);

        // The raised frame of the hot item: 37 px square from x = 270 twips.
        QCOMPARE(bar.pixel(18, frameTop), qRgb(255, 255, 255));
        // The light top line covers columns 18 to 54. Column 55, which is 18 + 37, belongs to the
        // dark right edge.
        QCOMPARE(bar.pixel(54, frameTop), qRgb(255, 255, 255));
        QCOMPARE(bar.pixel(18, frameBottom - 1), qRgb(255, 255, 255));
        QCOMPARE(bar.pixel(55, frameTop), qRgb(0, 0, 0));
        QCOMPARE(bar.pixel(18, frameBottom), qRgb(0, 0, 0));
        QCOMPARE(bar.pixel(55, frameBottom), qRgb(0, 0, 0)); // the corner point
        // The row above the frame must be untouched, which pins its top edge to the exact pixel.
        QCOMPARE(bar.pixel(18, frameTop - 1), rgb(kWhiteBack));

        // The icon at its own size, from x = (W - 32 px) / 2.
        QCOMPARE(bar.pixel(21, iconTop), iconColour(position));
        // (73 - 32) / 2 = 20.5 rounds to 21, so the icon fills columns 21 to 52.
        QCOMPARE(bar.pixel(52, iconTop), iconColour(position));
        QCOMPARE(bar.pixel(21, iconTop - 1), rgb(kWhiteBack));
    }

    void drawsNoFrameWhenNothingIsHot()
    {
        Bar bar;
        bar.redraw();
        // These are two opposite corners of the frame that slot 1 shows when it is hot.
        QCOMPARE(bar.pixel(18, 27), rgb(kWhiteBack));
        QCOMPARE(bar.pixel(55, 64), rgb(kWhiteBack));
    }

    void drawsTheArrowButtonsPixelForPixel_data()
    {
        QTest::addColumn<int>("scrollOffset");
        QTest::addColumn<bool>("upPressed");
        QTest::addColumn<bool>("downPressed");
        QTest::addColumn<QPoint>("topLeft");
        QTest::addColumn<QStringList>("rows");
        // W white, B black, . arrow back colour showing through
        const QStringList upRaised{
            "WWWWWWWWWWWWWWWB", "W..............B", "W..............B", "W..............B",
            "W..............B", "W..............B", "W......B.......B", "W.....BBB......B",
            "W....BBBBB.....B", "W...BBBBBBB....B", "W..............B", "W..............B",
            "W..............B", "W..............B", "W..............B", "BBBBBBBBBBBBBBBB"};
        // In both looks the right and bottom edges own the corners they share with the top and
        // left: row 0 ends in the right edge's colour, and row 15 starts in the bottom edge's.
        const QStringList downRaised{
            "WWWWWWWWWWWWWWWB", "W..............B", "W..............B", "W..............B",
            "W..............B", "W..............B", "W...BBBBBBB....B", "W....BBBBB.....B",
            "W.....BBB......B", "W......B.......B", "W..............B", "W..............B",
            "W..............B", "W..............B", "W..............B", "BBBBBBBBBBBBBBBB"};
        // The sunken look swaps the two edge colours but leaves the arrow where it is; it does not
        // shift by a pixel as it is pressed.
        const QStringList upSunken{
            "BBBBBBBBBBBBBBBW", "B..............W", "B..............W", "B..............W",
            "B..............W", "B..............W", "B......B.......W", "B.....BBB......W",
            "B....BBBBB.....W", "B...BBBBBBB....W", "B..............W", "B..............W",
            "B..............W", "B..............W", "B..............W", "WWWWWWWWWWWWWWWW"};
        const QStringList downSunken{
            "BBBBBBBBBBBBBBBW", "B..............W", "B..............W", "B..............W",
            "B..............W", "B..............W", "B...BBBBBBB....W", "B....BBBBB.....W",
            "B.....BBB......W", "B......B.......W", "B..............W", "B..............W",
            "B..............W", "B..............W", "B..............W", "WWWWWWWWWWWWWWWW"};
        // Down arrow: left 735, top 2640 twips. Up arrow: top round(250 + 4 px) = 310.
        const QPoint down(49, 176);
        // 735 / 15 = 49 and 2640 / 15 = 176 for the down arrow. For the up arrow, 250 + 4 * 15 =
        // 310 twips, and 310 / 15 = 20.7 gives 21.
        const QPoint up(49, 21);
        QTest::newRow("down raised") << 0 << false << false << down << downRaised;
        QTest::newRow("down pressed") << 0 << false << true << down << downSunken;
        // The up arrow is drawn only when something is scrolled out above, so these rows need an
        // offset of 1.
        QTest::newRow("up raised") << 1 << false << false << up << upRaised;
        QTest::newRow("up pressed") << 1 << true << false << up << upSunken;
    }
    void drawsTheArrowButtonsPixelForPixel()
    {
        QFETCH(int, scrollOffset);
        QFETCH(bool, upPressed);
        QFETCH(bool, downPressed);
        QFETCH(QPoint, topLeft);
        QFETCH(QStringList, rows);
        Bar bar;
        bar.state.Groups[1].ScrollOffset = scrollOffset;
        // No row sets both flags, so the order of these choices does not matter.
        bar.redraw(upPressed     ? RedrawLook::UpPressed
                   : downPressed ? RedrawLook::DownPressed
                                 : RedrawLook::Plain);
        const QRgb back = rgb(bar.state.ArrowBackColor);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const QChar expected = rows[y][x];
                const QRgb wanted = expected == u'W'   ? qRgb(255, 255, 255)
                                    : expected == u'B' ? qRgb(0, 0, 0)
                                                       : back;
                QVERIFY2(
                    bar.pixel(topLeft.x() + x, topLeft.y() + y) == wanted,
                    qPrintable(
                        QString("button pixel %1,%2 should be %3").arg(x).arg(y).arg(expected)));
            }
        }
    }

    // Values loaded with a form are not checked: a font that cannot be set or a
    // missing icon leaves that step out, and the rest of the item is drawn.
    void drawsTheRestOfAnItemWhenAStepFails()
    {
        // Breaks three things at once: the font name, the font size and the first item's picture.
        Bar bar;
        bar.state.MenuItemFontName.clear();
        bar.state.MenuItemFontSize = 0;
        bar.state.Groups[1].Items[1].Picture = nullptr;
        bar.redraw(RedrawLook::ItemHot, 1);

        // With a picture, this would be the icon's top left pixel.
        QCOMPARE(bar.pixel(21, 29), rgb(kWhiteBack));     // no icon
        QCOMPARE(bar.pixel(18, 27), qRgb(255, 255, 255)); // but its frame
        QCOMPARE(bar.pixel(55, 64), qRgb(0, 0, 0));
        // The caption band starts at 400 / 15 + 37 = 63.7, row 64, and is 250 twips or 16.7 pixels
        // high, so it ends before row 81. One pixel in the pure font colour is enough, since
        // smoothed glyph edges are mixed with the background.
        bool captionShown = false; // printed in the font the surface kept
        for (int y = 64; y < 81 && !captionShown; ++y) {
            for (int x = 0; x < 73 && !captionShown; ++x)
                captionShown = bar.pixel(x, y) == rgb(bar.state.MenuItemFontColor);
        }
        QVERIFY(captionShown);
        // Row 96 is the icon top of slot 2, and column 68 in the next line is the right edge of
        // the header's outline.
        QCOMPARE(bar.pixel(21, 96), iconColour(2)); // the next item is whole
        QCOMPARE(bar.pixel(68, 8), qRgb(0, 0, 0));  // and so is the header
    }

    void showsTheArrowsOnlyWhenThereIsMoreToScroll()
    {
        Bar bar;
        bar.redraw();
        // Redrawing works out MoreBelow, so it is read only afterwards. Two whole slots fit, and
        // the third is cut off, so five items leave more to scroll.
        QVERIFY(bar.state.Groups[1].MoreBelow);
        // No up arrow at offset 0: its column stays background.
        for (int y = 21; y < 37; ++y)
            QCOMPARE(bar.pixel(64, y), rgb(kWhiteBack));

        // Three items scrolled out: the two left fit the two whole slots.
        bar.state.Groups[1].ScrollOffset = 3;
        bar.redraw();
        QVERIFY(!bar.state.Groups[1].MoreBelow);
        // Column 64 is 49 + 15, the right edge of both buttons, which is black in the raised look.
        // White therefore means that no button was drawn.
        QCOMPARE(bar.pixel(64, 176), rgb(kWhiteBack));
        QCOMPARE(bar.pixel(64, 21), qRgb(0, 0, 0));
    }

    void aBarWithoutGroupsShowsOnlyItsBackground()
    {
        Bar bar;
        // With no groups, no group can be open, so the index goes to 0 along with the count.
        bar.state.setMenuGroupCount(0);
        bar.state.MenuGroupIndex = 0;
        bar.redraw();
        const QImage drawn = bar.surface.canvas().copy(0, 0, 73, 201);
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x)
                QCOMPARE(drawn.pixel(x, y), rgb(kWhiteBack));
        }
    }

    void colorsTheHeaderEdgesByLook_data()
    {
        QTest::addColumn<bool>("hot");
        QTest::addColumn<bool>("mouseHeld");
        QTest::addColumn<QRgb>("light");
        QTest::addColumn<QRgb>("dark");
        QTest::addColumn<uint32_t>("fill");
        // The pressed look has the normal edge colours swapped over the hover fill. A held mouse
        // button counts only while the header is hot: the last row looks just like the first.
        QTest::newRow("normal") << false << false << qRgb(255, 255, 255) << qRgb(0, 0, 0)
                                << kGroupColor;
        QTest::newRow("hover") << true << false << qRgb(224, 224, 224) << qRgb(32, 32, 32)
                               << kHoverColor;
        QTest::newRow("pressed") << true << true << qRgb(0, 0, 0) << qRgb(255, 255, 255)
                                 << kHoverColor;
        QTest::newRow("held but not hot")
            << false << true << qRgb(255, 255, 255) << qRgb(0, 0, 0) << kGroupColor;
    }
    void colorsTheHeaderEdgesByLook()
    {
        QFETCH(bool, hot);
        QFETCH(bool, mouseHeld);
        QFETCH(QRgb, light);
        QFETCH(QRgb, dark);
        QFETCH(uint32_t, fill);
        Bar bar;
        // The held button is part of the state, while being hot is passed in with the look. The 1
        // below is the group's index here, not an item's.
        bar.state.MouseHeld = mouseHeld;
        bar.redraw(hot ? RedrawLook::GroupHot : RedrawLook::Plain, 1);
        // Header 1: rows 0 to 16; its outline's right edge at W - 5 px = column 68.
        QCOMPARE(bar.pixel(0, 0), light);
        // The light lines stop one pixel short, at column 67 and row 15, because column 68 and row
        // 16 belong to the dark side.
        QCOMPARE(bar.pixel(67, 0), light);
        QCOMPARE(bar.pixel(0, 15), light);
        QCOMPARE(bar.pixel(68, 0), dark);
        QCOMPARE(bar.pixel(68, 16), dark);
        // The dark colour also takes the pixel left of the corner. In the pressed look this one is
        // white, while column 66 next to it is already the black bottom line.
        QCOMPARE(bar.pixel(67, 16), dark);
        QCOMPARE(bar.pixel(0, 16), qRgb(0, 0, 0)); // the bottom line is black in every look
        QCOMPARE(bar.pixel(66, 16), qRgb(0, 0, 0));
        QCOMPARE(bar.pixel(2, 2), rgb(fill));
        QCOMPARE(bar.pixel(70, 8), rgb(fill)); // the fill runs to the right edge
        // To the right of the outline the fill leaves out the top row, so the background shows
        // there.
        QCOMPARE(bar.pixel(70, 0), rgb(kWhiteBack));
    }

    void stacksHeadersAgainstTheBottomEdge()
    {
        Bar bar;
        // Group 1 stays open, so the closed group 2 is the one pushed down to the bottom edge.
        bar.state.setMenuGroupCount(2);
        bar.state.Groups[2].Caption = QStringLiteral("Second");
        bar.redraw();
        // Group 2 ends 4 px above the bottom: B = 3015 - 500 - 60, top B + 251 = 2706.
        QCOMPARE(bar.pixel(10, 180), qRgb(255, 255, 255)); // 2706 / 15 = 180.4
        QCOMPARE(bar.pixel(68, 196), qRgb(0, 0, 0));       // 2706 + 235 = 2941 -> 196
        // Row 197 is the first of the four background rows, 197 to 200, below the last header.
        QCOMPARE(bar.pixel(68, 197), rgb(kWhiteBack));
    }

    // At one twip per pixel, a caption can be made one twip wider than the room.
    void shortensCaptionsWiderThanTheBar_data()
    {
        // Added to the bar's width: 0 leaves exactly the room the caption needs, and -1 takes one
        // twip away.
        QTest::addColumn<int>("spare");
        QTest::addColumn<bool>("shortened");
        QTest::newRow("exactly W - 4 px wide") << 0 << false;
        QTest::newRow("one twip wider") << -1 << true;
    }
    void shortensCaptionsWiderThanTheBar()
    {
        QFETCH(int, spare);
        QFETCH(bool, shortened);
        // A pixel is now one twip, so the layout's twips can be used directly as pixel positions.
        // It must be set before render() makes its first bar.
        platform::Twips::overrideDpi(1440, 1440);
        const QString caption = QStringLiteral("Show Laser Disc");

        auto render = [&](const QString& text) {
            // This bar serves only to measure the caption, in the same font and size as the bar
            // that is drawn.
            Bar measure(QSize(100, 100));
            measure.canvas.setFontName(QStringLiteral("DejaVu Sans"));
            measure.canvas.setFontSize(1);
            // The width comes from the full caption, whatever `text` is, so that all the rendered
            // bands have the same size and can be compared as images.
            const int width = int(measure.canvas.textWidth(caption)) + 4 + spare;
            Bar bar(QSize(width, 1500));
            // One point at 1440 dpi is 1440 / 72 = 20 pixels, which fits into the band of 250.
            bar.state.MenuItemFontSize = bar.state.MenuGroupFontSize = 1;
            bar.state.Groups[1].Items[1].Caption = text;
            bar.redraw();
            // The caption band of item 1: from 400 + 37 down 250.
            return bar.surface.canvas().copy(0, 437, width, 250);
        };

        // The full caption is drawn first and then compared with a bar given the shortened text
        // outright. The two images must match when the room is one twip short and differ when the
        // caption just fits.
        const QImage drawn = render(caption);
        // In DejaVu Sans the room left beside "..." holds the first 13 characters.
        QCOMPARE(drawn == render(QStringLiteral("Show Laser Di...")), shortened);
        // Without this, two blank bands would also count as equal.
        QVERIFY(drawn != render(QString())); // the band does show a caption
    }
};

QTEST_MAIN(LanebarDrawingTest)
#include "tst_lanebardrawing.moc"
