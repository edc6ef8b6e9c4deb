/*
 * Writes the movies of a catalogue, all of them or those meeting --where, as CSV to a file or to
 * standard output. run() tries the condition first, opens the catalogue read-only, translates the
 * condition again for that catalogue's dialect and hands it to MovieCsvExport. A file is written
 * through QSaveFile, so an existing one is replaced only at the commit.
 */
#include "catalogue/cli/ExportCsvCommand.h"

#include "catalogue/cli/CatalogueFileGuard.h"
#include "catalogue/cli/CompanionContext.h"
#include "catalogue/cli/ExitCode.h"
#include "catalogue/cli/MovieCsvExport.h"
#include "catalogue/data/DataError.h"

#include <cstdio>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace catalogue::cli {

namespace {

const QString kWhere = QStringLiteral("where");

data::SqlCondition condition(const QCommandLineParser& parser, data::SqlDialect dialect)
{
    // Without --where the condition stays empty.
    if (!parser.isSet(kWhere))
        return {};
    try {
        return data::JetTranslator::translateCriteria(parser.value(kWhere),
                                                      QStringLiteral("Movies"), dialect);
    } catch (const data::DataError& error) {
        // Turned into a UsageError, an unreadable condition gives exit code 2 and a hint at the
        // command's help; as a DataError it would count as failed work, exit code 1.
        throw UsageError(error.message());
    }
}

data::DataError cannotWrite(const QString& target, const QString& reason)
{
    return data::DataError(QStringLiteral("Could not write the CSV file \"%1\": %2")
                               .arg(QDir::toNativeSeparators(target), reason));
}

} // namespace

QString ExportCsvCommand::summary() const
{
    return QStringLiteral("Write the movies to a CSV file, or to standard output (-).");
}

void ExportCsvCommand::describe(QCommandLineParser& parser) const
{
    parser.addOption({kWhere,
                      QStringLiteral("Only the movies meeting <condition>, as a find in the "
                                     "program writes it: \"Media = 'DVD' AND Title LIKE "
                                     "'The*'\"."),
                      QStringLiteral("condition")});
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("The CSV file to write; - for standard output."));
}

int ExportCsvCommand::run(const QCommandLineParser& parser, const CompanionContext& context) const
{
    const QString target = onlyArgument(
        parser, QStringLiteral("export-csv writes to one FILE, or to standard output as -."));
    // A condition that cannot be read is a wrong command line, told before
    // the catalogue is opened; it is written in the catalogue's SQL after.
    condition(parser, data::SqlDialect::Sqlite);
    const auto catalogue = context.openCatalogue(data::CatalogueConnection::Access::ReadOnly);
    const data::SqlCondition where = condition(parser, catalogue->dialect());
    if (target == QLatin1String("-")) {
        QFile output;
        // QFile does not close a stream opened this way, so the context's stream stays open after
        // output is gone.
        if (!output.open(context.outputStream(), QIODevice::WriteOnly))
            throw data::DataError(
                QStringLiteral("Could not write to standard output: %1").arg(output.errorString()));
        MovieCsvExport::write(*catalogue, output, where);
        // No count is printed here, as it would land in the CSV on the same stream.
        return Success;
    }
    // Has to come before the save file is committed, since the commit replaces whatever holds the
    // target's name.
    CatalogueFileGuard::refuseToReplace(catalogue->path(), target);
    // Takes the file's name only when it is complete: a failed export leaves
    // an earlier file of that name as it was.
    QSaveFile output(target);
    if (!output.open(QIODevice::WriteOnly))
        throw cannotWrite(target, output.errorString());
    // When this throws, output is destroyed without a commit and what was written so far is
    // discarded.
    const qint64 movies = MovieCsvExport::write(*catalogue, output, where);
    if (!output.commit())
        throw cannotWrite(target, output.errorString());
    // The target is filled in last, so a percent sign in its name is not taken for a placeholder.
    context.print(QStringLiteral("Wrote %1 movies to %2.").arg(movies).arg(target));
    return Success;
}

} // namespace catalogue::cli
