/*
 * Runs one SQL statement over libpq, with values bound by position and rows read one at a time.
 * Bound values wait as text until the first step(), which sends them and receives the whole
 * result; later steps only move m_row through it. The column readers use the row of the last
 * step() that returned true, so one must come first. reset() drops the result but keeps the
 * bindings, and the next step() runs the statement again.
 */
#include "catalogue/data/ServerStatement.h"

#include "catalogue/data/ServerSession.h"

#include <libpq-fe.h>
#include <QDate>

namespace catalogue::data {

namespace {

// Type identifiers of the server's built-in types (pg_type.oid).
constexpr Oid kBool = 16;
constexpr Oid kInt8 = 20;
constexpr Oid kInt2 = 21;
constexpr Oid kInt4 = 23;
constexpr Oid kOid = 26;
constexpr Oid kFloat4 = 700;
constexpr Oid kFloat8 = 701;
constexpr Oid kNumeric = 1700;

} // namespace

ServerStatement::ServerStatement(ServerSession& session, const QString& sql) : m_session(session)
{
    m_sql = numberedPlaceholders(sql, &m_parameterCount);
    m_values.resize(size_t(m_parameterCount));
    m_nulls.assign(size_t(m_parameterCount), true);
}

ServerStatement::~ServerStatement()
{
    PQclear(m_result);
    PQclear(m_description);
    // Not sent inside a transaction: a failed one rejects commands until it is ended. The name
    // then stays on the server until the session closes.
    if (!m_name.isEmpty() && !m_session.inTransaction())
        PQclear(PQexec(m_session.handle(), ("DEALLOCATE " + m_name).constData()));
}

QByteArray ServerStatement::numberedPlaceholders(const QString& sql, int* count)
{
    QString out;
    out.reserve(sql.size() + 16);
    QChar quote;
    int number = 0;
    for (const QChar c : sql) {
        // A doubled quote closes the text and opens it again, which comes to the same: in a = ?
        // AND b = 'it''s ?' only the first mark becomes $1, and the count is 1.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'?') {
            out += u'$' + QString::number(++number);
            continue;
        }
        out += c;
    }
    if (count)
        *count = number;
    return out.toUtf8();
}

void ServerStatement::clearBindings()
{
    reset();
    // The old texts stay in m_values, but a set flag makes execute() send NULL in their place.
    std::fill(m_nulls.begin(), m_nulls.end(), true);
}

void ServerStatement::bind(int index, const QVariant& value)
{
    if (index < 1 || index > m_parameterCount)
        throw ServerError{QStringLiteral("XX000"),
                          QStringLiteral("no placeholder %1 in the statement").arg(index)};
    QByteArray text;
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        m_nulls[size_t(index - 1)] = true;
        return;
    case QMetaType::Bool:
        // The server reads the text 1 or 0 as a boolean and as an integer alike.
        text = value.toBool() ? "1" : "0";
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        // 17 significant digits bring a double back unchanged.
        text = QByteArray::number(value.toDouble(), 'g', 17);
        break;
    case QMetaType::QDate:
        text = value.toDate().toString(Qt::ISODate).toUtf8();
        break;
    case QMetaType::QByteArray:
        text = value.toByteArray();
        break;
    default:
        if (value.isNull()) {
            m_nulls[size_t(index - 1)] = true;
            return;
        }
        text = value.toString().toUtf8();
        break;
    }
    m_values[size_t(index - 1)] = text;
    m_nulls[size_t(index - 1)] = false;
}

void ServerStatement::bindText(int index, QByteArrayView utf8)
{
    bind(index, QString::fromUtf8(utf8));
}

bool ServerStatement::step()
{
    if (!m_executed)
        execute();
    // m_row starts at -1: with two rows, the steps reach rows 0 and 1, then give false. A command
    // without rows gives false at once. The answer stays false until reset().
    if (m_row + 1 >= PQntuples(m_result))
        return false;
    ++m_row;
    return true;
}

void ServerStatement::reset()
{
    PQclear(m_result);
    m_result = nullptr;
    m_executed = false;
    m_row = -1;
}

