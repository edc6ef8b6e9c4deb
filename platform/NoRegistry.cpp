/*
 * Answers every openKey() call with nullptr, whatever the arguments.
 */
#include "platform/NoRegistry.h"

namespace platform {

std::unique_ptr<RegistryKey> NoRegistry::openKey(RegistryRoot, const QString&, RegistryAccess) const
{
    return nullptr;
}

} // namespace platform
