// bench-mediafilter [runs] [folder] [movies]: the main window over 100,000
// movies (or as many as given), offscreen. Times a click on "Show DVD" in the
// media filter bar until the grid has painted the filtered rows and the
// status bar the new count, a click on the "Title" header until the grid has
// painted the sorted rows, and Ctrl+End in the grid until it has painted the
// last rows, each next to the bare SQLite floor of the same query in the
// same run (a count and one screen of rows, text compared and sorted with
// COLLATE NOCASE). Prints the medians, the program's processor time (what
// the wall clock would show on an idle machine) and the ratios. A folder
// keeps the made-up catalogue for the next run.

#include "bench/BenchCatalogues.h"
#include "bench/BenchTiming.h"
#include "catalogue/data/DataSource.h"
#include "catalogue/main/MainWindow.h"
#include "catalogue/main/MediaFilterBar.h"
#include "catalogue/main/MovieBrowsing.h"
#include "catalogue/main/MovieGrid.h"
#include "catalogue/main/StatusPanels.h"
#include "platform/com/ComponentRegistry.h"
#include "platform/Twips.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace {

// The rows the data layer reads for the grid's first screen.
constexpr int kScreenRows = 40;

using bench::median;
using bench::timeMs;

// The same queries on one bare connection, statements prepared each time as
// a program without our layers would.
class Floor
{
public:
    explicit Floor(const QString& path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr))
            throw std::runtime_error("cannot open the catalogue");
        // The data layer's engine settings: WAL and its page cache.
        sqlite3_exec(m_db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(m_db, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
    }
    ~Floor() { sqlite3_close(m_db); }

    void countAndFirstScreen(const QByteArray& where, const QByteArray& orderBy = {})
    {
        step("SELECT count(*) FROM Movies" + where);
        step("SELECT * FROM Movies" + where + orderBy + " LIMIT " +
             QByteArray::number(kScreenRows));
    }

private:
    void step(const QByteArray& sql)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                m_cell = QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                    sqlite3_column_bytes(statement, c));
        }
        sqlite3_finalize(statement);
    }

    sqlite3* m_db = nullptr;
    QString m_cell;
};

// The built program folder's icons and registry, with a made-up catalogue
// of `movies` kept in `catalogues`.
QString makeProgramFolder(const QTemporaryDir& dir, const QString& catalogues, int movies)
{
    const QDir app(QStringLiteral(REELHAUS_APP_DIR));
    QDir folder(dir.path());
    folder.mkpath(QStringLiteral("Data"));
    folder.mkpath(QStringLiteral("ect"));
    for (const QString& icon : QDir(app.filePath(QStringLiteral("ect"))).entryList(QDir::Files))
        QFile::copy(app.filePath(QStringLiteral("ect/") + icon),
                    folder.filePath(QStringLiteral("ect/") + icon));
    if (!QFile::link(bench::catalogueWith(movies, catalogues),
                     folder.filePath(QStringLiteral("Data/data.mdb"))))
        throw std::runtime_error("cannot link the catalogue into the program folder");
    platform::com::ComponentRegistry::setLocation(app.filePath(QStringLiteral("components.json")));
    return folder.path();
}

class Window
{
public:
    explicit Window(const QString& programFolder) : m_window(programFolder)
    {
        m_window.openCatalogue();
        m_window.show();
        m_window.activateWindow();
        if (!QTest::qWaitForWindowExposed(&m_window))
            throw std::runtime_error("the main window did not show");
        if (!m_window.browsing().filterBar().isAvailable())
            throw std::runtime_error(qPrintable(m_window.browsing().filterBar().problem()));
        m_surface = m_window.browsing().filterBar().widget()->findChild<QWidget*>(
            QStringLiteral("picMenu"));
    }

