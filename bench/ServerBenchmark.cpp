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
#include "catalogue/data/ServerStatement.h"
#include "catalogue/data/SqliteStatement.h"
#include "tests/catalogue/support/TestServer.h"

#include <cstdio>
#include <functional>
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
using catalogue::data::ServerStatement;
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

// A statement psql runs: the SQL with '?' placeholders, as the layer sends
// it, and the values bound to them.
struct FloorStatement
{
    QString sql;
    QVariantList values = {};
};

// One operation: what the layer does, and the statements psql runs for it.
struct Operation
{
    QString name;
    std::function<void()> layer;
    QList<FloorStatement> floor;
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

// The values of an EXECUTE: the benchmark's own, texts and whole numbers only.
QString literals(const QVariantList& values)
{
    QStringList out;
    for (const QVariant& value : values) {
        out << (value.typeId() == QMetaType::QString
                    ? u'\'' + value.toString().replace(u'\'', QStringLiteral("''")) + u'\''
                    : value.toString());
    }
    return out.isEmpty() ? QString() : QStringLiteral("(%1)").arg(out.join(QStringLiteral(", ")));
}

QString whereOf(const SqlQuery& query)
{
    return query.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + query.where;
}

// What a refresh needs from the server: the count and the first screen of
// rows in the source's order, in one statement, with the program's own WHERE
// and ORDER BY.
FloorStatement firstScreen(const QString& source)
{
    const SqlQuery query = JetTranslator::translateRecordSource(source, SqlDialect::PostgreSql);
    const QString where = whereOf(query);
    return FloorStatement{QStringLiteral("SELECT (SELECT count(*) FROM \"Movies\"%1), rowid, %2 "
                                         "FROM \"Movies\"%1 ORDER BY %3 LIMIT %4")
                              .arg(where, kAllColumns, query.orderBy)
                              .arg(kScreenRows),
                          query.whereValues + query.whereValues};
}

// What a find needs: the first row from position `start` on, in the source's
// order, that meets the criteria, with its values, in one statement.
FloorStatement findFrom(const QString& source, const QString& criteria, int start)
{
    const SqlQuery query = JetTranslator::translateRecordSource(source, SqlDialect::PostgreSql);
    const SqlCondition condition = JetTranslator::translateCriteria(
        criteria, QStringLiteral("Movies"), SqlDialect::PostgreSql);
    return FloorStatement{
        QStringLiteral("SELECT position, rowid, %1 FROM (SELECT *, row_number() OVER (ORDER BY %2) "
                       "- 1 AS position FROM \"Movies\"%3 ORDER BY %2) AS \"Movies\" WHERE "
                       "position >= ? AND (%4) LIMIT 1")
            .arg(kAllColumns, query.orderBy, whereOf(query), condition.where),
        query.whereValues + QVariantList{start} + condition.values};
}

// The machine's load, which the figures depend on: the benchmark shares it.
QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(u' ', 0, 2)
                                          : QStringLiteral("unknown");
}

// One psql session that runs an operation's statements when asked and
// returns their time by its \timing (the server's work plus one round trip
// each). Each statement is prepared once, as the layer prepares its own, so
// that both sides plan it alike.
class PsqlSession
{
public:
    PsqlSession(const QString& catalogue, const std::vector<Operation>& operations)
        : m_operations(operations)
    {
        m_process.start(QStringLiteral("psql"),
                        {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                         QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"), catalogue});
        QString script = QStringLiteral("\\o /dev/null\n\\timing on\n");
        for (size_t o = 0; o < operations.size(); ++o) {
            for (qsizetype i = 0; i < operations[o].floor.size(); ++i) {
                script += QStringLiteral("PREPARE %1 AS %2;\n")
                              .arg(statementName(o, i),
                                   QString::fromUtf8(ServerStatement::numberedPlaceholders(
                                       operations[o].floor[i].sql)));
            }
        }
        send(script);
    }
    ~PsqlSession()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished();
    }

    double timeMs(size_t operation)
    {
        QString script;
        for (qsizetype i = 0; i < m_operations[operation].floor.size(); ++i) {
            script += QStringLiteral("EXECUTE %1%2;\n")
                          .arg(statementName(operation, i),
                               literals(m_operations[operation].floor[i].values));
        }
        return send(script);
    }

private:
    static QString statementName(size_t operation, qsizetype statement)
    {
        return QStringLiteral("floor_%1_%2").arg(operation).arg(statement);
    }
    // Runs the script and waits for its end; the sum of its statements' times.
    double send(const QString& script)
    {
        m_process.write((script + QStringLiteral("\\echo @done\n")).toUtf8());
        const QRegularExpression timing(QStringLiteral("^Time: ([0-9.]+) ms"));
        double sum = 0;
        for (;;) {
            while (!m_process.canReadLine()) {
                if (!m_process.waitForReadyRead(600000))
                    throw std::runtime_error(
                        ("psql failed: " + m_process.readAllStandardError()).constData());
            }
            const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
            if (line == QLatin1String("@done"))
                return sum;
            if (const auto t = timing.match(line); t.hasMatch())
                sum += t.captured(1).toDouble();
        }
    }

    const std::vector<Operation>& m_operations;
    QProcess m_process;
};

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
            operations.push_back(
                {name, [&layer, source] { layer.openFirstScreen(source); }, {firstScreen(source)}});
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
        operations.push_back(
            {QStringLiteral("find first Title LIKE 'The*'"),
             [&] {
                 layer.openFirstScreen(QStringLiteral("Movies"));
                 layer.rows().findFirst(find);
             },
             {firstScreen(QStringLiteral("Movies")), findFrom(QStringLiteral("Movies"), find, 0)}});
        operations.push_back({QStringLiteral("find next Title LIKE 'The*'"),
                              [&] { layer.rows().findNext(find); },
                              {findFrom(QStringLiteral("Movies"), find, firstMatch + 1)}});
        operations.push_back(
            {QStringLiteral("add a movie, then delete it"),
             [&] {
                 layer.rows().addNew();
                 layer.rows().deleteCurrent();
             },
             {{QStringLiteral("INSERT INTO \"Movies\" DEFAULT VALUES RETURNING rowid")},
              {QStringLiteral("DELETE FROM \"Movies\" WHERE rowid = (SELECT max(rowid) FROM "
                              "\"Movies\")")}}});

        std::printf("load average before: %s\n", qPrintable(loadAverage()));
        // The layer and psql take turns, run by run, so that both meet the
        // same load on this shared machine; the first run of each warms up.
        PsqlSession psql(catalogue, operations);
        std::printf("\n%d movies on the server, %d runs             layer ms    psql ms   ratio\n",
                    kMovies, runs);
        for (size_t o = 0; o < operations.size(); ++o) {
            operations[o].layer();
            psql.timeMs(o);
            std::vector<double> layerTimes;
            std::vector<double> floorTimes;
            for (int run = 0; run < runs; ++run) {
                layerTimes.push_back(bench::timeMs(operations[o].layer));
                floorTimes.push_back(psql.timeMs(o));
            }
            bench::printFigure(qPrintable(operations[o].name), layerTimes, floorTimes);
        }
        std::printf("load average after: %s\n", qPrintable(loadAverage()));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench-server: %s\n", error.what());
        return 1;
    }
    return 0;
}
