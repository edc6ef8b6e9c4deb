#pragma once

#include "platform/com/Picture.h"

#include <QList>
#include <QString>

namespace lanebar {

struct LocalItem
{
    QString caption;
    // Shared with the control, not copied.
    platform::com::PictureRef picture;
};

struct LocalGroup
{
    QString caption;
    QList<LocalItem> items;
};

// The groups page's copy of a bar: groups numbered 1 to n, each with items
// numbered 1 to m, the shown group g (0: none) and the shown item i of that
// group (0: none). Only data: the page takes it from the control and writes
// it back.
class LocalMenu
{
public:
    QList<LocalGroup> groups;
    int groupIndex = 0;
    int itemIndex = 0;

    int groupCount() const { return int(groups.size()); }
    // m, the items of the shown group (0 when none is shown).
    int itemCount() const;
    // nullptr when no group (or item) is shown.
    LocalGroup* shownGroup();
    const LocalGroup* shownGroup() const;
    LocalItem* shownItem();
    const LocalItem* shownItem() const;

    // Shows group g (0 to n) at its first item, or at no item when it has none.
    void showGroup(int group);
    // A new group with no caption and no items, shown, at no item.
    void addGroup();
    // Removes the shown group (group 1 when none is shown); the groups after it
    // move down. The same place shows the group that moved into it, or the new
    // last group.
    void removeGroup();

    void nextItem();
    void previousItem();
    // A new item with no caption and no picture, appended to the shown group
    // and shown.
    void addItem();
    // Removes the shown item; the same place shows the item that moved into it,
    // or the new last item.
    void removeItem();
};

} // namespace lanebar
