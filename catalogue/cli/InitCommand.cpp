/*
 * Makes a new catalogue on a server: stray arguments are refused before connecting, then
 * ServerCatalogueSetup does the work on the open connection. The message is printed only after
 * create() returns, since a failure there leaves as an exception.
 */
#include "catalogue/cli/InitCommand.h"

#include "catalogue/cli/CompanionContext.h"
#include "catalogue/cli/ExitCode.h"
#include "catalogue/cli/ServerCatalogueSetup.h"
#include "catalogue/data/ServerAddress.h"

#include <QCommandLineParser>

namespace catalogue::cli {

QString InitCommand::summary() const
{
    return QStringLiteral("Make a catalogue in an empty database on a PostgreSQL server "
                          "(--catalogue postgresql://...).");
}

void InitCommand::describe(QCommandLineParser&) const {}

int InitCommand::run(const QCommandLineParser& parser, const CompanionContext& context) const
{
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(QStringLiteral("init takes no arguments: name the database with "
                                        "--catalogue postgresql://HOST/DATABASE."));
    // Setup access skips the check for a Movies table, which would refuse the empty database this
    // command needs.
    const auto server = context.openCatalogue(data::CatalogueConnection::Access::Setup);
    ServerCatalogueSetup::create(*server);
    context.print(QStringLiteral("Made the catalogue on the server %1.")
                      .arg(data::ServerAddress::describe(server->path())));
    return Success;
}

} // namespace catalogue::cli
