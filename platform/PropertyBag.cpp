#include "platform/PropertyBag.h"

#include <algorithm>

namespace platform {

namespace {

using Type = com::DispatchValue::Type;

auto findEntry(auto& entries, const QString& name)
{
    return std::find_if(entries.begin(), entries.end(), [&name](const PropertyEntry& entry) {
        return entry.name.compare(name, Qt::CaseInsensitive) == 0;
    });
}

bool isNumber(Type type)
{
    return type == Type::Bool || type == Type::Int16 || type == Type::Int32 ||
           type == Type::Float32;
}

// Exact for every number a bag holds: a double carries any int32 and float.
double numberOf(const com::DispatchValue& value)
{
    return value.type() == Type::Float32 ? double(*value.toFloat()) : double(*value.toInt32());
}

// What a bag keeps of a value: narrower integers widen to 32 bits, objects
// count only when they are pictures, and no picture (or no value) is nothing.
std::optional<com::DispatchValue> storable(const com::DispatchValue& value)
{
    switch (value.type()) {
    case Type::Int16:
        return com::DispatchValue(*value.toInt32());
    case Type::Object:
    case Type::Picture:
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

void PropertyBag::store(QList<PropertyEntry>& entries, const QString& name, const Value& value)
{
    // A second write under a name replaces the first where it stands, so the
    // order of the entries stays the order of their first writing.
    const auto existing = findEntry(entries, name);
    if (existing != entries.end())
        existing->value = value;
    else
        entries.append({name, value});
}

void PropertyBag::writeProperty(const QString& name, const Value& value, const Value& defaultValue)
{
    const std::optional<Value> kept = storable(value);
    if (!kept || sameValue(*kept, defaultValue)) {
        const auto existing = findEntry(m_controlEntries, name);
        if (existing != m_controlEntries.end())
            m_controlEntries.erase(existing);
        return;
    }
    store(m_controlEntries, name, *kept);
}

PropertyBag::Value PropertyBag::readProperty(const QString& name, const Value& defaultValue) const
{
    const auto existing = findEntry(m_controlEntries, name);
    return existing != m_controlEntries.end() ? existing->value : defaultValue;
}

bool PropertyBag::contains(const QString& name) const
{
    return findEntry(m_controlEntries, name) != m_controlEntries.end();
}

void PropertyBag::writeContainerProperty(const QString& name, const Value& value)
{
    store(m_containerEntries, name, value);
}

std::optional<PropertyBag::Value> PropertyBag::containerProperty(const QString& name) const
{
    const auto existing = findEntry(m_containerEntries, name);
    if (existing == m_containerEntries.end())
        return std::nullopt;
    return existing->value;
}

void PropertyBag::restoreControlEntry(const QString& name, const Value& value)
{
    store(m_controlEntries, name, value);
}

} // namespace platform
