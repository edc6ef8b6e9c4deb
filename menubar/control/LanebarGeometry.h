#pragma once

#include <cstdint>
#include <QRectF>

class QWidget;

namespace lanebar {

struct LanebarState;

// Where everything of the bar lies, in twips, for one size and one open group.
// Painting, hit testing and the accessible parts all ask this class, so that
// what is drawn, what answers to the mouse and what a screen reader is told
// can never disagree. Pixel sizes are read from
// platform::Twips when the object is made: make a new one for every use.
class LanebarGeometry
{
public:
    static constexpr int kHeaderHeight = 250;
    static constexpr int kItemSlotHeight = 1000;
    static constexpr int kListGap = 150;
    static constexpr int kCaptionBandHeight = 250;
    static constexpr int kArrowSizePx = 16;
    static constexpr int kUpArrow = 0;
    static constexpr int kDownArrow = 1;

    LanebarGeometry(int width, int height, int groupCount, int groupIndex);
    // The bar as it stands: the drawing surface's size and the state's groups.
    static LanebarGeometry of(const LanebarState& state, const QWidget& surface);

    // Nearest integer, halves to the even neighbour.
    static double roundHalfEven(double v);

    double pxX(double pixels) const { return pixels * m_twipsPerPixelX; }
    double pxY(double pixels) const { return pixels * m_twipsPerPixelY; }

    int width() const { return m_width; }
    int height() const { return m_height; }
    int groupCount() const { return m_groupCount; }
    int groupIndex() const { return m_groupIndex; }

    // Headers 1..G stand at the top, G+1..N against the bottom edge.
    double headerTop(int group) const;
    double lowerBlockOffset() const;
    int listTop() const;
    // Whole item slots between the two header blocks; negative when the bar is too short.
    int wholeSlots() const;
    int slotTop(int visiblePosition) const;

    double iconLeft() const;
    double iconTop(double slotTop) const;
    double frameSide() const;
    double frameLeft() const;
    double captionBandTop(double slotTop) const;

    double arrowLeft() const;
    double arrowTop(int which) const;

    // The bounds the mouse finds things by. A header of the upper block
    // answers from 1 twip down to upperHeadersBottom(), the item area from
    // there to itemAreaBottom(), and the lower block of headers below that,
    // shifted down by lowerHeadersShift(), to lowerHeadersBottom().
    double upperHeadersBottom() const;
    double itemAreaBottom() const;
    double lowerHeadersShift() const;
    double lowerHeadersBottom() const;
    // The header whose block holds height y, by these bounds: a number from 1
    // up, which may lie beyond the groups; 0 between and outside the blocks.
    int32_t headerAt(double y) const;
    bool inItemArea(double y) const;

    // What is painted: a header across the bar, the icon frame at the top of
    // a visible slot (position 1 is the first shown), the whole item (its
    // frame and the caption band under it, across the bar), an arrow button.
    QRectF headerRect(int group) const;
    QRectF iconFrameRect(int visiblePosition) const;
    QRectF itemRect(int visiblePosition) const;
    QRectF arrowRect(int which) const;

private:
    double spaceBetweenHeaderBlocks() const;

    int m_width;
    int m_height;
    int m_groupCount;
    int m_groupIndex;
    double m_twipsPerPixelX;
    double m_twipsPerPixelY;
};

} // namespace lanebar
