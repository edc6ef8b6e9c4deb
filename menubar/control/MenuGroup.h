#pragma once

#include "menubar/control/MenuItem.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace lanebar {

// One group: a header button and the items listed while the group is open.
// Items holds the slots 0..ItemCount(); slot 0 is a spare that is never drawn.
struct MenuGroup
{
    QString Caption;
    // Items scrolled out above the visible list; only the scroll arrows change it.
    int32_t ScrollOffset = 0;
    // Whether the last redraw showed the down arrow; only drawing changes it.
    bool MoreBelow = false;
    std::vector<MenuItem> Items = std::vector<MenuItem>(1);

    int32_t ItemCount() const { return int32_t(Items.size()) - 1; }
    // Keeps the items up to count; new ones have no caption and no picture.
    // Slot 0 always stays, whatever count a stored form may carry.
    void setItemCount(int32_t count) { Items.resize(std::size_t(std::max(count, 0)) + 1); }

    // The item in slot index, or nullptr when there is no such slot.
    const MenuItem* item(int32_t index) const
    {
        return index >= 0 && index <= ItemCount() ? &Items[std::size_t(index)] : nullptr;
    }
    MenuItem* item(int32_t index)
    {
        return index >= 0 && index <= ItemCount() ? &Items[std::size_t(index)] : nullptr;
    }
};

} // namespace lanebar
