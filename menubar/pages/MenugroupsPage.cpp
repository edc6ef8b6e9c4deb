/*
 * Edits a bar's groups and items in a local copy and writes that copy to the control on apply. The
 * first show reads the control into m_local; button and text handlers change m_local, redraw the
 * page from it and raise the changed mark. Moving between groups and adding one also reach the
 * control at once, while item changes, captions and removals wait for apply. m_onControl keeps the
 * control's own contents apart from the copy, so that they can be restored when a raised group
 * count cuts them down.
 */
#include "menubar/pages/MenugroupsPage.h"

#include "menubar/pages/PictureBox.h"
#include "platform/PictureLoader.h"
#include "platform/widgets/CommonDialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace lanebar {

namespace {

const QString kMenuGroupCount = QStringLiteral("MenuGroupCount");
const QString kMenuGroupIndex = QStringLiteral("MenuGroupIndex");
const QString kMenuGroupCaption = QStringLiteral("MenuGroupCaption");
const QString kMenuItemCount = QStringLiteral("MenuItemCount");
const QString kMenuItemIndex = QStringLiteral("MenuItemIndex");
const QString kMenuItemCaption = QStringLiteral("MenuItemCaption");
const QString kMenuItemImage = QStringLiteral("MenuItemImage");

QLabel* label(QWidget* frame, const QString& name, const QString& text, const QRect& twips,
              QWidget* buddy)
{
    auto* made = new QLabel(text, frame);
    made->setObjectName(name);
    platform::placeInTwips(*made, twips);
    made->setBuddy(buddy);
    return made;
}

} // namespace

MenugroupsPage::MenugroupsPage(QWidget* parent)
    : LanebarPropertyPage(QStringLiteral("Menugroups"), QStringLiteral("Menu"), parent)
{
    buildGroupsFrame();
    buildItemsFrame();
    // The caption box is created after the Browse button, so without this chain the Tab key would
    // reach Browse first.
    QWidget::setTabOrder(m_cmdRemoveItem, m_txtMenuItemCaption);
    QWidget::setTabOrder(m_txtMenuItemCaption, m_cmdBrowse);
}

QPushButton* MenugroupsPage::commandButton(QWidget* parent, const QString& name,
                                           const QString& text, const QString& toolTip,
                                           const QRect& twips)
{
    auto* button = place<QPushButton>(parent, name, twips);
    button->setText(text);
    // Buttons such as "<" and "X" say little when read aloud, so the tool tip doubles as the
    // accessible name. Browse passes an empty tip and gets neither.
    if (!toolTip.isEmpty()) {
        button->setToolTip(toolTip);
        button->setAccessibleName(toolTip);
    }
    return button;
}

