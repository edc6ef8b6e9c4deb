/*
 * Computes page breaks from band heights and the row count alone. The constructor settles the page
 * count and the rows that fit on a first and on a later page; page() derives any page from these
 * without walking the earlier ones.
 */
#include "catalogue/reports/ReportPagination.h"

#include <algorithm>

namespace catalogue::reports {

namespace {

// At least one detail band goes on every page, even on paper too short for
// it, so that the pages always come to an end.
int rowsFitting(int space, int detailHeight)
{
    // Without a detail height there is nothing to divide by, so the space itself serves as the
    // count.
    return detailHeight > 0 ? std::max(1, space / detailHeight) : std::max(1, space);
}

} // namespace

ReportPagination::ReportPagination(const ReportLayout& layout, int bodyHeight, int rowCount)
    : m_rowCount(std::max(0, rowCount))
{
    const int detail = layout.height(SectionKind::Detail);
    const int everyPage = bodyHeight - layout.height(SectionKind::PageHeader) -
                          layout.height(SectionKind::PageFooter);
    m_firstPageRows = rowsFitting(everyPage - layout.height(SectionKind::ReportHeader), detail);
    m_rowsPerPage = rowsFitting(everyPage, detail);

    int lastPageRows = m_rowCount;
    int lastPageSpace = everyPage - layout.height(SectionKind::ReportHeader);
    m_pageCount = 1;
    if (m_rowCount > m_firstPageRows) {
        const int further = m_rowCount - m_firstPageRows;
        // Rounds up. With 44 rows on the first page and 48 on later ones, 100 rows leave 56, which
        // take (56 + 47) / 48 = 2 more pages; the last holds 56 - 48 = 8.
        m_pageCount += (further + m_rowsPerPage - 1) / m_rowsPerPage;
        lastPageRows = further - (m_pageCount - 2) * m_rowsPerPage;
        lastPageSpace = everyPage;
    }
    if (lastPageSpace - lastPageRows * detail < layout.height(SectionKind::ReportFooter))
        ++m_pageCount;
}

ReportPageContent ReportPagination::page(int index) const
{
    ReportPageContent content;
    if (index < 0 || index >= m_pageCount)
        return content;
    content.reportHeader = index == 0;
    content.reportFooter = index == m_pageCount - 1;
    // On a page holding only the report footer, the minimum makes firstRow equal the row count, so
    // rowCount becomes 0.
    content.firstRow =
        index == 0 ? 0 : std::min(m_rowCount, m_firstPageRows + (index - 1) * m_rowsPerPage);
    const int capacity = index == 0 ? m_firstPageRows : m_rowsPerPage;
    content.rowCount = std::min(capacity, m_rowCount - content.firstRow);
    return content;
}

} // namespace catalogue::reports
