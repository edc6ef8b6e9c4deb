#pragma once

#include "platform/com/ComObject.h"

#include <QObject>
#include <QPointer>

namespace lanebarwidget {

// A Qt object handed to the control as an object reference (its ImageList),
// so that the program reads back the very object it set.
class QObjectReference : public platform::com::ComObject
{
public:
    static constexpr QUuid interfaceId()
    {
        return QUuid(0x5b0f7c1e, 0x2d4a, 0x4f31, 0x9e, 0x6b, 0x1c, 0x83, 0x0a, 0x52, 0xd7, 0x94);
    }

    explicit QObjectReference(QObject* object) : m_object(object) {}

    void* queryInterface(const QUuid& id) override { return id == interfaceId() ? this : nullptr; }
    // nullptr once the object has ended.
    QObject* object() const { return m_object; }

private:
    QPointer<QObject> m_object;
};

} // namespace lanebarwidget
