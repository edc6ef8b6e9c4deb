#pragma once

#include "menubar/control/RedrawLook.h"

#include <cstdint>
#include <functional>
#include <QObject>
#include <QPoint>

class QTimer;
class QWidget;

namespace lanebar {

class LanebarCanvas;
class LanebarEvents;
struct LanebarState;
struct Hit;
enum HitKind : int32_t;

// Turns what happens on the bar's surface into state changes, redraws and
// events: hover and pressed looks, opening a group, choosing an item,
// scrolling with the arrows (repeated every 300 ms while one is held) and
// noticing within 100 ms that the mouse has left. The surface's own mouse,
// click and key events are raised first, before the bar acts on them; the
// bar's own events come last, after the redraw.
//
// A bar the mouse is not over, with no arrow held, runs no timer.
class LanebarInteraction : public QObject
{
    Q_OBJECT

public:
    using RedrawFunction = std::function<void(RedrawLook look, int32_t index)>;
    using TextFunction = std::function<QString()>;
    // The mouse cursor's position on the screen, in pixels.
    using CursorSource = std::function<QPoint()>;

    struct Parts
    {
        LanebarState& state;
        QWidget& surface;
        LanebarCanvas& canvas;
        LanebarEvents& events;
        QTimer& timArrows;
        QTimer& timCheckState;
        RedrawFunction redraw;
        // The tooltip text the container keeps for the control.
        TextFunction containerToolTip;
    };

    LanebarInteraction(Parts parts, QObject* parent);

    // Tests put the cursor where they want it; QCursor::pos() by default.
    void setCursorSource(CursorSource source) { m_cursor = std::move(source); }
    // The cursor relative to the surface in whole twips, 2 px left of and above
    // the cursor itself.
    QPoint cursorPosition() const;

    void mouseDown(int16_t button, int16_t shift, float x, float y);
    void mouseMove(int16_t button, int16_t shift, float x, float y);
    void mouseUp(int16_t button, int16_t shift, float x, float y);
    void click();
    void dblClick();
    void keyDown(int16_t keyCode, int16_t shift);
    void keyPress(int16_t keyAscii);
    void keyUp(int16_t keyCode, int16_t shift);
    void arrowsTick();
    void checkStateTick();

    // What a click on a header or on an item does, for every way of choosing one.
    void openGroup(int32_t group);
    void selectItem(int32_t item);

private:
    enum class ItemEvent { Selected, Highlighted };

    void raiseItemEvent(ItemEvent event, int32_t item);
    Hit hitAt(int32_t x, int32_t y) const;
    Hit hitAtCursor() const;
    // The scroll offset of the open group; 0 when no group can be read.
    int32_t scrollOffset() const;
    // What a press on a scroll arrow does, at the mouse-down, at each repeat
    // and at the second press of a double click.
    void stepArrow(HitKind arrow);
    void redraw(RedrawLook look = RedrawLook::Plain, int32_t index = 0)
    {
        m_parts.redraw(look, index);
    }

    Parts m_parts;
    CursorSource m_cursor;
};

} // namespace lanebar
