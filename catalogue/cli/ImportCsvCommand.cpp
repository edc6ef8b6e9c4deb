/*
 * Imports a CSV file of movies from the command line and reports the outcome. The input is opened
 * before the catalogue, so an unreadable file ends the command before the catalogue is opened.
 * MovieCsvImport then does the import and hands back a Result, from which run() either prints the
 * count and returns Success or lists the problems and returns BadInput. A file that cannot be
 * opened leaves as a DataError instead.
 */
#include "catalogue/cli/ImportCsvCommand.h"

#include "catalogue/cli/CompanionContext.h"
#include "catalogue/cli/ExitCode.h"
#include "catalogue/cli/MovieCsvImport.h"
#include "catalogue/cli/TerminalProgress.h"
#include "catalogue/data/DataError.h"

#include <cstdio>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>

namespace catalogue::cli {

QString ImportCsvCommand::summary() const
{
    return QStringLiteral("Add the movies of a CSV file, all of them or, when a row is bad, "
                          "none.");
}

void ImportCsvCommand::describe(QCommandLineParser& parser) const
{
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("The CSV file to read; - for standard input. "
                                                "Its first line names the columns."));
}

int ImportCsvCommand::run(const QCommandLineParser& parser, const CompanionContext& context) const
{
    const QString source =
        onlyArgument(parser, QStringLiteral("import-csv reads one FILE, or standard input as -."));
    QFile input;
    // The comma expression sets the file name first and then yields the result of open(), so both
    // branches give a bool.
    const bool opened = source == QLatin1String("-")
                            ? input.open(stdin, QIODevice::ReadOnly)
                            : (input.setFileName(source), input.open(QIODevice::ReadOnly));
    if (!opened)
        throw data::DataError(QStringLiteral("Could not read the CSV file \"%1\": %2")
                                  .arg(QDir::toNativeSeparators(source), input.errorString()));

    const auto catalogue = context.openCatalogue(data::CatalogueConnection::Access::ReadWrite);
    MovieCsvImport import(*catalogue);
    MovieCsvImport::Result result;
    {
        // The inner block ends before anything is reported, so the destructor wipes the progress
        // line first. The callback holds a reference to this object, so the import must not run
        // again after the block.
        TerminalProgress progress(context.errorStream(), QStringLiteral("Reading %1").arg(source),
                                  input.isSequential() ? 0 : input.size());
        import.setProgress([&progress](qint64 bytesRead) { progress.update(bytesRead);
    });
    result = import.run(input);
}
if (result.succeeded()) {
    context.print(QStringLiteral("Added %1 movies to %2.")
                      .arg(result.added)
                      .arg(QDir::toNativeSeparators(catalogue->path())));
    return Success;
}
for (const MovieCsvImport::Problem& problem : result.problems)
    context.tell(QStringLiteral("%1:%2: %3")
                     .arg(QDir::toNativeSeparators(source))
                     .arg(problem.line)
                     .arg(problem.reason));
// With 73 bad rows and 50 of them listed this gives 23. It can be negative, because problems of
// the header are listed without counting as bad rows.
const qint64 unlisted = result.badRows - result.problems.size();
if (unlisted > 0)
    context.tell(QStringLiteral("... and %1 more bad rows.").arg(unlisted));
context.tell(QStringLiteral("Nothing was added: correct the lines named above and import "
                            "the file again."));
return BadInput;
} // namespace catalogue::cli

} // namespace catalogue::cli
