/*
 * Passes the bar's events to the connected sinks through one connection point. The raise methods
 * each pick an event id and hand their arguments to one shared template, which wraps them, fires,
 * and then copies back what the handlers left. The caller's variables change only after fire has
 * returned, so a handler's answer has to be read after the call.
 */
#include "menubar/control/LanebarEvents.h"

#include "menubar/control/LanebarTypeLib.h"

#include <array>

namespace lanebar {

using platform::com::DispatchValue;

namespace {

// Takes back what a handler wrote, in the argument's own type.
template <class T> void takeBack(const DispatchValue& written, T& argument)
{
    // Wrapping the current argument yields the target type, so the conversion follows T. Once it
    // succeeds the value has that type, which is why the results below are dereferenced without a
    // further check.
    const std::optional<DispatchValue> converted =
        written.convertedTo(DispatchValue(argument).type());
    if (!converted)
        return;
    if constexpr (std::is_same_v<T, int16_t>)
        argument = *converted->toInt16();
    else if constexpr (std::is_same_v<T, int32_t>)
        argument = *converted->toInt32();
    else
        argument = *converted->toFloat();
}

} // namespace

int LanebarEvents::advise(std::shared_ptr<platform::com::IEventSink> sink)
{
    return m_connections.advise(std::move(sink));
}

void LanebarEvents::unadvise(int cookie)
{
    m_connections.unadvise(cookie);
}

template <class... Args> void LanebarEvents::raise(int32_t eventId, Args&... arguments)
{
    // The values stand in the event's parameter order, and the write-back relies on that.
    std::array<DispatchValue, sizeof...(Args)> values{DispatchValue(arguments)...};
    m_connections.fire(eventId, values);
    // The comma fold runs left to right, so i keeps step with the arguments. Click and DblClick
    // pass none, which leaves the fold empty and i unused.
    [[maybe_unused]] std::size_t i = 0;
    (takeBack(values[i++], arguments), ...);
}

void LanebarEvents::raiseClick()
{
    raise(LanebarLib::EventId::Click);
}

void LanebarEvents::raiseDblClick()
{
    raise(LanebarLib::EventId::DblClick);
}

void LanebarEvents::raiseKeyDown(int16_t& keyCode, int16_t& shift)
{
    raise(LanebarLib::EventId::KeyDown, keyCode, shift);
}

// If a handler changes 65 to 0, keyAscii is 0 when this returns.
void LanebarEvents::raiseKeyPress(int16_t& keyAscii)
{
    raise(LanebarLib::EventId::KeyPress, keyAscii);
}

void LanebarEvents::raiseKeyUp(int16_t& keyCode, int16_t& shift)
{
    raise(LanebarLib::EventId::KeyUp, keyCode, shift);
}

void LanebarEvents::raiseMouseDown(int16_t& button, int16_t& shift, float& x, float& y)
{
    raise(LanebarLib::EventId::MouseDown, button, shift, x, y);
}

void LanebarEvents::raiseMouseMove(int16_t& button, int16_t& shift, float& x, float& y)
{
    raise(LanebarLib::EventId::MouseMove, button, shift, x, y);
}

void LanebarEvents::raiseMouseUp(int16_t& button, int16_t& shift, float& x, float& y)
{
    raise(LanebarLib::EventId::MouseUp, button, shift, x, y);
}

void LanebarEvents::raiseMenuGroupSelected(int32_t& groupIndex)
{
    raise(LanebarLib::EventId::MenuGroupSelected, groupIndex);
}

void LanebarEvents::raiseMenuGroupHighlighted(int32_t& groupIndex)
{
    raise(LanebarLib::EventId::MenuGroupHighlighted, groupIndex);
}

void LanebarEvents::raiseMenuItemSelected(int32_t& groupIndex, int32_t& itemIndex)
{
    raise(LanebarLib::EventId::MenuItemSelected, groupIndex, itemIndex);
}

void LanebarEvents::raiseMenuItemHighlighted(int32_t& groupIndex, int32_t& itemIndex)
{
    raise(LanebarLib::EventId::MenuItemHighlighted, groupIndex, itemIndex);
}

} // namespace lanebar