void ServerStatement::execute()
{
    std::vector<const char*> values(static_cast<size_t>(m_parameterCount));
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = m_nulls[i] ? nullptr : m_values[i].constData();
    // Sent as it is the first time; a statement that runs again is kept on
    // the server, planned once.
    if (++m_runs == 2 && m_name.isEmpty())
        prepare();
    // No parameter types are given, so the server infers them; the closing 0 asks for results as
    // text, which int64() and real() parse.
    PGresult* result = m_name.isEmpty()
                           ? PQexecParams(m_session.handle(), m_sql.constData(), m_parameterCount,
                                          nullptr, values.data(), nullptr, nullptr, 0)
                           : PQexecPrepared(m_session.handle(), m_name.constData(),
                                            m_parameterCount, values.data(), nullptr, nullptr, 0);
    setResult(result);
}

void ServerStatement::setResult(pg_result* result)
{
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        m_session.fail(result);
    PQclear(m_result);
    m_result = result;
    m_executed = true;
    m_row = -1;
    // Only a command that returns no rows sets the count; a SELECT leaves the previous one in
    // place. A command such as SET has an empty count, which reads as 0.
    if (status == PGRES_COMMAND_OK)
        m_session.setChanges(QByteArray(PQcmdTuples(result)).toInt());
}

void ServerStatement::prepare()
{
    const QByteArray name = m_session.nextStatementName();
    PGresult* prepared = PQprepare(m_session.handle(), name.constData(), m_sql.constData(),
                                   m_parameterCount, nullptr);
    if (PQresultStatus(prepared) != PGRES_COMMAND_OK)
        m_session.fail(prepared);
    PQclear(prepared);
    // Set only once the server has accepted the statement, so the destructor does not deallocate a
    // name that was never made.
    m_name = name;
}

int ServerStatement::columnCount()
{
    if (m_result)
        return PQnfields(m_result);
    // Before the first run: the server describes the prepared statement.
    if (!m_description) {
        // The name made here is kept, so the first run already uses the prepared statement.
        if (m_name.isEmpty())
            prepare();
        PGresult* description = PQdescribePrepared(m_session.handle(), m_name.constData());
        if (PQresultStatus(description) != PGRES_COMMAND_OK)
            m_session.fail(description);
        m_description = description;
    }
    return PQnfields(m_description);
}

QString ServerStatement::columnName(int column)
{
    // Called for its effect: afterwards m_result or m_description is there to be asked.
    columnCount();
    return QString::fromUtf8(PQfname(m_result ? m_result : m_description, column));
}

qint64 ServerStatement::int64(int column) const
{
    // libpq gives an empty string for NULL, so NULL is asked for separately and reads as 0.
    if (PQgetisnull(m_result, m_row, column))
        return 0;
    const char* text = PQgetvalue(m_result, m_row, column);
    if (PQftype(m_result, column) == kBool)
        return *text == 't' ? 1 : 0;
    return QByteArrayView(text).toLongLong();
}

double ServerStatement::real(int column) const
{
    return PQgetisnull(m_result, m_row, column)
               ? 0.0
               : QByteArrayView(PQgetvalue(m_result, m_row, column)).toDouble();
}

SqliteStatement::Storage ServerStatement::storage(int column) const
{
    using Storage = SqliteStatement::Storage;
    if (PQgetisnull(m_result, m_row, column))
        return Storage::Null;
    switch (PQftype(m_result, column)) {
    case kBool:
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
        return Storage::Integer;
    case kFloat4:
    case kFloat8:
    case kNumeric:
        return Storage::Real;
    default:
        // Dates and other types count as text, in the form the server writes them; Blob is not
        // returned here.
        return Storage::Text;
    }
}

// The view points into m_result, so it ends with the next reset().
QByteArrayView ServerStatement::bytes(int column) const
{
    return {PQgetvalue(m_result, m_row, column), PQgetlength(m_result, m_row, column)};
}

} // namespace catalogue::data
