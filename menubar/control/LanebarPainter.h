#pragma once

#include <cstdint>
#include <QString>

namespace lanebar {

class LanebarCanvas;
class LanebarGeometry;
struct LanebarState;

// Draws the whole bar from its state: the visible items of the open group with
// the scroll arrows, then the group headers over them. Nothing is kept between
// two redraws apart from each group's MoreBelow, which tells the hit test
// whether the down arrow is shown.
class LanebarPainter
{
public:
    LanebarPainter(LanebarState& state, LanebarCanvas& canvas) : m_state(state), m_canvas(canvas) {}

    // Header number index is hot when groupHot, the item at visible position
    // index (1 is the first visible) when itemHot; the arrows look pressed when
    // upPressed or downPressed.
    void Redraw(bool groupHot, bool itemHot, int32_t index, bool upPressed, bool downPressed);

private:
    void DrawItemArea(const LanebarGeometry& geometry, bool itemHot, int32_t index, bool upPressed,
                      bool downPressed);
    void DrawGroupHeaders(const LanebarGeometry& geometry, bool groupHot, int32_t index);
    void DrawGroupHeader(const LanebarGeometry& geometry, double top, int32_t group, bool hot);
    void DrawItem(const LanebarGeometry& geometry, double top, int32_t group, int32_t item,
                  bool hot);

    void drawArrow(const LanebarGeometry& geometry, int which, bool pressed);
    void applyFont(uint32_t colour, bool bold, const QString& name, bool italic, bool underline,
                   double size);
    QString shortenedToFit(const LanebarGeometry& geometry, const QString& caption);
    void printCentred(const QString& text, double width, double top, int bandHeight);

    LanebarState& m_state;
    LanebarCanvas& m_canvas;
};

} // namespace lanebar
