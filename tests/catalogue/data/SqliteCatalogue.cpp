/*
 * Runs SQL for tests straight through SQLite's C interface, on a database in memory built from the
 * schema or on an existing file. Both constructors register the Jet functions, because SQLite
 * keeps functions with the connection and not in the file. All statements go through run(), which
 * binds the values by position, collects the first column and hands back SQLite's message.
 * column() turns such a message into a test failure, while errorOf() returns it to the caller.
 */
#include "SqliteCatalogue.h"

#include "catalogue/data/JetFunctions.h"

#include <QFile>
#include <QTest>
#include <sqlite3.h>

namespace {

void bind(sqlite3_stmt* statement, int index, const QVariant& value)
{
    switch (value.typeId()) {
    // An invalid QVariant is bound as NULL, while an empty QString falls through to the default
    // and is bound as an empty text.
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        sqlite3_bind_null(statement, index);
        break;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
        sqlite3_bind_int64(statement, index, value.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(statement, index, value.toDouble());
        break;
    default: {
        const QByteArray text = value.toString().toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy; the bytes in text are gone at the end
        // of this block, before the statement runs.
        sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

QVariant columnValue(sqlite3_stmt* statement)
{
    switch (sqlite3_column_type(statement, 0)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(statement, 0));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, 0);
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                                 sqlite3_column_bytes(statement, 0));
    }
}

} // namespace

SqliteCatalogue::SqliteCatalogue()
{
    sqlite3_open(":memory:", &m_db);
    QFile schema(QStringLiteral(CATALOGUE_SCHEMA_SQL));
    if (!schema.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", CATALOGUE_SCHEMA_SQL);
    if (sqlite3_exec(m_db, schema.readAll().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("schema: %s", sqlite3_errmsg(m_db));
    catalogue::data::JetFunctions::registerOn(m_db);
}

SqliteCatalogue::~SqliteCatalogue()
{
    // SQLite refuses to close a connection that still has statements open; run() finalizes each
    // one it prepares.
    sqlite3_close(m_db);
}

SqliteCatalogue::SqliteCatalogue(const QString& file)
{
    // Without SQLITE_OPEN_CREATE a missing file is an error instead of a new, empty database.
    if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        qFatal("cannot open %s: %s", qPrintable(file), sqlite3_errmsg(m_db));
    catalogue::data::JetFunctions::registerOn(m_db);
}

QString SqliteCatalogue::run(const QString& sql, const QVariantList& values,
                             QVariantList& rows) const
{
    sqlite3_stmt* statement = nullptr;
    // Only the first statement in the text is prepared. When that fails, statement stays null and
    // there is nothing to finalize.
    if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(m_db));
    // SQLite numbers placeholders from 1, the list from 0.
    for (int i = 0; i < values.size(); ++i)
        bind(statement, i + 1, values.at(i));
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW)
        rows.append(columnValue(statement));
    const QString error = step == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(m_db));
    sqlite3_finalize(statement);
    return error;
}

QVariantList SqliteCatalogue::column(const QString& sql, const QVariantList& values) const
{
    QVariantList rows;
    const QString error = run(sql, values, rows);
    if (!error.isEmpty()) {
        // qFail() records the failure but does not leave the function. Rows read before the error
        // are dropped, so a caller does not go on with half a result.
        QTest::qFail(qPrintable(QStringLiteral("%1: %2").arg(sql, error)), __FILE__, __LINE__);
        rows.clear();
    }
    return rows;
}

QString SqliteCatalogue::errorOf(const QString& sql, const QVariantList& values) const
{
    QVariantList rows;
    return run(sql, values, rows);
}

QVariant SqliteCatalogue::value(const QString& sql, const QVariantList& values) const
{
    const QVariantList rows = column(sql, values);
    // No row at all and a NULL in the first row both give an invalid QVariant.
    return rows.isEmpty() ? QVariant() : rows.front();
}