void MenugroupsPage::buildGroupsFrame()
{
    // The frame is made before the boxes and buttons that lie over it: they are its siblings on
    // the page, and later siblings stack on top. Their places are therefore relative to the page,
    // while the labels' places are relative to the frame. The index label at y 360 in a frame at y
    // 120 lands at 480, level with its box.
    m_frmMenugroups =
        place<QGroupBox>(this, QStringLiteral("frmMenugroups"), {120, 120, 5655, 1215});
    m_frmMenugroups->setTitle(QStringLiteral("Groups"));
    m_txtMenuGroupIndex =
        place<QLineEdit>(this, QStringLiteral("txtMenuGroupIndex"), {1560, 480, 375, 330});
    m_txtMenuGroupIndex->setEnabled(false);
    m_cmdPrevGroup = commandButton(this, QStringLiteral("cmdPrevGroup"), QStringLiteral("<"),
                                   QStringLiteral("Previous group"), {2115, 480, 400, 330});
    m_cmdNextGroup = commandButton(this, QStringLiteral("cmdNextGroup"), QStringLiteral(">"),
                                   QStringLiteral("Next group"), {2520, 480, 400, 330});
    m_cmdNewGroup = commandButton(this, QStringLiteral("cmdNewGroup"), QStringLiteral("+"),
                                  QStringLiteral("Add group"), {2925, 480, 400, 330});
    m_cmdRemoveGroup = commandButton(this, QStringLiteral("cmdRemoveGroup"), QStringLiteral("X"),
                                     QStringLiteral("Remove group"), {3315, 480, 405, 330});
    m_txtMenuGroupCaption =
        place<QLineEdit>(this, QStringLiteral("txtMenuGroupCaption"), {1560, 855, 1740, 330});
    label(m_frmMenugroups, QStringLiteral("lblMenuGroupIndex"), QStringLiteral("Index:"),
          {240, 360, 855, 255}, m_txtMenuGroupIndex);
    label(m_frmMenugroups, QStringLiteral("lblMenuGroupCaption"), QStringLiteral("Caption:"),
          {240, 840, 735, 255}, m_txtMenuGroupCaption);

    connect(m_cmdPrevGroup, &QPushButton::clicked, this, &MenugroupsPage::previousGroup);
    connect(m_cmdNextGroup, &QPushButton::clicked, this, &MenugroupsPage::nextGroup);
    connect(m_cmdNewGroup, &QPushButton::clicked, this, &MenugroupsPage::newGroup);
    connect(m_cmdRemoveGroup, &QPushButton::clicked, this, &MenugroupsPage::removeGroup);
    connect(m_txtMenuGroupCaption, &QLineEdit::textChanged, this,
            &MenugroupsPage::groupCaptionEdited);
    // The index box is disabled, so its text changes only when the page fills it in.
    connect(m_txtMenuGroupIndex, &QLineEdit::textChanged, this, &MenugroupsPage::markChanged);
}

void MenugroupsPage::buildItemsFrame()
{
    // The two coordinate systems mix here as well: buttons, labels and the picture box belong to
    // the frame, the text boxes to the page. The item buttons at y 360 inside the frame at y 1440
    // line up with the index box at y 1800 on the page. Moving the frame means moving the text
    // boxes by hand.
    m_frmMenuitems =
        place<QGroupBox>(this, QStringLiteral("frmMenuitems"), {120, 1440, 5655, 1935});
    m_frmMenuitems->setTitle(QStringLiteral("Items"));
    m_cmdPrevItem =
        commandButton(m_frmMenuitems, QStringLiteral("cmdPrevItem"), QStringLiteral("<"),
                      QStringLiteral("Previous item"), {1995, 360, 400, 330});
    m_cmdNextItem =
        commandButton(m_frmMenuitems, QStringLiteral("cmdNextItem"), QStringLiteral(">"),
                      QStringLiteral("Next item"), {2400, 360, 400, 330});
    m_cmdNewItem = commandButton(m_frmMenuitems, QStringLiteral("cmdNewItem"), QStringLiteral("+"),
                                 QStringLiteral("Add item"), {2805, 360, 400, 330});
    m_cmdRemoveItem =
        commandButton(m_frmMenuitems, QStringLiteral("cmdRemoveItem"), QStringLiteral("X"),
                      QStringLiteral("Remove item"), {3195, 360, 400, 330});
    m_picIcon = new PictureBox(QStringLiteral("picIcon"), m_frmMenuitems);
    platform::placeInTwips(*m_picIcon, {1440, 1200, 495, 495});
    m_cmdBrowse = commandButton(m_frmMenuitems, QStringLiteral("cmdBrowse"),
                                QStringLiteral("Browse .."), QString(), {2160, 1320, 855, 375});
    m_txtMenuItemIndex =
        place<QLineEdit>(this, QStringLiteral("txtMenuItemIndex"), {1560, 1800, 375, 330});
    m_txtMenuItemIndex->setEnabled(false);
    m_txtMenuItemCaption =
        place<QLineEdit>(this, QStringLiteral("txtMenuItemCaption"), {1560, 2160, 2100, 330});
    m_txtMenuItemImage =
        place<QLineEdit>(this, QStringLiteral("txtMenuItemImage"), {4080, 2760, 1245, 285});
    m_txtMenuItemImage->hide();
    label(m_frmMenuitems, QStringLiteral("lblMenuItemIndex"), QStringLiteral("Index:"),
          {240, 360, 975, 255}, m_txtMenuItemIndex);
    label(m_frmMenuitems, QStringLiteral("lblMenuItemCaption"), QStringLiteral("Caption:"),
          {240, 840, 735, 255}, m_txtMenuItemCaption);
    label(m_frmMenuitems, QStringLiteral("lblMenuItemImage"), QStringLiteral("Image:"),
          {240, 1200, 855, 255}, nullptr);

    connect(m_cmdPrevItem, &QPushButton::clicked, this, &MenugroupsPage::previousItem);
    connect(m_cmdNextItem, &QPushButton::clicked, this, &MenugroupsPage::nextItem);
    connect(m_cmdNewItem, &QPushButton::clicked, this, &MenugroupsPage::newItem);
    connect(m_cmdRemoveItem, &QPushButton::clicked, this, &MenugroupsPage::removeItem);
    connect(m_cmdBrowse, &QPushButton::clicked, this, &MenugroupsPage::browse);
    connect(m_txtMenuItemCaption, &QLineEdit::textChanged, this,
            &MenugroupsPage::itemCaptionEdited);
    connect(m_txtMenuItemIndex, &QLineEdit::textChanged, this, &MenugroupsPage::markChanged);
}

