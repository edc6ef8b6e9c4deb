#pragma once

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
    using RedrawFunction = std::function<void(bool groupHot, bool itemHot, int32_t index,
                                              bool upPressed, bool downPressed)>;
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
    QPoint CursorPosition() const;

    void MouseDown(int16_t button, int16_t shift, float x, float y);
    void MouseMove(int16_t button, int16_t shift, float x, float y);
    void MouseUp(int16_t button, int16_t shift, float x, float y);
    void Click();
    void DblClick();
    void KeyDown(int16_t keyCode, int16_t shift);
    void KeyPress(int16_t keyAscii);
    void KeyUp(int16_t keyCode, int16_t shift);
    void ArrowsTick();
    void CheckStateTick();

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
    void scrollBy(int32_t items);
    void redrawPlain() { m_parts.redraw(false, false, 0, false, false); }
    void redrawGroupHot(int32_t group) { m_parts.redraw(true, false, group, false, false); }
    void redrawItemHot(int32_t position) { m_parts.redraw(false, true, position, false, false); }
    void redrawUpPressed() { m_parts.redraw(false, false, 0, true, false); }
    void redrawDownPressed() { m_parts.redraw(false, false, 0, false, true); }

    Parts m_parts;
    CursorSource m_cursor;
};

} // namespace lanebar
