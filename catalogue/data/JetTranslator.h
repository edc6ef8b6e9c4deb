#pragma once

#include "catalogue/data/SqlDialect.h"

#include <QString>
#include <QVariantList>

namespace catalogue::data {

// One term of an ORDER BY, as the query text gave it.
struct SortTerm
{
    QString column; // stored spelling, unquoted
    bool descending = false;
};

// One record source in SQL: SELECT * FROM table [WHERE] [ORDER BY].
// Values from the query text are never pasted into SQL: they are bound to the
// '?' placeholders of `where`, in order.
struct SqlQuery
{
    QString table;            // unquoted table name, e.g. "Picture Format"
    QString where;            // SQL condition, empty for all rows
    QVariantList whereValues; // bound values of the placeholders in `where`
    QString orderBy;          // SQL ordering terms, empty for the table's own order

    // The same query as parts, for the forms the data layer reads through the
    // movies' sort keys: a WHERE that is one `column = 'text'`, and the terms
    // of the ORDER BY.
    QString equalityColumn; // empty unless the WHERE is one text equality
    QString equalityText;
    QList<SortTerm> sortTerms;
};

// A find criterion in SQL.
struct SqlCondition
{
    QString where;
    QVariantList values;

    // The same criterion as parts, when it is one `column LIKE 'pattern'`
    // (the search dialog's form): finding may then look the pattern's
    // beginning up in the column's sort keys.
    QString likeColumn; // stored spelling; empty otherwise
    QString likePattern;
};

// Translates the Jet-dialect texts the program sends into SQLite or
// PostgreSQL, with a real tokenizer. Throws DataError naming the text when it
// is not of a known form. Only tables and columns of the catalogue may be
// named. Text comparisons and sorts use COLLATE jet_nocase: in SQLite the
// connection registers it with jet_like() (JetFunctions), which LIKE becomes;
// on a server it is the catalogue's case-blind ICU collation, and LIKE becomes
// a case-blind regular expression (~*) under the jet_fold collation. The
// server has no order of its own: its record sources end in rowid order.
class JetTranslator
{
public:
    // A bare table name or "SELECT * FROM table [WHERE cond] [ORDER BY terms]".
    static SqlQuery translateRecordSource(const QString& source,
                                          SqlDialect dialect = SqlDialect::Sqlite);
    // A find criterion such as "Title LIKE 'O''Brien*'".
    // Columns of any catalogue table may be named.
    static SqlCondition translateCriteria(const QString& criteria);
    // Only columns of `table` may be named.
    static SqlCondition translateCriteria(const QString& criteria, const QString& table,
                                          SqlDialect dialect = SqlDialect::Sqlite);

    // A table or column name as an SQL identifier: "Picture Format".
    static QString quoteName(const QString& name);
};

} // namespace catalogue::data
