/*
 * Maps between positions in the set and positions in a fixed order. Deleting never renumbers the
 * order; it only records the deleted order position, which orderPosition() and setPosition() then
 * skip or subtract. Added rows follow the remaining ordered ones, so methods compare a position
 * with counted() to tell which kind it is.
 */
#include "catalogue/data/RowPositions.h"

#include "catalogue/data/CatalogueConnection.h"
#include "catalogue/data/SqliteStatement.h"

#include <algorithm>

namespace catalogue::data {

RowPositions::RowPositions(std::unique_ptr<RowOrder> order, QString table)
    : m_order(std::move(order)), m_table(std::move(table))
{}

int RowPositions::counted() const
{
    return m_order ? m_order->count() - int(m_deleted.size()) : 0;
}

int RowPositions::count() const
{
    return counted() + int(m_added.size());
}

// Each deleted row at or before the running position pushes it one further, which needs m_deleted
// ascending. With 2 and 3 deleted, position 2 becomes 3, then 4.
int RowPositions::orderPosition(int position) const
{
    int inOrder = position;
    for (const int deleted : m_deleted) {
        if (deleted > inOrder)
            break;
        ++inOrder;
    }
    return inOrder;
}

// The inverse of orderPosition() for a row not deleted: with 2 and 3 deleted, 4 gives 2.
int RowPositions::setPosition(int orderPosition) const
{
    const auto before = std::lower_bound(m_deleted.cbegin(), m_deleted.cend(), orderPosition);
    return orderPosition - int(before - m_deleted.cbegin());
}

QList<qint64> RowPositions::rowids(int first, int n)
{
    QList<qint64> result;
    result.reserve(n);
    // With 5 ordered rows left, first 3 and n 4 take two rows from the order and two from the
    // added ones.
    const int fromOrder = std::clamp(counted() - first, 0, n);
    if (fromOrder > 0) {
        const int begin = orderPosition(first);
        const int end = orderPosition(first + fromOrder - 1) + 1;
        const QList<qint64> listed = m_order->rowids(begin, end - begin);
        // The span read from the order may include deleted rows between its ends; they are left
        // out here.
        for (int p = begin; p < end; ++p) {
            if (!std::binary_search(m_deleted.cbegin(), m_deleted.cend(), p))
                result << listed.at(p - begin);
        }
    }
    for (int p = std::max(first, counted()); p < first + n; ++p)
        result << m_added.at(p - counted());
    return result;
}

void RowPositions::remove(int position)
{
    if (position >= counted()) {
        m_added.removeAt(position - counted());
        return;
    }
    const int inOrder = orderPosition(position);
    m_deleted.insert(std::upper_bound(m_deleted.begin(), m_deleted.end(), inOrder), inOrder);
    // A deleted row must no longer be offered to the order's find as edited.
    m_edited.removeIf([inOrder](const auto& entry) { return entry.value() == inOrder; });
}

void RowPositions::append(qint64 rowid)
{
    m_added.append(rowid);
}

void RowPositions::noteEdited(int position)
{
    if (position < counted()) {
        const int inOrder = orderPosition(position);
        m_edited.insert(m_order->rowids(inOrder, 1).front(), inOrder);
    }
}

int RowPositions::find(int start, const SqlCondition& condition, CatalogueConnection& connection)
{
    for (int from = start < counted() ? orderPosition(start) : m_order->count();
         from < m_order->count();) {
        const int found = m_order->find(from, condition, m_edited);
        if (found < 0)
            break;
        // The order still holds the deleted rows, so a match on one is passed over and the search
        // goes on behind it.
        if (!std::binary_search(m_deleted.cbegin(), m_deleted.cend(), found))
            return setPosition(found);
        from = found + 1;
    }
    for (int added = std::max(0, start - counted()); added < m_added.size(); ++added) {
        if (meets(connection, m_added.at(added), condition))
            return counted() + added;
    }
    return -1;
}

bool RowPositions::meets(CatalogueConnection& connection, qint64 rowid,
                         const SqlCondition& condition) const
{
    SqliteStatement& test =
        connection.cached(QStringLiteral("SELECT 1 FROM %1 WHERE rowid = ? AND (%2)")
                              .arg(JetTranslator::quoteName(m_table), condition.where));
    // The rowid's placeholder comes first in the SQL, so its value must be bound before those of
    // the condition.
    test.bindAll(QVariantList{rowid} + condition.values);
    const bool met = test.step();
    test.reset();
    return met;
}

} // namespace catalogue::data
