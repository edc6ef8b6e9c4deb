#pragma once

#include <QByteArray>
#include <QString>

namespace catalogue::data {

// Where a catalogue on a PostgreSQL server is: a libpq connection URI
// (postgresql://host/dbname, postgres://…) or a libpq connection string that
// names a service ("service=club"). User names, passwords and TLS settings
// come from libpq's own places (~/.pgpass, the service file, PG* variables) or
// from the address itself; the program never stores or shows a password.
class ServerAddress
{
public:
    // True when `catalogue` names a server rather than a file.
    static bool isServer(const QString& catalogue);

    // The address as libpq reads it.
    static QByteArray connectionString(const QString& catalogue);

    // The server and database for messages and the status bar, for example
    // "db.example.org:5432, database club" or "service club". Never holds a
    // password, whatever the address holds.
    static QString describe(const QString& catalogue);
};

} // namespace catalogue::data
