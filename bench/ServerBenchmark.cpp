// bench-server [runs]: times what the main window does through the data layer
// on a catalogue of 100,000 movies on a local PostgreSQL server of its own,
// next to psql doing the same work in one session: the same rows in the same
// order (the program's own WHERE and ORDER BY), each piece of work in one
// statement, prepared once as the layer prepares its own, timed by psql's
// \timing (the server's work plus one round trip per statement). Prints each median with its ratio
// to that floor, and the machine's load, which the figures depend on.

#include "bench/BenchTiming.h"
#include "bench/CatalogueGenerator.h"
#include "catalogue/cli/CatalogueTransfer.h"
#include "catalogue/cli/ServerCatalogueSetup.h"
#include "catalogue/data/CatalogueConnection.h"
#include "catalogue/data/DataSource.h"
#include "catalogue/data/JetTranslator.h"
#include "catalogue/data/MovieTableModel.h"
#include "catalogue/data/RecordSet.h"
#include "catalogue/data/SqliteStatement.h"
#include "tests/catalogue/support/TestServer.h"

#include <cstdio>
#include <functional>
#include <map>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <stdexcept>
#include <vector>

using catalogue::data::CatalogueConnection;
using catalogue::data::DataSource;
using catalogue::data::JetTranslator;
using catalogue::data::MovieTableModel;
using catalogue::data::SqlCondition;
using catalogue::data::SqlDialect;
using catalogue::data::SqlQuery;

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

// The program's own SQL as psql runs it: each placeholder holds its value.
// The values are the benchmark's own, texts and whole numbers only.
QString withValues(const QString& sql, const QVariantList& values)
{
    QString out;
    qsizetype next = 0;
    for (const QChar c : sql) {
        if (c != u'?') {
            out += c;
            continue;
        }
        const QVariant& value = values.at(next++);
        out += value.typeId() == QMetaType::QString
                   ? u'\'' + value.toString().replace(u'\'', QStringLiteral("''")) + u'\''
                   : value.toString();
    }
    return out;
}

QString whereOf(const SqlQuery& query)
{
    return query.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + query.where;
}

// What a refresh needs from the server: the count and the first screen of
// rows in the source's order, in one statement, with the program's own WHERE
// and ORDER BY.
QString firstScreenSql(const QString& source)
{
    const SqlQuery query = JetTranslator::translateRecordSource(source, SqlDialect::PostgreSql);
    const QString where = whereOf(query);
    return withValues(QStringLiteral("SELECT (SELECT count(*) FROM \"Movies\"%1), rowid, %2 "
                                     "FROM \"Movies\"%1 ORDER BY %3 LIMIT %4;")
                          .arg(where, kAllColumns, query.orderBy)
                          .arg(kScreenRows),
                      query.whereValues + query.whereValues);
}

// What a find needs: the first row from position `start` on, in the source's
// order, that meets the criteria, with its values, in one statement.
QString findSql(const QString& source, const QString& criteria, int start)
{
    const SqlQuery query = JetTranslator::translateRecordSource(source, SqlDialect::PostgreSql);
    const SqlCondition condition = JetTranslator::translateCriteria(
        criteria, QStringLiteral("Movies"), SqlDialect::PostgreSql);
    return withValues(
        QStringLiteral("SELECT position, rowid, %1 FROM (SELECT *, row_number() OVER (ORDER BY %2) "
                       "- 1 AS position FROM \"Movies\"%3 ORDER BY %2) AS \"Movies\" WHERE "
                       "position >= %4 AND (%5) LIMIT 1;")
            .arg(kAllColumns, query.orderBy, whereOf(query), QString::number(start),
                 condition.where),
        query.whereValues + condition.values);
}

// The machine's load, which the figures depend on: the benchmark shares it.
QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(u' ', 0, 2)
                                          : QStringLiteral("unknown");
}