void MenugroupsPage::showSelection()
{
    // Later shows skip the read, so edits not yet applied survive switching away from the page and
    // back.
    if (!m_localCopied)
        CopyPropsToLocal();
    FillScreenWithPropValues();
    // Has to come last: filling the boxes fires their textChanged signals, whose handlers set the
    // mark.
    setChanged(false);
}

void MenugroupsPage::applyChanges()
{
    CopyLocalToProps();
}

// The control exposes captions, items and pictures only for the group and item that are open, so
// reading everything means stepping its own indexes through all of them and putting the group
// index back afterwards.
void MenugroupsPage::CopyPropsToLocal()
{
    m_localCopied = true;
    // An unreadable count reads as 0, and a negative one is raised to 0 because a list cannot have
    // a negative size.
    const int groupCount = std::max(0, readInt(kMenuGroupCount));
    m_local.groups = QList<LocalGroup>(groupCount);
    // Read before the loop, which overwrites the index on the control.
    const int shownGroup = readInt(kMenuGroupIndex);
    for (int group = 1; group <= groupCount; ++group) {
        LocalGroup& local = m_local.groups[group - 1];
        write(kMenuGroupIndex, int32_t(group));
        local.caption = readText(kMenuGroupCaption);
        local.items = QList<LocalItem>(std::max(0, readInt(kMenuItemCount)));
        for (int item = 1; item <= local.items.size(); ++item) {
            write(kMenuItemIndex, int32_t(item));
            local.items[item - 1] = {readText(kMenuItemCaption), readPicture(kMenuItemImage)};
        }
    }
    // The group goes back to the index read above. The item index was not saved and is set to 0.
    write(kMenuGroupIndex, int32_t(shownGroup));
    write(kMenuItemIndex, int32_t(0));
    // A group index loaded out of range from a form shows no group.
    m_local.showGroup(shownGroup >= 0 && shownGroup <= groupCount ? shownGroup : 0);
    // A copy by value: later edits to m_local leave this record of the control untouched.
    m_onControl = m_local.groups;
}

// Writes the copy in the order the control needs: the count, so that the groups exist, then each
// group opened in turn with its caption and items. A refused write is logged and the walk goes on.
void MenugroupsPage::CopyLocalToProps()
{
    // Raising the count cuts the groups' items, so it must precede the writing of items.
    write(kMenuGroupCount, int32_t(m_local.groupCount()));
    for (int group = 1; group <= m_local.groupCount(); ++group) {
        const LocalGroup& local = m_local.groups[group - 1];
        write(kMenuGroupIndex, int32_t(group));
        write(kMenuGroupCaption, local.caption);
        writeItems(local.items);
    }
    // The loop leaves the last group open; this opens the one shown on the page again.
    write(kMenuGroupIndex, int32_t(m_local.groupIndex));
    m_onControl = m_local.groups;
}

