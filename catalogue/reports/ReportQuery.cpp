/*
 * Wraps a data source that runs the query in the constructor; row counts and values then come from
 * its record set.
 */
#include "catalogue/reports/ReportQuery.h"

#include "catalogue/data/CatalogueConnection.h"
#include "catalogue/data/DataSource.h"
#include "catalogue/data/RecordSet.h"

namespace catalogue::reports {

ReportQuery::ReportQuery(const QString& name, const QString& text,
                         std::shared_ptr<data::CatalogueConnection> connection)
    : m_name(name), m_rows(std::make_unique<data::DataSource>(name))
{
    // refresh() runs the query, so the connection and the text must be set before it.
    m_rows->setConnection(std::move(connection));
    m_rows->setRecordSource(text);
    m_rows->refresh();
}

ReportQuery::~ReportQuery() = default;

int ReportQuery::rowCount() const
{
    return m_rows->recordset().rowCount();
}

QVariant ReportQuery::value(int row, const QString& field) const
{
    return m_rows->recordset().value(row, field);
}

} // namespace catalogue::reports