// Runs every operation's statements `runs` times in one psql session and
// returns each operation's median time, summed over its statements. Each
// statement is prepared once, as the layer prepares its own, so that both
// sides plan it once.
std::map<QString, double> floorTimes(const QString& psql, const QString& catalogue,
                                     const std::vector<Operation>& operations, int runs)
{
    QString script = QStringLiteral("\\o /dev/null\n\\timing on\n");
    const auto statementName = [](size_t operation, qsizetype statement) {
        return QStringLiteral("floor_%1_%2").arg(operation).arg(statement);
    };
    for (size_t o = 0; o < operations.size(); ++o) {
        for (qsizetype i = 0; i < operations[o].floorSql.size(); ++i)
            script += QStringLiteral("PREPARE %1 AS %2\n")
                          .arg(statementName(o, i), operations[o].floorSql[i]);
    }
    for (int run = 0; run <= runs; ++run) {
        for (size_t o = 0; o < operations.size(); ++o) {
            script += QStringLiteral("\\echo @ %1 %2\n").arg(o).arg(run);
            for (qsizetype i = 0; i < operations[o].floorSql.size(); ++i)
                script += QStringLiteral("EXECUTE %1;\n").arg(statementName(o, i));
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
        const auto screen = [&](const QString& name, const QString& source) {
            operations.push_back({name,
                                  [&layer, source] { layer.openFirstScreen(source); },
                                  {firstScreenSql(source)}});
        };
        screen(QStringLiteral("open Movies, first screen"), QStringLiteral("Movies"));
        for (const QString media : {"DVD", "VHS", "VCD", "Laser"}) {
            screen(QStringLiteral("filter Media = '%1'").arg(media),
                   all + QStringLiteral(" Where Media = '%1'").arg(media));
        }
        for (const QString column : {"Title", "Genre", "Length", "MyRating"}) {
            for (const QString direction : {"ASC", "DESC"}) {
                screen(QStringLiteral("sort %1 %2").arg(column, direction),
                       all + QStringLiteral(" Order By [%1] %2").arg(column, direction));
            }
        }
        // Find next starts after the first match, as the layer's first run does.
        const QString find = QStringLiteral("Title LIKE 'The*'");
        layer.openFirstScreen(QStringLiteral("Movies"));
        layer.rows().findFirst(find);
        const int firstMatch = layer.rows().currentRow();
        operations.push_back({QStringLiteral("find first Title LIKE 'The*'"),
                              [&] {
                                  layer.openFirstScreen(QStringLiteral("Movies"));
                                  layer.rows().findFirst(find);
                              },
                              {firstScreenSql(QStringLiteral("Movies")),
                               findSql(QStringLiteral("Movies"), find, 0)}});
        operations.push_back({QStringLiteral("find next Title LIKE 'The*'"),
                              [&] { layer.rows().findNext(find); },
                              {findSql(QStringLiteral("Movies"), find, firstMatch + 1)}});
        operations.push_back(
            {QStringLiteral("add a movie, then delete it"),
             [&] {
                 layer.rows().addNew();
                 layer.rows().deleteCurrent();
             },
             {QStringLiteral("INSERT INTO \"Movies\" DEFAULT VALUES RETURNING rowid;"),
              QStringLiteral("DELETE FROM \"Movies\" WHERE rowid = (SELECT max(rowid) FROM "
                             "\"Movies\");")}});

        std::printf("load average before: %s\n", qPrintable(loadAverage()));
        std::map<QString, double> layerTimes;
        for (const Operation& operation : operations) {
            operation.layer();
            std::vector<double> times;
            for (int run = 0; run < runs; ++run)
                times.push_back(bench::timeMs(operation.layer));
            layerTimes[operation.name] = bench::median(times);
        }
        const auto floor = floorTimes(QStringLiteral("psql"), catalogue, operations, runs);
        std::printf("load average after: %s\n", qPrintable(loadAverage()));
        std::printf("\n%d movies on the server, %d runs     layer ms    psql ms   ratio\n", kMovies,
                    runs);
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
