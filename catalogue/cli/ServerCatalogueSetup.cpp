/*
 * Creates a catalogue on a PostgreSQL server by running two SQL scripts built into the program.
 * create() refuses a file connection, then looks for existing tables and runs both scripts in one
 * write transaction, so an exception from any of these steps rolls back what was made.
 */
#include "catalogue/cli/ServerCatalogueSetup.h"

#include "catalogue/data/CatalogueConnection.h"
#include "catalogue/data/DataError.h"
#include "catalogue/data/ServerSession.h"
#include "catalogue/data/SqliteStatement.h"

#include <QFile>

// The scripts are built into this library, a static one: their resource is
// registered at first use.
static void registerScripts()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this function has to stay outside
    // catalogue::cli.
    Q_INIT_RESOURCE(serversql);
}

namespace catalogue::cli {

namespace {

QByteArray script(const QString& name)
{
    registerScripts();
    QFile file(QStringLiteral(":/catalogue-sql/") + name);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

void ServerCatalogueSetup::create(data::CatalogueConnection& server)
{
    const QString action = QStringLiteral("Could not make the catalogue");
    if (!server.server())
        throw data::DataError(server.message(
            action, QStringLiteral("init makes a catalogue on a database server. A new "
                                   "catalogue file is a copy of the program's Data/data.mdb.")));
    server.write(action, [&] {
        // One of the six names is enough to refuse. current_schemas(false) leaves out the implied
        // system schemas, and tables in schemas off the search path do not count.
        data::SqliteStatement existing(
            server, QStringLiteral("SELECT count(*) FROM pg_catalog.pg_tables WHERE "
                                   "schemaname = ANY (current_schemas(false)) AND tablename IN "
                                   "('Movies', 'Rating', 'Catagories', 'Media', "
                                   "'Picture Format', 'Audio Format')"));
        if (existing.step() && existing.int64(0) > 0)
            throw data::DataError(server.message(
                action, QStringLiteral("the database already holds a catalogue (or tables of "
                                       "its names). Name an empty database.")));
        // The schema goes first, since the lookup rows need its tables.
        server.server()->exec(script(QStringLiteral("schema-postgresql.sql")).constData());
        server.server()->exec(script(QStringLiteral("lookups.sql")).constData());
    });
}

} // namespace catalogue::cli
