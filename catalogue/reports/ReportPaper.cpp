/*
 * Converts between Qt's page sizes in points and the reports' twips: layout() picks the
 * orientation, and sheet() and body() read the resulting page layout back in twips.
 */
#include "catalogue/reports/ReportPaper.h"

#include <QMarginsF>

namespace catalogue::reports {

namespace {

int twips(double points)
{
    return qRound(points * ReportPaper::TwipsPerPoint);
}

} // namespace

QPageSize ReportPaper::forLocale(const QLocale& locale)
{
    return QPageSize(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                             : QPageSize::A4);
}

QPageLayout ReportPaper::layout(const QPageSize& paper, int reportWidth)
{
    const double margin = double(MarginTwips) / TwipsPerPoint;
    const QMarginsF margins(margin, margin, margin, margin);
    const double portraitWidth = paper.size(QPageSize::Point).width();
    // Letter is 612 points wide, so 12240 - 2880 = 9360 twips stay between the margins: a report
    // of 9360 twips still fits upright, one of 10080 turns the sheet.
    const bool fitsUpright = twips(portraitWidth) - 2 * MarginTwips >= reportWidth;
    return QPageLayout(paper, fitsUpright ? QPageLayout::Portrait : QPageLayout::Landscape, margins,
                       QPageLayout::Point);
}

QSize ReportPaper::sheet(const QPageLayout& layout)
{
    const QSizeF points = layout.fullRect(QPageLayout::Point).size();
    return {twips(points.width()), twips(points.height())};
}

// A landscape Letter sheet, 792 by 612 points, gives 1440, 1440, 12960, 9360.
QRect ReportPaper::body(const QPageLayout& layout)
{
    const QRectF points = layout.paintRect(QPageLayout::Point);
    return {twips(points.left()), twips(points.top()), twips(points.width()),
            twips(points.height())};
}

} // namespace catalogue::reports
