#pragma once

#include "menubar/control/RedrawLook.h"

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

    // The whole bar in the given look; index names the hot header or item.
    void redraw(RedrawLook look = RedrawLook::Plain, int32_t index = 0);

private:
    // hotItem is a visible position, 0 for none.
    void drawItemArea(const LanebarGeometry& geometry, int32_t hotItem, RedrawLook look);
    // hotGroup is a group number, 0 for none.
    void drawGroupHeaders(const LanebarGeometry& geometry, int32_t hotGroup);
    void drawGroupHeader(const LanebarGeometry& geometry, double top, int32_t group, bool hot);
    void drawItem(const LanebarGeometry& geometry, double top, int32_t group, int32_t item,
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
