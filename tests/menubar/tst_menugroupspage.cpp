// The groups and items page "Menu", shown in the property-page frame over a
// Lanebar made through the registry, driven by its real buttons.

#include "menubar/pages/MenugroupsPage.h"
#include "PageHost.h"
#include "platform/widgets/CommonDialog.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

using platform::CommonDialog;
using platform::com::DispatchValue;
using platform::com::PictureRef;
namespace Id = LanebarLib::DispId;

namespace {

// What the page shows: the two index boxes, whether each caption box is
// visible, and which command buttons are enabled, in the order
// group < > + X, item < > + X, Browse.
struct View
{
    // Texts as the boxes show them, counted from 1; "0" means that no group or no item is shown.
    QString groupIndex;
    QString itemIndex;
    bool groupCaptionShown;
    bool itemCaptionShown;
    // One digit for each button, '1' when enabled, so "001000000" says that only the third,
    // cmdNewGroup, can be pressed.
    QString enabled;
};

// The position of a name here is the position of its digit in View::enabled, so a button added or
// moved changes the meaning of every expected string below.
const QStringList kButtons{"cmdPrevGroup",   "cmdNextGroup",  "cmdNewGroup",
                           "cmdRemoveGroup", "cmdPrevItem",   "cmdNextItem",
                           "cmdNewItem",     "cmdRemoveItem", "cmdBrowse"};

View viewOf(const PageHost& host)
{
    QString enabled;
    for (const QString& name : kButtons)
        enabled += host.child<QAbstractButton>(name)->isEnabled() ? '1' : '0';
    return {host.child<QLineEdit>("txtMenuGroupIndex")->text(),
            host.child<QLineEdit>("txtMenuItemIndex")->text(),
            host.child<QLineEdit>("txtMenuGroupCaption")->isVisible(),
            host.child<QLineEdit>("txtMenuItemCaption")->isVisible(), enabled};
}

// A mismatch leaves this helper, not the test slot that called it: the test is marked as failed
// but goes on with its next line.
void compareView(const View& got, const View& want)
{
    QCOMPARE(got.groupIndex, want.groupIndex);
    QCOMPARE(got.itemIndex, want.itemIndex);
    QCOMPARE(got.groupCaptionShown, want.groupCaptionShown);
    QCOMPARE(got.itemCaptionShown, want.itemCaptionShown);
    QCOMPARE(got.enabled, want.enabled);
}

QString textOf(const PageHost& host, const char* box)
{
    return host.child<QLineEdit>(box)->text();
}

} // namespace

Q_DECLARE_METATYPE(BarGroups)

class MenugroupsPageTest : public QObject
{
    Q_OBJECT

private slots:
    // From here on dialogs take their answers from a queue, so a test must queue each answer
    // before the click that opens the dialog.
    void initTestCase() { CommonDialog::answerInTests(); }
    // Runs after each test and each data row. An answer still queued means that an expected dialog
    // never opened, and it would otherwise be handed to the next test.
    void cleanup() { QCOMPARE(CommonDialog::queuedAnswers(), 0); }

    void pageIsNamedByTheControl()
    {
        PageHost host;
        QVERIFY(host.isValid());
        host.openPages("Menu");
        QCOMPARE(host.frame().tabs()->tabText(0), QString("Menu"));
        QCOMPARE(host.frame().tabs()->tabText(1), QString("Settings"));
        QCOMPARE(host.page("Menugroups")->size(), QSize(395, 233));
        QCOMPARE(host.child<QAbstractButton>("cmdNewGroup")->toolTip(), QString("Add group"));
        QCOMPARE(host.child<QAbstractButton>("cmdBrowse")->text(), QString("Browse .."));
    }

    void emptyBar()
    {
        PageHost host;
        QVERIFY(host.isValid());
        host.openPages("Menu");
        // With no group on the bar only "+" for groups is enabled. An item needs a group to go
        // into, and Browse needs an item to hold the picture.
        compareView(viewOf(host), {"0", "0", false, false, "001000000"});

        host.click("cmdNewGroup");
        // The new group is the only one, so "<" and ">" stay off while its "+" and "X" are on. It
        // has no item yet, so of the item buttons only "+" is enabled.
        compareView(viewOf(host), {"1", "0", true, false, "001100100"});
        QCOMPARE(textOf(host, "txtMenuGroupCaption"), QString());
        // A new group is on the bar at once and open there, before Apply. Apply is enabled all the
        // same, because the page still has its own copy to write.
        QCOMPARE(host.bar.get(Id::MenuGroupCount).toInt32(), 1);
        QCOMPARE(host.bar.get(Id::MenuGroupIndex).toInt32(), 1);
        QVERIFY(host.frame().applyButton()->isEnabled());
    }

