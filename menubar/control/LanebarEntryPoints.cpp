// The library's four entry points as an in-process component server. They
// only register the class and hand out its factory; the control lives in
// Lanebar and the classes beside it.

#include "menubar/control/LanebarClassFactory.h"
#include "menubar/control/LanebarTypeLib.h"
#include "platform/com/ComponentRegistry.h"
#include "platform/com/ServerEntryPoints.h"

#include <QtGlobal>

using platform::com::ComponentRegistry;
namespace server = platform::com::server;

namespace {

// Any address inside this library tells the registry which file it is.
const char kAddressInThisLibrary = 0;

QString thisLibrary()
{
    return ComponentRegistry::libraryContaining(&kAddressInThisLibrary);
}

bool isClass(const char* text, const QUuid& id)
{
    return text && QUuid::fromString(QLatin1String(text)) == id;
}

} // namespace

extern "C" {

Q_DECL_EXPORT server::Result DllRegisterServer()
{
    const platform::com::ComStatus status = ComponentRegistry::registerClass(
        {QLatin1String(LanebarLib::kClassId), QLatin1String(LanebarLib::kProgId), thisLibrary()});
    return status ? server::kOk : server::kRegistrationFailed;
}

Q_DECL_EXPORT server::Result DllUnregisterServer()
{
    return ComponentRegistry::unregisterLibrary(thisLibrary()) ? server::kOk
                                                               : server::kRegistrationFailed;
}

Q_DECL_EXPORT server::Result DllGetClassObject(const char* classId, const char* interfaceId,
                                               void** factory)
{
    if (!factory)
        return server::kNoInterface;
    *factory = nullptr;
    if (!isClass(classId, QUuid::fromString(QLatin1String(LanebarLib::kClassId))))
        return server::kClassNotAvailable;
    if (!isClass(interfaceId, platform::com::IClassFactory::interfaceId()))
        return server::kNoInterface;
    *factory =
        static_cast<platform::com::IClassFactory*>(&lanebar::LanebarClassFactory::instance());
    return server::kOk;
}

Q_DECL_EXPORT server::Result DllCanUnloadNow()
{
    return lanebar::LanebarClassFactory::instance().liveObjects() == 0 ? server::kOk
                                                                       : server::kFalse;
}

} // extern "C"
