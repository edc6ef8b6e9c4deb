// bench-recordcommands [runs]: the main window over 100,000 movies, offscreen.
// Times Add New (a click on the toolbar's "Add New" until the new blank movie
// is current in the painted grid and the count painted) and Delete (a Yes to
// its question until the refreshed grid and the count are painted), each next
// to the bare SQLite floor of the same work in the same run:
//   Add New: a count and the first screen of rows (the list read again), the
//            blank row inserted in a transaction, the last screen of rows;
//   Delete:  the row deleted in a transaction, a count and the first screen.
// Each run adds a movie and deletes it again, so the catalogue keeps its size.
// The program's runs come first, then the floor's, each side after a warm-up
// run. Prints the medians and their ratios.

#include "bench/BenchTiming.h"
#include "bench/CatalogueGenerator.h"
#include "catalogue/data/DataSource.h"
#include "catalogue/data/RecordSet.h"
#include "catalogue/main/MainToolbar.h"
#include "catalogue/main/MainWindow.h"
#include "catalogue/main/MessageBox.h"
#include "catalogue/main/MovieBrowsing.h"
#include "catalogue/main/MovieGrid.h"
#include "catalogue/main/StatusPanels.h"
#include "platform/com/ComponentRegistry.h"
#include "platform/Twips.h"

#include <algorithm>
#include <cstdio>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kMovies = 100'000;
// The rows the data layer reads for one screen of the grid.
constexpr int kScreenRows = 40;

using bench::printFigure;
using bench::timeMs;
using catalogue::main::MessageBox;

// The same work on one bare connection with the data layer's engine
// settings, statements prepared each time as a program without our layers
// would.
class Floor
{
public:
    explicit Floor(const QString& path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr))
            throw std::runtime_error("cannot open the catalogue");
        sqlite3_busy_timeout(m_db, 3000);
        run("PRAGMA journal_mode = WAL");
        run("PRAGMA cache_size = -65536");
    }
    ~Floor() { sqlite3_close(m_db); }

    void addNew()
    {
        countAndFirstScreen();
        run("BEGIN IMMEDIATE");
        run("INSERT INTO Movies DEFAULT VALUES");
        run("COMMIT");
        m_added = sqlite3_last_insert_rowid(m_db);
        run("SELECT * FROM Movies ORDER BY rowid DESC LIMIT " + QByteArray::number(kScreenRows));
    }
    void deleteAdded()
    {
        run("BEGIN IMMEDIATE");
        run("DELETE FROM Movies WHERE rowid = " + QByteArray::number(m_added));
        run("COMMIT");
        countAndFirstScreen();
    }

private:
    void countAndFirstScreen()
    {
        run("SELECT count(*) FROM Movies");
        run("SELECT * FROM Movies LIMIT " + QByteArray::number(kScreenRows));
    }
    // Steps the statement to its end, reading every cell as text.
    void run(const QByteArray& sql)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        int result = SQLITE_ROW;
        while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                m_cell = QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                    sqlite3_column_bytes(statement, c));
        }
        sqlite3_finalize(statement);
        if (result != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }

    sqlite3* m_db = nullptr;
    qint64 m_added = 0;
    QString m_cell;
};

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
    }

    void clickButton(int number)
    {
        QAction* button = m_window.browsing().toolbar().button(number);
        QWidget* widget = m_window.toolbar().widgetForAction(button);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    // What the user sees: the grid's rows and the count, painted.
    void paint()
    {
        m_window.grid().viewport()->repaint();
        m_window.statusPanels().panel(2)->repaint();
    }
    int rows() { return m_window.movies().recordset().rowCount(); }
    int currentRow() { return m_window.grid().currentIndex().row(); }
    QString count() { return m_window.statusPanels().panel(2)->text(); }

private:
    catalogue::main::MainWindow m_window;
};

QString makeProgramFolder(const QTemporaryDir& dir)
{
    QDir folder(dir.path());
    folder.mkpath(QStringLiteral("Data"));
    bench::CatalogueGenerator(42).createFile(QStringLiteral(REELHAUS_DELIVERED_CATALOGUE),
                                             folder.filePath(QStringLiteral("Data/data.mdb")),
                                             kMovies);
    // The filter bar is made from the built program's registry, as in the program.
    platform::com::ComponentRegistry::setLocation(
        QDir(QStringLiteral(REELHAUS_APP_DIR)).filePath(QStringLiteral("components.json")));
    return folder.path();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::Twips::overrideDpi(96, 96);
    MessageBox::answerBoxesInTests();
    const int runs = std::max(1, app.arguments().value(1, QStringLiteral("11")).toInt());
    try {
        QTemporaryDir dir;
        Window window(makeProgramFolder(dir));
        Floor floor(QDir(dir.path()).filePath(QStringLiteral("Data/data.mdb")));

        // The program's runs first, then the floor's: a write by one connection
        // makes the other read the file anew, which neither would meet alone.
        std::vector<double> addLayer, deleteLayer;
        for (int run = 0; run <= runs; ++run) {
            const double add = timeMs([&] {
                window.clickButton(3);
                window.paint();
            });
            if (window.currentRow() != window.rows() - 1)
                throw std::runtime_error("the new movie is not current after Add New");
            MessageBox::queueAnswer(MessageBox::Answer::Yes);
            const double remove = timeMs([&] {
                window.clickButton(4);
                window.paint();
            });
            if (window.rows() != kMovies)
                throw std::runtime_error("Delete did not delete the new movie");
            if (run == 0)
                continue; // warming the caches
            addLayer.push_back(add);
            deleteLayer.push_back(remove);
        }
        std::vector<double> addFloor, deleteFloor;
        for (int run = 0; run <= runs; ++run) {
            const double add = timeMs([&] { floor.addNew(); });
            const double remove = timeMs([&] { floor.deleteAdded(); });
            if (run == 0)
                continue;
            addFloor.push_back(add);
            deleteFloor.push_back(remove);
        }
        std::printf("\n%d movies, median of %d runs               program ms   floor ms   ratio\n",
                    kMovies, runs);
        printFigure("Add New to the blank movie current, counted", addLayer, addFloor);
        printFigure("Delete, Yes, to the list read again", deleteLayer, deleteFloor);
        std::printf("  count shown: %s\n", qPrintable(window.count()));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench-recordcommands: %s\n", error.what());
        return 1;
    }
    return 0;
}
