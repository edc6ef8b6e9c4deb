#pragma once

#include "platform/RegistryKey.h"

#include <memory>
#include <QString>

namespace platform {

// The predefined roots of the registry that the program reads under.
enum class RegistryRoot { LocalMachine };

// What a key is opened for. A standard user may read under LocalMachine but
// is refused anything more there.
enum class RegistryAccess { Read, ReadWrite };

// The desktop's registry of settings, read only: keys are opened by their
// path under a root ("SOFTWARE\Vendor\Tool", backslashes between names) and
// their values read.
class Registry
{
public:
    virtual ~Registry() = default;

    // The key, open for `access`; nullptr when there is no such key or the
    // access is refused.
    virtual std::unique_ptr<RegistryKey> openKey(RegistryRoot root, const QString& path,
                                                 RegistryAccess access) const = 0;

    // The registry of the desktop the program runs on.
    static const Registry& system();
};

} // namespace platform
