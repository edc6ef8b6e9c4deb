/*
 * Copies one catalogue into another, both named as arguments. run() checks the number of
 * arguments, opens the source and then the target, leaves the copying to CatalogueTransfer and
 * prints the counts it returns.
 */
#include "catalogue/cli/CopyCommand.h"

#include "catalogue/cli/CatalogueTransfer.h"
#include "catalogue/cli/CompanionContext.h"
#include "catalogue/cli/ExitCode.h"

#include <QCommandLineParser>

namespace catalogue::cli {

QString CopyCommand::summary() const
{
    return QStringLiteral("Copy a whole catalogue between a file and a server, in one "
                          "transaction.");
}

void CopyCommand::describe(QCommandLineParser& parser) const
{
    parser.addPositionalArgument(QStringLiteral("from"),
                                 QStringLiteral("The catalogue to copy: a file or "
                                                "postgresql://HOST/DATABASE."));
    parser.addPositionalArgument(QStringLiteral("to"),
                                 QStringLiteral("The catalogue without movies to copy into: a "
                                                "file or a database made with init."));
}

int CopyCommand::run(const QCommandLineParser& parser, const CompanionContext& context) const
{
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 2)
        throw UsageError(QStringLiteral("copy takes two catalogues, FROM and TO."));
    using Access = data::CatalogueConnection::Access;
    // The source is opened first, and read-only: when that fails, the target has not been touched.
    const auto from = context.openCatalogue(arguments.at(0), Access::ReadOnly);
    const auto to = context.openCatalogue(arguments.at(1), Access::ReadWrite);
    const CatalogueTransfer::Counts counts = CatalogueTransfer::copy(*from, *to);
    // The counts are filled in first and the two names together in one last arg() call, so a "%4"
    // inside a file name stays as it is.
    context.print(QStringLiteral("Copied %1 movies and %2 lookup rows from %3 to %4.")
                      .arg(counts.movies)
                      .arg(counts.lookupRows)
                      .arg(context.displayName(*from), context.displayName(*to)));
    return Success;
}

} // namespace catalogue::cli
