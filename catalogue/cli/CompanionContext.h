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

    // The file named with --catalogue; empty for the program's own choice.
    void setCatalogueFile(const QString& file) { m_catalogueFile = file; }

    // Opens the catalogue. The user's own catalogue is made from the template
    // first when it does not exist yet, as the program would. Throws
    // DataError naming the file when it cannot be opened.
    std::unique_ptr<data::CatalogueConnection>
    openCatalogue(data::CatalogueConnection::Access access) const;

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
