#pragma once

#include "platform/com/IClassFactory.h"

#include <atomic>
#include <QUuid>
#include <span>

class QWidget;

namespace lanebar {

// Makes the objects of one class of this library (the control and its two
// design pages) for hosts that create the class through the component
// registry. Every object is a widget; the live ones of all classes are
// counted together, as the library may be unloaded only when none is left.
class LanebarClassFactory : public platform::com::IClassFactory
{
public:
    struct ServedClass
    {
        const char* classId;
        const char* progId;
        LanebarClassFactory* factory;
    };

    // The classes the library serves.
    static std::span<const ServedClass> servedClasses();
    // nullptr when the library serves no class of that identifier.
    static LanebarClassFactory* forClass(const QUuid& classId);
    static int liveObjects() { return s_liveObjects.load(); }

    // An object needs the host's widget application; without one it fails.
    platform::com::ComStatus createInstance(platform::com::ObjectRef& instance) override;

    // Makes one object: its widget, and the same object as a ComObject.
    using Maker = QWidget* (*)(platform::com::ComObject*& object);
    explicit LanebarClassFactory(Maker maker) : m_maker(maker) {}

private:
    static std::atomic<int> s_liveObjects;
    Maker m_maker;
};

} // namespace lanebar
