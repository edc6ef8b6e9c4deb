#pragma once

#include "platform/PropertyBag.h"

#include <QUuid>

namespace platform {

// A control that keeps its settings in the property bag of its host form.
// The container calls InitProperties once for an instance newly placed on a
// form, ReadProperties in its place each time a stored instance is loaded,
// and WriteProperties whenever it saves the instance (with the control's own
// entries of the bag cleared first, its own entries kept).
class IPersistPropertyBag
{
public:
    static constexpr QUuid interfaceId()
    {
        return QUuid(0xe230d069, 0x9402, 0x4f16, 0x8b, 0xac, 0x6c, 0x1c, 0x26, 0x22, 0x74, 0x5f);
    }

    virtual ~IPersistPropertyBag() = default;

    virtual void InitProperties() = 0;
    virtual void ReadProperties(const PropertyBag& bag) = 0;
    virtual void WriteProperties(PropertyBag& bag) const = 0;

protected:
    IPersistPropertyBag() = default;
    IPersistPropertyBag(const IPersistPropertyBag&) = default;
    IPersistPropertyBag& operator=(const IPersistPropertyBag&) = default;
};

} // namespace platform
