/*
 * Keeps the container's and the control's entries in two separate lists. Writes to either go
 * through store(), which turns the value into a storable kind or, if there is none, removes the
 * entry. Only writeProperty() compares with a default first.
 */
#include "platform/PropertyBag.h"

namespace platform {

namespace {

using Type = com::DispatchValue::Type;

bool isNumber(Type type)
{
    return type == Type::Bool || type == Type::Int16 || type == Type::Int32 ||
           type == Type::Float32;
}

// Exact for every number a bag holds: a double carries any int32 and float.
double numberOf(const com::DispatchValue& value)
{
    // Dereferences without a check, so callers must have passed the type through isNumber().
    return value.type() == Type::Float32 ? double(*value.toFloat()) : double(*value.toInt32());
}

// The value in one of the bag's kinds, or nothing to store.
std::optional<com::DispatchValue> storable(const com::DispatchValue& value)
{
    switch (value.type()) {
    case Type::Int16:
        return com::DispatchValue(*value.toInt32());
    case Type::Object:
    case Type::Picture:
        // A failed conversion and a null picture both end up as nullptr here, and so store
        // nothing.
        if (const com::PictureRef picture = value.toPicture().value_or(nullptr))
            return com::DispatchValue(picture);
        return std::nullopt;
    case Type::Empty:
        return std::nullopt;
    default:
        return value;
    }
}

} // namespace

bool PropertyBag::sameValue(const Value& left, const Value& right)
{
    if (isNumber(left.type()) && isNumber(right.type()))
        return numberOf(left) == numberOf(right);
    return left == right;
}

void PropertyBag::store(PropertyEntryList& entries, const QString& name, const Value& value)
{
    if (const std::optional<Value> kept = storable(value))
        entries.store(name, *kept);
    else
        entries.remove(name);
}

void PropertyBag::writeProperty(const QString& name, const Value& value, const Value& defaultValue)
{
    // Removing matters when an older value is there: with 5 stored and a default of 3, writing 3
    // drops the 5, and a read with default 3 gives 3 again.
    if (sameValue(value, defaultValue))
        m_controlEntries.remove(name);
    else
        store(m_controlEntries, name, value);
}

PropertyBag::Value PropertyBag::readProperty(const QString& name, const Value& defaultValue) const
{
    const PropertyEntry* entry = m_controlEntries.find(name);
    // Defaults are not stored, so changing a control's default also changes what existing bags
    // yield.
    return entry ? entry->value : defaultValue;
}

void PropertyBag::writeContainerProperty(const QString& name, const Value& value)
{
    store(m_containerEntries, name, value);
}

std::optional<PropertyBag::Value> PropertyBag::containerProperty(const QString& name) const
{
    const PropertyEntry* entry = m_containerEntries.find(name);
    return entry ? std::optional<Value>(entry->value) : std::nullopt;
}

void PropertyBag::restoreControlEntry(const QString& name, const Value& value)
{
    // Skips the comparison with a default, but an empty value still removes the entry.
    store(m_controlEntries, name, value);
}

} // namespace platform
