#pragma once

#include <memory>
#include <QUuid>

namespace platform::com {

// The root of every object that components hand out. References are shared
// pointers: holding one keeps the object alive, and handing one back returns
// the very same object. The interfaces an object offers are pure abstract
// classes, each with its own identifier, reached through queryInterface.
class ComObject
{
public:
    virtual ~ComObject() = default;

    // The address of the interface with the given identifier inside this
    // object, or nullptr when the object does not offer it.
    virtual void* queryInterface(const QUuid& interfaceId) = 0;
};

using ObjectRef = std::shared_ptr<ComObject>;

// The interface I of an object, sharing the object's lifetime, or nullptr.
// I names its identifier with a static interfaceId().
template <class I> std::shared_ptr<I> queryInterface(const ObjectRef& object)
{
    if (!object)
        return nullptr;
    void* found = object->queryInterface(I::interfaceId());
    return found ? std::shared_ptr<I>(object, static_cast<I*>(found)) : nullptr;
}

} // namespace platform::com
