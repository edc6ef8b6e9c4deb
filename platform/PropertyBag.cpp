#include "platform/PropertyBag.h"

#include <algorithm>

namespace platform {

namespace {

auto findEntry(auto& entries, const QString& name)
{
    return std::find_if(entries.begin(), entries.end(), [&name](const PropertyEntry& entry) {
        return entry.name.compare(name, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

void PropertyBag::store(QList<PropertyEntry>& entries, const QString& name,
                        const PropertyValue& value)
{
    // A second write under a name replaces the first where it stands, so the
    // order of the entries stays the order of their first writing.
    const auto existing = findEntry(entries, name);
    if (existing != entries.end())
        existing->value = value;
    else
        entries.append({name, value});
}

void PropertyBag::writeProperty(const QString& name, const PropertyValue& value,
                                const PropertyValue& defaultValue)
{
    if (value.sameValueAs(defaultValue)) {
        const auto existing = findEntry(m_controlEntries, name);
        if (existing != m_controlEntries.end())
            m_controlEntries.erase(existing);
        return;
    }
    store(m_controlEntries, name, value);
}

PropertyValue PropertyBag::readProperty(const QString& name,
                                        const PropertyValue& defaultValue) const
{
    const auto existing = findEntry(m_controlEntries, name);
    return existing != m_controlEntries.end() ? existing->value : defaultValue;
}

bool PropertyBag::contains(const QString& name) const
{
    return findEntry(m_controlEntries, name) != m_controlEntries.end();
}

void PropertyBag::writeContainerProperty(const QString& name, const PropertyValue& value)
{
    store(m_containerEntries, name, value);
}

std::optional<PropertyValue> PropertyBag::containerProperty(const QString& name) const
{
    const auto existing = findEntry(m_containerEntries, name);
    if (existing == m_containerEntries.end())
        return std::nullopt;
    return existing->value;
}

} // namespace platform
