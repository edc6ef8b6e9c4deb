#include "platform/Registry.h"

#include "platform/NoRegistry.h"

namespace platform {

// This platform's desktops keep their settings in files of each program's
// own, not in a registry.
const Registry& Registry::system()
{
    static const NoRegistry none;
    return none;
}

} // namespace platform
