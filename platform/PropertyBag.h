#pragma once

#include "platform/PropertyValue.h"

#include <QList>
#include <QString>

namespace platform {

struct PropertyEntry
{
    QString name;
    PropertyValue value;
};

// The stored settings of one control instance, as its container keeps them in
// the host form. The container puts its own entries (the instance's extent,
// for one) ahead of the control's; the control reads and writes only its own.
// Names are matched without regard to case, and each name is held once.
class PropertyBag
{
public:
    // The control's side. Writing a value that equals its default stores
    // nothing (and drops what was stored under the name); reading an absent
    // name gives the default.
    void writeProperty(const QString& name, const PropertyValue& value,
                       const PropertyValue& defaultValue);
    PropertyValue readProperty(const QString& name, const PropertyValue& defaultValue) const;
    bool contains(const QString& name) const;

    // The container's side.
    void writeContainerProperty(const QString& name, const PropertyValue& value);
    std::optional<PropertyValue> containerProperty(const QString& name) const;
    // Before the control writes a fresh set: the container's entries stay.
    void clearControlEntries() { m_controlEntries.clear(); }

    // The form storage's side: puts back an entry of the control as it was
    // stored, default or not.
    void restoreControlEntry(const QString& name, const PropertyValue& value)
    {
        store(m_controlEntries, name, value);
    }

    const QList<PropertyEntry>& containerEntries() const { return m_containerEntries; }
    const QList<PropertyEntry>& controlEntries() const { return m_controlEntries; }

private:
    static void store(QList<PropertyEntry>& entries, const QString& name,
                      const PropertyValue& value);

    QList<PropertyEntry> m_containerEntries;
    QList<PropertyEntry> m_controlEntries;
};

} // namespace platform
