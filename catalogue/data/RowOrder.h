#pragma once

#include "catalogue/data/JetTranslator.h"
#include "catalogue/data/StoredRow.h"

#include <memory>
#include <QHash>
#include <QList>

namespace catalogue::data {

class CatalogueConnection;

// Which row of a record set is at which position, 0..count()-1, as the rows
// were when the set was opened: rows others add later are not there, rows
// others delete keep their place. Engine failures throw SqliteError.
class RowOrder
{
public:
    virtual ~RowOrder() = default;

    // Reads the order of a record source: through the movies' sort keys when
    // the file has them and the source is of a form they serve, else by
    // listing its rows. `columnList` is what SELECT lists for all columns.
    // What opening needs written first, outside its read transaction.
    static void prepare(CatalogueConnection& connection, const SqlQuery& query);
    static std::unique_ptr<RowOrder> open(CatalogueConnection& connection, const SqlQuery& query,
                                          const QString& columnList);

    virtual int count() const = 0;
    // The rowids at positions first..first+n-1, all within count().
    virtual QList<qint64> rowids(int first, int n) = 0;
    // The first position from `start` on whose row meets `condition`, or -1.
    // The rows in `edited` (rowid -> position) were written since the set was
    // opened: their values now decide, whatever the order was made from.
    virtual int find(int start, const SqlCondition& condition,
                     const QHash<qint64, int>& edited) = 0;
    // The values of the first page of rows, when opening read them along
    // with the order; empty otherwise. Once: they are handed over.
    virtual QList<StoredRow> takeFirstPage() { return {}; }
};

} // namespace catalogue::data
