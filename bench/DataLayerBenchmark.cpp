// bench-datalayer [runs]: times the operations the main window and the search
// dialog perform through the data layer, at 10,000 and 100,000 movies, next to
// the same work done with the bare SQLite C API (the floor), and prints each
// median with its ratio to the floor.

#include "bench/BenchTiming.h"
#include "bench/CatalogueGenerator.h"
#include "catalogue/data/DataSource.h"
#include "catalogue/data/JetFunctions.h"
#include "catalogue/data/MovieTableModel.h"
#include "catalogue/data/RecordSet.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

using catalogue::data::DataSource;
using catalogue::data::MovieTableModel;

namespace {

// The rows a grid of the main window's height shows at once.
constexpr int ScreenRows = 40;
const QStringList GridColumns{"Title", "Rating",   "Genre",    "Length",
                              "Media", "MyRating", "Location", "MovieNumber"};
const QString AllMovies = QStringLiteral("Select * From Movies");

struct Figure
{
    QString operation;
    double layerMs;
    double floorMs;
};

using bench::median;
using bench::timeMs;

// Runs the layer's and the floor's work by turns, so that both meet the same
// load of the machine, after one unmeasured run of each to warm the caches.
Figure compare(const QString& operation, int runs, const std::function<void()>& layer,
               const std::function<void()>& floor)
{
    layer();
    floor();
    std::vector<double> layerTimes, floorTimes;
    for (int i = 0; i < runs; ++i) {
        layerTimes.push_back(timeMs(layer));
        floorTimes.push_back(timeMs(floor));
    }
    return {operation, median(layerTimes), median(floorTimes)};
}

// The bare SQLite side: one connection, statements prepared per operation as
// a program without our layer would, with the layer's engine settings (WAL,
// page cache) and the Jet functions registered so that it compares and
// matches text the same way.
class Floor
{
public:
    explicit Floor(const QString& path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr))
            throw std::runtime_error("cannot open the catalogue");
        sqlite3_busy_timeout(m_db, 3000);
        exec("PRAGMA journal_mode = WAL");
        exec("PRAGMA cache_size = -65536");
        catalogue::data::JetFunctions::registerOn(m_db);
    }
    ~Floor() { sqlite3_close(m_db); }

    // Steps a statement to its end, reading every column of every row; the
    // cells of the grid's first columns become the texts a grid shows.
    qint64 query(const char* sql, const QString& text = {}, qint64 number = -1)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        int index = 1;
        const QByteArray utf8 = text.toUtf8();
        if (!text.isNull())
            sqlite3_bind_text(statement, index++, utf8.constData(), -1, SQLITE_STATIC);
        if (number >= 0)
            sqlite3_bind_int64(statement, index, number);
        qint64 first = -1;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                const auto* cell = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                if (c < GridColumns.size())
                    m_shown = QString::fromUtf8(cell, sqlite3_column_bytes(statement, c));
            }
            if (first < 0)
                first = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
        return first;
    }
    void exec(const char* sql) { sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }
    qint64 lastInsertRowid() const { return sqlite3_last_insert_rowid(m_db); }

private:
    sqlite3* m_db = nullptr;
    QString m_shown;
};

// The layer side: the Movies data source with the grid's model over it.
class Layer
{
public:
    explicit Layer(const QString& path)
        : m_source(QStringLiteral("Movies")), m_model(m_source, GridColumns)
    {
        m_source.setDatabaseName(path);
    }

    // Opens a record source and reads what the grid shows first.
    void openFirstScreen(const QString& source)
    {
        m_source.setRecordSource(source);
        m_source.refresh();
        readScreen(0);
    }
    void readScreen(int top)
    {
        const int rows = std::min(top + ScreenRows, m_model.rowCount());
        for (int r = top; r < rows; ++r) {
            for (int c = 0; c < m_model.columnCount(); ++c)
                m_model.index(r, c).data();
        }
    }
    catalogue::data::RecordSet& rows() { return m_source.recordset(); }

private:
    DataSource m_source;
    MovieTableModel m_model;
};

void print(int movies, const std::vector<Figure>& figures)
{
    std::printf("\n%d movies                                layer ms   floor ms   ratio\n", movies);
    for (const Figure& f : figures) {
        std::printf("  %-38s %9.3f  %9.3f  %6.2f\n", qPrintable(f.operation), f.layerMs, f.floorMs,
                    f.layerMs / std::max(f.floorMs, 1e-6));
    }
}

