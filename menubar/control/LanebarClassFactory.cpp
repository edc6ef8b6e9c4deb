#include "menubar/control/LanebarClassFactory.h"

#include "menubar/control/Lanebar.h"
#include "menubar/control/LanebarTypeLib.h"
#include "platform/com/ComponentRegistry.h"

#include <QApplication>
#include <QPointer>

namespace lanebar {

LanebarClassFactory& LanebarClassFactory::instance()
{
    static LanebarClassFactory factory;
    return factory;
}

platform::com::ComStatus LanebarClassFactory::createInstance(platform::com::ObjectRef& instance)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return platform::com::ComError(
            platform::com::ComponentRegistry::kCannotCreateObject,
            QString::fromLatin1(LanebarLib::kErrorSource),
            QStringLiteral("The Lanebar control needs a widget application to live in."));
    auto* control = new Lanebar;
    ++m_liveObjects;
    // The window a host places the control in may end it first; the last
    // reference then has nothing left to end.
    const QPointer<Lanebar> alive(control);
    instance = platform::com::ObjectRef(static_cast<platform::com::ComObject*>(control),
                                        [this, alive](platform::com::ComObject*) {
                                            delete alive.data();
                                            --m_liveObjects;
                                        });
    return platform::com::ComStatus::ok();
}

} // namespace lanebar