// With the group open in the bar: its item count, then every item.
void MenugroupsPage::writeItems(const QList<LocalItem>& items)
{
    // The count makes room for the items before their indexes are opened one by one.
    write(kMenuItemCount, int32_t(items.size()));
    for (int item = 1; item <= items.size(); ++item) {
        write(kMenuItemIndex, int32_t(item));
        write(kMenuItemCaption, items[item - 1].caption);
        // Set by reference, so the control and the copy share one picture object.
        writeReference(kMenuItemImage, items[item - 1].picture);
    }
}

// Redraws the page from m_local alone, without reading the control. The selection must already be
// moved when this runs: a changed caption text comes straight back through groupCaptionEdited or
// itemCaptionEdited and is stored in whatever is shown at that moment. With the new selection in
// place, each caption is merely stored over itself; with the old one, it would overwrite the entry
// just left.
void MenugroupsPage::FillScreenWithPropValues()
{
    const int groupCount = m_local.groupCount();
    const int group = m_local.groupIndex;
    const int item = m_local.itemIndex;
    const int itemCount = m_local.itemCount();
    const LocalGroup* shownGroup = m_local.shownGroup();
    const LocalItem* shownItem = m_local.shownItem();

    m_txtMenuGroupIndex->setText(QString::number(group));
    m_txtMenuItemIndex->setText(QString::number(itemCount == 0 ? 0 : item));
    // With no group shown the box is emptied, and the edit handler finds no group to store the
    // empty text in.
    m_txtMenuGroupCaption->setText(shownGroup ? shownGroup->caption : QString());
    m_picIcon->setPicture(shownItem ? shownItem->picture : nullptr);
    m_txtMenuItemCaption->setText(shownItem ? shownItem->caption : QString());
    m_txtMenuGroupCaption->setVisible(group > 0);

    // With group 0 of 3 shown, Previous is off, but Next is on and leads to group 1, and Remove is
    // on and takes group 1. With group 3 of 3 shown, Next is off.
    m_cmdPrevGroup->setEnabled(group > 1);
    m_cmdNextGroup->setEnabled(group < groupCount);
    m_cmdNewGroup->setEnabled(true);
    m_cmdRemoveGroup->setEnabled(groupCount > 0);

    m_txtMenuItemCaption->setVisible(group > 0 && item > 0);
    m_cmdBrowse->setEnabled(group > 0 && item > 0);
    m_cmdPrevItem->setEnabled(group > 0 && item > 1);
    // Item 2 of 3 allows a step on, item 3 of 3 does not, and an empty group gives 0 < 0, which is
    // off.
    m_cmdNextItem->setEnabled(group > 0 && item < itemCount);
    m_cmdNewItem->setEnabled(group > 0);
    m_cmdRemoveItem->setEnabled(group > 0 && itemCount > 0);
}

void MenugroupsPage::openGroupInBar()
{
    write(kMenuGroupIndex, int32_t(m_local.groupIndex));
}

void MenugroupsPage::nextGroup()
{
    if (m_local.groupIndex >= m_local.groupCount())
        return;
    m_local.showGroup(m_local.groupIndex + 1);
    openGroupInBar();
    FillScreenWithPropValues();
    // Moving counts as a change, since the shown group's index is among the values that apply
    // writes.
    setChanged(true);
}

void MenugroupsPage::previousGroup()
{
    // Stops at group 1, so stepping back never ends at "no group".
    if (m_local.groupIndex <= 1)
        return;
    m_local.showGroup(m_local.groupIndex - 1);
    openGroupInBar();
    FillScreenWithPropValues();
    setChanged(true);
}

void MenugroupsPage::newGroup()
{
    m_local.addGroup();
    // The count has to grow before the new group is opened, as the control refuses an index beyond
    // its count. Opening comes second for another reason too: restoring the items moves the
    // control's group index.
    raiseGroupCount(m_local.groupCount());
    openGroupInBar();
    FillScreenWithPropValues();
    setChanged(true);
}

