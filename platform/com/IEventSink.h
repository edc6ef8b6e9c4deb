#pragma once

#include "platform/com/IDispatch.h"

namespace platform::com {

// The host's receiver of a component's events. Events come by dispatch
// identifier; their arguments are passed by reference, so a handler may
// write them and the component sees what it wrote when the call returns.
class IEventSink
{
public:
    virtual ~IEventSink() = default;
    virtual void handleEvent(DispId eventId, std::span<DispatchValue> arguments) = 0;

protected:
    IEventSink() = default;
    IEventSink(const IEventSink&) = default;
    IEventSink& operator=(const IEventSink&) = default;
};

} // namespace platform::com
