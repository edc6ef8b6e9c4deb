/*
 * Derives every position from the bar's size, its group count, the open group and the two pixel
 * sizes, all fixed at construction. The space left between the two header blocks is the base
 * value: the lower headers, the slot count and the mouse bounds follow from it. Item positions
 * build on the list top and the slot height, and the rectangles combine these results. Nothing is
 * cached, so calls may come in any order.
 */
#include "menubar/control/LanebarGeometry.h"

#include "menubar/control/LanebarState.h"
#include "platform/Twips.h"

#include <cmath>
#include <QWidget>

namespace lanebar {

LanebarGeometry::LanebarGeometry(int width, int height, int groupCount, int groupIndex)
    : m_width(width), m_height(height), m_groupCount(groupCount), m_groupIndex(groupIndex),
      m_twipsPerPixelX(platform::Twips::perPixelX()), m_twipsPerPixelY(platform::Twips::perPixelY())
{}

LanebarGeometry LanebarGeometry::of(const LanebarState& state, const QWidget& surface)
{
    const auto width = int(std::lround(platform::Twips::fromPixelsX(surface.width())));
    const auto height = int(std::lround(platform::Twips::fromPixelsY(surface.height())));
    return LanebarGeometry(width, height, state.MenuGroupCount(), state.MenuGroupIndex);
}

// std::round takes halves away from zero, so exact halves go through v / 2 instead: 2.5 gives 2 x
// round(1.25) = 2, and 3.5 gives 2 x round(1.75) = 4.
double LanebarGeometry::roundHalfEven(double v)
{
    const double nearest = std::round(v);
    const bool isHalf = std::abs(v - std::trunc(v)) == 0.5;
    return isHalf ? 2.0 * std::round(v / 2.0) : nearest;
}

// H - N x 250 - 4 px: what is left for the item list once the headers and the
// 4 px margin at the bottom are taken away.
double LanebarGeometry::spaceBetweenHeaderBlocks() const
{
    return m_height - m_groupCount * kHeaderHeight - pxY(4);
}

// At 15 twips per pixel, a bar 6000 high with four groups leaves 6000 - 1000 - 60 = 4940.
double LanebarGeometry::lowerBlockOffset() const
{
    return roundHalfEven(spaceBetweenHeaderBlocks());
}

// In that bar with group 2 open, header 2 starts at 251 and header 3 at 4940 + 501 = 5441.
double LanebarGeometry::headerTop(int group) const
{
    const double stacked = (group - 1) * kHeaderHeight + 1;
    return group <= m_groupIndex ? stacked : lowerBlockOffset() + stacked;
}

int LanebarGeometry::listTop() const
{
    return m_groupIndex * kHeaderHeight + kListGap;
}

int LanebarGeometry::wholeSlots() const
{
    // floor keeps a negative result below zero where a plain cast would give 0. With 4940 twips of
    // space, (4940 - 150) / 1000 gives 4 slots.
    return int(std::floor((spaceBetweenHeaderBlocks() - kListGap) / kItemSlotHeight));
}

int LanebarGeometry::slotTop(int visiblePosition) const
{
    return listTop() + (visiblePosition - 1) * kItemSlotHeight;
}

double LanebarGeometry::iconLeft() const
{
    return (m_width - pxX(32)) / 2;
}

double LanebarGeometry::iconTop(double slotTop) const
{
    // The 2.5 px centre a 32 px icon in the 37 px frame, matching the inset that iconLeft() and
    // frameLeft() give sideways.
    return roundHalfEven(slotTop + pxY(2.5));
}

// The icon frame is square; both sides use the horizontal pixel size.
double LanebarGeometry::frameSide() const
{
    return roundHalfEven(pxX(37));
}

double LanebarGeometry::frameLeft() const
{
    return (m_width - frameSide()) / 2;
}

double LanebarGeometry::captionBandTop(double slotTop) const
{
    return slotTop + frameSide();
}

double LanebarGeometry::arrowLeft() const
{
    return m_width - pxX(24);
}

double LanebarGeometry::arrowTop(int which) const
{
    switch (which) {
    case kUpArrow:
        return m_groupIndex * kHeaderHeight + pxY(4);
    case kDownArrow:
        // Measured up from the bottom edge, past the headers below the open group: 6000 - 315 -
        // 500 - 60 = 5125 in the example bar.
        return m_height - pxY(21) - (m_groupCount - m_groupIndex) * kHeaderHeight - pxY(4);
    default:
        return 0;
    }
}

double LanebarGeometry::upperHeadersBottom() const
{
    return m_groupIndex * kHeaderHeight;
}

double LanebarGeometry::itemAreaBottom() const
{
    return roundHalfEven(upperHeadersBottom() + 1 + spaceBetweenHeaderBlocks());
}

double LanebarGeometry::lowerHeadersShift() const
{
    // Subtracting this from a height in the lower block closes the gap, so headerAt() can count
    // headers as if they were one stack.
    return itemAreaBottom() - (upperHeadersBottom() + 1);
}

double LanebarGeometry::lowerHeadersBottom() const
{
    return roundHalfEven(m_height - pxY(4));
}

// With group 2 open in the example bar, y = 5443 becomes 5443 - 4940 = 503, and 503 / 250 gives
// header 3. At y = 5940 the result is 5, one past the last group, so callers have to check the
// range.
int32_t LanebarGeometry::headerAt(double y) const
{
    if (0 < y && y <= upperHeadersBottom())
        return int32_t(std::floor(y / kHeaderHeight)) + 1;
    if (itemAreaBottom() + 1 < y && y <= lowerHeadersBottom())
        return int32_t(std::floor((y - lowerHeadersShift()) / kHeaderHeight)) + 1;
    return 0;
}

bool LanebarGeometry::inItemArea(double y) const
{
    // The extra twip matches the one in headerAt(): a y of exactly 501 in the example belongs to
    // neither a header nor the item area.
    return upperHeadersBottom() + 1 < y && y <= itemAreaBottom();
}

QRectF LanebarGeometry::headerRect(int group) const
{
    return {0, headerTop(group), double(m_width), double(kHeaderHeight)};
}

QRectF LanebarGeometry::iconFrameRect(int visiblePosition) const
{
    return {frameLeft(), double(slotTop(visiblePosition)), frameSide(), frameSide()};
}

QRectF LanebarGeometry::itemRect(int visiblePosition) const
{
    return {0, double(slotTop(visiblePosition)), double(m_width), frameSide() + kCaptionBandHeight};
}

// The arrows stand on whole twips, so that the button painted and the
// button that answers share their edges.
QRectF LanebarGeometry::arrowRect(int which) const
{
    return {arrowLeft(), roundHalfEven(arrowTop(which)), pxX(kArrowSizePx), pxY(kArrowSizePx)};
}

} // namespace lanebar