// The bar gets room for the new group at once. A larger group count cuts
// every group of the control down to its first item, so the control's items
// are put back as it held them: a page cancelled now loses none of them.
// When the page has removed groups that are not yet applied, the bar keeps
// them until the page is applied.
void MenugroupsPage::raiseGroupCount(int count)
{
    // With 3 groups on the control, removing two on the page and adding one gives a count of 2, so
    // there is already room and nothing is written.
    if (count <= m_onControl.size())
        return;
    write(kMenuGroupCount, int32_t(count));
    // Restores from the record of the control, not from m_local, so edits not yet applied do not
    // slip through.
    for (int group = 1; group <= m_onControl.size(); ++group) {
        const QList<LocalItem>& items = m_onControl[group - 1].items;
        // A group of one item comes through the cut unharmed. A group without items is written as
        // well, which sets its count to 0 again.
        if (items.size() == 1)
            continue;
        write(kMenuGroupIndex, int32_t(group));
        writeItems(items);
    }
    // Only the item index is reset here; the caller opens the group it wants.
    write(kMenuItemIndex, int32_t(0));
    // Records each added group as the control now holds it, with one blank item. Going from 2 to 4
    // groups appends two such entries, and the next raise skips them because they have exactly one
    // item.
    while (m_onControl.size() < count)
        m_onControl.append(LocalGroup{QString(), {LocalItem()}});
}

// Changes the copy only. The control keeps all its groups until apply sends the smaller count and
// rewrites the groups that moved down.
void MenugroupsPage::removeGroup()
{
    if (m_local.groupCount() == 0)
        return;
    m_local.removeGroup();
    FillScreenWithPropValues();
    setChanged(true);
}

// Unlike a move between groups, a move between items is not passed on to the bar.
void MenugroupsPage::nextItem()
{
    m_local.nextItem();
    FillScreenWithPropValues();
    setChanged(true);
}

void MenugroupsPage::previousItem()
{
    m_local.previousItem();
    FillScreenWithPropValues();
    setChanged(true);
}

// An item needs a group to belong to; with none shown the page is left unmarked.
void MenugroupsPage::newItem()
{
    if (!m_local.shownGroup())
        return;
    m_local.addItem();
    FillScreenWithPropValues();
    setChanged(true);
}

void MenugroupsPage::removeItem()
{
    if (m_local.itemCount() == 0)
        return;
    m_local.removeItem();
    FillScreenWithPropValues();
    setChanged(true);
}

void MenugroupsPage::browse()
{
    LocalItem* item = m_local.shownItem();
    if (!item)
        return;
    const QString fileName = platform::CommonDialog::openFileName(this);
    // An empty name means that no file was chosen, and the item keeps its picture.
    if (fileName.isEmpty())
        return;
    const platform::com::PictureRef picture = platform::PictureLoader::fromFile(fileName);
    // The picture is tested before the item is touched, so a file that cannot be loaded leaves the
    // old image in place.
    if (!picture) {
        platform::CommonDialog::message(this, kMessageTitle, QStringLiteral("Invalid image !"));
        return;
    }
    item->picture = picture;
    // Nothing but the image has changed, so the box is updated directly instead of refilling the
    // page.
    m_picIcon->setPicture(picture);
    setChanged(true);
}

// Runs on every change of the text, typed or filled in by the page, and stores it in the copy; the
// control sees it on apply.
void MenugroupsPage::groupCaptionEdited(const QString& text)
{
    if (LocalGroup* group = m_local.shownGroup())
        group->caption = text;
    setChanged(true);
}

void MenugroupsPage::itemCaptionEdited(const QString& text)
{
    if (LocalItem* item = m_local.shownItem())
        item->caption = text;
    setChanged(true);
}

// Takes no argument, so it can serve the textChanged signals of both index boxes, whose text is
// not needed.
void MenugroupsPage::markChanged()
{
    setChanged(true);
}

} // namespace lanebar
