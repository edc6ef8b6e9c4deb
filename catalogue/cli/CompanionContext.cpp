/*
 * Opens catalogues for the commands and carries their text output. Both forms of openCatalogue()
 * end in the same steps: choose the location, prepare it, then connect. print() and tell() differ
 * only in the stream they write to, and both add the line end.
 */
#include "catalogue/cli/CompanionContext.h"

#include "catalogue/data/DataError.h"
#include "catalogue/data/ServerAddress.h"

#include <QDir>

namespace catalogue::cli {

namespace {

void write(FILE* stream, const QString& text)
{
    std::fputs(text.toUtf8().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

} // namespace

CompanionContext::CompanionContext(const QString& programFolder, FILE* out, FILE* err)
    : m_programFolder(programFolder), m_out(out), m_err(err)
{}

std::unique_ptr<data::CatalogueConnection>
CompanionContext::openCatalogue(data::CatalogueConnection::Access access) const
{
    return openCatalogue(m_catalogueFile, access);
}

std::unique_ptr<data::CatalogueConnection>
CompanionContext::openCatalogue(const QString& given,
                                data::CatalogueConnection::Access access) const
{
    const auto location = data::CatalogueLocation::choose(m_programFolder, given);
    // Runs before the connection is made, for read-only access too.
    location.prepare();
    return std::make_unique<data::CatalogueConnection>(
        location.file(), data::CatalogueConnection::DefaultBusyTimeoutMs, access);
}

QString CompanionContext::displayName(const data::CatalogueConnection& catalogue)
{
    // Separators are changed for files only: on Windows the slashes of a server address would turn
    // into backslashes.
    return catalogue.server() ? data::ServerAddress::describe(catalogue.path())
                              : QDir::toNativeSeparators(catalogue.path());
}

void CompanionContext::refuseServer(const data::CatalogueConnection& catalogue,
                                    const QString& command)
{
    // The connection itself tells whether it is on a server, so this is called after opening. The
    // DataError ends the command with Failure, without a usage hint.
    if (catalogue.server())
        throw data::DataError(catalogue.message(
            QStringLiteral("Could not %1 the catalogue").arg(command),
            QStringLiteral("%1 works on catalogue files. Copy the catalogue to a file with "
                           "\"copy\" first, or use the server's own tools (pg_dump).")
                .arg(command)));
}

void CompanionContext::print(const QString& text) const
{
    write(m_out, text);
}

void CompanionContext::tell(const QString& text) const
{
    write(m_err, text);
}

} // namespace catalogue::cli
