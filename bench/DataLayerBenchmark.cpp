// bench-datalayer [runs] [folder] [movies...]: times the operations the main window and
// the search dialog perform through the data layer, at 100,000 and 1,000,000
// movies, next to the bare SQLite floor of the same result in the same run
// (the same file, its indexes and counts, statements prepared each time as a
// program without our layer would), and prints each median with its ratio
// to the floor. Then the cost of the sort keys on writes: single-movie
// writes with and without them. A folder keeps the made-up catalogues for
// the next run; other numbers of movies may be given.

#include "bench/BenchCatalogues.h"
#include "bench/BenchTiming.h"
#include "catalogue/data/DataSource.h"
#include "catalogue/data/JetFunctions.h"
#include "catalogue/data/MovieKeys.h"
#include "catalogue/data/MovieTableModel.h"
#include "catalogue/data/RecordSet.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <QCoreApplication>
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
    double layerCpuMs = 0;
    double floorCpuMs = 0;
};

using bench::measure;
using bench::median;

// Runs `prepare` untimed and then the layer's and the floor's work by turns,
// so that both meet the same load of the machine, after one unmeasured run of
// each to warm the caches.
Figure compare(
    const QString& operation, int runs, const std::function<void()>& layer,
    const std::function<void()>& floor, const std::function<void()>& prepare = [] {})
{
    prepare();
    layer();
    floor();
    std::vector<double> layerTimes, floorTimes, layerCpu, floorCpu;
    for (int i = 0; i < runs; ++i) {
        prepare();
        const bench::Times l = measure(layer);
        const bench::Times f = measure(floor);
        layerTimes.push_back(l.wallMs);
        floorTimes.push_back(f.wallMs);
        layerCpu.push_back(l.cpuMs);
        floorCpu.push_back(f.cpuMs);
    }
    return {operation, median(layerTimes), median(floorTimes), median(layerCpu), median(floorCpu)};
}

// The bare SQLite side: one connection with the layer's engine settings (WAL,
// page cache) and the Jet functions registered, so that it compares, matches
// and keys text the same way.
class Floor
{
public:
    explicit Floor(const QString& path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr))
            throw std::runtime_error("cannot open the catalogue");
        sqlite3_busy_timeout(m_db, 3000);
        exec("PRAGMA journal_mode = WAL");
        exec("PRAGMA cache_size = -16384");
        catalogue::data::JetFunctions::registerOn(m_db);
    }
    ~Floor() { sqlite3_close(m_db); }

    // Steps a statement to its end, reading every column of every row; the
    // cells of the grid's first columns become the texts a grid shows.
    // Returns the first column of the first row.
    qint64 query(const char* sql, const QVariantList& values = {})
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        std::vector<QByteArray> texts;
        for (int i = 0; i < values.size(); ++i) {
            const QVariant& value = values.at(i);
            if (value.typeId() == QMetaType::QString) {
                texts.push_back(value.toString().toUtf8());
                sqlite3_bind_text(statement, i + 1, texts.back().constData(),
                                  int(texts.back().size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_int64(statement, i + 1, value.toLongLong());
            }
        }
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
    // The first row's cells as text or whole numbers.
    QVariantList firstRow(const char* sql, const QVariantList& values = {})
    {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr);
        for (int i = 0; i < values.size(); ++i)
            sqlite3_bind_int64(statement, i + 1, values.at(i).toLongLong());
        QVariantList cells;
        if (sqlite3_step(statement) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                if (sqlite3_column_type(statement, c) == SQLITE_INTEGER)
                    cells << qint64(sqlite3_column_int64(statement, c));
                else
                    cells << QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                        sqlite3_column_bytes(statement, c));
            }
        }
        sqlite3_finalize(statement);
        return cells;
    }
    void exec(const char* sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }
    qint64 lastInsertRowid() const { return sqlite3_last_insert_rowid(m_db); }

    // The block of rowids that holds a position of the table's own order
    // (optionally of one Media) and the position its first row has.
    std::pair<qint64, qint64> blockOf(qint64 position, const QString& media = {})
    {
        const char* sql = media.isNull()
                              ? "SELECT Block, total(Movies) FROM \"Movie Counts\" GROUP BY Block "
                                "ORDER BY Block"
                              : "SELECT Block, total(Movies) FROM \"Movie Counts\" WHERE Media = ? "
                                "COLLATE jet_nocase AND NOT \"Media Is Null\" GROUP BY Block "
                                "ORDER BY Block";
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr);
        const QByteArray text = media.toUtf8();
        if (!media.isNull())
            sqlite3_bind_text(statement, 1, text.constData(), -1, SQLITE_STATIC);
        std::pair<qint64, qint64> found{0, 0};
        qint64 before = 0;
        while (sqlite3_step(statement) == SQLITE_ROW && before <= position) {
            found = {sqlite3_column_int64(statement, 0), before};
            before += qint64(sqlite3_column_double(statement, 1));
        }
        sqlite3_finalize(statement);
        return found;
    }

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

