#include "platform/com/ConnectionPoint.h"

namespace platform::com {

int ConnectionPoint::advise(std::shared_ptr<IEventSink> sink)
{
    if (!sink)
        return 0;
    const int cookie = m_nextCookie++;
    m_sinks.emplace(cookie, std::move(sink));
    return cookie;
}

void ConnectionPoint::unadvise(int cookie)
{
    m_sinks.erase(cookie);
}

void ConnectionPoint::fire(DispId eventId, std::span<DispatchValue> arguments) const
{
    // A handler may connect or disconnect receivers; this event still goes to
    // those connected when it was raised.
    const auto sinks = m_sinks;
    for (const auto& [cookie, sink] : sinks)
        sink->handleEvent(eventId, arguments);
}

} // namespace platform::com
