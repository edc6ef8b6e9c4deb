/*
 * Turns the one file name on the command line into a copy of the catalogue, with the copying
 * itself left to CatalogueBackup. The confirmation is printed only once copy() has returned, so a
 * copy that throws reports no success.
 */
#include "catalogue/cli/BackupCommand.h"

#include "catalogue/cli/CatalogueBackup.h"
#include "catalogue/cli/CompanionContext.h"
#include "catalogue/cli/ExitCode.h"

#include <QCommandLineParser>
#include <QDir>

namespace catalogue::cli {

QString BackupCommand::summary() const
{
    return QStringLiteral("Copy the catalogue to a file, consistent even while the program "
                          "writes to it.");
}

void BackupCommand::describe(QCommandLineParser& parser) const
{
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("The backup file; an earlier backup of that "
                                                "name is replaced."));
}

int BackupCommand::run(const QCommandLineParser& parser, const CompanionContext& context) const
{
    const QString target =
        onlyArgument(parser, QStringLiteral("backup writes one FILE, the copy."));
    // Reading is enough here: the copy is written through a second connection, which
    // CatalogueBackup opens itself.
    const auto catalogue = context.openCatalogue(data::CatalogueConnection::Access::ReadOnly);
    // Must come before copy(), which hands the catalogue's SQLite handle to the online backup.
    context.refuseServer(*catalogue, QStringLiteral("backup"));
    CatalogueBackup::copy(*catalogue, target);
    context.print(
        QStringLiteral("Backed up %1 to %2.")
            .arg(QDir::toNativeSeparators(catalogue->path()), QDir::toNativeSeparators(target)));
    return Success;
}

} // namespace catalogue::cli