// Wall-clock medians with their ratio, then the processor time of the same
// runs: on a busy machine the wall clock also counts the waits for a core.
void print(const QString& title, const std::vector<Figure>& figures)
{
    std::printf("\n%-50s   layer ms  floor ms  ratio   layer cpu  floor cpu  ratio\n",
                qPrintable(title));
    for (const Figure& f : figures) {
        std::printf("  %-50s %8.3f  %8.3f  %5.2f   %9.3f  %9.3f  %5.2f\n", qPrintable(f.operation),
                    f.layerMs, f.floorMs, f.layerMs / std::max(f.floorMs, 1e-6), f.layerCpuMs,
                    f.floorCpuMs, f.layerCpuMs / std::max(f.floorCpuMs, 1e-6));
    }
}

// The views of the movie list: record source, and the bare statements that
// read its count and a screen from an OFFSET in its order, or backwards from
// its end.
struct View
{
    QString name;
    QString source;
    QString media; // null: all movies
    const char* count;
    const char* screen;     // binds [media key,] offset
    const char* lastScreen; // binds [media key]
};

const char* kCountAll = "SELECT total(Movies) FROM \"Movie Counts\"";
const char* kCountMedia = "SELECT total(Movies) FROM \"Movie Counts\" WHERE Media = ? "
                          "COLLATE jet_nocase AND NOT \"Media Is Null\"";

std::vector<View> views()
{
    return {
        {"all movies", AllMovies, QString(), kCountAll,
         "SELECT m.* FROM (SELECT Movie FROM \"Movie Keys\" WHERE Movie >= ? ORDER BY Movie "
         "LIMIT 40 OFFSET ?) AS k JOIN Movies AS m ON m.rowid = k.Movie",
         "SELECT * FROM Movies ORDER BY rowid DESC LIMIT 40"},
        {"Show DVD", AllMovies + " Where Media = 'DVD'", "DVD", kCountMedia,
         "SELECT m.* FROM (SELECT Movie FROM \"Movie Keys\" INDEXED BY \"Movie Keys by Media\" "
         "WHERE Media = jet_sort_key(?) AND Movie >= ? ORDER BY Movie LIMIT 40 OFFSET ?) AS k "
         "JOIN Movies AS m ON m.rowid = k.Movie",
         "SELECT m.* FROM (SELECT Movie FROM \"Movie Keys\" INDEXED BY \"Movie Keys by Media\" "
         "WHERE Media = jet_sort_key(?) ORDER BY Movie DESC LIMIT 40) AS k "
         "JOIN Movies AS m ON m.rowid = k.Movie"},
        {"sort [Title] DESC", AllMovies + " Order By [Title] DESC", QString(), kCountAll,
         "SELECT m.* FROM (SELECT Movie FROM \"Movie Keys\" INDEXED BY \"Movie Keys by Title\" "
         "ORDER BY Title DESC, Movie DESC LIMIT 40 OFFSET ?) AS k "
         "JOIN Movies AS m ON m.rowid = k.Movie",
         "SELECT m.* FROM (SELECT Movie FROM \"Movie Keys\" INDEXED BY \"Movie Keys by Title\" "
         "ORDER BY Title, Movie LIMIT 40) AS k JOIN Movies AS m ON m.rowid = k.Movie"},
        {"Show DVD, sort [Title] ASC", AllMovies + " Where Media = 'DVD' Order By [Title] ASC",
         "DVD", kCountMedia,
         "SELECT m.* FROM (SELECT Movie FROM \"Movie Keys\" INDEXED BY "
         "\"Movie Keys by Media and Title\" WHERE Media = jet_sort_key(?) ORDER BY Title, Movie "
         "LIMIT 40 OFFSET ?) AS k JOIN Movies AS m ON m.rowid = k.Movie",
         "SELECT m.* FROM (SELECT Movie FROM \"Movie Keys\" INDEXED BY "
         "\"Movie Keys by Media and Title\" WHERE Media = jet_sort_key(?) ORDER BY Title DESC, "
         "Movie DESC LIMIT 40) AS k JOIN Movies AS m ON m.rowid = k.Movie"},
    };
}

