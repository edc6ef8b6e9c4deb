// bench-server [runs]: times what the main window does through the data layer
// on a catalogue of 100,000 movies on a local PostgreSQL server of its own,
// next to psql doing the same statements in one session (its \timing, so the
// floor is the server's own work plus one round trip per statement), and
// prints each median with its ratio to the floor.

#include "bench/BenchTiming.h"
#include "bench/CatalogueGenerator.h"
#include "catalogue/cli/CatalogueTransfer.h"
#include "catalogue/cli/ServerCatalogueSetup.h"
#include "catalogue/data/CatalogueConnection.h"
#include "catalogue/data/DataSource.h"
#include "catalogue/data/MovieTableModel.h"
#include "catalogue/data/RecordSet.h"
#include "catalogue/data/SqliteStatement.h"
#include "tests/catalogue/support/TestServer.h"

#include <cstdio>
#include <functional>
#include <map>
#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <stdexcept>
#include <vector>

using catalogue::data::CatalogueConnection;
using catalogue::data::DataSource;
using catalogue::data::MovieTableModel;

namespace {

constexpr int kMovies = 100'000;
constexpr int kScreenRows = 40;
const QStringList kGridColumns{"Title", "Rating",   "Genre",    "Length",
                               "Media", "MyRating", "Location", "MovieNumber"};
const QString kAllColumns = QStringLiteral(
    "\"Title\", \"Rating\", \"Genre\", \"Length\", \"Media\", \"MyRating\", \"Location\", "
    "\"MovieNumber\", \"Director_Producer\", \"Staring\", \"Plot\", \"SpecialFeatures\", "
    "\"PictureFormat\", \"AudioFormat\", \"No Discs\", \"Purchase Cost\", \"Purchase Date\", "
    "\"Rated\", \"Last Viewed\", \"LentOut\", \"Lent To\", \"Date Lent\", \"CoverLocation\"");

// One operation: what the layer does, and the statements psql runs for it.
struct Operation
{
    QString name;
    std::function<void()> layer;
    QStringList floorSql;
};

// The Movies data source with the grid's model over it, reading one screen.
class Layer
{
public:
    explicit Layer(const QString& catalogue)
        : m_source(QStringLiteral("Movies")), m_model(m_source, kGridColumns)
    {
        m_source.setDatabaseName(catalogue);
    }
    void openFirstScreen(const QString& source)
    {
        m_source.setRecordSource(source);
        m_source.refresh();
        const int rows = std::min(kScreenRows, m_model.rowCount());
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < m_model.columnCount(); ++c)
                m_model.index(r, c).data();
        }
    }
    catalogue::data::RecordSet& rows() { return m_source.recordset(); }

private:
    DataSource m_source;
    MovieTableModel m_model;
};

QStringList firstScreenSql(const QString& where, const QString& order)
{
    return {QStringLiteral("SELECT count(*) FROM \"Movies\" %1;").arg(where),
            QStringLiteral("SELECT rowid, %1 FROM \"Movies\" %2 ORDER BY %3 LIMIT 40;")
                .arg(kAllColumns, where, order)};
}

