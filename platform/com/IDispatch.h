#pragma once

#include "platform/com/ComStatus.h"
#include "platform/com/DispatchValue.h"

#include <QString>
#include <span>

namespace platform::com {

using DispId = int32_t;

// Late binding: a host reaches properties and methods by their dispatch
// identifiers, with typed values, without knowing the object's C++ type.
class IDispatch
{
public:
    enum class Invoke { PropertyGet, PropertyPut, PropertyPutRef, Method };

    static constexpr QUuid interfaceId()
    {
        return QUuid(0x00020400, 0x0000, 0x0000, 0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
    }

    virtual ~IDispatch() = default;

    // One entry point for every kind of call. A put carries the new value as
    // its only argument; a method call may write back into by-reference
    // arguments. The result is set only by gets and methods that return one.
    virtual ComStatus invoke(DispId id, Invoke kind, std::span<DispatchValue> arguments,
                             DispatchValue& result) = 0;

    // The dispatch identifier of a member named `name` (matched without regard
    // to case), for callers that bind by name. An object that publishes no
    // names answers that it has no such member.
    virtual ComStatus idOfName(const QString& name, DispId& id)
    {
        id = 0;
        return ComError::memberNotFound(QString(), name);
    }

    ComStatus get(DispId id, DispatchValue& result)
    {
        return invoke(id, Invoke::PropertyGet, {}, result);
    }
    ComStatus put(DispId id, DispatchValue value)
    {
        DispatchValue unused;
        return invoke(id, Invoke::PropertyPut, std::span(&value, 1), unused);
    }
    // Hands over an object reference itself rather than a value.
    ComStatus putRef(DispId id, DispatchValue reference)
    {
        DispatchValue unused;
        return invoke(id, Invoke::PropertyPutRef, std::span(&reference, 1), unused);
    }
    ComStatus call(DispId id, std::span<DispatchValue> arguments, DispatchValue& result)
    {
        return invoke(id, Invoke::Method, arguments, result);
    }

protected:
    IDispatch() = default;
    IDispatch(const IDispatch&) = default;
    IDispatch& operator=(const IDispatch&) = default;
};

} // namespace platform::com
