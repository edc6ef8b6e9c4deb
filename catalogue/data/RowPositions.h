#pragma once

#include "catalogue/data/JetTranslator.h"
#include "catalogue/data/RowOrder.h"

#include <memory>
#include <QHash>
#include <QList>
#include <vector>

namespace catalogue::data {

class CatalogueConnection;

// The positions of a record set, like a Jet dynaset's: the rows counted when
// it was opened (its RowOrder), less the rows this set deleted since, and the
// rows it added since at the end. Engine failures throw SqliteError.
class RowPositions
{
public:
    RowPositions() = default;
    RowPositions(std::unique_ptr<RowOrder> order, QString table);

    int count() const;
    QList<qint64> rowids(int first, int n);
    qint64 rowidAt(int position) { return rowids(position, 1).front(); }

    // The values of the first page, when the order read them (once).
    QList<StoredRow> takeFirstPage()
    {
        return m_order ? m_order->takeFirstPage() : QList<StoredRow>();
    }

    // The row at `position` was deleted by this set.
    void remove(int position);
    // A row this set added; it joins the end.
    void append(qint64 rowid);
    // The row at `position` was written by this set: finding judges it by
    // its values now.
    void noteEdited(int position);

    // The first position from `start` on whose row meets `condition`, or -1.
    // `connection` reads the rows as they are now.
    int find(int start, const SqlCondition& condition, CatalogueConnection& connection);

private:
    int counted() const; // rows of the order still in the set
    int orderPosition(int position) const;
    int setPosition(int orderPosition) const;
    bool meets(CatalogueConnection& connection, qint64 rowid, const SqlCondition& condition) const;

    std::unique_ptr<RowOrder> m_order;
    QString m_table;
    std::vector<int> m_deleted; // positions in the order, ascending
    QList<qint64> m_added;
    QHash<qint64, int> m_edited; // rowid -> position in the order
};

} // namespace catalogue::data