bool inTableOrder(const View& view)
{
    return !view.source.contains(QLatin1String("Order By"));
}

// The bare floor of a screen at `position` of a view of `movies` rows.
void floorScreen(Floor& floor, const View& view, qint64 position, qint64 movies)
{
    QVariantList values;
    if (!view.media.isNull())
        values << view.media;
    if (position + ScreenRows >= movies) {
        floor.query(view.lastScreen, values);
        return;
    }
    if (inTableOrder(view)) {
        const auto [block, first] = floor.blockOf(position, view.media);
        values << (block << catalogue::data::MovieKeys::blockBits) << position - first;
    } else {
        values << position;
    }
    floor.query(view.screen, values);
}

std::vector<Figure> measureBrowsing(const QString& path, int runs)
{
    Layer layer(path);
    Floor floor(path);
    std::vector<Figure> figures;
    const auto count = [&](const View& view) {
        return floor.query(view.count,
                           view.media.isNull() ? QVariantList{} : QVariantList{view.media});
    };

    figures.push_back(compare(
        QStringLiteral("open Movies, first screen"), runs,
        [&] { layer.openFirstScreen(QStringLiteral("Movies")); },
        [&] {
            floor.query(kCountAll);
            floor.query("SELECT * FROM Movies LIMIT 40");
        }));
    for (const QString media : {"DVD", "VHS", "Laser"}) {
        const View filtered{QStringLiteral("Show %1").arg(media),
                            AllMovies + QStringLiteral(" Where Media = '%1'").arg(media),
                            media,
                            kCountMedia,
                            views().at(1).screen,
                            views().at(1).lastScreen};
        figures.push_back(compare(
            QStringLiteral("filter \"%1\", first screen").arg(filtered.name), runs,
            [&] { layer.openFirstScreen(filtered.source); },
            [&] {
                count(filtered);
                floorScreen(floor, filtered, 0, 1 << 30);
            }));
    }
    for (const View& view : views()) {
        if (inTableOrder(view))
            continue;
        figures.push_back(compare(
            QStringLiteral("%1, first screen").arg(view.name), runs,
            [&] { layer.openFirstScreen(view.source); },
            [&] {
                count(view);
                floorScreen(floor, view, 0, 1 << 30);
            }));
    }
    figures.push_back(compare(
        QStringLiteral("toolbar sort Length ASC, first screen"), runs,
        [&] { layer.openFirstScreen(AllMovies + " Order By Length ASC"); },
        [&] {
            floor.query(kCountAll);
            floor.query("SELECT m.* FROM (SELECT Movie FROM \"Movie Keys\" INDEXED BY "
                        "\"Movie Keys by Length\" ORDER BY Length, Movie LIMIT 40) AS k "
                        "JOIN Movies AS m ON m.rowid = k.Movie");
        }));

    // A jump in a view that is open: the grid reads the screen at the middle
    // or at the end. The view is opened anew, untimed, before each run.
    for (const View& view : views()) {
        const qint64 movies = count(view);
        for (const bool toEnd : {false, true}) {
            const qint64 position = toEnd ? movies - ScreenRows : movies / 2;
            figures.push_back(compare(
                QStringLiteral("%1, jump to the %2").arg(view.name, toEnd ? "end" : "middle"), runs,
                [&] { layer.readScreen(int(position)); },
                [&] { floorScreen(floor, view, position, movies); },
                [&] { layer.openFirstScreen(view.source); }));
        }
    }

    // The search dialog finds in the view the main window has: the whole
    // table in its own order, or a sorted view. The floor finds the same row
    // and counts its position, which the grid needs to show it.
    const QString criteria = QStringLiteral("Title LIKE 'The*'");
    qint64 floorCurrent = 0;
    const auto floorFind = [&](qint64 from) {
        floorCurrent = floor.query("SELECT rowid FROM Movies WHERE rowid >= ? AND "
                                   "jet_like(Title, 'The*') ORDER BY rowid LIMIT 1",
                                   {from});
        const qint64 block = floorCurrent >> catalogue::data::MovieKeys::blockBits;
        floor.query("SELECT total(Movies) FROM \"Movie Counts\" WHERE Block < ?", {block});
        floor.query("SELECT count(*) FROM \"Movie Keys\" WHERE Movie >= ? AND Movie < ?",
                    {block << catalogue::data::MovieKeys::blockBits, floorCurrent});
        floor.query("SELECT * FROM Movies WHERE rowid = ?", {floorCurrent});
    };
    figures.push_back(compare(
        QStringLiteral("all movies, find first %1").arg(criteria), runs,
        [&] { layer.rows().findFirst(criteria); }, [&] { floorFind(0); },
        [&] { layer.openFirstScreen(AllMovies); }));
    figures.push_back(compare(
        QStringLiteral("all movies, find next %1").arg(criteria), runs,
        [&] { layer.rows().findNext(criteria); }, [&] { floorFind(floorCurrent + 1); }));
    // In a sorted view the next match is found by walking the view's index;
    // its position is the count of the entries before it.
    const View sorted = views().at(3);
    const QVariantList middle = floor.firstRow(
        "SELECT Title, Movie FROM \"Movie Keys\" INDEXED BY \"Movie Keys by Media and Title\" "
        "WHERE Media = 'dvd' ORDER BY Title, Movie LIMIT 1 OFFSET ?",
        {count(sorted) / 2 + 1});
    const QVariant middleKey = middle.value(0);
    const QVariant middleMovie = middle.value(1);
    figures.push_back(compare(
        QStringLiteral("%1, find next %2").arg(sorted.name, criteria), runs,
        [&] { layer.rows().findNext(criteria); },
        [&] {
            const qint64 found = floor.query(
                "SELECT k.Movie FROM \"Movie Keys\" AS k INDEXED BY \"Movie Keys by Media and "
                "Title\" WHERE k.Media = 'dvd' AND (k.Title, k.Movie) >= (?, ?) AND k.Title >= "
                "'the' AND k.Title < 'the' || char(1114111) AND EXISTS (SELECT 1 FROM Movies WHERE "
                "rowid = k.Movie AND jet_like(Title, 'The*')) ORDER BY k.Title, k.Movie LIMIT 1",
                {middleKey, middleMovie});
            floor.query("SELECT count(*) FROM \"Movie Keys\" AS k INDEXED BY \"Movie Keys by "
                        "Media and Title\" WHERE k.Media = 'dvd' AND (k.Title, k.Movie) < "
                        "(SELECT Title, Movie FROM \"Movie Keys\" WHERE Movie = ?)",
                        {found});
            floor.query("SELECT * FROM Movies WHERE rowid = ?", {found});
        },
        [&] {
            layer.openFirstScreen(sorted.source);
            layer.rows().move(layer.rows().rowCount() / 2);
        }));

    // Add and delete alternate, so that the table keeps its size.
    layer.openFirstScreen(AllMovies);
    std::vector<bench::Times> layerAdd, layerDelete, floorAdd, floorDelete;
    for (int i = 0; i < runs; ++i) {
        layerAdd.push_back(measure([&] { layer.rows().addNew(); }));
        layerDelete.push_back(measure([&] { layer.rows().deleteCurrent(); }));
        qint64 added = 0;
        floorAdd.push_back(measure([&] {
            floor.exec("BEGIN IMMEDIATE");
            floor.exec("INSERT INTO Movies DEFAULT VALUES");
            floor.exec("COMMIT");
            added = floor.lastInsertRowid();
        }));
        floorDelete.push_back(measure([&] {
            floor.exec("BEGIN IMMEDIATE");
            floor.query("DELETE FROM Movies WHERE rowid = ?", {added});
            floor.exec("COMMIT");
        }));
    }
    const auto figure = [](const char* name, const std::vector<bench::Times>& layerTimes,
                           const std::vector<bench::Times>& floorTimes) {
        const auto medianOf = [](const std::vector<bench::Times>& times, auto member) {
            std::vector<double> values;
            for (const bench::Times& t : times)
                values.push_back(t.*member);
            return median(values);
        };
        return Figure{QString::fromLatin1(name), medianOf(layerTimes, &bench::Times::wallMs),
                      medianOf(floorTimes, &bench::Times::wallMs),
                      medianOf(layerTimes, &bench::Times::cpuMs),
                      medianOf(floorTimes, &bench::Times::cpuMs)};
    };
    figures.push_back(figure("add a movie", layerAdd, floorAdd));
    figures.push_back(figure("delete a movie", layerDelete, floorDelete));
    return figures;
}

