#pragma once

#include "catalogue/data/RowOrder.h"
#include "catalogue/data/StoredRow.h"

#include <optional>
#include <QSet>

namespace catalogue::data {

// The order of any record source, read by listing the rowids of its rows.
// Serves the lookup tables, a catalogue on a server and every form that the
// movies' sort keys do not. Opening reads only the number of rows and the
// first page of them (values included); the ordered rowids of all rows are
// read the first time a row beyond that page is needed, so a set over a large
// table opens as fast as the engine can count it and sort out its first
// screen. Finding tests the rows as they are now.
class ListedRowOrder : public RowOrder
{
public:
    ListedRowOrder(CatalogueConnection& connection, const SqlQuery& query,
                   const QString& columnList);

    int count() const override { return m_total; }
    QList<qint64> rowids(int first, int n) override;
    int find(int start, const SqlCondition& condition, const QHash<qint64, int>& edited) override;
    QList<StoredRow> takeFirstPage() override;

private:
    // SELECT <what> FROM table [WHERE ...] [ORDER BY ...] [LIMIT n]
    QString selectSql(const QString& what, bool ordered, int limit = -1) const;
    // The count, the highest rowid and the first page with its values.
    void readFirstPage(const QString& columnList);
    void readFirstPageOnServer(const QString& columnList);
    // Reads the ordered rowids of all rows, once. Given a condition, the same
    // pass collects the rowids of the rows that meet it.
    void readAllRowids(const SqlCondition* condition = nullptr, QSet<qint64>* matching = nullptr);
    // The server's answer, when the positions it counts are the set's.
    std::optional<int> findOnServer(int start, const SqlCondition& condition);
    int findInRowidOrder(int start, const SqlCondition& condition);
    int findInListOrder(int start, const SqlCondition& condition);
    int firstPositionIn(int start, const QSet<qint64>& matching) const;
    int positionOf(qint64 rowid) const;

    CatalogueConnection& m_connection;
    SqlQuery m_query;
    int m_total = 0;
    qint64 m_lastRowid = 0; // the highest rowid of the table when it was counted
    QList<qint64> m_rowids; // the first page, or every row once complete
    bool m_complete = false;
    // The rows come in rowid order (the table's own), which lets a find stop
    // at the first match instead of reading every match.
    bool m_rowidOrder = false;
    QList<StoredRow> m_firstPage;
};

} // namespace catalogue::data
