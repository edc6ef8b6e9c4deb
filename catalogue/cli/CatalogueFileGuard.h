#pragma once

#include <QString>

namespace catalogue::cli {

// Keeps what a command writes away from the catalogue it reads: the file
// itself, any other name of it (a link), and the journal files beside it,
// whose loss or change would damage the catalogue.
class CatalogueFileGuard
{
public:
    // Throws DataError naming both when `target` is one of those files.
    static void refuseToReplace(const QString& catalogue, const QString& target);
};

} // namespace catalogue::cli
