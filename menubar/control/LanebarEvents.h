#pragma once

#include "platform/com/ConnectionPoint.h"

#include <cstdint>

namespace lanebar {

// Raises the events of __Lanebar to the connected hosts, synchronously, each
// argument by reference. What a handler writes into an argument comes back
// converted to the argument's type; a value that cannot be converted is
// dropped and the argument keeps what it had.
class LanebarEvents
{
public:
    int advise(std::shared_ptr<platform::com::IEventSink> sink);
    void unadvise(int cookie);

    void raiseClick();
    void raiseDblClick();
    void raiseKeyDown(int16_t& keyCode, int16_t& shift);
    void raiseKeyPress(int16_t& keyAscii);
    void raiseKeyUp(int16_t& keyCode, int16_t& shift);
    void raiseMouseDown(int16_t& button, int16_t& shift, float& x, float& y);
    void raiseMouseMove(int16_t& button, int16_t& shift, float& x, float& y);
    void raiseMouseUp(int16_t& button, int16_t& shift, float& x, float& y);
    void raiseMenuGroupSelected(int32_t& groupIndex);
    void raiseMenuGroupHighlighted(int32_t& groupIndex);
    void raiseMenuItemSelected(int32_t& groupIndex, int32_t& itemIndex);
    void raiseMenuItemHighlighted(int32_t& groupIndex, int32_t& itemIndex);

private:
    template <class... Args> void raise(int32_t eventId, Args&... arguments);

    platform::com::ConnectionPoint m_connections;
};

} // namespace lanebar
