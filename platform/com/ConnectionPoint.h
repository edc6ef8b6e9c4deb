#pragma once

#include "platform/com/IEventSink.h"

#include <map>
#include <memory>

namespace platform::com {

// The receivers connected to one component's events, called in the order in
// which they were connected.
class ConnectionPoint
{
public:
    int advise(std::shared_ptr<IEventSink> sink);
    void unadvise(int cookie);

    // Each receiver sees what the one before it wrote into the arguments.
    void fire(DispId eventId, std::span<DispatchValue> arguments) const;

private:
    std::map<int, std::shared_ptr<IEventSink>> m_sinks;
    int m_nextCookie = 1;
};

} // namespace platform::com
