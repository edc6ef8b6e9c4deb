/*
 * Opens a libpq connection, runs plain commands on it and turns failures into ServerError. A
 * failed request goes through fail(), which copies the SQLSTATE and message out before it frees
 * the result; a failed connection gets one of three states, chosen by a ping. reasonFor() maps the
 * same states to the text a user reads, so a state changed in one place must be changed in the
 * other.
 */
#include "catalogue/data/ServerSession.h"

#include "catalogue/data/ServerAddress.h"

#include <libpq-fe.h>

namespace catalogue::data {

namespace {

// States of our own for connection failures, which libpq reports without one.
const QString kNoAnswer = QStringLiteral("08001");
const QString kRefused = QStringLiteral("28000");
const QString kBadAddress = QStringLiteral("08P01");

// Copies the text out of memory that libpq owns and drops the line break libpq ends it with. A
// null pointer gives an empty string.
QString trimmedMessage(const char* message)
{
    return QString::fromUtf8(message).trimmed();
}

// Without a processor of the program's own, libpq prints server notices to stderr.
void ignoreNotice(void*, const char*) {}

} // namespace

ServerSession::ServerSession(const QString& catalogue, int lockTimeoutMs)
{
    // Must stay alive until the ping below: the values array holds a pointer into it, not a copy.
    const QByteArray address = ServerAddress::connectionString(catalogue);
    // The address comes after the program's defaults, so it may change them;
    // the encoding comes last, as the program reads and writes UTF-8 only.
    const char* const keywords[] = {"connect_timeout", "application_name", "dbname",
                                    "client_encoding", nullptr};
    const char* const values[] = {"10", "Reelhaus Movies", address.constData(), "UTF8", nullptr};
    // The final 1 lets dbname hold a whole connection string or URI instead of a bare name.
    m_connection = PQconnectdbParams(keywords, values, 1);
    // libpq hands back an object for a failed attempt too, so it must be finished here; the
    // message lives in it and is copied first.
    if (PQstatus(m_connection) != CONNECTION_OK) {
        const QString message = trimmedMessage(PQerrorMessage(m_connection));
        PQfinish(m_connection);
        m_connection = nullptr;
        // A ping needs no valid login, so it tells the cases apart: after a wrong password the
        // server still answers and the state is 28000; with nothing listening it is 08001.
        switch (PQpingParams(keywords, values, 1)) {
        case PQPING_OK:
            throw ServerError{kRefused, message};
        case PQPING_NO_ATTEMPT:
            throw ServerError{kBadAddress, message};
        default:
            throw ServerError{kNoAnswer, message};
        }
    }
    PQsetNoticeProcessor(m_connection, ignoreNotice, nullptr);
    exec(QStringLiteral("SET lock_timeout = %1").arg(lockTimeoutMs).toUtf8().constData());
}

ServerSession::~ServerSession()
{
    PQfinish(m_connection);
}

void ServerSession::exec(const char* sql)
{
    PGresult* result = PQexec(m_connection, sql);
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        fail(result);
    PQclear(result);
}

// Anything but idle counts, so a failed transaction and a lost connection, whose status is
// unknown, give true as well.
bool ServerSession::inTransaction() const
{
    return PQtransactionStatus(m_connection) != PQTRANS_IDLE;
}

void ServerSession::rollback() noexcept
{
    if (inTransaction())
        PQclear(PQexec(m_connection, "ROLLBACK"));
}

// lastval() is the latest number a sequence produced in this session; before the first one the
// server reports an error, which is thrown.
qint64 ServerSession::lastInsertedId() const
{
    PGresult* result = PQexec(m_connection, "SELECT lastval()");
    if (PQresultStatus(result) != PGRES_TUPLES_OK)
        fail(result);
    const qint64 id = QByteArrayView(PQgetvalue(result, 0, 0)).toLongLong();
    PQclear(result);
    return id;
}

QByteArray ServerSession::nextStatementName()
{
    // The count only rises, so a name left on the server cannot clash with a later one.
    return "reelhaus_" + QByteArray::number(++m_statements);
}

void ServerSession::fail(pg_result* result) const
{
    ServerError error;
    if (result) {
        error.state = QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE));
        error.engineMessage = trimmedMessage(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY));
    }
    if (error.engineMessage.isEmpty())
        error.engineMessage = trimmedMessage(PQerrorMessage(m_connection));
    // A lost connection outranks the state the server sent: 57P01 becomes 08006, for instance.
    if (PQstatus(m_connection) != CONNECTION_OK)
        error.state = QStringLiteral("08006");
    PQclear(result);
    throw error;
}

QString ServerSession::reasonFor(const ServerError& error)
{
    const QString& state = error.state;
    // 08001 and 08P01 must be tested before the general test for class 08 below, which would
    // otherwise report them as a lost connection.
    if (state == kNoAnswer)
        return QStringLiteral("the database server does not answer. Check that the server is "
                              "running and that the address is right, then try again.");
    if (state == kRefused)
        return QStringLiteral("the database server refused the connection. Check the user "
                              "name, the password (in ~/.pgpass, the service file or "
                              "PGPASSWORD) and the database name.");
    if (state == kBadAddress)
        return QStringLiteral("the server address is not understood. Write it as "
                              "postgresql://host/database or service=NAME.");
    if (state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P")))
        return QStringLiteral("the connection to the database server was lost. Check the "
                              "network and the server, then try again.");
    if (state == QLatin1String("42P01") || state == QLatin1String("42703"))
        return QStringLiteral("a table or column of the catalogue is missing from the "
                              "database. Make the catalogue with \"reelhaus-catalogue init\" "
                              "or copy one onto the server.");
    if (state.startsWith(QLatin1String("23")) || state.startsWith(QLatin1String("22")))
        return QStringLiteral("a value does not fit its column.");
    if (state == QLatin1String("55P03") || state == QLatin1String("40001") ||
        state == QLatin1String("40P01"))
        return QStringLiteral("another program is writing the same rows. Wait a moment and "
                              "try again.");
    if (state == QLatin1String("42501"))
        return QStringLiteral("the database does not allow this user the work. Ask the "
                              "server's administrator for the right to read and write the "
                              "catalogue's tables.");
    if (state.startsWith(QLatin1String("53")))
        return QStringLiteral("the database server has run out of room. Ask its "
                              "administrator to free some space.");
    return {};
}

} // namespace catalogue::data
