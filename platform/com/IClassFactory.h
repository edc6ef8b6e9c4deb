#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/ComStatus.h"

namespace platform::com {

// What a component library hands out for each of its classes: the maker of
// its instances.
class IClassFactory
{
public:
    static constexpr QUuid interfaceId()
    {
        return QUuid(0xde0cf974, 0xe593, 0x4134, 0xa1, 0x64, 0x70, 0x8c, 0x96, 0xb7, 0xfc, 0x0c);
    }

    virtual ~IClassFactory() = default;
    virtual ComStatus createInstance(ObjectRef& instance) = 0;

protected:
    IClassFactory() = default;
    IClassFactory(const IClassFactory&) = default;
    IClassFactory& operator=(const IClassFactory&) = default;
};

} // namespace platform::com
