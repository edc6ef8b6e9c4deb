#include "menubar/control/LanebarHitTest.h"

#include "menubar/control/LanebarCanvas.h"
#include "menubar/control/LanebarGeometry.h"
#include "menubar/control/LanebarState.h"
#include "menubar/control/LanebarSurface.h"

namespace lanebar {

namespace {

Hit groupOrNothing(int32_t index, int32_t groupCount)
{
    return index >= 1 && index <= groupCount ? Hit{HitGroup, index} : Hit{};
}

// The open square of an arrow button: its edges do not count.
bool onArrow(const LanebarGeometry& geometry, double x, double y, int which)
{
    const QRectF button = geometry.arrowRect(which);
    return button.left() < x && x < button.right() && button.top() < y && y < button.bottom();
}

} // namespace

Hit LanebarHitTest::hitTest(const LanebarState& state, LanebarCanvas& canvas, int32_t x, int32_t y)
{
    const LanebarGeometry geometry = LanebarGeometry::of(state, canvas.surface());
    if (const int32_t header = geometry.headerAt(y))
        return groupOrNothing(header, geometry.groupCount());
    if (!geometry.inItemArea(y))
        return {};

    const MenuGroup* open = state.openGroup();
    if (!open)
        return {};
    const int32_t offset = open->ScrollOffset;
    if (offset > 0 && onArrow(geometry, x, y, LanebarGeometry::kUpArrow))
        return {HitUpArrow, 0};
    if (open->MoreBelow && onArrow(geometry, x, y, LanebarGeometry::kDownArrow))
        return {HitDownArrow, 0};

    // A slot answers on its icon frame and on the line of its caption below
    // it; the rest of the slot is dead. A font size the canvas refuses leaves
    // the size it has for measuring.
    const double frame = geometry.frameSide();
    canvas.setFontSize(state.MenuItemFontSize);
    const double lineHeight = canvas.textHeight(QStringLiteral("some itemtext"));
    const int32_t listTop = int32_t(geometry.upperHeadersBottom()) + 1 + LanebarGeometry::kListGap;
    if (y <= listTop)
        return {};
    const int32_t depth = (y - listTop) % LanebarGeometry::kItemSlotHeight;
    if (depth > frame + lineHeight)
        return {};
    const int32_t position = (y - listTop) / LanebarGeometry::kItemSlotHeight + 1;
    const MenuItem* item = open->item(position + offset);
    if (!item)
        return {};

    const bool onIcon = depth <= frame;
    const double width =
        onIcon ? frame : LanebarGeometry::roundHalfEven(canvas.textWidth(item->Caption));
    const double left = (geometry.width() - width) / 2;
    if (left <= x && x <= left + width)
        return {onIcon ? HitItemIcon : HitItemCaption, position};
    return {};
}

} // namespace lanebar
