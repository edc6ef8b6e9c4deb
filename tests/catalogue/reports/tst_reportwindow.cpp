// The report windows as the user meets them: opened from File > Print and
// the toolbar, reused, paged, zoomed, printed and exported, and saying so
// when the catalogue cannot be read.
#include "catalogue/data/DataSource.h"
#include "catalogue/main/MainToolbar.h"
#include "catalogue/main/MainWindow.h"
#include "catalogue/main/MessageBox.h"
#include "catalogue/main/MovieBrowsing.h"
#include "catalogue/reports/ReportCommands.h"
#include "catalogue/reports/ReportDialogs.h"
#include "catalogue/reports/ReportDocument.h"
#include "catalogue/reports/ReportQuery.h"
#include "catalogue/reports/ReportSource.h"
#include "catalogue/reports/ReportWindow.h"
#include "PdfText.h"
#include "platform/Twips.h"
#include "tests/catalogue/main/CatalogueFixture.h"
#include "tests/catalogue/main/WindowDriver.h"

#include <QAction>
#include <QFile>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <sqlite3.h>

using catalogue::main::MessageBox;
using catalogue::reports::ReportDialogs;
using catalogue::reports::ReportKind;
using catalogue::reports::ReportPageView;
using catalogue::reports::ReportWindow;

