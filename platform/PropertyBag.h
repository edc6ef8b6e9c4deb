#pragma once

#include "platform/com/DispatchValue.h"

#include <optional>
#include <QList>
#include <QString>

namespace platform {

struct PropertyEntry
{
    QString name;
    // A text, a 32-bit integer, a 32-bit float, a flag or a picture.
    com::DispatchValue value;
};

// The stored settings of one control instance, as its container keeps them in
// the host form. The container puts its own entries (the instance's extent,
// for one) ahead of the control's; the control reads and writes only its own.
// Names are matched without regard to case, and each name is held once.
class PropertyBag
{
public:
    using Value = com::DispatchValue;

    // The control's side. Writing a value that equals its default stores
    // nothing (and drops what was stored under the name), and so does writing
    // no picture. Reading an absent name gives the default; the control
    // converts what it reads to its field's type.
    void writeProperty(const QString& name, const Value& value, const Value& defaultValue);
    Value readProperty(const QString& name, const Value& defaultValue) const;
    bool contains(const QString& name) const;

    // Numbers and flags (true being -1) compare by value whatever their
    // width: the float 9 equals the integer 9. Texts equal only the same
    // text, pictures only the very same picture.
    static bool sameValue(const Value& left, const Value& right);

    // The container's side.
    void writeContainerProperty(const QString& name, const Value& value);
    std::optional<Value> containerProperty(const QString& name) const;
    // Before the control writes a fresh set: the container's entries stay.
    void clearControlEntries() { m_controlEntries.clear(); }

    // The form storage's side: puts back an entry of the control as it was
    // stored, default or not.
    void restoreControlEntry(const QString& name, const Value& value);

    const QList<PropertyEntry>& containerEntries() const { return m_containerEntries; }
    const QList<PropertyEntry>& controlEntries() const { return m_controlEntries; }

private:
    static void store(QList<PropertyEntry>& entries, const QString& name, const Value& value);

    QList<PropertyEntry> m_containerEntries;
    QList<PropertyEntry> m_controlEntries;
};

} // namespace platform
