/*
 * Keeps the page's groups and items together with a 1-based selection, where 0 means nothing is
 * shown. The add, remove and move methods adjust the indexes along with the lists, and the shown
 * lookups check the range and return null outside it.
 */
#include "menubar/pages/LocalMenu.h"

#include <algorithm>

namespace lanebar {

int LocalMenu::itemCount() const
{
    const LocalGroup* group = shownGroup();
    return group ? int(group->items.size()) : 0;
}

LocalGroup* LocalMenu::shownGroup()
{
    return groupIndex > 0 && groupIndex <= groupCount() ? &groups[groupIndex - 1] : nullptr;
}

const LocalGroup* LocalMenu::shownGroup() const
{
    return const_cast<LocalMenu*>(this)->shownGroup();
}

LocalItem* LocalMenu::shownItem()
{
    LocalGroup* group = shownGroup();
    return group && itemIndex > 0 && itemIndex <= group->items.size() ? &group->items[itemIndex - 1]
                                                                      : nullptr;
}

const LocalItem* LocalMenu::shownItem() const
{
    return const_cast<LocalMenu*>(this)->shownItem();
}

void LocalMenu::showGroup(int group)
{
    // The group index has to be set first, because itemCount counts the items of the group it
    // names.
    groupIndex = std::clamp(group, 0, groupCount());
    itemIndex = itemCount() > 0 ? 1 : 0;
}

void LocalMenu::addGroup()
{
    groups.append(LocalGroup());
    groupIndex = groupCount();
    itemIndex = 0;
}

void LocalMenu::removeGroup()
{
    if (groups.isEmpty())
        return;
    groups.removeAt(groupIndex > 0 ? groupIndex - 1 : 0);
    // With group 3 of 3 shown, the third is removed and min(3, 2) shows group 2; with group 1 of 3
    // shown, index 1 stays and names the former group 2.
    showGroup(std::min(groupIndex, groupCount()));
}

void LocalMenu::nextItem()
{
    itemIndex = std::min(itemIndex + 1, itemCount());
}

void LocalMenu::previousItem()
{
    // Stops at item 1, so stepping back never leads to the "no item" index 0.
    if (itemIndex > 1)
        --itemIndex;
}

void LocalMenu::addItem()
{
    LocalGroup* group = shownGroup();
    if (!group)
        return;
    group->items.append(LocalItem());
    itemIndex = int(group->items.size());
}

void LocalMenu::removeItem()
{
    LocalGroup* group = shownGroup();
    if (!group || group->items.isEmpty())
        return;
    group->items.removeAt(std::clamp(itemIndex, 1, int(group->items.size())) - 1);
    itemIndex = std::min(itemIndex, int(group->items.size()));
}

} // namespace lanebar
