#pragma once

namespace lanebar {

// How a full redraw shows the bar. The index that goes with a look names the
// header (GroupHot) or the visible position of the item, 1 for the first shown
// (ItemHot); the other looks need none.
enum class RedrawLook { Plain, GroupHot, ItemHot, UpPressed, DownPressed };

} // namespace lanebar
