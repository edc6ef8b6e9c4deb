/*
 * Turns a control's event, given as an id and a span of arguments, into the matching signal of a
 * widget. The relay helpers copy the arguments into locals, emit the signal with them and then
 * store the locals back in the span, so a change made by a slot through a reference reaches the
 * caller. That works only for slots that run during the emit, not for queued ones.
 */
#include "menubar/widget/LanebarEventRelay.h"

#include "menubar/control/LanebarTypeLib.h"
#include "menubar/widget/LanebarWidget.h"

namespace lanebarwidget {

namespace {

using platform::com::DispatchValue;
using Arguments = std::span<DispatchValue>;

// A value that does not convert counts as 0. The index is not checked here or in the two helpers
// below, so callers test the number of arguments first.
short shortAt(Arguments arguments, size_t index)
{
    return arguments[index].toInt16().value_or(0);
}

int intAt(Arguments arguments, size_t index)
{
    return arguments[index].toInt32().value_or(0);
}

float floatAt(Arguments arguments, size_t index)
{
    return arguments[index].toFloat().value_or(0);
}

} // namespace

LanebarEventRelay::LanebarEventRelay(LanebarWidget& widget) : m_widget(&widget) {}

// Events without arguments are emitted directly, the others go through a helper for their argument
// list. Unknown ids are ignored.
void LanebarEventRelay::handleEvent(platform::com::DispId eventId, Arguments arguments)
{
    if (!m_widget)
        return;
    namespace Event = LanebarLib::EventId;
    switch (eventId) {
    case Event::Click:
        emit m_widget->Click();
        break;
    case Event::DblClick:
        emit m_widget->DblClick();
        break;
    case Event::KeyDown:
        relayKey(&LanebarWidget::KeyDown, arguments);
        break;
    case Event::KeyPress:
        relayKeyPress(arguments);
        break;
    case Event::KeyUp:
        relayKey(&LanebarWidget::KeyUp, arguments);
        break;
    case Event::MouseDown:
        relayMouse(&LanebarWidget::MouseDown, arguments);
        break;
    case Event::MouseMove:
        relayMouse(&LanebarWidget::MouseMove, arguments);
        break;
    case Event::MouseUp:
        relayMouse(&LanebarWidget::MouseUp, arguments);
        break;
    case Event::Hide:
        emit m_widget->Hide();
        break;
    case Event::Show:
        emit m_widget->Show();
        break;
    case Event::Resize:
        emit m_widget->Resize();
        break;
    case Event::Paint:
        emit m_widget->Paint();
        break;
    case Event::MenuGroupSelected:
        relayGroup(&LanebarWidget::MenuGroupSelected, arguments);
        break;
    case Event::MenuGroupHighlighted:
        relayGroup(&LanebarWidget::MenuGroupHighlighted, arguments);
        break;
    case Event::MenuItemSelected:
        relayItem(&LanebarWidget::MenuItemSelected, arguments);
        break;
    case Event::MenuItemHighlighted:
        relayItem(&LanebarWidget::MenuItemHighlighted, arguments);
        break;
    default:
        break;
    }
}

// One helper serves KeyDown and KeyUp, with the signal passed as a member pointer. With too few
// arguments nothing is emitted and the span stays untouched.
void LanebarEventRelay::relayKey(KeySignal signal, Arguments arguments)
{
    if (arguments.size() < 2)
        return;
    short keyCode = shortAt(arguments, 0);
    short shift = shortAt(arguments, 1);
    // The parentheses are required, because a call binds tighter than ->*. After the emit only
    // locals and the span are used, not m_widget.
    emit(m_widget->*signal)(keyCode, shift);
    arguments[0] = DispatchValue(int16_t(keyCode));
    arguments[1] = DispatchValue(int16_t(shift));
}

void LanebarEventRelay::relayKeyPress(Arguments arguments)
{
    if (arguments.empty())
        return;
    short keyAscii = shortAt(arguments, 0);
    emit m_widget->KeyPress(keyAscii);
    // If a slot turns 97 into 65, the caller finds 65 here, stored as a 16-bit value whatever type
    // came in.
    arguments[0] = DispatchValue(int16_t(keyAscii));
}

void LanebarEventRelay::relayMouse(MouseSignal signal, Arguments arguments)
{
    // All four values are needed: button, shift, x and y, in that order.
    if (arguments.size() < 4)
        return;
    short button = shortAt(arguments, 0);
    short shift = shortAt(arguments, 1);
    float x = floatAt(arguments, 2);
    float y = floatAt(arguments, 3);
    emit(m_widget->*signal)(button, shift, x, y);
    arguments[0] = DispatchValue(int16_t(button));
    arguments[1] = DispatchValue(int16_t(shift));
    arguments[2] = DispatchValue(x);
    arguments[3] = DispatchValue(y);
}

void LanebarEventRelay::relayGroup(GroupSignal signal, Arguments arguments)
{
    if (arguments.empty())
        return;
    int groupIndex = intAt(arguments, 0);
    emit(m_widget->*signal)(groupIndex);
    // Written back as 32 bits, matching the read through intAt().
    arguments[0] = DispatchValue(int32_t(groupIndex));
}

// The group index comes first and the item index second, both in the span and in the signal.
void LanebarEventRelay::relayItem(ItemSignal signal, Arguments arguments)
{
    if (arguments.size() < 2)
        return;
    int groupIndex = intAt(arguments, 0);
    int itemIndex = intAt(arguments, 1);
    emit(m_widget->*signal)(groupIndex, itemIndex);
    arguments[0] = DispatchValue(int32_t(groupIndex));
    arguments[1] = DispatchValue(int32_t(itemIndex));
}

} // namespace lanebarwidget
