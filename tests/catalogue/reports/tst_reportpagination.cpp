// Where the pages of a report break: the bands of fixed heights stacked
// between the margins, whatever the number of rows.
#include "catalogue/reports/ReportLayouts.h"
#include "catalogue/reports/ReportPagination.h"
#include "catalogue/reports/ReportPaper.h"

#include <QTest>

using namespace catalogue::reports;

// Checks the arithmetic behind the pages without printing anything. The pagination tests give a
// layout, a body height and a row count and compare the resulting pages, then walk over them to
// see that no row is lost or doubled. The paper tests cover the step before: a locale selects a
// paper, the report's width decides how it lies, and the margins leave the body whose height the
// pagination takes. Heights and widths are in twips.
class ReportPaginationTest : public QObject
{
    Q_OBJECT

private:
    // Letter on its side, one-inch margins: 12240 - 2880 twips high.
    static constexpr int kLetterLandscapeBody = 9360;

    // Every row is on exactly one page, in order; the report header only on
    // the first page, the report footer only on the last.
    static void checkCoversEveryRowOnce(const ReportPagination& pages, int rows)
    {
        // The row the next page must begin with. For 31 rows, page 0 starts at 0 with 30 rows,
        // page 1 starts at 30 with one, and the count ends at 31.
        int next = 0;
        for (int p = 0; p < pages.pageCount(); ++p) {
            const ReportPageContent page = pages.page(p);
            QCOMPARE(page.firstRow, next);
            // Nought is allowed: a last page may carry nothing but the footers.
            QVERIFY(page.rowCount >= 0);
            QCOMPARE(page.reportHeader, p == 0);
            QCOMPARE(page.reportFooter, p == pages.pageCount() - 1);
            next += page.rowCount;
        }
        QCOMPARE(next, rows);
    }

private slots:
    // firstPageRows and lastPageRows describe the same page when pageCount is 1.
    void pagesBreakWhereTheBandsFill_data()
    {
        QTest::addColumn<bool>("lentOut");
        QTest::addColumn<int>("bodyHeight");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<int>("firstPageRows");
        QTest::addColumn<int>("lastPageRows");

        // Movie list: report header 900, page header 270, detail 255, page
        // footer 360, report footer 360. First page (9360-900-270-360)/255 =
        // 30 rows, later pages (9360-270-360)/255 = 34.
        QTest::newRow("no movie: headers and footer only") << false << 9360 << 0 << 1 << 0 << 0;
        QTest::newRow("one movie") << false << 9360 << 1 << 1 << 1 << 1;
        // 29 rows take 7395 of the 7830 twips between headers and page footer. The 435 left are
        // enough for the report footer's 360.
        QTest::newRow("first page full, footer fits") << false << 9360 << 29 << 1 << 29 << 29;
        // 30 rows leave 7830-7650 = 180 twips, too little for the footer.
        QTest::newRow("first page full, footer overflows") << false << 9360 << 30 << 2 << 30 << 0;
        QTest::newRow("second page begins") << false << 9360 << 31 << 2 << 30 << 1;
        QTest::newRow("three pages") << false << 9360 << 30 + 34 + 5 << 3 << 30 << 5;
        // After the first 30, the other 99970 rows fill 2940 pages of 34 and leave 10 for one
        // more: 1 + 2940 + 1 = 2942.
        QTest::newRow("100,000 movies") << false << 9360 << 100000 << 2942 << 30 << 10;
        // Lent-out list: report header 810, page header 330, detail 315, no
        // footers. First page (9360-810-330)/315 = 26 rows, later 28.
        QTest::newRow("nothing lent out") << true << 9360 << 0 << 1 << 0 << 0;
        // 26 rows and the headers take 9330 twips. The 30 left are too few for another row, and no
        // footer needs them.
        QTest::newRow("lent out, page exactly full") << true << 9360 << 26 << 1 << 26 << 26;
        QTest::newRow("lent out, two pages") << true << 9360 << 27 << 2 << 26 << 1;
        // The headers and page footer alone need 1530 twips, yet the first page still takes one
        // row; otherwise paging would never end. Later pages have 370 twips, room for one row but
        // not for the report footer as well, which moves to a fourth page.
        QTest::newRow("paper too short for a row still ends") << false << 1000 << 3 << 4 << 1 << 0;
    }

