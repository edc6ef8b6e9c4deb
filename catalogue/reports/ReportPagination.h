#pragma once

#include "catalogue/reports/ReportLayout.h"

namespace catalogue::reports {

// What one page of a filled report holds.
struct ReportPageContent
{
    int firstRow = 0;
    int rowCount = 0;
    bool reportHeader = false; // at the top, above the page header
    bool reportFooter = false; // after the last detail band
};

// Where the pages of a report break. Every band has a fixed height, so any
// page's rows follow from the row count by arithmetic: a report of 100,000
// rows is paginated at once, without reading a row.
//
// A page holds the page header, as many detail bands as fit above the page
// footer, and on the first page the report header above them all. The report
// footer follows the last detail band on its page, or opens a page of its
// own (under a page header) when it does not fit there.
class ReportPagination
{
public:
    ReportPagination(const ReportLayout& layout, int bodyHeight, int rowCount);

    int pageCount() const { return m_pageCount; }
    // The content of page `index`, 0 to pageCount() - 1.
    ReportPageContent page(int index) const;

private:
    int m_rowCount;
    int m_firstPageRows;
    int m_rowsPerPage;
    int m_pageCount;
};

} // namespace catalogue::reports
