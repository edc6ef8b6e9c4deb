#pragma once

#include <QString>

namespace catalogue::data {
class CatalogueConnection;
}

namespace catalogue::cli {

// A copy of a catalogue as it stands at one moment, taken with SQLite's
// online backup while other programs go on reading and writing it. The copy
// is a plain catalogue file (no write-ahead log beside it) that the program
// and the stock sqlite3 shell open.
class CatalogueBackup
{
public:
    // Writes the copy beside `target` under another name and gives it the
    // target's name only when it is complete, so a failed backup leaves an
    // earlier one in place. Throws DataError when `target` is the catalogue
    // or one of its files, is an existing file that is not an SQLite
    // database (which the backup would destroy), or cannot be written.
    static void copy(data::CatalogueConnection& catalogue, const QString& target);
};

} // namespace catalogue::cli
