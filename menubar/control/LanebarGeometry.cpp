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

double LanebarGeometry::lowerBlockOffset() const
{
    return roundHalfEven(spaceBetweenHeaderBlocks());
}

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

double LanebarGeometry::ArrowLeft() const
{
    return m_width - pxX(24);
}

double LanebarGeometry::ArrowTop(int which) const
{
    switch (which) {
    case kUpArrow:
        return m_groupIndex * kHeaderHeight + pxY(4);
    case kDownArrow:
        return m_height - pxY(21) - (m_groupCount - m_groupIndex) * kHeaderHeight - pxY(4);
    default:
        return 0;
    }
}

} // namespace lanebar
