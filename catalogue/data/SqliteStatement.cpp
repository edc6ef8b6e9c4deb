/*
 * Prepares one SQL statement, binds its values and reads its rows, on SQLite directly or through a
 * ServerStatement. The constructor picks the engine once: either m_server or m_statement is set,
 * and the methods that serve both test m_server first. A use goes bindAll(), step() until it
 * returns false, then reset(), as run() does in one call. SQLite result codes become SqliteError
 * where they occur; a server's errors pass through unchanged.
 */
#include "catalogue/data/SqliteStatement.h"

#include "catalogue/data/CatalogueConnection.h"
#include "catalogue/data/ServerStatement.h"
#include "catalogue/data/SqliteError.h"

#include <QDate>
#include <sqlite3.h>

namespace catalogue::data {

SqliteStatement::SqliteStatement(CatalogueConnection& connection, const QString& sql)
    : m_connection(connection)
{
    if (ServerSession* session = connection.server()) {
        m_server = std::make_unique<ServerStatement>(*session, sql);
        return;
    }
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v3(connection.handle(), utf8.constData(), int(utf8.size()),
                                      SQLITE_PREPARE_PERSISTENT, &m_statement, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
        throw SqliteError{rc, QString::fromUtf8(sqlite3_errmsg(connection.handle()))};
    }
}

SqliteStatement::~SqliteStatement()
{
    // Does nothing for a null handle, which is what a server catalogue leaves here.
    sqlite3_finalize(m_statement);
}

void SqliteStatement::bindAll(const QVariantList& values)
{
    if (m_server) {
        m_server->clearBindings();
        for (int i = 0; i < values.size(); ++i)
            m_server->bind(i + 1, values.at(i));
        return;
    }
    // Both calls are needed: SQLite refuses to bind while a statement is in mid-run, and a reset
    // alone keeps the old values. Once cleared, placeholders beyond the end of the list are NULL.
    reset();
    sqlite3_clear_bindings(m_statement);
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values.at(i));
}

void SqliteStatement::bind(int index, const QVariant& value)
{
    if (m_server)
        return m_server->bind(index, value);
    // SQLite has no date type: a date goes in as text such as 1999-12-31, which also sorts by day.
    if (value.typeId() == QMetaType::QDate) {
        bind(index, value.toDate().toString(Qt::ISODate));
        return;
    }
    int rc = SQLITE_OK;
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        rc = sqlite3_bind_null(m_statement, index);
        break;
    case QMetaType::Bool:
        rc = sqlite3_bind_int(m_statement, index, value.toBool() ? 1 : 0);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        rc = sqlite3_bind_int64(m_statement, index, value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        rc = sqlite3_bind_double(m_statement, index, value.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, as the local array is gone at the end of
        // this case.
        rc = sqlite3_bind_blob64(m_statement, index, bytes.constData(), bytes.size(),
                                 SQLITE_TRANSIENT);
        break;
    }
    default: {
        if (value.isNull()) {
            rc = sqlite3_bind_null(m_statement, index);
            break;
        }
        const QByteArray utf8 = value.toString().toUtf8();
        rc = sqlite3_bind_text64(m_statement, index, utf8.constData(), utf8.size(),
                                 SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    }
    }
    if (rc != SQLITE_OK)
        throwLastError(rc);
}

void SqliteStatement::bind(int index, const Value& value)
{
    // Binds the stored value with the type it had, so a number stays a number and a text a text.
    const int rc = sqlite3_bind_value(m_statement, index, value.get());
    if (rc != SQLITE_OK)
        throwLastError(rc);
}

void SqliteStatement::bindText(int index, QByteArrayView utf8)
{
    if (m_server)
        return m_server->bindText(index, utf8);
    // SQLite binds a null pointer as NULL: an empty text must stay a text.
    const char* bytes = utf8.data() ? utf8.data() : "";
    const int rc = sqlite3_bind_text64(m_statement, index, bytes, sqlite3_uint64(utf8.size()),
                                       SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc != SQLITE_OK)
        throwLastError(rc);
}

bool SqliteStatement::step()
{
    if (m_server)
        return m_server->step();
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Ends the failed run so that the statement can be bound again; SQLite keeps the error message
    // for the throw that follows.
    sqlite3_reset(m_statement);
    throwLastError(rc);
}

// The message is the one the connection holds now, so no unrelated call on it may come between the
// failure and this.
void SqliteStatement::throwLastError(int rc) const
{
    throw SqliteError{rc, QString::fromUtf8(sqlite3_errmsg(m_connection.handle()))};
}

void SqliteStatement::reset()
{
    if (m_server)
        return m_server->reset();
    sqlite3_reset(m_statement);
}

void SqliteStatement::run(const QVariantList& values)
{
    bindAll(values);
    // Rows, if there are any, are read and dropped; without a step() nothing would run at all.
    while (step()) {
    }
    reset();
}

int SqliteStatement::columnCount() const
{
    // On a server this can cost round trips before the first run, as the statement is prepared and
    // described there.
    if (m_server)
        return m_server->columnCount();
    return sqlite3_column_count(m_statement);
}

QString SqliteStatement::columnName(int column) const
{
    if (m_server)
        return m_server->columnName(column);
    return QString::fromUtf8(sqlite3_column_name(m_statement, column));
}

qint64 SqliteStatement::int64(int column) const
{
    if (m_server)
        return m_server->int64(column);
    // SQLite converts as needed: NULL reads as 0, and the text 12ab as 12.
    return sqlite3_column_int64(m_statement, column);
}

double SqliteStatement::real(int column) const
{
    if (m_server)
        return m_server->real(column);
    return sqlite3_column_double(m_statement, column);
}

SqliteStatement::Value SqliteStatement::value(int column) const
{
    // The column's own value ends with the next step. The copy belongs to the shared pointer,
    // whose deleter frees it; it is null when memory runs out.
    sqlite3_value* copy = sqlite3_value_dup(sqlite3_column_value(m_statement, column));
    if (!copy)
        throw SqliteError{SQLITE_NOMEM, QStringLiteral("out of memory")};
    return Value(copy, &sqlite3_value_free);
}

SqliteStatement::Storage SqliteStatement::storage(int column) const
{
    if (m_server)
        return m_server->storage(column);
    // To be asked before the column is read as another type: after a conversion SQLite leaves the
    // answer undefined.
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return Storage::Integer;
    case SQLITE_FLOAT:
        return Storage::Real;
    case SQLITE_TEXT:
        return Storage::Text;
    case SQLITE_BLOB:
        return Storage::Blob;
    default:
        return Storage::Null;
    }
}

// Taking the storage from a caller who already knows it saves a second look at the type. In SQLite
// a NULL column gives a null pointer and size 0.
QByteArrayView SqliteStatement::bytes(int column, Storage storage) const
{
    if (m_server)
        return m_server->bytes(column);
    // Asking for the pointer first makes SQLite settle the encoding, so the
    // size that follows is that of the UTF-8 text.
    const auto* data =
        storage == Storage::Blob
            ? static_cast<const char*>(sqlite3_column_blob(m_statement, column))
            : reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return {data, sqlite3_column_bytes(m_statement, column)};
}

} // namespace catalogue::data
