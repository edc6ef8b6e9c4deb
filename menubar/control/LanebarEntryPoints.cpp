// The library's four entry points as an in-process component server. They
// only register the classes (the control and its two design pages) and hand
// out their factories; the control lives in Lanebar and the classes beside
// it, the pages in menubar/pages.

#include "menubar/control/LanebarClassFactory.h"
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

QUuid uuidOf(const char* text)
{
    return text ? QUuid::fromString(QLatin1String(text)) : QUuid();
}

} // namespace

extern "C" {

Q_DECL_EXPORT server::Result DllRegisterServer()
{
    for (const auto& served : lanebar::LanebarClassFactory::servedClasses()) {
        const platform::com::ComStatus status = ComponentRegistry::registerClass(
            {QLatin1String(served.classId), QLatin1String(served.progId), thisLibrary()});
        if (!status)
            return server::kRegistrationFailed;
    }
    return server::kOk;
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
    lanebar::LanebarClassFactory* served = lanebar::LanebarClassFactory::forClass(uuidOf(classId));
    if (!served)
        return server::kClassNotAvailable;
    if (uuidOf(interfaceId) != platform::com::IClassFactory::interfaceId())
        return server::kNoInterface;
    *factory = static_cast<platform::com::IClassFactory*>(served);
    return server::kOk;
}

Q_DECL_EXPORT server::Result DllCanUnloadNow()
{
    return lanebar::LanebarClassFactory::liveObjects() == 0 ? server::kOk : server::kFalse;
}

} // extern "C"
