#pragma once

#include "catalogue/data/CatalogueConnection.h"
#include "catalogue/data/CatalogueLocation.h"

#include <cstdio>
#include <memory>
#include <QString>

namespace catalogue::cli {

// What every command of reelhaus-catalogue works with: the catalogue (the one
// the program would open, or the one named with --catalogue) and the two
// output streams.
class CompanionContext
{
public:
    CompanionContext(const QString& programFolder, FILE* out, FILE* err);

    // The file (or server address) named with --catalogue; empty for the
    // program's own choice.
    void setCatalogueFile(const QString& file) { m_catalogueFile = file; }

    // Opens the catalogue. The user's own catalogue is made from the template
    // first when it does not exist yet, as the program would. Throws
    // DataError naming the file when it cannot be opened.
    std::unique_ptr<data::CatalogueConnection>
    openCatalogue(data::CatalogueConnection::Access access) const;
    // Opens a catalogue named on the command line: a file or a server.
    std::unique_ptr<data::CatalogueConnection>
    openCatalogue(const QString& given, data::CatalogueConnection::Access access) const;
    // The file, or the server and database without password, for messages.
    static QString displayName(const data::CatalogueConnection& catalogue);

    // Throws DataError when `catalogue` is on a server: `command` works on
    // files only.
    static void refuseServer(const data::CatalogueConnection& catalogue, const QString& command);

    // Results to standard output, messages about the work to standard error.
    void print(const QString& text) const;
    void tell(const QString& text) const;
    // Where a command writes what it makes (export-csv -).
    FILE* outputStream() const { return m_out; }
    FILE* errorStream() const { return m_err; }

private:
    QString m_programFolder;
    QString m_catalogueFile;
    FILE* m_out;
    FILE* m_err;
};

} // namespace catalogue::cli
