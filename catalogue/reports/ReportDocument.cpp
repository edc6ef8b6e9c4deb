/*
 * Ties a layout, a shared set of rows and a page layout together and paginates them once, on
 * construction. Other paper means a new document, which reuses the rows without running the query
 * again.
 */
#include "catalogue/reports/ReportDocument.h"

#include "catalogue/reports/ReportPaper.h"
#include "catalogue/reports/ReportQuery.h"

namespace catalogue::reports {

// Pagination counts through m_rows, which is declared before m_pagination and so already filled;
// the parameter `rows` has been moved from by then. The layout is only pointed to and must outlive
// the document.
ReportDocument::ReportDocument(const ReportLayout& layout, std::shared_ptr<const ReportQuery> rows,
                               const QPageLayout& page)
    : m_layout(&layout), m_rows(std::move(rows)), m_page(page),
      m_pagination(layout, ReportPaper::body(page).height(), m_rows->rowCount())
{}

int ReportDocument::rowCount() const
{
    return m_rows->rowCount();
}

ReportDocument ReportDocument::laidOutOn(const QPageLayout& page) const
{
    return ReportDocument(*m_layout, m_rows, page);
}

QSize ReportDocument::sheet() const
{
    return ReportPaper::sheet(m_page);
}

QRect ReportDocument::body() const
{
    return ReportPaper::body(m_page);
}

} // namespace catalogue::reports
