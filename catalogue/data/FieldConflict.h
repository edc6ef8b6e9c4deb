#pragma once

#include "catalogue/data/DataError.h"

#include <QList>
#include <QVariant>

namespace catalogue::data {

// A save refused because fields the user changed were also changed in the
// file, by another program or another window, since the row was read. Nothing
// was written; the bound controls keep what was typed. The data source that
// refused it applies the user's choice (DataSource::resolveConflict): keep
// the values now in the file, or write the user's own over them.
class FieldConflict : public DataError
{
public:
    struct Field
    {
        QString column;
        QVariant inFile; // as the file holds it now
        QVariant yours;  // as the user typed it
    };

    FieldConflict(const QString& message, qint64 rowid, QList<Field> fields)
        : DataError(message), m_rowid(rowid), m_fields(std::move(fields))
    {}

    const QList<Field>& fields() const { return m_fields; }
    // The row the conflict is about, for the data layer alone: the program
    // above it addresses rows by position.
    qint64 rowid() const { return m_rowid; }

private:
    qint64 m_rowid;
    QList<Field> m_fields;
};

} // namespace catalogue::data
