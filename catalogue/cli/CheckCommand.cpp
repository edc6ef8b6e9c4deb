/*
 * Runs an integrity check over one catalogue file and prints the verdict to standard output. The
 * catalogue is opened read-only, one on a server is refused, and the report then decides both the
 * text and the exit code: Success when it is sound, otherwise Failure after a line for each
 * problem.
 */
#include "catalogue/cli/CheckCommand.h"

#include "catalogue/cli/CatalogueCheck.h"
#include "catalogue/cli/CompanionContext.h"
#include "catalogue/cli/ExitCode.h"

#include <QCommandLineParser>
#include <QDir>

namespace catalogue::cli {

QString CheckCommand::summary() const
{
    return QStringLiteral("Check the catalogue's integrity and layout; exit code 0 when sound.");
}

void CheckCommand::describe(QCommandLineParser&) const {}

int CheckCommand::run(const QCommandLineParser& parser, const CompanionContext& context) const
{
    // An argument, such as a file name, is refused before anything is opened; ignoring it would
    // check another catalogue than the one meant.
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(QStringLiteral("check takes no arguments; name the catalogue with "
                                        "--catalogue FILE."));
    const auto catalogue = context.openCatalogue(data::CatalogueConnection::Access::ReadOnly);
    context.refuseServer(*catalogue, QStringLiteral("check"));
    const CatalogueCheck::Report report = CatalogueCheck::run(*catalogue);
    const QString file = QDir::toNativeSeparators(catalogue->path());
    if (report.sound()) {
        context.print(QStringLiteral("%1 is sound: %2 movies.").arg(file).arg(report.movies));
        return Success;
    }
    context.print(QStringLiteral("%1 has problems:").arg(file));
    for (const QString& problem : report.problems)
        context.print(QStringLiteral("  %1").arg(problem));
    return Failure;
}

} // namespace catalogue::cli