// Runs every operation's statements `runs` times in one psql session and
// returns each operation's median time, summed over its statements.
std::map<QString, double> floorTimes(const QString& psql, const QString& catalogue,
                                     const std::vector<Operation>& operations, int runs)
{
    QString script = QStringLiteral("\\o /dev/null\n\\timing on\n");
    for (int run = 0; run <= runs; ++run) {
        for (size_t o = 0; o < operations.size(); ++o) {
            script += QStringLiteral("\\echo @ %1 %2\n").arg(o).arg(run);
            script += operations[o].floorSql.join(u'\n') + u'\n';
        }
    }
    QProcess process;
    process.start(psql, {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                         QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"), catalogue});
    process.write(script.toUtf8());
    process.closeWriteChannel();
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        throw std::runtime_error(("psql failed: " + process.readAllStandardError()).constData());
    std::map<QString, std::vector<double>> times;
    const QRegularExpression marker(QStringLiteral("^@ (\\d+) (\\d+)$"));
    const QRegularExpression timing(QStringLiteral("^Time: ([0-9.]+) ms"));
    QString current;
    double sum = 0;
    const auto close = [&] {
        if (!current.isEmpty())
            times[current].push_back(sum);
    };
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n')) {
        if (const auto m = marker.match(line); m.hasMatch()) {
            close();
            // The first round warms the caches, as the layer's first run does.
            current = m.captured(2) == QLatin1String("0") ? QString()
                                                          : operations[m.captured(1).toUInt()].name;
            sum = 0;
        } else if (const auto t = timing.match(line); t.hasMatch()) {
            sum += t.captured(1).toDouble();
        }
    }
    close();
    std::map<QString, double> medians;
    for (const auto& [name, list] : times)
        medians[name] = bench::median(list);
    return medians;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = std::max(1, app.arguments().value(1, QStringLiteral("21")).toInt());
    try {
        TestServer server;
        if (!server.isRunning())
            throw std::runtime_error(server.problem().toStdString());
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("movies.mdb"));
        bench::CatalogueGenerator(42).createFile(QStringLiteral(REELHAUS_DELIVERED_CATALOGUE), file,
                                                 kMovies);
        const QString catalogue = server.createDatabase(QStringLiteral("bench"));
        {
            CatalogueConnection target(catalogue, CatalogueConnection::DefaultBusyTimeoutMs,
                                       CatalogueConnection::Access::Setup);
            catalogue::cli::ServerCatalogueSetup::create(target);
            CatalogueConnection source(file);
            const double copyMs =
                bench::timeMs([&] { catalogue::cli::CatalogueTransfer::copy(source, target); });
            target.run(QStringLiteral("Analyse"),
                       [&] { target.cached(QStringLiteral("ANALYZE")).run(); });
            std::printf("copied %d movies to the server in %.0f ms\n", kMovies, copyMs);
        }

        Layer layer(catalogue);
        const QString all = QStringLiteral("Select * From Movies");
        std::vector<Operation> operations;
        operations.push_back({QStringLiteral("open Movies, first screen"),
                              [&] { layer.openFirstScreen(QStringLiteral("Movies")); },
                              firstScreenSql({}, QStringLiteral("rowid"))});
        for (const QString media : {"DVD", "VHS", "VCD", "Laser"}) {
            operations.push_back(
                {QStringLiteral("filter Media = '%1'").arg(media),
                 [&layer, all, media] {
                     layer.openFirstScreen(all + QStringLiteral(" Where Media = '%1'").arg(media));
                 },
                 firstScreenSql(
                     QStringLiteral("WHERE \"Media\" = '%1' COLLATE jet_nocase").arg(media),
                     QStringLiteral("rowid"))});
        }
        for (const QString column : {"Title", "Genre", "Length", "MyRating"}) {
            for (const bool descending : {false, true}) {
                const QString direction =
                    descending ? QStringLiteral("DESC") : QStringLiteral("ASC");
                const QString nulls =
                    descending ? QStringLiteral("NULLS LAST") : QStringLiteral("NULLS FIRST");
                operations.push_back(
                    {QStringLiteral("sort %1 %2").arg(column, direction),
                     [&layer, all, column, direction] {
                         layer.openFirstScreen(
                             all + QStringLiteral(" Order By [%1] %2").arg(column, direction));
                     },
                     firstScreenSql(
                         {},
                         QStringLiteral("\"%1\" %2 %3, rowid %2").arg(column, direction, nulls))});
            }
        }
        const QString find = QStringLiteral("Title LIKE 'The*'");
        const QStringList findSql{
            QStringLiteral("SELECT rowid FROM \"Movies\" WHERE (\"Title\" COLLATE jet_fold ~* "
                           "'^the') ORDER BY rowid;"),
            QStringLiteral("SELECT %1 FROM \"Movies\" WHERE rowid = 3;").arg(kAllColumns)};
        operations.push_back({QStringLiteral("find first Title LIKE 'The*'"),
                              [&] {
                                  layer.openFirstScreen(QStringLiteral("Movies"));
                                  layer.rows().findFirst(find);
                              },
                              firstScreenSql({}, QStringLiteral("rowid")) + findSql});
        operations.push_back({QStringLiteral("find next Title LIKE 'The*'"),
                              [&] { layer.rows().findNext(find); }, findSql});
        operations.push_back(
            {QStringLiteral("add a movie, then delete it"),
             [&] {
                 layer.rows().addNew();
                 layer.rows().deleteCurrent();
             },
             {QStringLiteral("INSERT INTO \"Movies\" DEFAULT VALUES RETURNING rowid;"),
              QStringLiteral("DELETE FROM \"Movies\" WHERE rowid = (SELECT max(rowid) FROM "
                             "\"Movies\");")}});

        std::map<QString, double> layerTimes;
        for (const Operation& operation : operations) {
            operation.layer();
            std::vector<double> times;
            for (int run = 0; run < runs; ++run)
                times.push_back(bench::timeMs(operation.layer));
            layerTimes[operation.name] = bench::median(times);
        }
        const auto floor = floorTimes(QStringLiteral("psql"), catalogue, operations, runs);
        std::printf("\n%d movies on the server              layer ms    psql ms   ratio\n",
                    kMovies);
        for (const Operation& operation : operations) {
            const double layerMs = layerTimes.at(operation.name);
            const double floorMs = floor.at(operation.name);
            std::printf("  %-36s %9.3f  %9.3f  %6.2f\n", qPrintable(operation.name), layerMs,
                        floorMs, layerMs / std::max(floorMs, 1e-6));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench-server: %s\n", error.what());
        return 1;
    }
    return 0;
}
