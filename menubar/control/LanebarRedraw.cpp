#include "menubar/control/Lanebar.h"
#include "menubar/control/LanebarSurface.h"

namespace lanebar {

// Until the bar paints its headers and items, a full redraw clears the
// surface to its background and shows it.
void Lanebar::Redraw(bool groupHot, bool itemHot, int32_t index, bool upPressed, bool downPressed)
{
    m_picMenu->clear();
    m_picMenu->refresh();
    emit redrawn(groupHot, itemHot, index, upPressed, downPressed);
}

} // namespace lanebar
