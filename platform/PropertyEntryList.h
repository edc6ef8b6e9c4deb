#pragma once

#include "platform/com/DispatchValue.h"

#include <QHash>
#include <QList>
#include <QString>

namespace platform {

struct PropertyEntry
{
    QString name;
    // A text, a 32-bit integer, a 32-bit float, a flag or a picture.
    com::DispatchValue value;
};

// Entries in the order of their first writing, each name held once and
// matched without regard to case. Lookups are hashed, so a bar with
// thousands of items saves and loads in linear time.
class PropertyEntryList
{
public:
    const PropertyEntry* find(const QString& name) const;
    // Replaces the value of an entry of that name where it stands, or appends one.
    void store(const QString& name, const com::DispatchValue& value);
    void remove(const QString& name);
    void clear();

    const QList<PropertyEntry>& entries() const { return m_entries; }

private:
    static QString key(const QString& name) { return name.toCaseFolded(); }

    QList<PropertyEntry> m_entries;
    QHash<QString, qsizetype> m_positions;
};

} // namespace platform