    // Each row is a series of clicks and the four box texts expected after the last one. Together
    // the rows fix which group or item is shown once the current one is gone.
    void removing_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("groupIndex");
        QTest::addColumn<QString>("groupCaption");
        QTest::addColumn<QString>("itemIndex");
        // An empty caption is expected both when nothing is shown and when a new item has no
        // caption yet; the index column tells the two apart.
        QTest::addColumn<QString>("itemCaption");
        // The bar: A (a1 a2 a3), B (b1), C (no items); the page opens at A, a1.
        QTest::newRow("the last group")
            << QStringList{"cmdNextGroup", "cmdNextGroup", "cmdRemoveGroup"} << "2"
            << "B"
            << "1"
            << "b1";
        // A goes from place 1 and B moves up into it, so the index stays "1" while the captions
        // change to B and b1.
        QTest::newRow("the shown group") << QStringList{"cmdRemoveGroup"} << "1"
                                         << "B"
                                         << "1"
                                         << "b1";
        // Each click removes the group at place 1: A, then B, then C. With none left both indexes
        // fall to "0".
        QTest::newRow("every group")
            << QStringList{"cmdRemoveGroup", "cmdRemoveGroup", "cmdRemoveGroup"} << "0"
            << ""
            << "0"
            << "";
        // a3 is removed at place 3 with nothing behind it, so the page steps back to place 2,
        // which is a2.
        QTest::newRow("the last item")
            << QStringList{"cmdNextItem", "cmdNextItem", "cmdRemoveItem"} << "1"
            << "A"
            << "2"
            << "a2";
        // a2 is removed at place 2 and a3 moves up into it, so the index stays "2".
        QTest::newRow("the shown item") << QStringList{"cmdNextItem", "cmdRemoveItem"} << "1"
                                        << "A"
                                        << "2"
                                        << "a3";
        // B loses b1, its only item. The group stays shown at 2 and only the item index drops to
        // "0".
        QTest::newRow("the only item") << QStringList{"cmdNextGroup", "cmdRemoveItem"} << "2"
                                       << "B"
                                       << "0"
                                       << "";
        // Removing a1 and a2 leaves a3 at place 1. The new item goes behind it, so it is shown at
        // 2 with an empty caption.
        QTest::newRow("an item added after removals")
            << QStringList{"cmdRemoveItem", "cmdRemoveItem", "cmdNewItem"} << "1"
            << "A"
            << "2"
            << "";
    }

    void removing()
    {
        QFETCH(QStringList, clicks);
        PageHost host;
        QVERIFY(host.isValid());
        host.setGroups({{"A", "a1", "a2", "a3"}, {"B", "b1"}, {"C"}});
        host.openPages("Menu");
        for (const QString& button : clicks)
            host.click(button);
        // QTEST looks up the expected value in the column of that name, which is why these columns
        // are not fetched first.
        QTEST(textOf(host, "txtMenuGroupIndex"), "groupIndex");
        QTEST(textOf(host, "txtMenuGroupCaption"), "groupCaption");
        QTEST(textOf(host, "txtMenuItemIndex"), "itemIndex");
        QTEST(textOf(host, "txtMenuItemCaption"), "itemCaption");
        QFETCH(QString, itemIndex);
        // The caption box is hidden only when no item is shown. This separates the row that ends
        // at item "0" with an empty text from the one that ends at item "2" with an empty text.
        QCOMPARE(host.child<QLineEdit>("txtMenuItemCaption")->isVisible(), itemIndex != "0");
        // Nothing reaches the bar before apply.
        QCOMPARE(host.groups(), (BarGroups{{"A", "a1", "a2", "a3"}, {"B", "b1"}, {"C"}}));
    }

    void removingWithNoGroupShown()
    {
        PageHost host;
        QVERIFY(host.isValid());
        // The second argument is the group left open on the bar. With 0 the bar has two groups but
        // none is shown.
        host.setGroups({{"A", "a1"}, {"B", "b1", "b2"}}, 0);
        host.openPages("Menu");
        // At index 0 of two groups "<" has nowhere to go, but ">", "+" and "X" work. No item
        // button is enabled without a shown group.
        compareView(viewOf(host), {"0", "0", false, false, "011100000"});
        host.click("cmdRemoveGroup");
        // The view looks the same after the removal, though the page's own copy has lost A; the
        // next click brings this to light.
        compareView(viewOf(host), {"0", "0", false, false, "011100000"});
        host.click("cmdNextGroup");
        // B is now the only group, so both group arrows are off. Its first item of two is shown,
        // so the item "<" is off and ">" is on.
        compareView(viewOf(host), {"1", "1", true, true, "001101111"});
        QCOMPARE(textOf(host, "txtMenuGroupCaption"), QString("B"));
        // ">" opened group 1 of the bar, which is still A until applied.
        QCOMPARE(host.bar.get(Id::MenuGroupIndex).toInt32(), 1);
        host.clickApply();
        QCOMPARE(host.groups(), (BarGroups{{"B", "b1", "b2"}}));
    }

    void captionsReachTheBarOnApplyGroupsOpenAtOnce()
    {
        PageHost host;
        QVERIFY(host.isValid());
        host.setGroups({{"A", "a1"}, {"B", "b1"}});
        host.openPages("Menu");
        host.type("txtMenuGroupCaption", "Films");
        host.type("txtMenuItemCaption", "All films");
        host.click("cmdNextGroup");
        // Moving to another group opens it on the bar immediately, while the typed captions wait
        // in the page. The next line checks that the bar still has the old ones.
        QCOMPARE(host.bar.get(Id::MenuGroupIndex).toInt32(), 2);
        QCOMPARE(host.groups(), (BarGroups{{"A", "a1"}, {"B", "b1"}}));
        host.clickApply();
        QCOMPARE(host.groups(), (BarGroups{{"Films", "All films"}, {"B", "b1"}}));
        // Writing all groups back must not leave the bar at another group than the one shown on
        // the page.
        QCOMPARE(host.bar.get(Id::MenuGroupIndex).toInt32(), 2);
        QVERIFY(!host.frame().applyButton()->isEnabled());
    }

    void unchangedPageAppliedWritesTheSameBarBack()
    {
        PageHost host;
        QVERIFY(host.isValid());
        host.setGroups({{"A", "a1", "a2"}, {"B"}, {"C", "c1"}}, 3);
        const PictureRef picture =
            platform::com::Picture::fromImage(QImage(16, 16, QImage::Format_RGB32));
        // MenuItemImage belongs to the item picked by the two indexes, so both are set first. The
        // picture goes to a2, then the index returns to 3 so that the page opens at C.
        QVERIFY(host.bar.put(Id::MenuGroupIndex, 1));
        QVERIFY(host.bar.put(Id::MenuItemIndex, 2));
        QVERIFY(host.bar.putRef(Id::MenuItemImage, picture));
        QVERIFY(host.bar.put(Id::MenuGroupIndex, 3));
        host.openPages("Menu");
        QVERIFY(!host.frame().applyButton()->isEnabled());
        // Emptied after the page is open, so that a count report found below can only come from
        // the OK click.
        host.bar.log->entries.clear();
        host.clickOk();
        // OK writes the groups even though nothing was changed and Apply was disabled.
        QVERIFY(host.bar.log->entries.contains("report MenuGroupCount"));
        QCOMPARE(host.groups(), (BarGroups{{"A", "a1", "a2"}, {"B"}, {"C", "c1"}}));
        QCOMPARE(host.bar.get(Id::MenuGroupIndex).toInt32(), 3);
        // The indexes are moved back to a2, since the picture can only be read from the current
        // item.
        QVERIFY(host.bar.put(Id::MenuGroupIndex, 1));
        QVERIFY(host.bar.put(Id::MenuItemIndex, 2));
        QCOMPARE(host.bar.get(Id::MenuItemImage), DispatchValue(picture));
    }

    // The control cuts every group to one item when its group count rises;
    // the page puts the items back at once, so Cancel loses none.
    void cancelledNewGroupLosesNoItems()
    {
        PageHost host;
        QVERIFY(host.isValid());
        host.setGroups({{"A", "a1", "a2", "a3"}, {"B"}, {"C", "c1", "c2"}});
        // The picture is put on c2, a second item, which is one that the cut to a single item
        // would take away.
        QVERIFY(host.bar.put(Id::MenuGroupIndex, 3));
        QVERIFY(host.bar.put(Id::MenuItemIndex, 2));
        const PictureRef picture =
            platform::com::Picture::fromImage(QImage(16, 16, QImage::Format_RGB32));
        QVERIFY(host.bar.putRef(Id::MenuItemImage, picture));
        host.openPages("Menu");
        host.click("cmdNewGroup");
        QCOMPARE(host.bar.get(Id::MenuGroupIndex).toInt32(), 4);
        host.clickCancel();
        // The added group stays on the bar after Cancel, with an empty caption and one item whose
        // caption is empty too.
        QCOMPARE(host.groups(),
                 (BarGroups{{"A", "a1", "a2", "a3"}, {"B"}, {"C", "c1", "c2"}, {"", ""}}));
        QVERIFY(host.bar.put(Id::MenuGroupIndex, 3));
        QVERIFY(host.bar.put(Id::MenuItemIndex, 2));
        QCOMPARE(host.bar.get(Id::MenuItemImage), DispatchValue(picture));
    }

    void newGroupWithAnItem()
    {
        PageHost host;
        QVERIFY(host.isValid());
        host.setGroups({{"Media Filter "}});
        host.openPages("Menu");
        host.click("cmdNewGroup");
        host.type("txtMenuGroupCaption", "Genres");
        host.click("cmdNewItem");
        // Group 2 of 2 has "<" but no ">". Its single item has neither arrow, but "+", "X" and
        // Browse are on.
        compareView(viewOf(host), {"2", "1", true, true, "101100111"});
        host.type("txtMenuItemCaption", "Drama");
        host.clickApply();
        // The first group keeps the trailing space of its caption and still has no items after the
        // write.
        QCOMPARE(host.groups(), (BarGroups{{"Media Filter "}, {"Genres", "Drama"}}));
        QCOMPARE(host.bar.get(Id::MenuGroupIndex).toInt32(), 2);
    }

    void browsedPicture_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("isPicture");
        QByteArray png;
        {
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(Qt::red);
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
        }
        QTest::newRow("a picture") << png << true;
        QTest::newRow("a text file") << QByteArray("no picture here\n") << false;
    }

    void browsedPicture()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, isPicture);
        PageHost host;
        QVERIFY(host.isValid());
        host.setGroups({{"A", "a1"}});
        host.openPages("Menu");
        // Both rows use this same name, so whether the file counts as a picture depends on its
        // bytes alone.
        const QString file = host.folder.filePath("chosen.file");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        // Closing flushes the bytes to disk before the page opens the file.
        out.close();

        // A null name stands for a cancelled dialog, which must leave the page unchanged.
        CommonDialog::queueFileName(QString());
        host.click("cmdBrowse");
        QVERIFY(!host.frame().applyButton()->isEnabled());

        CommonDialog::queueFileName(file);
        // A file that cannot be loaded brings up a message box, which needs its own answer. Queued
        // for the picture row as well, that answer would stay unused and fail cleanup().
        if (!isPicture)
            CommonDialog::queueOk();
        host.click("cmdBrowse");
        QCOMPARE(CommonDialog::lastText() == "Invalid image !", !isPicture);
        const auto* page = qobject_cast<lanebar::MenugroupsPage*>(host.page("Menugroups"));
        // Read before OK, so this is the page's own copy. The bar is compared with the same
        // reference once OK has written it.
        const PictureRef held = page->localMenu().groups[0].items[0].picture;
        QCOMPARE(held != nullptr, isPicture);
        QCOMPARE(host.frame().applyButton()->isEnabled(), isPicture);
        host.clickOk();
        QVERIFY(host.bar.put(Id::MenuGroupIndex, 1));
        QVERIFY(host.bar.put(Id::MenuItemIndex, 1));
        QCOMPARE(host.bar.get(Id::MenuItemImage),
                 isPicture ? DispatchValue(held) : DispatchValue(PictureRef()));
    }
};

QTEST_MAIN(MenugroupsPageTest)
#include "tst_menugroupspage.moc"
