#pragma once

#include "platform/PropertyEntryList.h"

#include <optional>

namespace platform {

// The stored settings of one control instance, as its container keeps them in
// the host form. The container puts its own entries (the instance's extent,
// for one) ahead of the control's; the control reads and writes only its own.
// Names are matched without regard to case, and each name is held once.
//
// Every entry holds one of the bag's kinds: a text, a 32-bit integer, a 32-bit
// float, a flag or a picture. Narrower integers are kept as 32-bit ones, an
// object only when it is a picture; no picture and no value store nothing.
class PropertyBag
{
public:
    using Value = com::DispatchValue;

    // The control's side. Writing a value that equals its default stores
    // nothing (and drops what was stored under the name). Reading an absent
    // name gives the default; the control converts what it reads to its
    // field's type.
    void writeProperty(const QString& name, const Value& value, const Value& defaultValue);
    Value readProperty(const QString& name, const Value& defaultValue) const;
    bool contains(const QString& name) const { return m_controlEntries.find(name) != nullptr; }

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

    const QList<PropertyEntry>& containerEntries() const { return m_containerEntries.entries(); }
    const QList<PropertyEntry>& controlEntries() const { return m_controlEntries.entries(); }

private:
    static void store(PropertyEntryList& entries, const QString& name, const Value& value);

    PropertyEntryList m_containerEntries;
    PropertyEntryList m_controlEntries;
};

} // namespace platform