    void pagesBreakWhereTheBandsFill()
    {
        QFETCH(bool, lentOut);
        QFETCH(int, bodyHeight);
        QFETCH(int, rows);
        QFETCH(int, pageCount);
        QFETCH(int, firstPageRows);
        QFETCH(int, lastPageRows);
        const ReportLayout& layout =
            lentOut ? ReportLayouts::lentOut() : ReportLayouts::movieList();
        const ReportPagination pages(layout, bodyHeight, rows);
        QCOMPARE(pages.pageCount(), pageCount);
        QCOMPARE(pages.page(0).rowCount, firstPageRows);
        // The index comes from the expected count, which the first comparison has already shown to
        // be the real one.
        QCOMPARE(pages.page(pageCount - 1).rowCount, lastPageRows);
        // Kept last: a failed check inside the helper leaves only the helper, not this function.
        checkCoversEveryRowOnce(pages, rows);
    }

    // Asks for the page just before the first and the one just after the last. Both must come back
    // empty, without rows or report bands.
    void pagesOutsideTheReportAreEmpty()
    {
        const ReportPagination pages(ReportLayouts::movieList(), kLetterLandscapeBody, 100);
        for (const int outside : {-1, pages.pageCount()}) {
            const ReportPageContent page = pages.page(outside);
            QCOMPARE(page.rowCount, 0);
            QVERIFY(!page.reportHeader);
            QVERIFY(!page.reportFooter);
        }
    }

    // Upright Letter leaves 12240 - 2880 = 9360 twips between the margins, less than 10095, so it
    // is turned. A3 leaves 16840 - 2880 = 13960 and stays upright.
    void paperTurnsWhenTheReportIsTooWideUpright_data()
    {
        QTest::addColumn<QPageSize>("paper");
        QTest::addColumn<int>("reportWidth");
        QTest::addColumn<QPageLayout::Orientation>("orientation");
        QTest::addColumn<QSize>("sheet");

        QTest::newRow("movie list on Letter") << QPageSize(QPageSize::Letter) << 10095
                                              << QPageLayout::Landscape << QSize(15840, 12240);
        QTest::newRow("lent-out list on A4")
            << QPageSize(QPageSize::A4) << 10230 << QPageLayout::Landscape << QSize(16840, 11900);
        QTest::newRow("movie list on A3 fits upright")
            << QPageSize(QPageSize::A3) << 10095 << QPageLayout::Portrait << QSize(16840, 23820);
    }

    void paperTurnsWhenTheReportIsTooWideUpright()
    {
        QFETCH(QPageSize, paper);
        QFETCH(int, reportWidth);
        QFETCH(QPageLayout::Orientation, orientation);
        QFETCH(QSize, sheet);
        const QPageLayout layout = ReportPaper::layout(paper, reportWidth);
        QCOMPARE(layout.orientation(), orientation);
        QCOMPARE(ReportPaper::sheet(layout), sheet);
        const QRect body = ReportPaper::body(layout);
        QCOMPARE(body.topLeft(), QPoint(1440, 1440));
        // One inch, or 1440 twips, comes off on all four sides, so width and height both shrink by
        // 2880.
        QCOMPARE(body.size(), sheet - QSize(2880, 2880));
        QVERIFY(body.width() >= reportWidth);
    }

    // The two English rows expect different papers, so the country decides and not the language.
    void paperFollowsTheLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QPageSize::PageSizeId>("paper");
        QTest::newRow("United States")
            << QLocale(QLocale::English, QLocale::UnitedStates) << QPageSize::Letter;
        QTest::newRow("United Kingdom")
            << QLocale(QLocale::English, QLocale::UnitedKingdom) << QPageSize::A4;
        QTest::newRow("Germany") << QLocale(QLocale::German, QLocale::Germany) << QPageSize::A4;
    }

    void paperFollowsTheLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QPageSize::PageSizeId, paper);
        QCOMPARE(ReportPaper::forLocale(locale).id(), paper);
    }
};

// Page sizes and layouts are only computed here, never painted, so no GUI application is needed.
QTEST_GUILESS_MAIN(ReportPaginationTest)
#include "tst_reportpagination.moc"
