/*
 * Holds entries in insertion order, with a map from each name's key to its index. Every change
 * must keep both in step.
 */
#include "platform/PropertyEntryList.h"

namespace platform {

const PropertyEntry* PropertyEntryList::find(const QString& name) const
{
    const auto position = m_positions.constFind(key(name));
    return position == m_positions.cend() ? nullptr : &m_entries[*position];
}

void PropertyEntryList::store(const QString& name, const com::DispatchValue& value)
{
    const auto position = m_positions.constFind(key(name));
    if (position != m_positions.cend()) {
        // Replaces the value only; place and original spelling stay.
        m_entries[*position].value = value;
        return;
    }
    // The size before appending is the new entry's index.
    m_positions.insert(key(name), m_entries.size());
    m_entries.append({name, value});
}

void PropertyEntryList::remove(const QString& name)
{
    const auto position = m_positions.constFind(key(name));
    if (position == m_positions.cend())
        return;
    const qsizetype removed = *position;
    m_entries.removeAt(removed);
    m_positions.erase(position);
    // Closes the gap: after removing index 1, positions 2 and 3 become 1 and 2.
    for (qsizetype& later : m_positions) {
        if (later > removed)
            --later;
    }
}

void PropertyEntryList::clear()
{
    m_entries.clear();
    m_positions.clear();
}

} // namespace platform
