/*
 * Reaches an object's properties by name: idOf turns the name into a dispatch id, which then goes
 * to the object's get, put or putRef. Ids are remembered under the exact spelling used.
 */
#include "platform/com/DispatchByName.h"

namespace platform::com {

ComStatus DispatchByName::idOf(const QString& name, DispId& id)
{
    // This is the one null test: the callers touch m_object only after idOf has succeeded.
    if (!m_object)
        return ComError::memberNotFound(QString(), name);
    if (const auto found = m_ids.constFind(name); found != m_ids.constEnd()) {
        id = *found;
        return ComStatus::ok();
    }
    ComStatus status = m_object->idOfName(name, id);
    // Failed lookups aren't remembered, so the object is asked again next time.
    if (status)
        m_ids.insert(name, id);
    return status;
}

ComStatus DispatchByName::get(const QString& name, DispatchValue& result)
{
    DispId id = 0;
    if (ComStatus found = idOf(name, id); !found)
        return found;
    return m_object->get(id, result);
}

ComStatus DispatchByName::put(const QString& name, DispatchValue value)
{
    DispId id = 0;
    if (ComStatus found = idOf(name, id); !found)
        return found;
    return m_object->put(id, std::move(value));
}

ComStatus DispatchByName::putRef(const QString& name, DispatchValue reference)
{
    DispId id = 0;
    if (ComStatus found = idOf(name, id); !found)
        return found;
    return m_object->putRef(id, std::move(reference));
}

// A failed get and a property that holds an empty value look alike here; call get to tell them
// apart.
DispatchValue DispatchByName::value(const QString& name)
{
    DispatchValue result;
    if (!get(name, result))
        return {};
    return result;
}

} // namespace platform::com
