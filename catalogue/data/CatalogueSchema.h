#pragma once

#include <QString>
#include <QStringList>

namespace catalogue::data {

// What a column holds; tells the data layer how to read and write its values.
enum class ColumnKind {
    Text,        // any text
    WholeNumber, // integer within the 16-bit signed range
    Stars,       // personal rating, a whole number 0 to 5
    Money,       // amount of money, stored as REAL
    Date,        // ISO 'YYYY-MM-DD' text
    YesNo,       // 0 or 1
};

// The tables and columns of the catalogue file, spelled exactly as stored.
// assets/catalogue-schema.sql creates them; the names here are the only ones
// a record source or a find criterion may mention. Names are matched without
// regard to case, as the program has always written them in several cases.
class CatalogueSchema
{
public:
    static const QStringList& tableNames();
    // The columns of a table in stored order; empty for an unknown table.
    static QStringList columnNames(const QString& table);
    // The kind of a column of a table; Text for an unknown one.
    static ColumnKind columnKind(const QString& table, const QString& column);
    // The size of a text column: the most UTF-16 units the fields that edit
    // it accept. 0 for a column without a limit (or an unknown one).
    static int textLimit(const QString& table, const QString& column);

    // The stored spelling of a table or column name, or an empty string when
    // there is no such name.
    static QString findTable(const QString& name);
    static QString findColumn(const QString& table, const QString& name);
    // A column of any table, for texts that do not say their table.
    static QString findColumnInAnyTable(const QString& name);
};

} // namespace catalogue::data
