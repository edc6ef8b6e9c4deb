/*
 * Picks how a record set's rows are ordered: by sort keys where the keyed order accepts the query,
 * otherwise by listing the rows.
 */
#include "catalogue/data/RowOrder.h"

#include "catalogue/data/KeyedRowOrder.h"
#include "catalogue/data/ListedRowOrder.h"

namespace catalogue::data {

void RowOrder::prepare(CatalogueConnection& connection, const SqlQuery& query)
{
    KeyedRowOrder::makePendingKeys(connection, query);
}

std::unique_ptr<RowOrder> RowOrder::open(CatalogueConnection& connection, const SqlQuery& query,
                                         const QString& columnList)
{
    // A null result means the keyed order cannot serve this query.
    if (auto keyed = KeyedRowOrder::open(connection, query))
        return keyed;
    return std::make_unique<ListedRowOrder>(connection, query, columnList);
}

} // namespace catalogue::data
