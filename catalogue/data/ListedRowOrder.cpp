#include "catalogue/data/ListedRowOrder.h"

#include "catalogue/data/CatalogueConnection.h"
#include "catalogue/data/SqliteStatement.h"

#include <algorithm>
#include <QSet>

namespace catalogue::data {

ListedRowOrder::ListedRowOrder(CatalogueConnection& connection, const SqlQuery& query)
    : m_connection(connection), m_table(query.table)
{
    // One statement reads the file as it is at its start: the list is whole.
    QString sql = QStringLiteral("SELECT rowid FROM %1").arg(JetTranslator::quoteName(m_table));
    if (!query.where.isEmpty())
        sql += QStringLiteral(" WHERE ") + query.where;
    if (!query.orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + query.orderBy;
    SqliteStatement rows(connection, sql);
    rows.bindAll(query.whereValues);
    while (rows.step())
        m_rowids << rows.int64(0);
    m_rowidOrder = query.orderBy.isEmpty() && std::is_sorted(m_rowids.cbegin(), m_rowids.cend());
}

int ListedRowOrder::find(int start, const SqlCondition& condition, const QHash<qint64, int>&)
{
    if (start >= count())
        return -1;
    return m_rowidOrder ? findInRowidOrder(start, condition) : findInListOrder(start, condition);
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
            .arg(JetTranslator::quoteName(m_table), condition.where));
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
                                .arg(JetTranslator::quoteName(m_table), condition.where));
    matches.bindAll(condition.values);
    QSet<qint64> matching;
    while (matches.step())
        matching.insert(matches.int64(0));
    for (int p = start; p < m_rowids.size(); ++p) {
        if (matching.contains(m_rowids.at(p)))
            return p;
    }
    return -1;
}

} // namespace catalogue::data
