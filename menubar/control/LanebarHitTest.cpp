#include "menubar/control/LanebarHitTest.h"

#include "menubar/control/LanebarCanvas.h"
#include "menubar/control/LanebarGeometry.h"
#include "menubar/control/LanebarState.h"
#include "menubar/control/LanebarSurface.h"

#include <cmath>
#include <exception>

namespace lanebar {

namespace {

constexpr int kHeader = LanebarGeometry::kHeaderHeight;
constexpr int kSlot = LanebarGeometry::kItemSlotHeight;
constexpr int kGap = LanebarGeometry::kListGap;

double rounded(double v)
{
    return LanebarGeometry::roundHalfEven(v);
}

int32_t floorDiv(double value, int divisor)
{
    return int32_t(std::floor(value / divisor));
}

Hit groupOrNothing(int32_t index, int32_t groupCount)
{
    return index >= 1 && index <= groupCount ? Hit{HitGroup, index} : Hit{};
}

// The open 16 x 16 px square of an arrow button: its edges do not count.
bool onArrow(const LanebarGeometry& geometry, double x, double y, double top)
{
    const double left = geometry.ArrowLeft();
    const int side = LanebarGeometry::kArrowSizePx;
    return left < x && x < left + geometry.pxX(side) && top < y && y < top + geometry.pxY(side);
}

// The height of a line of item text, and the width of a caption, with the
// item font size on the canvas. A font size that cannot be set leaves the
// size the canvas has.
void applyItemFontSize(LanebarCanvas& canvas, double size)
{
    try {
        canvas.setFontSize(size);
    } catch (const std::exception&) {
    }
}

} // namespace

Hit LanebarHitTest::HitTest(const LanebarState& state, LanebarCanvas& canvas, int32_t x, int32_t y)
{
    const LanebarGeometry geometry = LanebarGeometry::of(state, canvas.surface());
    const int32_t groupCount = geometry.groupCount();
    const int32_t c = geometry.groupIndex() * kHeader;
    const int32_t a = c + 1;
    const double d = rounded(a + geometry.height() - groupCount * kHeader - geometry.pxY(4));
    const double e = rounded(geometry.height() - geometry.pxY(4));

    if (0 < y && y <= c)
        return groupOrNothing(floorDiv(y, kHeader) + 1, groupCount);
    if (!(a < y && y <= d)) {
        if (d + 1 < y && y <= e)
            return groupOrNothing(floorDiv(y - (d - a), kHeader) + 1, groupCount);
        return {};
    }

    const MenuGroup* open = state.openGroup();
    if (!open)
        return {};
    const int32_t offset = open->ScrollOffset;
    if (offset > 0 && onArrow(geometry, x, y, geometry.ArrowTop(LanebarGeometry::kUpArrow)))
        return {HitUpArrow, 0};
    if (open->MoreBelow &&
        onArrow(geometry, x, y, rounded(geometry.ArrowTop(LanebarGeometry::kDownArrow))))
        return {HitDownArrow, 0};

    const double m = geometry.frameSide();
    applyItemFontSize(canvas, state.MenuItemFontSize);
    const double lineHeight = canvas.textHeight(QStringLiteral("some itemtext"));
    if (y <= a + kGap)
        return {};
    // The depth within the item slot: below the caption line a slot is dead.
    const int32_t depth = (y - a - kGap) % kSlot;
    if (depth > m + lineHeight)
        return {};
    const int32_t position = (y - a - kGap) / kSlot + 1;
    const MenuItem* item = open->item(position + offset);
    if (!item)
        return {};

    const bool onIcon = depth <= m;
    const double width = onIcon ? m : rounded(canvas.textWidth(item->Caption));
    const double left = (geometry.width() - width) / 2;
    if (left <= x && x <= left + width)
        return {onIcon ? HitItemIcon : HitItemCaption, position};
    return {};
}

} // namespace lanebar
