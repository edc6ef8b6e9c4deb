#include "catalogue/data/ServerRecordQueries.h"

#include "catalogue/data/CatalogueConnection.h"
#include "catalogue/data/SqliteStatement.h"

namespace catalogue::data {

namespace {

QString whereClause(const SqlQuery& query)
{
    return query.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + query.where;
}

// A server table has no order of its own: without a sort, rows come by number.
QString orderOf(const SqlQuery& query)
{
    return query.orderBy.isEmpty() ? QStringLiteral("rowid") : query.orderBy;
}

} // namespace

// The count and the highest row number are subqueries the server works out
// once, before the first row; all three parts read the same snapshot. An
// empty page means an empty source, whose count is 0.
ServerRecordQueries::FirstPage ServerRecordQueries::firstPage(CatalogueConnection& connection,
                                                              const SqlQuery& query,
                                                              const QString& columnList,
                                                              int pageSize)
{
    const QString table = JetTranslator::quoteName(query.table);
    const QString where = whereClause(query);
    SqliteStatement& page = connection.cached(
        QStringLiteral("SELECT (SELECT count(*) FROM %1%2), (SELECT max(rowid) FROM %1), rowid, "
                       "%3 FROM %1%2 ORDER BY %4 LIMIT ")
            .arg(table, where, columnList, orderOf(query)) +
        QString::number(pageSize));
    page.bindAll(query.whereValues + query.whereValues);
    FirstPage first;
    while (page.step()) {
        first.total = int(page.int64(0));
        first.lastRowid = page.int64(1);
        first.rowids << page.int64(2);
        first.rows << StoredRow(page, 3);
    }
    page.reset();
    return first;
}

// The positions are numbered in the source's order and the rows come out in
// it, so the server stops at the first match from `start` on: at most two
// rows, the one at `start` and the first match. The condition stands outside
// the numbering, so only rows from `start` on are tested.
ServerRecordQueries::NextMatch ServerRecordQueries::nextMatch(CatalogueConnection& connection,
                                                              const SqlQuery& query,
                                                              const SqlCondition& condition,
                                                              int start)
{
    const QString order = orderOf(query);
    SqliteStatement& next = connection.cached(
        QStringLiteral("SELECT position, rowid, coalesce((%4), false) FROM (SELECT *, "
                       "row_number() OVER (ORDER BY %3) - 1 AS position FROM %1%2 ORDER BY %3) "
                       "AS %1 WHERE position >= ? AND (position = ? OR (%4)) LIMIT 2")
            .arg(JetTranslator::quoteName(query.table), whereClause(query), order,
                 condition.where));
    next.bindAll(condition.values + query.whereValues + QVariantList{start, start} +
                 condition.values);
    NextMatch found;
    while (next.step()) {
        if (next.int64(0) == start)
            found.rowidAtStart = next.int64(1);
        if (next.int64(2) != 0 && !found.match)
            found.match = Match{int(next.int64(0)), next.int64(1)};
    }
    next.reset();
    return found;
}

} // namespace catalogue::data
