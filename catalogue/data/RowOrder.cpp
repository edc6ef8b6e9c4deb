#include "catalogue/data/RowOrder.h"

#include "catalogue/data/KeyedRowOrder.h"
#include "catalogue/data/ListedRowOrder.h"

namespace catalogue::data {

std::unique_ptr<RowOrder> RowOrder::open(CatalogueConnection& connection, const SqlQuery& query)
{
    if (auto keyed = KeyedRowOrder::open(connection, query))
        return keyed;
    return std::make_unique<ListedRowOrder>(connection, query);
}

} // namespace catalogue::data
