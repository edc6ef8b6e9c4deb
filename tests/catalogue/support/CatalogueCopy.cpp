/*
 * Copies the delivered SQLite catalogue to a file under m_dir, adds the given movies, and lets
 * callers query or change that copy. The constructor must finish first, since the other member
 * functions that touch data reopen the file at m_path. Each public operation opens its own
 * connection, so no transaction or temporary table carries over between calls. All SQL goes
 * through runQuery, which throws std::runtime_error when a statement fails to compile or run.
 */
#include "tests/catalogue/support/CatalogueCopy.h"

#include "catalogue/data/JetTranslator.h"
#include "catalogue/data/MovieKeys.h"

#include <QFile>
#include <QStringList>
#include <QTest>
#include <sqlite3.h>
#include <stdexcept>

namespace {

constexpr auto quotedName = &catalogue::data::JetTranslator::quoteName;

// A connection of its own, closed at the end of the scope.
struct Connection
{
    explicit Connection(const QString& path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // Waits up to 2000 ms for a lock held by another connection before a statement gives up as
        // busy.
        sqlite3_busy_timeout(db, 2000);
    }
    ~Connection() { sqlite3_close(db); }
    sqlite3* db = nullptr;
};

// Runs one statement and collects its first column.
QVariantList runQuery(sqlite3* db, const QString& sql, const QVariantList& values)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(
            QStringLiteral("%1: %2").arg(sql, sqlite3_errmsg(db)).toStdString());
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& v = values.at(i);
        // Null is tested before the type, so a null QVariant of type Int is stored as NULL, not 0.
        // Bind indexes start at 1, hence i + 1. SQLITE_TRANSIENT makes SQLite copy the text,
        // because the UTF-8 buffer dies at the end of the call.
        if (v.isNull())
            sqlite3_bind_null(statement, i + 1);
        else if (v.typeId() == QMetaType::Double)
            sqlite3_bind_double(statement, i + 1, v.toDouble());
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong ||
                 v.typeId() == QMetaType::Bool)
            sqlite3_bind_int64(statement, i + 1, v.toLongLong());
        else
            sqlite3_bind_text(statement, i + 1, v.toString().toUtf8().constData(), -1,
                              SQLITE_TRANSIENT);
    }
    QVariantList result;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        switch (sqlite3_column_type(statement, 0)) {
        case SQLITE_NULL:
            result << QVariant();
            break;
        case SQLITE_INTEGER:
            result << qlonglong(sqlite3_column_int64(statement, 0));
            break;
        case SQLITE_FLOAT:
            result << sqlite3_column_double(statement, 0);
            break;
        default:
            result << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
    }
    // The message is read before finalizing, as later calls on the connection may replace it.
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(QStringLiteral("%1: %2").arg(sql, message).toStdString());
    return result;
}

} // namespace

CatalogueCopy::CatalogueCopy(const QList<QVariantMap>& movies)
{
    m_path = m_dir.filePath(QStringLiteral("data.mdb"));
    if (!QFile::copy(deliveredCatalogue(), m_path))
        qFatal("Cannot copy the delivered catalogue %s", qPrintable(deliveredCatalogue()));
    // QFile::copy carries the source's permissions over, so a read-only catalogue would give a
    // copy that cannot be written.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    const Connection connection(m_path);
    // One transaction holds all the inserts. If one throws, unwinding closes the connection and
    // SQLite rolls back the rest.
    runQuery(connection.db, QStringLiteral("BEGIN"), {});
    for (const QVariantMap& movie : movies)
        insertMovie(connection.db, movie);
    runQuery(connection.db, QStringLiteral("COMMIT"), {});
}

void CatalogueCopy::dropSortKeys() const
{
    const Connection connection(m_path);
    runQuery(connection.db, QStringLiteral("BEGIN"), {});
    // Triggers go first because dropping a table or view also removes its triggers. The lookup in
    // sqlite_master skips names that don't exist as this kind.
    for (const char* kind : {"trigger", "view", "table"}) {
        for (const QString& name : catalogue::data::MovieKeys::objectNames()) {
            if (!runQuery(connection.db,
                          QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = ? AND name = ?"),
                          {QString::fromLatin1(kind), name})
                     .isEmpty())
                runQuery(connection.db,
                         QStringLiteral("DROP %1 %2").arg(QLatin1String(kind), quotedName(name)),
                         {});
        }
    }
    runQuery(connection.db, QStringLiteral("PRAGMA user_version = 1"), {});
    runQuery(connection.db, QStringLiteral("COMMIT"), {});
}

QString CatalogueCopy::deliveredCatalogue()
{
    return qEnvironmentVariable("REELHAUS_APP_DIR") + QStringLiteral("/Data/data.mdb");
}

QVariant CatalogueCopy::value(const QString& sql, const QVariantList& values) const
{
    // An empty result gives an invalid QVariant, so no row and a NULL look alike to isNull().
    return column(sql, values).value(0);
}

QVariantList CatalogueCopy::column(const QString& sql, const QVariantList& values) const
{
    // The temporary connection lives until the full expression ends, after the rows are collected.
    return runQuery(Connection(m_path).db, sql, values);
}

void CatalogueCopy::exec(const QString& sql, const QVariantList& values) const
{
    column(sql, values);
}

void CatalogueCopy::insertMovie(sqlite3* db, const QVariantMap& columns)
{
    // An empty column list is not valid in this INSERT, so an empty map takes DEFAULT VALUES.
    if (columns.isEmpty()) {
        runQuery(db, QStringLiteral("INSERT INTO Movies DEFAULT VALUES"), {});
        return;
    }
    QStringList names;
    QStringList marks;
    // QMap returns keys() and values() in the same key order, so each mark meets its own value:
    // Title and Year give two names, "?,?" and two values.
    for (const QString& name : columns.keys()) {
        names << quotedName(name);
        marks << QStringLiteral("?");
    }
    runQuery(db,
             QStringLiteral("INSERT INTO Movies (%1) VALUES (%2)")
                 .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
             columns.values());
}
