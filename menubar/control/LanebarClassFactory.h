#pragma once

#include "platform/com/IClassFactory.h"

#include <atomic>

namespace lanebar {

// Makes Lanebar controls for hosts that create the class through the
// component registry, and counts those still alive.
class LanebarClassFactory : public platform::com::IClassFactory
{
public:
    static LanebarClassFactory& instance();

    // A control needs the host's widget application; without one it fails.
    platform::com::ComStatus createInstance(platform::com::ObjectRef& instance) override;

    int liveObjects() const { return m_liveObjects.load(); }

private:
    LanebarClassFactory() = default;

    std::atomic<int> m_liveObjects{0};
};

} // namespace lanebar
