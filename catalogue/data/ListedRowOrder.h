#pragma once

#include "catalogue/data/RowOrder.h"

namespace catalogue::data {

// The order of any record source, read by listing the rowids of all its rows
// once, when the set is opened. Serves the lookup tables and every form that
// the movies' sort keys do not; finding tests the rows as they are now.
class ListedRowOrder : public RowOrder
{
public:
    ListedRowOrder(CatalogueConnection& connection, const SqlQuery& query);

    int count() const override { return int(m_rowids.size()); }
    QList<qint64> rowids(int first, int n) override { return m_rowids.mid(first, n); }
    int find(int start, const SqlCondition& condition, const QHash<qint64, int>& edited) override;

private:
    int findInRowidOrder(int start, const SqlCondition& condition);
    int findInListOrder(int start, const SqlCondition& condition);
    int positionOf(qint64 rowid) const;

    CatalogueConnection& m_connection;
    QString m_table;
    QList<qint64> m_rowids;
    // The rows come in rowid order (the table's own), which lets a find stop
    // at the first match instead of reading every match.
    bool m_rowidOrder = false;
};

} // namespace catalogue::data