    // Item 1 or 2 of the bar, clicked where it is drawn.
    void clickItem(int item)
    {
        const QPoint at(m_surface->width() / 2,
                        platform::Twips::toPixelsY(400 + (item - 1) * 1000) + 18);
        QCursor::setPos(m_surface->mapToGlobal(at));
        QTest::mouseClick(m_surface, Qt::LeftButton, {}, at);
    }
    void clickTitleHeader()
    {
        QHeaderView* header = m_window.grid().horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionSize(0) / 2, header->height() / 2));
    }
    // What the user sees: the grid's rows and the count, painted.
    QString paint()
    {
        m_window.grid().viewport()->repaint();
        QLabel* count = m_window.statusPanels().panel(2);
        count->repaint();
        return count->text();
    }
    void pressCtrlEnd() { QTest::keyClick(&m_window.grid(), Qt::Key_End, Qt::ControlModifier); }
    void pressCtrlHome() { QTest::keyClick(&m_window.grid(), Qt::Key_Home, Qt::ControlModifier); }
    QString recordSource() { return m_window.movies().recordSource(); }

private:
    catalogue::main::MainWindow m_window;
    QWidget* m_surface = nullptr;
};

// One operation's runs: the program's wall-clock and processor times, and
// the floor's wall-clock time.
struct Runs
{
    std::vector<double> wall, cpu, floor;

    void add(const bench::Times& program, double bare)
    {
        wall.push_back(program.wallMs);
        cpu.push_back(program.cpuMs);
        floor.push_back(bare);
    }
    void print(const char* operation) const
    {
        const double w = median(wall), f = median(floor);
        std::printf("  %-44s %9.2f  %9.2f  %9.2f  %6.2f\n", operation, w, median(cpu), f,
                    w / std::max(f, 1e-6));
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::Twips::overrideDpi(96, 96);
    const int runs = std::max(1, app.arguments().value(1, QStringLiteral("11")).toInt());
    QTemporaryDir catalogues;
    const QString folder = app.arguments().value(2, catalogues.path());
    const int movies = app.arguments().value(3, QStringLiteral("100000")).toInt();
    try {
        QTemporaryDir dir;
        Window window(makeProgramFolder(dir, folder, movies));
        Floor floor(QDir(dir.path()).filePath(QStringLiteral("Data/data.mdb")));
        const QByteArray dvd = " WHERE Media = 'DVD' COLLATE NOCASE";

        Runs filter, sort, end;
        for (int run = 0; run <= runs; ++run) {
            window.clickItem(1);
            window.paint();
            const bench::Times filtered = bench::measure([&] {
                window.clickItem(2);
                window.paint();
            });
            const double filteredBare = timeMs([&] { floor.countAndFirstScreen(dvd); });
            // Alternate directions, as the clicks do.
            const QByteArray order = run % 2 ? " ORDER BY Title COLLATE NOCASE ASC"
                                             : " ORDER BY Title COLLATE NOCASE DESC";
            const bench::Times sorted = bench::measure([&] {
                window.clickTitleHeader();
                window.paint();
            });
            const double sortedBare = timeMs([&] { floor.countAndFirstScreen(dvd, order); });
            const bench::Times atEnd = bench::measure([&] {
                window.pressCtrlEnd();
                window.paint();
            });
            // The last screen of that order is the first of the other.
            const QByteArray reversed = run % 2 ? " ORDER BY Title COLLATE NOCASE DESC"
                                                : " ORDER BY Title COLLATE NOCASE ASC";
            const double atEndBare = timeMs([&] { floor.countAndFirstScreen(dvd, reversed); });
            window.pressCtrlHome(); // back to the first column, where the header is clicked
            if (run == 0)
                continue; // warming the caches
            filter.add(filtered, filteredBare);
            sort.add(sorted, sortedBare);
            end.add(atEnd, atEndBare);
        }
        std::printf("\n%d movies, median of %d runs          program ms     cpu ms   floor ms   "
                    "ratio\n",
                    movies, runs);
        filter.print("click \"Show DVD\" to rows and count shown");
        sort.print("click \"Title\" header (DVDs) to sorted rows");
        end.print("Ctrl+End (DVDs by Title) to the last rows");
        std::printf("  last record source: %s; count: %s\n", qPrintable(window.recordSource()),
                    qPrintable(window.paint()));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench-mediafilter: %s\n", error.what());
        return 1;
    }
    return 0;
}
