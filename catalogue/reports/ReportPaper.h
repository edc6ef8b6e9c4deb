#pragma once

#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QRect>
#include <QSize>

namespace catalogue::reports {

// The paper a report is laid out on. Reports keep margins of 1440 twips (one
// inch) on every side, and the report's width must fit between the side
// margins: about seven inches, which Letter and A4 hold only across their
// long side, so a report is turned to landscape when portrait is too narrow.
class ReportPaper
{
public:
    static constexpr int MarginTwips = 1440;
    static constexpr int TwipsPerPoint = 20;

    // Letter where the locale measures in US customary units, A4 elsewhere.
    static QPageSize forLocale(const QLocale& locale = QLocale());
    // The page layout of a report `reportWidth` twips wide on `paper`.
    static QPageLayout layout(const QPageSize& paper, int reportWidth);

    // The whole sheet and the body between the margins, in twips, with the
    // sheet's top-left corner at 0, 0.
    static QSize sheet(const QPageLayout& layout);
    static QRect body(const QPageLayout& layout);
};

} // namespace catalogue::reports