std::vector<Figure> measure(const QString& path, int runs)
{
    Layer layer(path);
    Floor floor(path);
    std::vector<Figure> figures;

    const auto firstScreen = [&](const QString& name, const QString& source, const char* count,
                                 const char* screen, const QString& value) {
        figures.push_back(compare(
            name, runs, [&] { layer.openFirstScreen(source); },
            [&] {
                floor.query(count, value);
                floor.query(screen, value);
            }));
    };
    firstScreen(QStringLiteral("open Movies, first screen"), QStringLiteral("Movies"),
                "SELECT count(*) FROM Movies", "SELECT * FROM Movies LIMIT 40", {});
    for (const QString media : {"DVD", "VHS", "VCD", "Laser"}) {
        firstScreen(QStringLiteral("filter Media = '%1'").arg(media),
                    AllMovies + QStringLiteral(" Where Media = '%1'").arg(media),
                    "SELECT count(*) FROM Movies WHERE Media = ? COLLATE jet_nocase",
                    "SELECT * FROM Movies WHERE Media = ? COLLATE jet_nocase LIMIT 40", media);
    }
    firstScreen(QStringLiteral("header sort [Title] DESC"), AllMovies + " Order By [Title] DESC",
                "SELECT count(*) FROM Movies",
                "SELECT * FROM Movies ORDER BY Title COLLATE jet_nocase DESC LIMIT 40", {});
    firstScreen(QStringLiteral("toolbar sort Title ASC"), AllMovies + " Order By Title ASC",
                "SELECT count(*) FROM Movies",
                "SELECT * FROM Movies ORDER BY Title COLLATE jet_nocase ASC LIMIT 40", {});

    // The first screen of a sorted view is sorted out of the whole table; the
    // first scroll beyond it reads the order of every row.
    const QString sorted = AllMovies + QStringLiteral(" Order By [Title] DESC");
    figures.push_back(compare(
        QStringLiteral("header sort, scroll to the middle"), runs,
        [&] {
            layer.openFirstScreen(sorted);
            layer.readScreen(layer.rows().rowCount() / 2);
        },
        [&] {
            floor.query("SELECT count(*) FROM Movies");
            floor.query("SELECT * FROM Movies ORDER BY Title COLLATE jet_nocase DESC LIMIT 40 "
                        "OFFSET (SELECT count(*) / 2 FROM Movies)");
        }));

    // The search dialog searches the whole table in its own order.
    layer.openFirstScreen(AllMovies);
    const QString criteria = QStringLiteral("Title LIKE 'The*'");
    const char* findSql = "SELECT rowid FROM Movies WHERE jet_like(Title, ?) LIMIT 1";
    const char* nextSql = "SELECT rowid FROM Movies WHERE jet_like(Title, ?) AND rowid > ? LIMIT 1";
    const char* rowSql = "SELECT * FROM Movies WHERE rowid = ?";
    qint64 floorCurrent = 0;
    figures.push_back(compare(
        QStringLiteral("find first Title LIKE 'The*'"), runs,
        [&] { layer.rows().findFirst(criteria); },
        [&] {
            floorCurrent = floor.query(findSql, QStringLiteral("The*"));
            floor.query(rowSql, {}, floorCurrent);
        }));
    figures.push_back(compare(
        QStringLiteral("find next Title LIKE 'The*'"), runs,
        [&] { layer.rows().findNext(criteria); },
        [&] {
            floorCurrent = floor.query(nextSql, QStringLiteral("The*"), floorCurrent);
            floor.query(rowSql, {}, floorCurrent);
        }));

    // Add and delete alternate, so that the table keeps its size.
    std::vector<double> layerAdd, layerDelete, floorAdd, floorDelete;
    for (int i = 0; i < runs; ++i) {
        layerAdd.push_back(timeMs([&] { layer.rows().addNew(); }));
        layerDelete.push_back(timeMs([&] { layer.rows().deleteCurrent(); }));
        qint64 added = 0;
        floorAdd.push_back(timeMs([&] {
            floor.exec("BEGIN IMMEDIATE");
            floor.exec("INSERT INTO Movies DEFAULT VALUES");
            floor.exec("COMMIT");
            added = floor.lastInsertRowid();
        }));
        floorDelete.push_back(timeMs([&] {
            floor.exec("BEGIN IMMEDIATE");
            floor.query("DELETE FROM Movies WHERE rowid = ?", {}, added);
            floor.exec("COMMIT");
        }));
    }
    figures.push_back({QStringLiteral("add a movie"), median(layerAdd), median(floorAdd)});
    figures.push_back({QStringLiteral("delete a movie"), median(layerDelete), median(floorDelete)});
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = std::max(1, app.arguments().value(1, QStringLiteral("21")).toInt());
    QTemporaryDir dir;
    try {
        for (const int movies : {10'000, 100'000}) {
            const QString path = dir.filePath(QStringLiteral("movies-%1.mdb").arg(movies));
            bench::CatalogueGenerator(42).createFile(QStringLiteral(REELHAUS_DELIVERED_CATALOGUE),
                                                     path, movies);
            print(movies, measure(path, runs));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench-datalayer: %s\n", error.what());
        return 1;
    }
    return 0;
}
