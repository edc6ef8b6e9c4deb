/*
 * Checks what the bar tells assistive tools: its tree of headers and items, their places on
 * screen, and what pressing them does. Children are numbered from 0, with all the group headers
 * first and the open group's items after them, so an item's child number depends on how many
 * groups there are. The tests change the bar by clicks, presses or properties and then ask the
 * same tree again.
 */
#include "platform/Twips.h"
#include "tests/menubar/ControlBar.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

using namespace lanebar;
using namespace lanebar::test;

class LanebarAccessibleTest : public QObject
{
    Q_OBJECT

private slots:
    // At 96 dpi a pixel is 1440 / 96 = 15 twips. The pixel positions below rely on it.
    void initTestCase() { platform::Twips::overrideDpi(96, 96); }

    void exposesHeadersThenTheOpenGroupsItems()
    {
        ControlBar bar(5, 2);
        QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(&bar.bar);
        QVERIFY(tree);
        QCOMPARE(tree->childCount(), 2 + 5);

        QAccessibleInterface* header1 = tree->child(0);
        QCOMPARE(header1->role(), QAccessible::PageTab);
        QCOMPARE(header1->text(QAccessible::Name), QStringLiteral("Media Filter "));
        QVERIFY(header1->state().expanded);
        QVERIFY(!tree->child(1)->state().expanded);

        // Two headers take children 0 and 1, so item n is child n + 1 and item 2 is child 3.
        QAccessibleInterface* item2 = tree->child(3);
        QCOMPARE(item2->role(), QAccessible::ListItem);
        QCOMPARE(item2->text(QAccessible::Name), QStringLiteral("Item 2"));
        QCOMPARE(tree->indexOfChild(item2), 3);
        // MenuItemIndex was left at 5 by the set-up.
        QVERIFY(tree->child(6)->state().selected);
        QVERIFY(!item2->state().selected);
    }

    void placesItemsWhereTheyAreDrawn()
    {
        ControlBar bar;
        QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(&bar.bar);
        // With a single header, item n is child n. Its slot top is rounded to pixels: 400 / 15 =
        // 26.7 gives 27, 1400 / 15 = 93.3 gives 93, and 2400 / 15 is exactly 160.
        const QPoint origin = bar.surface->mapToGlobal(QPoint(0, 0));
        // Slot tops 400, 1400 and 2400 twips; items 4 and 5 are below the bar.
        QCOMPARE(tree->child(1)->rect().top() - origin.y(), 27);
        QCOMPARE(tree->child(2)->rect().top() - origin.y(), 93);
        QCOMPARE(tree->child(3)->rect().top() - origin.y(), 160);
        // Items outside the view stay in the tree and are only marked invisible, so child numbers
        // do not shift on scrolling.
        QVERIFY(tree->child(4)->state().invisible);
        QCOMPARE(tree->childAt(origin.x() + 36, origin.y() + 110), tree->child(2));

        bar.click(QPoint(56, 183)); // scroll one item down
        QVERIFY(tree->child(1)->state().invisible);
        QVERIFY(!tree->child(4)->state().invisible);
    }

    void pressingChoosesAsAClickDoes()
    {
        ControlBar bar(5, 2);
        QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(&bar.bar);
        tree->child(3)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(bar.recorder->events, QStringList({"MenuItemSelected 1 2"}));

        // Child 1 is the second header. Pressing it opens group 2, and the children after the
        // headers become that group's items.
        tree->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(bar.bar.MenuGroupIndex(), 2);
        QCOMPARE(bar.recorder->events.last(), QStringLiteral("MenuGroupSelected 2 open 2"));
        // Group 2 holds one item after the group count was set.
        QCOMPARE(tree->childCount(), 2 + 1);
    }

    void partsOfAShrunkenBarAreInvalid()
    {
        ControlBar bar;
        QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(&bar.bar);
        // This interface is kept across the change below. Once its item is gone it must still
        // answer calls, reporting itself invalid, without a name and at index -1.
        QAccessibleInterface* item5 = tree->child(5);
        QVERIFY(item5->isValid());
        require(bar.bar.setMenuItemCount(2));
        QVERIFY(!item5->isValid());
        QVERIFY(item5->text(QAccessible::Name).isEmpty());
        QCOMPARE(tree->indexOfChild(item5), -1);
    }
};

QTEST_MAIN(LanebarAccessibleTest)
#include "tst_lanebaraccessible.moc"
