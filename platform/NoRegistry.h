#pragma once

#include "platform/Registry.h"

namespace platform {

// The registry of a desktop that keeps no registry: it holds no key at all,
// so every reader goes on to its other ways of finding what it looks for.
class NoRegistry : public Registry
{
public:
    std::unique_ptr<RegistryKey> openKey(RegistryRoot root, const QString& path,
                                         RegistryAccess access) const override;
};

} // namespace platform