// What the sort keys cost a write: a movie added, changed twice and deleted,
// statement by statement (many in one transaction, so that the disk's flush
// at the end, the same with or without keys, does not hide them), on the
// catalogue with its keys and on a copy of it without them.
void measureWrites(const QString& path, const QString& folder, int runs)
{
    const QString bare = QDir(folder).filePath(QStringLiteral("without-keys.mdb"));
    const auto removeBare = [&] {
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(bare + QLatin1String(suffix));
    };
    removeBare();
    // Everything written so far into the file itself, so that a copy of it is whole.
    Floor(path).exec("PRAGMA wal_checkpoint(TRUNCATE)");
    if (!QFile::copy(path, bare))
        throw std::runtime_error("cannot copy the catalogue");
    {
        // The file as it was before the keys: their objects dropped, triggers first.
        Floor withoutKeys(bare);
        withoutKeys.exec("BEGIN");
        for (const char* kind : {"trigger", "view", "table"}) {
            for (const QString& name : catalogue::data::MovieKeys::objectNames()) {
                if (withoutKeys.query("SELECT count(*) FROM sqlite_master WHERE type = ? AND "
                                      "name = ?",
                                      {QString::fromLatin1(kind), name}) > 0)
                    withoutKeys.exec(QStringLiteral("DROP %1 \"%2\"").arg(kind, name).toUtf8());
            }
        }
        withoutKeys.exec("COMMIT");
    }
    struct Write
    {
        const char* name;
        const char* sql;
    };
    const std::vector<Write> writes{
        {"add a movie with its fields",
         "INSERT INTO Movies (Title, Rating, Genre, Length, Media, MyRating, Location, "
         "MovieNumber, Plot) SELECT Title, Rating, Genre, Length, Media, MyRating, Location, "
         "MovieNumber, Plot FROM Movies WHERE rowid = ?"},
        {"change its Title", "UPDATE Movies SET Title = Title || ' II' WHERE rowid = ?"},
        {"change its Plot (no key)", "UPDATE Movies SET Plot = Plot || '.' WHERE rowid = ?"},
        {"delete it", "DELETE FROM Movies WHERE rowid = ?"}};
    auto withKeys = std::make_unique<Floor>(path);
    auto withoutKeys = std::make_unique<Floor>(bare);
    std::vector<std::vector<double>> keyed(writes.size()), unkeyed(writes.size());
    for (auto [floor, times] :
         {std::pair{withKeys.get(), &keyed}, std::pair{withoutKeys.get(), &unkeyed}}) {
        floor->exec("BEGIN IMMEDIATE");
        for (int i = 0; i < 20 * runs; ++i) {
            qint64 movie = 1 + (i * 7919) % 90'000;
            for (std::size_t w = 0; w < writes.size(); ++w) {
                (*times)[w].push_back(1000 *
                                      measure([&] { floor->query(writes[w].sql, {movie}); }).cpuMs);
                movie = floor->lastInsertRowid();
            }
        }
        floor->exec("COMMIT");
    }
    std::printf("\n%-48s  keys µs  no keys µs  (processor time)\n",
                "one movie written, statement by statement");
    for (std::size_t w = 0; w < writes.size(); ++w)
        std::printf("  %-46s %8.1f  %10.1f\n", writes[w].name, median(keyed[w]),
                    median(unkeyed[w]));
    withoutKeys.reset();
    removeBare();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    const auto [runs, folder, sizes] =
        bench::readArguments(app.arguments(), 21, temporary.path(), {100'000, 1'000'000});
    try {
        for (const int movies : sizes) {
            const QString path = bench::catalogueWith(movies, folder);
            print(QStringLiteral("%1 movies, median of %2 runs").arg(movies).arg(runs),
                  measureBrowsing(path, runs));
            measureWrites(path, folder, runs);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench-datalayer: %s\n", error.what());
        return 1;
    }
    return 0;
}
