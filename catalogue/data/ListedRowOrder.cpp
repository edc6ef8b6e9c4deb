#include "catalogue/data/ListedRowOrder.h"

#include "catalogue/data/CatalogueConnection.h"
#include "catalogue/data/RowCache.h"
#include "catalogue/data/ServerRecordQueries.h"
#include "catalogue/data/SqliteStatement.h"

#include <algorithm>
#include <utility>

namespace catalogue::data {

ListedRowOrder::ListedRowOrder(CatalogueConnection& connection, const SqlQuery& query,
                               const QString& columnList)
    : m_connection(connection), m_query(query)
{
    if (connection.server())
        readFirstPageOnServer(columnList);
    else
        readFirstPage(columnList);
    m_complete = m_rowids.size() >= m_total;
    m_rowidOrder =
        m_complete && query.orderBy.isEmpty() && std::is_sorted(m_rowids.cbegin(), m_rowids.cend());
}

void ListedRowOrder::readFirstPage(const QString& columnList)
{
    SqliteStatement count(m_connection, selectSql(QStringLiteral("count(*)"), false));
    count.bindAll(m_query.whereValues);
    m_total = count.step() ? int(count.int64(0)) : 0;
    SqliteStatement last(
        m_connection,
        QStringLiteral("SELECT max(rowid) FROM %1").arg(JetTranslator::quoteName(m_query.table)));
    m_lastRowid = last.step() ? last.int64(0) : 0;
    SqliteStatement page(
        m_connection, selectSql(QStringLiteral("rowid, ") + columnList, true, RowCache::PageSize));
    page.bindAll(m_query.whereValues);
    while (page.step()) {
        m_rowids << page.int64(0);
        m_firstPage << StoredRow(page, 1);
    }
}

// A server answers the count, the highest rowid and the first page in one
// statement: one round trip instead of three.
void ListedRowOrder::readFirstPageOnServer(const QString& columnList)
{
    auto first =
        ServerRecordQueries::firstPage(m_connection, m_query, columnList, RowCache::PageSize);
    m_total = first.total;
    m_lastRowid = first.lastRowid;
    m_rowids = std::move(first.rowids);
    m_firstPage = std::move(first.rows);
}

QList<StoredRow> ListedRowOrder::takeFirstPage()
{
    return std::exchange(m_firstPage, {});
}

QString ListedRowOrder::selectSql(const QString& what, bool ordered, int limit) const
{
    QString text =
        QStringLiteral("SELECT %1 FROM %2").arg(what, JetTranslator::quoteName(m_query.table));
    if (!m_query.where.isEmpty())
        text += QStringLiteral(" WHERE ") + m_query.where;
    if (ordered && !m_query.orderBy.isEmpty())
        text += QStringLiteral(" ORDER BY ") + m_query.orderBy;
    if (limit >= 0)
        text += QStringLiteral(" LIMIT %1").arg(limit);
    return text;
}

QList<qint64> ListedRowOrder::rowids(int first, int n)
{
    if (first + n > m_rowids.size())
        readAllRowids();
    return m_rowids.mid(first, n);
}

void ListedRowOrder::readAllRowids(const SqlCondition* condition, QSet<qint64>* matching)
{
    if (m_complete)
        return;
    QList<qint64> all;
    const QString what =
        condition ? QStringLiteral("rowid, (%1)").arg(condition->where) : QStringLiteral("rowid");
    SqliteStatement rowids(m_connection, selectSql(what, true));
    // The condition's values come first: it stands before the WHERE clause.
    rowids.bindAll(condition ? condition->values + m_query.whereValues : m_query.whereValues);
    while (rowids.step()) {
        all << rowids.int64(0);
        if (condition && rowids.int64(1) != 0)
            matching->insert(all.last());
    }
    // The rows stay those that were counted when the set was opened: the first
    // page keeps its rows, rows others added since (their rowids are higher
    // than any there was) wait for the next refresh, and in place of rows
    // others deleted since, empty rows close the set (rowid 0 names no row:
    // the engine numbers rows from 1).
    const QSet<qint64> shown(m_rowids.cbegin(), m_rowids.cend());
    for (const qint64 rowid : all) {
        if (m_rowids.size() == m_total)
            break;
        if (rowid <= m_lastRowid && !shown.contains(rowid))
            m_rowids << rowid;
    }
    while (m_rowids.size() < m_total)
        m_rowids << 0;
    m_complete = true;
    m_rowidOrder = m_query.orderBy.isEmpty() && std::is_sorted(m_rowids.cbegin(), m_rowids.cend());
}

int ListedRowOrder::find(int start, const SqlCondition& condition, const QHash<qint64, int>&)
{
    if (start >= count())
        return -1;
    if (m_connection.server()) {
        if (const std::optional<int> found = findOnServer(start, condition))
            return *found;
    }
    if (!m_complete) {
        // Reading the rowids is a pass over the rows: it finds on the way.
        QSet<qint64> matching;
        readAllRowids(&condition, &matching);
        return firstPositionIn(start, matching);
    }
    return m_rowidOrder ? findInRowidOrder(start, condition) : findInListOrder(start, condition);
}

// The server finds the next match in the set's order itself. Its positions
// are those of the rows now: they stand when the row at `start` is the one
// the set read there and the match is where the set has it; when others added
// or deleted rows since, nothing is answered and the search runs over the
// rows as the set read them.
std::optional<int> ListedRowOrder::findOnServer(int start, const SqlCondition& condition)
{
    const ServerRecordQueries::NextMatch next =
        ServerRecordQueries::nextMatch(m_connection, m_query, condition, start);
    if (next.rowidAtStart != rowids(start, 1).value(0))
        return std::nullopt;
    if (!next.match)
        return -1;
    const int position = next.match->position;
    if (position < m_total && rowids(position, 1).value(0) == next.match->rowid)
        return position;
    return std::nullopt;
}

int ListedRowOrder::positionOf(qint64 rowid) const
{
    const auto it = std::lower_bound(m_rowids.cbegin(), m_rowids.cend(), rowid);
    return it != m_rowids.cend() && *it == rowid ? int(it - m_rowids.cbegin()) : -1;
}

// Rows in rowid order: the engine walks the table from the start row and the
// first match that belongs to this set is the answer.
int ListedRowOrder::findInRowidOrder(int start, const SqlCondition& condition)
{
    SqliteStatement matches(
        m_connection,
        QStringLiteral("SELECT rowid FROM %1 WHERE rowid >= ? AND (%2) ORDER BY rowid")
            .arg(JetTranslator::quoteName(m_query.table), condition.where));
    matches.bindAll(QVariantList{m_rowids.at(start)} + condition.values);
    while (matches.step()) {
        const int position = positionOf(matches.int64(0));
        if (position >= 0)
            return position;
    }
    return -1;
}

// Rows in another order: the engine lists every match once, and the first
// position from `start` on that holds one is the answer.
int ListedRowOrder::findInListOrder(int start, const SqlCondition& condition)
{
    SqliteStatement matches(m_connection,
                            QStringLiteral("SELECT rowid FROM %1 WHERE %2")
                                .arg(JetTranslator::quoteName(m_query.table), condition.where));
    matches.bindAll(condition.values);
    QSet<qint64> matching;
    while (matches.step())
        matching.insert(matches.int64(0));
    return firstPositionIn(start, matching);
}

int ListedRowOrder::firstPositionIn(int start, const QSet<qint64>& matching) const
{
    for (int p = start; p < m_rowids.size(); ++p) {
        if (matching.contains(m_rowids.at(p)))
            return p;
    }
    return -1;
}

} // namespace catalogue::data
