#include "menubar/control/LanebarInteraction.h"

#include "menubar/control/LanebarCanvas.h"
#include "menubar/control/LanebarEvents.h"
#include "menubar/control/LanebarGeometry.h"
#include "menubar/control/LanebarHitTest.h"
#include "menubar/control/LanebarState.h"
#include "platform/Twips.h"

#include <QCursor>
#include <QTimer>
#include <QWidget>

namespace lanebar {

namespace {

int32_t wholeTwips(float v)
{
    return int32_t(LanebarGeometry::roundHalfEven(v));
}

} // namespace

LanebarInteraction::LanebarInteraction(Parts parts, QObject* parent)
    : QObject(parent), m_parts(std::move(parts)), m_cursor([] { return QCursor::pos(); })
{
    connect(&m_parts.timArrows, &QTimer::timeout, this, &LanebarInteraction::arrowsTick);
    connect(&m_parts.timCheckState, &QTimer::timeout, this, &LanebarInteraction::checkStateTick);
}

QPoint LanebarInteraction::cursorPosition() const
{
    const QPoint cursor = m_cursor();
    // The surface has no border: its outer rectangle starts at its client origin.
    const QPoint outerTopLeft = m_parts.surface.mapToGlobal(QPoint(0, 0));
    const double x = (cursor.x() - outerTopLeft.x() - 2) * platform::Twips::perPixelX();
    const double y = (cursor.y() - outerTopLeft.y() - 2) * platform::Twips::perPixelY();
    return {int(LanebarGeometry::roundHalfEven(x)), int(LanebarGeometry::roundHalfEven(y))};
}

Hit LanebarInteraction::hitAt(int32_t x, int32_t y) const
{
    return LanebarHitTest::hitTest(m_parts.state, m_parts.canvas, x, y);
}

Hit LanebarInteraction::hitAtCursor() const
{
    const QPoint at = cursorPosition();
    return hitAt(at.x(), at.y());
}

int32_t LanebarInteraction::scrollOffset() const
{
    const MenuGroup* open = m_parts.state.openGroup();
    return open ? open->ScrollOffset : 0;
}

// Up while items are scrolled out above; down while an item is left below
// the first one shown. The up arrow is drawn pressed only when it scrolled,
// the down arrow always.
void LanebarInteraction::stepArrow(HitKind arrow)
{
    MenuGroup* open = m_parts.state.openGroup();
    if (arrow == HitUpArrow) {
        if (open && open->ScrollOffset > 0) {
            --open->ScrollOffset;
            redraw(RedrawLook::UpPressed);
        }
        return;
    }
    if (open && open->ScrollOffset < open->ItemCount() - 1)
        ++open->ScrollOffset;
    redraw(RedrawLook::DownPressed);
}

void LanebarInteraction::mouseDown(int16_t button, int16_t shift, float x, float y)
{
    m_parts.events.raiseMouseDown(button, shift, x, y);
    m_parts.state.MouseHeld = true;
    // Every button does the same.
    const Hit hit = hitAt(wholeTwips(x), wholeTwips(y));
    switch (hit.kind) {
    case HitGroup:
        redraw(RedrawLook::GroupHot, hit.index);
        break;
    case HitItemIcon:
        redraw(RedrawLook::ItemHot, hit.index);
        break;
    case HitUpArrow:
    case HitDownArrow:
        stepArrow(hit.kind);
        m_parts.timArrows.start();
        break;
    case HitNone:
    case HitItemCaption:
        break;
    }
}

void LanebarInteraction::mouseMove(int16_t button, int16_t shift, float x, float y)
{
    m_parts.events.raiseMouseMove(button, shift, x, y);
    // Any move ends a pressed look at the next redraw and stops the arrow repeat.
    m_parts.state.MouseHeld = false;
    m_parts.state.ToolTipText = m_parts.containerToolTip();
    m_parts.surface.setToolTip(m_parts.state.ToolTipText);
    if (!m_parts.timCheckState.isActive())
        m_parts.timCheckState.start();

    // Nothing holds back repeats: every move over a header or an icon redraws
    // and raises its event again.
    Hit hit = hitAt(wholeTwips(x), wholeTwips(y));
    switch (hit.kind) {
    case HitNone:
    case HitItemCaption:
        redraw();
        break;
    case HitGroup:
        redraw(RedrawLook::GroupHot, hit.index);
        m_parts.events.raiseMenuGroupHighlighted(hit.index);
        break;
    case HitItemIcon:
        redraw(RedrawLook::ItemHot, hit.index);
        raiseItemEvent(ItemEvent::Highlighted, hit.index + scrollOffset());
        break;
    case HitUpArrow:
    case HitDownArrow:
        // An arrow keeps the look it had.
        break;
    }
}

void LanebarInteraction::mouseUp(int16_t button, int16_t shift, float x, float y)
{
    m_parts.events.raiseMouseUp(button, shift, x, y);
    m_parts.timArrows.stop();
    m_parts.state.MouseHeld = false;
    redraw();
}

void LanebarInteraction::click()
{
    m_parts.events.raiseClick();
    m_parts.timArrows.stop();
    const Hit hit = hitAtCursor();
    switch (hit.kind) {
    case HitGroup:
        openGroup(hit.index);
        break;
    case HitItemIcon:
    case HitItemCaption:
        selectItem(hit.index + scrollOffset());
        break;
    case HitNone:
    case HitUpArrow:
    case HitDownArrow:
        // An arrow click scrolled at its mouse-down already.
        break;
    }
}

void LanebarInteraction::openGroup(int32_t group)
{
    // Straight into the state: no change report, and the item index and the
    // group's scroll offset stay as they were.
    m_parts.state.MenuGroupIndex = group;
    redraw(RedrawLook::GroupHot, group);
    m_parts.events.raiseMenuGroupSelected(group);
}

void LanebarInteraction::selectItem(int32_t item)
{
    // MenuItemIndex stays as it was.
    raiseItemEvent(ItemEvent::Selected, item);
}

// GroupIndex goes to the handler by reference, standing for the open group.
// What the handler writes there, when it names a group of the bar, opens that
// group; a handler that sets MenuGroupIndex through the property instead and
// leaves the argument alone keeps what the setter did. Either way the bar is
// drawn with the group the state holds.
void LanebarInteraction::raiseItemEvent(ItemEvent event, int32_t item)
{
    const int32_t passed = m_parts.state.MenuGroupIndex;
    int32_t groupIndex = passed;
    if (event == ItemEvent::Selected)
        m_parts.events.raiseMenuItemSelected(groupIndex, item);
    else
        m_parts.events.raiseMenuItemHighlighted(groupIndex, item);
    const bool written = groupIndex != passed;
    if (written && m_parts.state.isGroupIndex(groupIndex) &&
        groupIndex != m_parts.state.MenuGroupIndex) {
        m_parts.state.MenuGroupIndex = groupIndex;
        redraw();
    }
}

// The second press of a double click comes as a double click and not as a
// mouse-down, so the arrow step of the mouse-down is repeated here.
void LanebarInteraction::dblClick()
{
    m_parts.events.raiseDblClick();
    m_parts.timArrows.stop();
    const Hit hit = hitAtCursor();
    if (hit.kind == HitUpArrow || hit.kind == HitDownArrow)
        stepArrow(hit.kind);
}

void LanebarInteraction::keyDown(int16_t keyCode, int16_t shift)
{
    m_parts.events.raiseKeyDown(keyCode, shift);
}

void LanebarInteraction::keyPress(int16_t keyAscii)
{
    m_parts.events.raiseKeyPress(keyAscii);
}

void LanebarInteraction::keyUp(int16_t keyCode, int16_t shift)
{
    m_parts.events.raiseKeyUp(keyCode, shift);
}

void LanebarInteraction::arrowsTick()
{
    // After a move the timer idles until a mouse-up, click or double click stops it.
    if (!m_parts.state.MouseHeld)
        return;
    const Hit hit = hitAtCursor();
    switch (hit.kind) {
    case HitNone:
        m_parts.timArrows.stop();
        break;
    case HitGroup:
        m_parts.timArrows.stop();
        redraw(RedrawLook::GroupHot, hit.index);
        break;
    case HitItemIcon:
        m_parts.timArrows.stop();
        redraw(RedrawLook::ItemHot, hit.index);
        break;
    case HitUpArrow:
    case HitDownArrow:
        stepArrow(hit.kind);
        break;
    case HitItemCaption:
        break;
    }
}

// The surface hears nothing when the mouse leaves it, so this looks.
void LanebarInteraction::checkStateTick()
{
    const QPoint clientOrigin = m_parts.surface.mapToGlobal(QPoint(0, 0));
    if (m_parts.surface.rect().contains(m_cursor() - clientOrigin))
        return;
    redraw();
    m_parts.timCheckState.stop();
}

} // namespace lanebar
