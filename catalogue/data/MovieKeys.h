#pragma once

#include <QString>
#include <QStringList>

namespace catalogue::data {

class CatalogueConnection;

// The sort keys and counts of the catalogue's movies (assets/catalogue-order.sql):
// the table "Movie Keys" with one index per sort column, the table "Movie
// Counts", and the triggers that keep both up to date whoever writes to the
// file. SQL makes the keys of ASCII text; the program makes the others with
// JetText::sortKey(), before it next reads the keys.
class MovieKeys
{
public:
    static constexpr const char* keysTable = "Movie Keys";
    static constexpr const char* countsTable = "Movie Counts";
    static constexpr const char* movieColumn = "Movie";
    static constexpr int blockBits = 10; // "Movie Counts" counts by rowid >> 10

    // The columns of Movies that have a key, an index "Movie Keys by <column>"
    // and, but for Media itself, one "Movie Keys by Media and <column>".
    static const QStringList& keyedColumns();
    // The key of `column` is text that the program makes; the others are numbers.
    static bool isTextKey(const QString& column);
    // The index that orders the keys by `column`, within one Media when
    // `withinMedia`; quoted for SQLite.
    static QString indexFor(const QString& column, bool withinMedia = false);

    // The text of assets/catalogue-order.sql, built into the program.
    static const char* creationSql();
    // The names of the tables, view, indexes and triggers it creates.
    static const QStringList& objectNames();
    // The layout version ("PRAGMA user_version") of a file that has them.
    static int layoutVersion();

    // True when every object is in the file.
    static bool arePresent(CatalogueConnection& connection);
    // Drops what there is of the objects and creates them anew, with the keys
    // and counts of the movies there are. Runs inside the caller's write
    // transaction; throws SqliteError.
    static void create(CatalogueConnection& connection);
    // True when some key still awaits the program.
    static bool havePending(CatalogueConnection& connection);
    // Makes the keys that SQL could not (non-ASCII text). Runs inside the
    // caller's write transaction; throws SqliteError.
    static void fillPending(CatalogueConnection& connection);
};

} // namespace catalogue::data
