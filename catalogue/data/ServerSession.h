#pragma once

#include <QByteArray>
#include <QString>

struct pg_conn;
struct pg_result;

namespace catalogue::data {

// A failed request to the database server: its SQLSTATE code and its message.
// It never leaves the data layer; the connection turns it into a DataError
// that names the server and says what to do.
struct ServerError
{
    QString state;
    QString engineMessage;
};

// One session with a PostgreSQL server (libpq), in UTF-8, waiting at most the
// lock timeout for rows another session is writing. Statements run through
// ServerStatement; failures throw ServerError.
class ServerSession
{
public:
    // Connects to the catalogue's server. A server that does not answer, a
    // refused login and an address libpq cannot read throw ServerError with
    // states of their own (08001, 28000, 08P01).
    ServerSession(const QString& catalogue, int lockTimeoutMs);
    ~ServerSession();
    ServerSession(const ServerSession&) = delete;
    ServerSession& operator=(const ServerSession&) = delete;

    pg_conn* handle() const { return m_connection; }

    // Runs a command without values (BEGIN, SET …).
    void exec(const char* sql);
    bool inTransaction() const;
    // Ends a failed transaction; never throws.
    void rollback() noexcept;

    // A name for the next server-side prepared statement.
    QByteArray nextStatementName();
    // Rows the last INSERT, UPDATE or DELETE touched.
    int changes() const { return m_changes; }
    // The row number the last INSERT gave its row.
    qint64 lastInsertedId() const;
    void setChanges(int rows) { m_changes = rows; }

    // Throws the error of a failed result (which it frees), or of the session.
    [[noreturn]] void fail(pg_result* result) const;
    // What a user should read for `error`: the reason, and what to do.
    static QString reasonFor(const ServerError& error);

private:
    pg_conn* m_connection = nullptr;
    int m_changes = 0;
    int m_statements = 0;
};

} // namespace catalogue::data
