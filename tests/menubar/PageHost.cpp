/*
 * Drives a bar in two ways: straight through its dispatch properties, and through the real
 * property pages opened over it. The caption properties act on whatever the group and item index
 * properties select, so filling and reading the bar both walk those indexes like a cursor. The
 * lookup, click and typing helpers search below the frame that openPages() creates, so openPages()
 * must run before them.
 */
#include "PageHost.h"

#include "platform/com/IPropertyPage.h"

#include <QLineEdit>
#include <QTabWidget>

using platform::com::DispatchValue;
namespace Id = LanebarLib::DispId;

PageHost::PageHost()
{
    m_valid = LanebarHost::useFreshRegistry(folder) && bar.create();
}

void PageHost::setGroups(const BarGroups& groups, int open)
{
    // The count goes in before any index, so that each group selected in the loop already exists.
    QVERIFY(bar.put(Id::MenuGroupCount, int32_t(groups.size())));
    for (int group = 1; group <= groups.size(); ++group) {
        const QStringList& captions = groups[group - 1];
        QVERIFY(bar.put(Id::MenuGroupIndex, group));
        QVERIFY(bar.put(Id::MenuGroupCaption, captions.first()));
        // The first caption belongs to the group itself: {"A", "x", "y"} gives an item count of 2,
        // with "x" as item 1 and "y" as item 2.
        QVERIFY(bar.put(Id::MenuItemCount, int32_t(captions.size() - 1)));
        for (int item = 1; item < captions.size(); ++item) {
            QVERIFY(bar.put(Id::MenuItemIndex, item));
            QVERIFY(bar.put(Id::MenuItemCaption, captions[item]));
        }
    }
    // The loop leaves the index on the last group filled, so the group to show is chosen last.
    QVERIFY(bar.put(Id::MenuGroupIndex, open));
    QVERIFY(bar.put(Id::MenuItemIndex, 0));
}

BarGroups PageHost::groups()
{
    // Reading moves the group index, so the open group is remembered here and put back at the end.
    const DispatchValue open = bar.get(Id::MenuGroupIndex);
    BarGroups read;
    const int count = bar.get(Id::MenuGroupCount).toInt32().value_or(0);
    for (int group = 1; group <= count; ++group) {
        (void)bar.put(Id::MenuGroupIndex, group);
        QStringList captions{bar.get(Id::MenuGroupCaption).toString().value_or(QString())};
        const int items = bar.get(Id::MenuItemCount).toInt32().value_or(0);
        for (int item = 1; item <= items; ++item) {
            (void)bar.put(Id::MenuItemIndex, item);
            captions << bar.get(Id::MenuItemCaption).toString().value_or(QString());
        }
        read << captions;
    }
    (void)bar.put(Id::MenuGroupIndex, open);
    return read;
}

void PageHost::openPages(const QString& caption)
{
    QList<platform::com::ObjectRef> pages;
    const platform::com::ComStatus made =
        platform::PropertyPageFrame::createPages(bar.object, pages);
    QVERIFY2(made, made ? "" : qPrintable(made.error().toString()));
    // If no page has the caption, page 0 is shown and the comparison of the tab text below fails.
    int initialPage = 0;
    for (int page = 0; page < pages.size(); ++page)
        if (platform::com::queryInterface<platform::com::IPropertyPage>(pages[page])->caption() ==
            caption)
            initialPage = page;
    m_frame = std::make_unique<platform::PropertyPageFrame>(
        pages, QList<platform::com::ObjectRef>{bar.object}, nullptr, initialPage);
    QTabWidget* tabs = m_frame->tabs();
    QCOMPARE(tabs->tabText(tabs->currentIndex()), caption);
    m_frame->show();
}

QWidget* PageHost::page(const QString& objectName) const
{
    return child<QWidget>(objectName);
}

void PageHost::click(const QString& buttonName) const
{
    auto* button = child<QAbstractButton>(buttonName);
    QVERIFY2(button->isEnabled(), qPrintable(buttonName + " is disabled"));
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void PageHost::type(const QString& boxName, const QString& text) const
{
    auto* box = child<QLineEdit>(boxName);
    QVERIFY2(box->isVisible(), qPrintable(boxName + " is hidden"));
    // Old text is selected and deleted first, so that the box ends up holding just `text`, even
    // when that is empty.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}
