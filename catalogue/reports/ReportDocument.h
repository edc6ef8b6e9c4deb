#pragma once

#include "catalogue/reports/ReportLayout.h"
#include "catalogue/reports/ReportPagination.h"

#include <memory>
#include <QPageLayout>
#include <QRect>
#include <QSize>
#include <QString>

namespace catalogue::reports {

class ReportQuery;

// A report filled from one run of its query and laid out on paper: its
// layout, its rows and where its pages break. Copies share the rows.
class ReportDocument
{
public:
    ReportDocument(const ReportLayout& layout, std::shared_ptr<const ReportQuery> rows,
                   const QPageLayout& page);

    const ReportLayout& layout() const { return *m_layout; }
    const ReportQuery& rows() const { return *m_rows; }
    int rowCount() const;

    const QPageLayout& pageLayout() const { return m_page; }
    // The same rows laid out on other paper (the printer's).
    ReportDocument laidOutOn(const QPageLayout& page) const;
    // The sheet and the body between its margins, in twips.
    QSize sheet() const;
    QRect body() const;

    int pageCount() const { return m_pagination.pageCount(); }
    ReportPageContent page(int index) const { return m_pagination.page(index); }

private:
    const ReportLayout* m_layout;
    std::shared_ptr<const ReportQuery> m_rows;
    QPageLayout m_page;
    ReportPagination m_pagination;
};

} // namespace catalogue::reports
