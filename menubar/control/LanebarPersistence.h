#pragma once

#include "menubar/control/LanebarState.h"
#include "platform/PropertyBag.h"

namespace lanebar {

// How a Lanebar is kept in the property bag of its host form: its entries,
// their order and defaults, and what loading makes of what it finds. Values go
// straight into the state, with none of the checks of the public setters.
//
// Loading converts each stored value to its field's type; a value that cannot
// be converted (a text under "MenuGroupCount", say) gives the entry's default.
// Out-of-range values are taken as stored, except the counts, which the group
// and item tables must be able to hold: a negative count loads as 0, and a bar
// loads at most LanebarState::kMaxSlots groups and items together, each count
// cut to what is left of that room.
class LanebarPersistence
{
public:
    // Gives a newly placed instance the defaults of its entries, so that
    // saving it unchanged stores none of them.
    static void initialise(LanebarState& state);
    // Every stored entry but "ToolTipText", which is written only.
    static void read(const platform::PropertyBag& bag, LanebarState& state);
    static void write(const LanebarState& state, const QString& containerToolTip,
                      platform::PropertyBag& bag);

private:
    static void readGroups(const platform::PropertyBag& bag, int32_t groupCount,
                           LanebarState& state);
    static void writeGroups(const LanebarState& state, platform::PropertyBag& bag);
};

} // namespace lanebar
