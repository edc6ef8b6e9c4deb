#pragma once

#include "catalogue/data/SqliteStatement.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <vector>

struct pg_result;

namespace catalogue::data {

class ServerSession;

// A statement of a catalogue on a PostgreSQL server, with the interface of
// SqliteStatement: the same SQL with '?' placeholders (written as $1, $2 …
// for the server), values bound by position and rows read one at a time.
// Running it sends it with its values; a statement run a second time is
// prepared on the server and runs from its plan after that. Failures throw
// ServerError.
class ServerStatement
{
public:
    ServerStatement(ServerSession& session, const QString& sql);
    ~ServerStatement();
    ServerStatement(const ServerStatement&) = delete;
    ServerStatement& operator=(const ServerStatement&) = delete;

    // '?' placeholders outside quoted names and texts become $1, $2, …
    static QByteArray numberedPlaceholders(const QString& sql, int* count = nullptr);

    void clearBindings();
    void bind(int index, const QVariant& value);
    void bindText(int index, QByteArrayView utf8);

    bool step();
    void reset();

    int columnCount();
    QString columnName(int column);
    qint64 int64(int column) const;
    double real(int column) const;
    SqliteStatement::Storage storage(int column) const;
    QByteArrayView bytes(int column) const;

private:
    void execute();
    void prepare();
    void setResult(pg_result* result);

    ServerSession& m_session;
    QByteArray m_sql;
    int m_parameterCount = 0;
    std::vector<QByteArray> m_values;
    std::vector<bool> m_nulls;
    QByteArray m_name; // of the prepared statement, once prepared
    pg_result* m_description = nullptr;
    pg_result* m_result = nullptr;
    int m_row = -1;
    bool m_executed = false;
    int m_runs = 0;
};

} // namespace catalogue::data
