#pragma once

#include "platform/com/IDispatch.h"

#include <memory>
#include <QHash>

namespace platform::com {

// Calls an object's properties by their names, as a late-binding host
// language does: each name is looked up once through IDispatch::idOfName and
// then called by its dispatch identifier. A name the object does not know
// fails with its "member not found" error.
class DispatchByName
{
public:
    DispatchByName() = default;
    explicit DispatchByName(std::shared_ptr<IDispatch> object) : m_object(std::move(object)) {}

    bool isValid() const { return m_object != nullptr; }

    ComStatus get(const QString& name, DispatchValue& result);
    ComStatus put(const QString& name, DispatchValue value);
    // Hands over an object reference itself rather than a value.
    ComStatus putRef(const QString& name, DispatchValue reference);

    // The value read, or nothing when the get failed.
    DispatchValue value(const QString& name);

private:
    ComStatus idOf(const QString& name, DispId& id);

    std::shared_ptr<IDispatch> m_object;
    QHash<QString, DispId> m_ids;
};

} // namespace platform::com
