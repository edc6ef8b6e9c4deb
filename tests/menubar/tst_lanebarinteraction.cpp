#include "menubar/control/FrmAbout.h"
#include "platform/Twips.h"
#include "tests/menubar/ControlBar.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace lanebar;
using namespace lanebar::test;

namespace {

// Places on the catalogue's bar (73 x 201 px, one group open, slots from 400
// twips), in pixels of the surface.
const QPoint kHeader1(30, 8);
const QPoint kIcon1(36, 45);
const QPoint kCaption1(36, 70);
const QPoint kIcon2(36, 110);
const QPoint kUpArrow(56, 28);
const QPoint kDownArrow(56, 183);
const QPoint kOutside(-50, -50);

struct RedrawArguments
{
    RedrawLook look;
    int index;
};

RedrawArguments lastRedraw(const QSignalSpy& spy)
{
    const QList<QVariant> a = spy.last();
    return {a[0].value<RedrawLook>(), a[1].toInt()};
}

} // namespace

class LanebarInteractionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { platform::Twips::overrideDpi(96, 96); }

    void clickOnAnIconRaisesItsEventsInOrder()
    {
        ControlBar bar;
        bar.click(kIcon2);
        QCOMPARE(bar.recorder->events,
                 QStringList({"MouseDown", "MouseUp", "Click", "MenuItemSelected 1 2"}));
        QCOMPARE(bar.bar.MenuItemIndex(), 5); // a selection leaves MenuItemIndex alone
    }

    void clickOnAHeaderOpensItsGroupBeforeTheEvent()
    {
        ControlBar bar(5, 2);
        // Header 2 stands against the bottom: from 2706 twips, 180 px.
        bar.click(QPoint(30, 188));
        QCOMPARE(bar.recorder->events,
                 QStringList({"MouseDown", "MouseUp", "Click", "MenuGroupSelected 2 open 2"}));
        QCOMPARE(bar.bar.MenuGroupIndex(), 2);
    }

    // A handler of an item event that opens another group through the
    // property keeps it open: the control then reports the group it shows.
    void groupOpenedByAnItemHandlerStaysOpen_data()
    {
        QTest::addColumn<bool>("click");
        QTest::addColumn<int32_t>("itemEvent");
        QTest::newRow("MenuItemSelected") << true << LanebarLib::EventId::MenuItemSelected;
        QTest::newRow("MenuItemHighlighted") << false << LanebarLib::EventId::MenuItemHighlighted;
    }
    void groupOpenedByAnItemHandlerStaysOpen()
    {
        QFETCH(bool, click);
        QFETCH(int32_t, itemEvent);
        ControlBar bar(5, 2);
        bar.recorder->onEvent = [&](platform::com::DispId id, auto) {
            if (id == itemEvent)
                require(bar.bar.setMenuGroupIndex(2));
        };
        if (click)
            bar.click(kIcon1);
        else
            bar.moveTo(kIcon1);
        QCOMPARE(bar.bar.MenuGroupIndex(), 2);
        // On the screen too: header 2 stands under header 1 (from 251 twips),
        // and nothing stands at the bottom, where it would be with group 1 open.
        QCOMPARE(bar.pixel(QPoint(36, 25)), qRgb(0x40, 0x80, 0xC0));
        QCOMPARE(bar.pixel(QPoint(36, 188)), qRgb(255, 255, 255));
    }

    void captionClickSelectsButCaptionHoverDoesNotHighlight()
    {
        ControlBar bar;
        QSignalSpy redraws(&bar.bar, &Lanebar::redrawn);
        bar.moveTo(kCaption1);
        QCOMPARE(bar.recorder->events, QStringList({"MouseMove"}));
        QCOMPARE(lastRedraw(redraws).look, RedrawLook::Plain);

        bar.moveTo(kIcon1);
        QCOMPARE(bar.recorder->events,
                 QStringList({"MouseMove", "MouseMove", "MenuItemHighlighted 1 1"}));
        QCOMPARE(lastRedraw(redraws).look, RedrawLook::ItemHot);
        QCOMPARE(lastRedraw(redraws).index, 1);

        bar.recorder->events.clear();
        bar.click(kCaption1);
        QCOMPARE(bar.recorder->events,
                 QStringList({"MouseDown", "MouseUp", "Click", "MenuItemSelected 1 1"}));
    }

    void hoveringAgainRaisesTheEventAgain()
    {
        ControlBar bar;
        bar.moveTo(kHeader1);
        bar.moveTo(kHeader1 + QPoint(1, 0));
        QCOMPARE(bar.recorder->events, QStringList({"MouseMove", "MenuGroupHighlighted 1",
                                                    "MouseMove", "MenuGroupHighlighted 1"}));
    }

    void pressLooksPressedWhateverTheButton_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QRgb>("topEdgeAfterRelease");
        // Only the left button clicks, and a click on a header draws it hot.
        QTest::newRow("left") << Qt::LeftButton << qRgb(224, 224, 224);
        QTest::newRow("right") << Qt::RightButton << qRgb(255, 255, 255);
    }
    void pressLooksPressedWhateverTheButton()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QRgb, topEdgeAfterRelease);
        ControlBar bar;
        bar.press(kHeader1, button);
        QVERIFY(bar.bar.state().MouseHeld);
        // A pressed header is lit from the bottom right: its top edge is black.
        QCOMPARE(bar.pixel(QPoint(10, 0)), qRgb(0, 0, 0));
        QTest::mouseRelease(bar.surface, button, {}, kHeader1);
        QVERIFY(!bar.bar.state().MouseHeld);
        QCOMPARE(bar.pixel(QPoint(10, 0)), topEdgeAfterRelease);
    }

    void threePressesOnTheDownArrowScrollToTheEnd()
    {
        ControlBar bar;
        QVERIFY(bar.openGroup().MoreBelow);
        for (int press = 0; press < 3; ++press)
            bar.click(kDownArrow);
        QCOMPARE(bar.openGroup().ScrollOffset, 3);
        // The two items left fit the two whole slots: the down arrow is gone.
        QVERIFY(!bar.openGroup().MoreBelow);
        QCOMPARE(bar.pixel(QPoint(64, 180)), qRgb(255, 255, 255));
        bar.click(kDownArrow);
        QCOMPARE(bar.openGroup().ScrollOffset, 3);

        // The first visible item is now item 4; the partly shown third slot
        // would be item 6, which does not exist.
        bar.recorder->events.clear();
        bar.click(kIcon1);
        bar.click(QPoint(36, 175));
        QCOMPARE(bar.recorder->events,
                 QStringList({"MouseDown", "MouseUp", "Click", "MenuItemSelected 1 4", "MouseDown",
                              "MouseUp", "Click"}));
    }

    void aHeldUpArrowScrollsAtThePressAndAtEveryTick()
    {
        ControlBar bar(9);
        for (int press = 0; press < 5; ++press)
            bar.click(kDownArrow);
        QCOMPARE(bar.openGroup().ScrollOffset, 5);

        bar.press(kUpArrow);
        QCOMPARE(bar.openGroup().ScrollOffset, 4);
        QVERIFY(bar.timArrows->isActive());
        QCOMPARE(bar.timArrows->interval(), 300);
        for (int expected : {3, 2, 1, 0}) {
            ControlBar::tick(bar.timArrows);
            QCOMPARE(bar.openGroup().ScrollOffset, expected);
        }
        // At 0 the up arrow is gone, so the next tick finds nothing and stops.
        ControlBar::tick(bar.timArrows);
        QCOMPARE(bar.openGroup().ScrollOffset, 0);
        QVERIFY(!bar.timArrows->isActive());
        bar.release(kUpArrow);
    }

    void movingWhileHoldingAnArrowEndsTheRepeat()
    {
        ControlBar bar;
        bar.press(kDownArrow);
        QCOMPARE(bar.openGroup().ScrollOffset, 1);
        QSignalSpy redraws(&bar.bar, &Lanebar::redrawn);
        QTest::mouseMove(bar.surface, kDownArrow + QPoint(1, 0));
        QCOMPARE(redraws.count(), 0); // the arrow keeps its pressed look
        ControlBar::tick(bar.timArrows);
        QCOMPARE(bar.openGroup().ScrollOffset, 1);
        bar.release(kDownArrow + QPoint(1, 0));
        QVERIFY(!bar.timArrows->isActive());
    }

    void aDoubleClickOnTheDownArrowScrollsByTwo()
    {
        ControlBar bar;
        bar.placeCursor(kDownArrow);
        QTest::mousePress(bar.surface, Qt::LeftButton, {}, kDownArrow);
        QTest::mouseRelease(bar.surface, Qt::LeftButton, {}, kDownArrow);
        QTest::mouseDClick(bar.surface, Qt::LeftButton, {}, kDownArrow);
        QTest::mouseRelease(bar.surface, Qt::LeftButton, {}, kDownArrow);
        QCOMPARE(bar.openGroup().ScrollOffset, 2);
        QCOMPARE(bar.recorder->events,
                 QStringList({"MouseDown", "MouseUp", "Click", "DblClick", "MouseUp"}));
        QVERIFY(!bar.timArrows->isActive());
    }

    // In a bar too short for one whole slot the down arrow shows while any item
    // is left; neither a double click nor a press scrolls the last item out.
    void theDownArrowStopsAtTheLastItem()
    {
        ControlBar bar(2);
        bar.bar.resize(73, 80); // 1200 twips: no whole slot, the arrow at 735, 825
        const QPoint arrow(56, 62);
        bar.placeCursor(arrow);
        QTest::mousePress(bar.surface, Qt::LeftButton, {}, arrow);
        QTest::mouseRelease(bar.surface, Qt::LeftButton, {}, arrow);
        QCOMPARE(bar.openGroup().ScrollOffset, 1);
        QTest::mouseDClick(bar.surface, Qt::LeftButton, {}, arrow);
        QTest::mouseRelease(bar.surface, Qt::LeftButton, {}, arrow);
        QCOMPARE(bar.openGroup().ScrollOffset, 1);
        QVERIFY(bar.openGroup().MoreBelow);
        bar.click(arrow);
        QCOMPARE(bar.openGroup().ScrollOffset, 1);
        QVERIFY(bar.openGroup().MoreBelow);
    }

    void theHoverLookGoesWhenTheMouseLeaves()
    {
        ControlBar bar;
        bar.moveTo(kHeader1);
        QCOMPARE(bar.pixel(QPoint(10, 0)), qRgb(224, 224, 224));
        QVERIFY(bar.timCheckState->isActive());
        QCOMPARE(bar.timCheckState->interval(), 100);

        ControlBar::tick(bar.timCheckState); // still inside: nothing changes
        QVERIFY(bar.timCheckState->isActive());
        QCOMPARE(bar.pixel(QPoint(10, 0)), qRgb(224, 224, 224));

        // The surface reports nothing when the mouse leaves; the timer notices.
        bar.placeCursor(kOutside);
        QTRY_VERIFY_WITH_TIMEOUT(!bar.timCheckState->isActive(), 1000);
        QCOMPARE(bar.pixel(QPoint(10, 0)), qRgb(255, 255, 255));
    }

    void anIdleBarRunsNoTimer()
    {
        ControlBar bar;
        QVERIFY(!bar.timArrows->isActive());
        QVERIFY(!bar.timCheckState->isActive());

        bar.click(kIcon1);
        bar.click(kDownArrow);
        QVERIFY(!bar.timArrows->isActive());
        QVERIFY(!bar.timCheckState->isActive());

        bar.moveTo(kIcon1);
        bar.placeCursor(kOutside);
        ControlBar::tick(bar.timCheckState);
        QVERIFY(!bar.timArrows->isActive());
        QVERIFY(!bar.timCheckState->isActive());
    }

    void cursorPositionLiesTwoPixelsAboveAndLeft()
    {
        ControlBar bar;
        bar.placeCursor(QPoint(10, 20));
        QCOMPARE(bar.bar.interaction().cursorPosition(), QPoint(8 * 15, 18 * 15));
    }

    void keysArePassedOnAndDoNothingElse()
    {
        ControlBar bar;
        QSignalSpy redraws(&bar.bar, &Lanebar::redrawn);
        QTest::keyClick(bar.surface, Qt::Key_A);
        QTest::keyClick(bar.surface, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(bar.surface, Qt::Key_Tab); // left to the window
        QCOMPARE(bar.recorder->events,
                 QStringList({"KeyDown 65 0", "KeyPress 97", "KeyUp 65 0", "KeyDown 16 1",
                              "KeyDown 40 1", "KeyUp 40 1", "KeyUp 16 0"}));
        QCOMPARE(redraws.count(), 0);
    }

    void aHostSeesTheSurfaceEventFirstAndMayChangeIt()
    {
        ControlBar bar;
        // The host moves the press onto the header: the bar acts on what it wrote.
        bar.recorder->onEvent = [](platform::com::DispId id,
                                   std::span<platform::com::DispatchValue> arguments) {
            if (id == LanebarLib::EventId::MouseDown)
                arguments[3] = platform::com::DispatchValue(120.0f);
        };
        QSignalSpy redraws(&bar.bar, &Lanebar::redrawn);
        bar.press(kIcon2);
        QCOMPARE(lastRedraw(redraws).look, RedrawLook::GroupHot);
        QCOMPARE(lastRedraw(redraws).index, 1);
        bar.release(kIcon2);
    }

    void aMoveTakesTheContainersTooltip()
    {
        ControlBar bar;
        bar.bar.setControlSite(std::make_shared<FakeSite>());
        bar.moveTo(kIcon1);
        QCOMPARE(bar.bar.ToolTipText(), QStringLiteral("Filter by medium"));
        QCOMPARE(bar.surface->toolTip(), QStringLiteral("Filter by medium"));
    }

    void resizingKeepsTheMinimumAndWaitsForValues()
    {
        Lanebar bar;
        bar.show();
        QSignalSpy redraws(&bar, &Lanebar::redrawn);
        bar.resize(platform::Twips::toPixels(QSize(500, 800)));
        QCOMPARE(bar.size(), platform::Twips::toPixels(QSize(600, 1000)));
        auto* surface = bar.findChild<LanebarSurface*>(QStringLiteral("picMenu"));
        QCOMPARE(surface->size(), bar.size());
        QCOMPARE(redraws.count(), 0); // no font values yet: nothing is drawn

        require(bar.setMenuGroupFontName(QStringLiteral("DejaVu Sans")));
        require(bar.setMenuGroupFontSize(8));
        redraws.clear();
        bar.resize(100, 300);
        QCOMPARE(surface->size(), QSize(100, 300));
        QCOMPARE(redraws.count(), 1);
    }
    // About shows the box and returns once a click or Enter has closed it;
    // Escape leaves it open.
    void aboutShowsTheBoxUntilClickOrEnter_data()
    {
        QTest::addColumn<QString>("closeBy");
        QTest::newRow("Enter") << "Enter";
        QTest::newRow("click") << "click";
    }
    void aboutShowsTheBoxUntilClickOrEnter()
    {
        QFETCH(QString, closeBy);
        ControlBar bar;
        QString title, version;
        int height = 0;
        int shown = 0;
        bool stayedOpenOnEscape = false;
        FrmAbout::setShownHandlerForTests([&](FrmAbout& box) {
            ++shown;
            title = box.findChild<QLabel*>("lblTitle")->text();
            version = box.findChild<QLabel*>("lblVersion")->text();
            height = box.height();
            QTest::keyClick(&box, Qt::Key_Escape);
            stayedOpenOnEscape = box.isVisible();
            if (closeBy == QLatin1String("Enter"))
                QTest::keyClick(&box, Qt::Key_Return);
            else
                QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 5));
        });
        const platform::com::ComStatus shownAndClosed = bar.bar.About();
        FrmAbout::setShownHandlerForTests({});
        QVERIFY(shownAndClosed);
        QCOMPARE(shown, 1);
        QCOMPARE(title, QStringLiteral("Lanebar"));
        QCOMPARE(version, QStringLiteral("Version 1.0"));
        QCOMPARE(height, 141); // 2115 twips
        QVERIFY(stayedOpenOnEscape);
    }
};

QTEST_MAIN(LanebarInteractionTest)
#include "tst_lanebarinteraction.moc"