namespace {

// The values give the print commands different orders to show. Casablanca is the one movie with
// LentOut set, so the lent-out report has a single row, and Alien is the one DVD, which the media
// filter test counts on.
QList<QVariantMap> fourMovies()
{
    return {{{"Title", "Casablanca"},
             {"Genre", "Drama"},
             {"Location", "Hall"},
             {"Rating", "PG"},
             {"Media", "Laser"},
             {"MyRating", 5},
             {"MovieNumber", "7"},
             {"LentOut", 1},
             {"Date Lent", "2003-03-05"}},
            {{"Title", "Brazil"},
             {"Genre", "Comedy"},
             {"Location", "Attic"},
             {"Rating", "R"},
             {"Media", "VHS"},
             {"MyRating", 2},
             {"MovieNumber", "12"}},
            {{"Title", "Alien"},
             {"Genre", "Horror"},
             {"Location", "Den"},
             {"Rating", "NR"},
             {"Media", "DVD"},
             {"MyRating", 4},
             {"MovieNumber", "30"}},
            {{"Title", "Dune"},
             {"Genre", "Action"},
             {"Location", "Box"},
             {"Rating", "PG-13"},
             {"Media", "VCD"},
             {"MyRating", 1},
             {"MovieNumber", "4"}}};
}

QList<QVariantMap> manyMovies(int count)
{
    QList<QVariantMap> movies;
    // The number is padded to three digits so that sorting by title keeps the counting order:
    // "Movie 009" comes before "Movie 010". With 70 movies the last title in the report is "Movie
    // 070".
    for (int n = 1; n <= count; ++n)
        movies.append({{"Title", QStringLiteral("Movie %1").arg(n, 3, 10, QLatin1Char('0'))},
                       {"Media", n % 2 ? "DVD" : "VHS"}});
    return movies;
}

// Another program writing to the catalogue.
void execOn(const QString& file, const char* sql)
{
    sqlite3* db = nullptr;
    // A failed QCOMPARE returns from this helper alone. The calling test is marked as failed but
    // goes on with its next line.
    QCOMPARE(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    // The program under test may hold the file when this write arrives. SQLite then waits up to
    // two seconds for the lock instead of giving up at once.
    sqlite3_busy_timeout(db, 2000);
    // The result is kept and compared after the close, because a failing QCOMPARE returns at once
    // and would leave the connection open.
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    QCOMPARE(rc, SQLITE_OK);
}

// The main window on a catalogue of its own, and its print commands.
class ReportsDriver : public WindowDriver
{
public:
    explicit ReportsDriver(const CatalogueFixture& fixture) : WindowDriver(fixture.programFolder())
    {}
    void print(const char* entry) const
    {
        // `entry` is the action's object name and must exist, as the pointer found is used
        // directly. A disabled action ignores trigger(), so nothing would open in that case.
        window().findChild<QAction*>(QString::fromLatin1(entry))->trigger();
    }
    ReportWindow* reportWindow(ReportKind report = ReportKind::MovieList) const
    {
        // Null until the report has been printed for the first time; the first test relies on
        // that.
        return window().reports().window(report);
    }
    QStringList titles(ReportKind report = ReportKind::MovieList) const
    {
        // Needs a window with a document, so it must follow a print that could read the catalogue.
        // When the catalogue cannot be opened, the window is there but document() is null.
        const auto& rows = reportWindow(report)->document()->rows();
        QStringList result;
        for (int row = 0; row < rows.rowCount(); ++row)
            result << rows.value(row, QStringLiteral("Title")).toString();
        return result;
    }
};

} // namespace

// Each test builds a fixture first and a driver on it second, so the main window goes away before
// the fixture does.
class ReportWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // At 96 dots to the inch one pixel is 15 twips (1440 / 96). The sheet sizes and line
        // positions expected in pixels further down hold at this resolution and not at another.
        platform::Twips::overrideDpi(96, 96);
        // Fixes the default locale, so that names of days and months and number formats taken from
        // it do not depend on the machine running the test.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // From here on, message boxes and report dialogs take their answers from a queue instead
        // of waiting for a user, who would never come.
        MessageBox::answerBoxesInTests();
        ReportDialogs::answerDialogsInTests();
    }

    // Qt Test calls this after each test function and each data row. An answer left in a queue
    // means that an expected box or dialog did not appear, and it would otherwise answer one in
    // the next test.
    void cleanup()
    {
        QCOMPARE(MessageBox::queuedAnswers(), 0);
        QCOMPARE(ReportDialogs::queuedAnswers(), 0);
    }

    void printByTitleOpensItsWindowBesideTheMainWindow()
    {
        const CatalogueFixture fixture(fourMovies());
        QVERIFY(fixture.isValid());
        const ReportsDriver driver(fixture);
        QVERIFY(driver.isOpen());
        // Neither the report window nor the reports' data source exists before the first print, so
        // starting the program does not open a second connection for reports.
        QVERIFY(!driver.reportWindow());
        QVERIFY(!driver.window().reports().source());
        driver.print("pbt");
        ReportWindow* report = driver.reportWindow();
        QVERIFY(report);
        QVERIFY(QTest::qWaitForWindowExposed(report));
        QCOMPARE(report->windowTitle(), QStringLiteral("Reelhaus Movie Collection (By Title)"));
        QCOMPARE(report->objectName(), QStringLiteral("Report"));
        // The report must not block the main window: it is not modal itself, no other modal widget
        // is active, and the main window still takes input.
        QVERIFY(!report->isModal());
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(driver.window().isEnabled());
        QCOMPARE(driver.titles(), (QStringList{"Alien", "Brazil", "Casablanca", "Dune"}));
        // QSpinBox::text() includes the prefix and suffix, which is why the whole phrase can be
        // read from the number field.
        QCOMPARE(report->findChild<QSpinBox*>(QStringLiteral("PageNumber"))->text(),
                 QStringLiteral("Page 1 of 1"));
        QCOMPARE(driver.window().reports().source()->objectName(), QStringLiteral("Source"));
    }

    void eachPrintCommandFillsItsReportFromItsQuery_data()
    {
        // `entry` is the object name of a print action, as ReportsDriver::print() looks it up.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("pbt") << "pbt"
                             << "Reelhaus Movie Collection (By Title)"
                             << QStringList{"Alien", "Brazil", "Casablanca", "Dune"};
        QTest::newRow("pbg") << "pbg"
                             << "Reelhaus Movie Collection (By Genre)"
                             << QStringList{"Dune", "Brazil", "Casablanca", "Alien"};
        // The locations in order are Attic, Box, Den and Hall.
        QTest::newRow("pbl") << "pbl"
                             << "Reelhaus Movie Collection (By Location)"
                             << QStringList{"Brazil", "Dune", "Alien", "Casablanca"};
        QTest::newRow("pgr") << "pgr"
                             << "Reelhaus Movie Collection (By Rating)"
                             << QStringList{"Alien", "Casablanca", "Dune", "Brazil"};
        QTest::newRow("pbm") << "pbm"
                             << "Reelhaus Movie Collection (By Media)"
                             << QStringList{"Alien", "Casablanca", "Dune", "Brazil"};
        // The ratings are 1, 2, 4 and 5, which gives Dune, Brazil, Alien, Casablanca.
        QTest::newRow("pbmr") << "pbmr"
                              << "Reelhaus Movie Collection (By MyRating)"
                              << QStringList{"Dune", "Brazil", "Alien", "Casablanca"};
        // The movie numbers sort as text: "12", "30", "4", "7". As numbers, 4 would come first and
        // Dune would lead.
        QTest::newRow("bmn") << "bmn"
                             << "Reelhaus Movie Collection (By Movie Number)"
                             << QStringList{"Brazil", "Alien", "Dune", "Casablanca"};
    }

    void eachPrintCommandFillsItsReportFromItsQuery()
    {
        QFETCH(QString, entry);
        QFETCH(QString, title);
        QFETCH(QStringList, titles);
        const CatalogueFixture fixture(fourMovies());
        const ReportsDriver driver(fixture);
        // Another command first: the one window of the report is reused.
        driver.print(entry == QLatin1String("pbt") ? "pbg" : "pbt");
        // The pointer is remembered so that the second print can be shown to reuse this very
        // window. The row for "pbt" starts with "pbg", so that the title and the order have to
        // change in its case as well.
        ReportWindow* first = driver.reportWindow();
        driver.print(qPrintable(entry));
        QCOMPARE(driver.reportWindow(), first);
        QCOMPARE(first->windowTitle(), title);
        QVERIFY(first->isVisible());
        QCOMPARE(driver.titles(), titles);
        // Printing a movie list twice must not create the window of the lent-out report, which is
        // a separate kind.
        QVERIFY(!driver.reportWindow(ReportKind::LentOut));
    }

    void lentOutHasAWindowOfItsOwn()
    {
        const CatalogueFixture fixture(fourMovies());
        const ReportsDriver driver(fixture);
        driver.print("pbt");
        driver.print("lo");
        ReportWindow* lentOut = driver.reportWindow(ReportKind::LentOut);
        // Both windows exist side by side. Opening the second one neither reuses nor hides the
        // first, as the last check of this test confirms.
        QVERIFY(lentOut && lentOut != driver.reportWindow());
        QCOMPARE(lentOut->objectName(), QStringLiteral("LentOut"));
        QCOMPARE(lentOut->windowTitle(), QStringLiteral("Reelhaus Movie Collection (Lent Out)"));
        QCOMPARE(driver.titles(ReportKind::LentOut), QStringList{"Casablanca"});
        QVERIFY(driver.reportWindow()->isVisible());
    }

    void reportsReadTheCatalogueTheMainWindowOpened()
    {
        const CatalogueFixture fixture(fourMovies());
        // There are two catalogues here: four movies in the program folder and two in the named
        // one. Had the reports opened the program folder's catalogue, the row count below would be
        // 4.
        const CatalogueCopy named({{{"Title", "Zardoz"}}, {{"Title", "Barbarella"}}});
        // This uses the base WindowDriver because ReportsDriver passes on the program folder alone
        // and has no way to name another catalogue.
        const WindowDriver driver(
            fixture.programFolder(),
            catalogue::data::CatalogueLocation::choose(fixture.programFolder(), named.path()));
        QVERIFY(driver.isOpen());
        driver.window().findChild<QAction*>(QStringLiteral("pbt"))->trigger();
        const auto& rows =
            driver.window().reports().window(ReportKind::MovieList)->document()->rows();
        QCOMPARE(rows.rowCount(), 2);
        // Zardoz was stored first, so finding Barbarella in row 0 shows that the rows were sorted
        // as well.
        QCOMPARE(rows.value(0, QStringLiteral("Title")), QVariant(QStringLiteral("Barbarella")));
    }

    void toolbarButtonOnePrintsByTitle()
    {
        const CatalogueFixture fixture(fourMovies());
        const ReportsDriver driver(fixture);
        // Goes through the toolbar instead of the menu action, and must end in the same report as
        // the "pbt" command.
        driver.window().browsing().toolbar().button(1)->trigger();
        QVERIFY(driver.reportWindow());
        QCOMPARE(driver.reportWindow()->windowTitle(),
                 QStringLiteral("Reelhaus Movie Collection (By Title)"));
    }

    void printingAgainShowsTheCatalogueAsItIsNow()
    {
        const CatalogueFixture fixture(fourMovies());
        const ReportsDriver driver(fixture);
        driver.print("pbt");
        QCOMPARE(driver.reportWindow()->document()->rowCount(), 4);
        // The row is added behind the program's back, on a separate connection. The open report
        // must keep its four rows until it is printed again; otherwise pages could change under
        // the reader.
        execOn(fixture.catalogueFile(), "INSERT INTO Movies (Title) VALUES ('Amadeus')");
        QCOMPARE(driver.reportWindow()->document()->rowCount(), 4);
        driver.print("pbt");
        // Amadeus lands between Alien and Brazil, so the second print ran the query again instead
        // of appending to the old rows.
        QCOMPARE(driver.titles(),
                 (QStringList{"Alien", "Amadeus", "Brazil", "Casablanca", "Dune"}));
    }

    void mediaFilterChangesNoReport()
    {
        const CatalogueFixture fixture(fourMovies());
        const ReportsDriver driver(fixture);
        // The filter leaves the main window with Alien alone. The report still lists four movies,
        // because it reads through its own query and not through the main window's record set.
        driver.window().browsing().filterByMedia(2); // Show DVD
        QCOMPARE(driver.window().movies().recordset().rowCount(), 1);
        driver.print("pbt");
        QCOMPARE(driver.titles(), (QStringList{"Alien", "Brazil", "Casablanca", "Dune"}));
    }

    void pagesTurnByButtonKeyAndNumber()
    {
        // Letter on its side: 30, 34 and 6 movies.
        const CatalogueFixture fixture(manyMovies(70));
        const ReportsDriver driver(fixture);
        driver.print("pbt");
        ReportWindow* report = driver.reportWindow();
        QVERIFY(QTest::qWaitForWindowExposed(report));
        auto* number = report->findChild<QSpinBox*>(QStringLiteral("PageNumber"));
        // The actions are found by their text on the report's toolbar. The result is null when no
        // text matches, so the names passed in must be exact.
        const auto action = [report](const char* text) {
            for (QAction* candidate : report->findChild<QToolBar*>()->actions()) {
                if (candidate->text() == QLatin1String(text))
                    return candidate;
            }
            return static_cast<QAction*>(nullptr);
        };
        // Pages count from 0 in the code and from 1 on screen: page 0 shows "Page 1 of 3". `back`
        // and `forward` say whether the two buttons in each direction are enabled. A failed
        // comparison leaves this lambda but not the test.
        const auto check = [&](int page, bool back, bool forward) {
            QCOMPARE(report->currentPage(), page);
            QCOMPARE(report->pageView().page(), page);
            QCOMPARE(number->text(), QStringLiteral("Page %1 of 3").arg(page + 1));
            QCOMPARE(action("First Page")->isEnabled(), back);
            QCOMPARE(action("Previous Page")->isEnabled(), back);
            QCOMPARE(action("Next Page")->isEnabled(), forward);
            QCOMPARE(action("Last Page")->isEnabled(), forward);
        };
        check(0, false, true);
        action("Next Page")->trigger();
        check(1, true, true);
        action("Last Page")->trigger();
        check(2, true, false);
        action("Previous Page")->trigger();
        check(1, true, true);
        action("First Page")->trigger();
        check(0, false, true);

        // The key tests come after the window has become active, because shortcuts are delivered
        // to the active window. Without the wait, the first key press could be lost.
        report->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(report));
        QTest::keyClick(report, Qt::Key_PageDown);
        check(1, true, true);
        QTest::keyClick(report, Qt::Key_End, Qt::ControlModifier);
        check(2, true, false);
        // Page Down on the last page must stay there and not wrap round or run past the end.
        QTest::keyClick(report, Qt::Key_PageDown);
        check(2, true, false);

        // The number field holds the page as the user sees it, so a value of 2 leads to page 1 in
        // the code's count.
        number->setValue(2);
        check(1, true, true);
    }

    void zoomShowsWholePagePageWidthOrRealSize()
    {
        const CatalogueFixture fixture(fourMovies());
        const ReportsDriver driver(fixture);
        driver.print("pbt");
        ReportWindow* report = driver.reportWindow();
        report->resize(900, 700);
        // Waiting for the window gives the layout time to apply the new size; the viewport's size
        // is read after that.
        QVERIFY(QTest::qWaitForWindowExposed(report));
        ReportPageView& view = report->pageView();
        // A copy of the viewport's area at whole-page zoom. It does not follow later changes, such
        // as scroll bars taking room at the larger zooms.
        const QRect room = view.viewport()->rect();

        QCOMPARE(view.zoom(), ReportPageView::Zoom::WholePage);
        QVERIFY(room.contains(view.sheetRect()));
        // The sheet keeps its proportions, so it may fill just one direction. It is enough that
        // either the width or the height comes within 40 pixels of the viewport.
        QVERIFY(view.sheetRect().width() > room.width() - 40 ||
                view.sheetRect().height() > room.height() - 40);

        report->setZoom(ReportPageView::Zoom::PageWidth);
        QVERIFY(view.sheetRect().width() > room.width() - 60);
        QVERIFY(view.sheetRect().width() <= room.width());

        report->setZoom(ReportPageView::Zoom::ActualSize);
        // Letter on its side at 96 dots to the inch: 11 by 8.5 inches.
        QCOMPARE(view.sheetRect().size(), QSize(1056, 816));
        // At real size the sheet is 1056 pixels wide and the window 900, so there must be
        // something to scroll to sideways.
        QVERIFY(view.horizontalScrollBar()->maximum() > 0);
    }

    void pageIsDrawnOnTheSheet()
    {
        const CatalogueFixture fixture(fourMovies());
        const ReportsDriver driver(fixture);
        driver.print("pbt");
        ReportWindow* report = driver.reportWindow();
        report->setZoom(ReportPageView::Zoom::ActualSize);
        QVERIFY(QTest::qWaitForWindowExposed(report));
        // Grabs the viewport and not the whole view, so that the picture shares its origin with
        // sheetRect() and the sheet's coordinates can be used as pixel positions.
        const QImage shown = report->pageView().viewport()->grab().toImage();
        const QRect sheet = report->pageView().sheetRect();
        // One inch in: the margin is white; the title's line lies 864 twips
        // (58 pixels) below the body's top.
        const int lineY = sheet.top() + 96 + 864 / 15;
        // 48 pixels are half an inch, well inside the one-inch margin that the line position above
        // adds as 96 pixels.
        QCOMPARE(QColor(shown.pixel(sheet.left() + 48, sheet.top() + 48)), QColor(Qt::white));
        int darkOnLine = 0;
        // Covers 500 columns, starting 4 pixels inside the left margin. The title's line must be
        // dark in each of them, so a gap of one pixel fails the comparison after the loop.
        for (int x = sheet.left() + 100; x < sheet.left() + 600; ++x) {
            // The line's position is 864 / 15, cut from 57.6 to 57 by the whole-number division.
            // Looking one pixel above and below allows for the drawing rounding the other way.
            const bool dark = qGray(shown.pixel(x, lineY)) < 160 ||
                              qGray(shown.pixel(x, lineY - 1)) < 160 ||
                              qGray(shown.pixel(x, lineY + 1)) < 160;
            darkOnLine += dark ? 1 : 0;
        }
        QCOMPARE(darkOnLine, 500);
    }

    void exportPdfWritesTheWholeReport()
    {
        const CatalogueFixture fixture(manyMovies(70));
        const ReportsDriver driver(fixture);
        driver.print("pbt");
        ReportWindow* report = driver.reportWindow();
        // The name is given without an ending on purpose: the export must add ".pdf", and the
        // status text must name the file as written.
        const QString chosen = fixture.programFolder() + QStringLiteral("/movies");
        // The answer has to be queued before the action is triggered, since the dialog asks for it
        // during the trigger.
        ReportDialogs::queuePdfFile(chosen);
        report->findChild<QAction*>(QStringLiteral("ExportPdf"))->trigger();
        const PdfText pdf(chosen + QStringLiteral(".pdf"));
        QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));
        QCOMPARE(pdf.pageCount(), 3);
        QVERIFY(pdf.page(0).contains(QLatin1String("Reelhaus Movie Collection")));
        // Page 2 is the third and last page, so finding the last title there shows that the export
        // covers the whole report and not just the page on display.
        QVERIFY(pdf.page(2).contains(QLatin1String("Movie 070")));
        QVERIFY2(report->statusText().contains(chosen + QStringLiteral(".pdf")),
                 qPrintable(report->statusText()));

        const QString cancelled = fixture.programFolder() + QStringLiteral("/cancelled.pdf");
        // An empty file name is how a cancelled dialog looks to the report. The answer is still
        // used up, which cleanup() checks.
        ReportDialogs::queuePdfFile(QString());
        report->exportPdf();
        QVERIFY(!QFile::exists(cancelled));

        // The folder "none" does not exist, so the file cannot be created. The failure has to
        // appear in the window's status text; exportPdf() returns normally.
        ReportDialogs::queuePdfFile(fixture.programFolder() + QStringLiteral("/none/x.pdf"));
        report->exportPdf();
        QVERIFY2(report->statusText().startsWith(QLatin1String("Could not write the PDF file")),
                 qPrintable(report->statusText()));
    }

    void printSendsThePagesToThePrinter()
    {
        const CatalogueFixture fixture(fourMovies());
        const ReportsDriver driver(fixture);
        driver.print("lo");
        ReportWindow* report = driver.reportWindow(ReportKind::LentOut);
        const QString printed = fixture.programFolder() + QStringLiteral("/printed.pdf");
        // The printer is replaced by a file, so the pages sent to it can be read back as text.
        ReportDialogs::queuePrintToFile(printed);
        report->findChild<QAction*>(QStringLiteral("Print"))->trigger();
        const PdfText pdf(printed);
        QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));
        // The stored date 2003-03-05 appears written out, with the weekday and the month's name
        // and a two-digit day.
        QVERIFY(pdf.page(0).contains(QLatin1String("Wednesday 05 March 2003")));
        QCOMPARE(report->statusText(), QStringLiteral("The report went to the printer."));

        // An empty name stands for a cancelled print dialog, after which the status text still
        // reads as it did before.
        ReportDialogs::queuePrintToFile(QString());
        report->print();
        QCOMPARE(report->statusText(), QStringLiteral("The report went to the printer."));
    }

    void catalogueThatCannotBeOpenedIsExplainedInTheWindow()
    {
        const CatalogueFixture fixture(fourMovies());
        const ReportsDriver driver(fixture);
        // The file goes after the main window has opened it, so the failure belongs to the
        // reports' own first attempt to open the catalogue.
        fixture.removeFile(QStringLiteral("Data/data.mdb"));
        driver.print("pbl");
        ReportWindow* report = driver.reportWindow();
        // The window opens in spite of the failure and carries the title of the report asked for;
        // the explanation takes the place of the pages.
        QVERIFY(report->isVisible());
        QCOMPARE(report->windowTitle(), QStringLiteral("Reelhaus Movie Collection (By Location)"));
        QVERIFY(!report->document());
        QVERIFY2(report->problemText().contains(QLatin1String("the file does not exist")),
                 qPrintable(report->problemText()));
        QVERIFY(report->problemText().contains(QLatin1String("data.mdb")));
        // With no document there is nothing to print or export, so both actions are disabled and
        // the page field reads "Page 0 of 0".
        QVERIFY(!report->findChild<QAction*>(QStringLiteral("Print"))->isEnabled());
        QVERIFY(!report->findChild<QAction*>(QStringLiteral("ExportPdf"))->isEnabled());
        QCOMPARE(report->findChild<QSpinBox*>(QStringLiteral("PageNumber"))->text(),
                 QStringLiteral("Page 0 of 0"));
    }

    void closingTheMainWindowClosesTheReports()
    {
        const CatalogueFixture fixture(fourMovies());
        const ReportsDriver driver(fixture);
        driver.print("pbt");
        driver.print("lo");
        QVERIFY(driver.window().close());
        // The report windows are hidden, not destroyed: the driver can still reach both after the
        // main window has closed.
        QVERIFY(!driver.reportWindow()->isVisible());
        QVERIFY(!driver.reportWindow(ReportKind::LentOut)->isVisible());
    }
};

// These tests show real widgets and therefore need the full QApplication that QTEST_MAIN sets up.
QTEST_MAIN(ReportWindowTest)
#include "tst_reportwindow.moc"
