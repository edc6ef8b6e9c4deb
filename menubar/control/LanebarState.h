#pragma once

#include "menubar/control/MenuGroup.h"
#include "platform/com/ComObject.h"
#include "platform/OleColor.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace lanebar {

// Everything one Lanebar stores, in the order of its fields, apart from the
// widgets that show it. The values are those of a control object just made,
// before its construction steps run.
struct LanebarState
{
    using OleColor = platform::OleColor::Value;

    // A bar holds at most this many groups and items together, whether set or
    // loaded: far more than any menu shows, and never so many that a count
    // can exhaust the memory of the host.
    static constexpr int32_t kMaxSlots = 1 << 16;

    QString ToolTipText;
    // MenuGroupCount is the number of real groups: Groups holds the slots
    // 0..MenuGroupCount(), slot 0 a spare that is never drawn nor saved.
    int32_t MenuGroupCount() const { return int32_t(Groups.size()) - 1; }
    // 0: no group is open. Setters keep it within 0..MenuGroupCount; values
    // loaded with a host form are taken as stored.
    int32_t MenuGroupIndex = 0;
    OleColor MenuGroupColor = 0;
    OleColor MenuGroupHoverColor = 0;
    bool MenuGroupFontBold = false;
    bool MenuGroupFontItalic = false;
    QString MenuGroupFontName;
    float MenuGroupFontSize = 0;
    bool MenuGroupFontUnderline = false;
    OleColor MenuGroupFontColor = 0;
    // Checked against the open group's items only when it is set.
    int32_t MenuItemIndex = 0;
    bool MenuItemFontBold = false;
    bool MenuItemFontItalic = false;
    QString MenuItemFontName;
    float MenuItemFontSize = 0;
    bool MenuItemFontUnderline = false;
    OleColor MenuItemFontColor = 0;
    OleColor ArrowBackColor = 0;
    OleColor BackColor = 0;
    // Kept for callers only.
    platform::com::ObjectRef ImageList;
    platform::com::PictureRef BackgroundImage;
    platform::com::PictureRef ArrowUpRaised;
    platform::com::PictureRef ArrowDownRaised;
    platform::com::PictureRef ArrowUpPressed;
    platform::com::PictureRef ArrowDownPressed;
    std::vector<MenuGroup> Groups = std::vector<MenuGroup>(1);
    // A button went down on the surface and the mouse has not moved nor been
    // released since.
    bool MouseHeld = false;

    // Keeps the groups up to count; new groups have no caption and no items.
    // Slot 0 always stays, whatever count a stored form may carry.
    void setMenuGroupCount(int32_t count) { Groups.resize(std::size_t(std::max(count, 0)) + 1); }

    const MenuGroup* group(int32_t index) const
    {
        return index >= 0 && index <= MenuGroupCount() ? &Groups[std::size_t(index)] : nullptr;
    }
    MenuGroup* group(int32_t index)
    {
        return const_cast<MenuGroup*>(std::as_const(*this).group(index));
    }
    // The open group, which may be the spare group 0; nullptr only when a
    // loaded MenuGroupIndex lies outside the groups.
    const MenuGroup* openGroup() const { return group(MenuGroupIndex); }
    MenuGroup* openGroup() { return group(MenuGroupIndex); }
    // Item MenuItemIndex of the open group, or nullptr when it does not exist.
    const MenuItem* currentItem() const
    {
        const MenuGroup* open = openGroup();
        return open ? open->item(MenuItemIndex) : nullptr;
    }
    MenuItem* currentItem() { return const_cast<MenuItem*>(std::as_const(*this).currentItem()); }
    // Whether a GroupIndex is one the control can keep as MenuGroupIndex.
    bool isGroupIndex(int32_t index) const { return index >= 0 && index <= MenuGroupCount(); }
    // The groups and the items of every group, the spare group's included.
    int64_t slotsInUse() const
    {
        int64_t inUse = MenuGroupCount();
        for (const MenuGroup& g : Groups)
            inUse += g.ItemCount();
        return inUse;
    }
};

} // namespace lanebar
