#pragma once

// Made-up catalogues shared by the benchmarks.
#include "bench/CatalogueGenerator.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <sqlite3.h>
#include <vector>

namespace bench {

// The number of movies in a catalogue file, or -1 when it cannot be read.
inline int moviesIn(const QString& path)
{
    sqlite3* db = nullptr;
    int movies = -1;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* count = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT total(\"Movies\") FROM \"Movie Counts\"", -1, &count,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(count) == SQLITE_ROW)
            movies = int(sqlite3_column_double(count, 0));
        sqlite3_finalize(count);
    }
    sqlite3_close(db);
    return movies;
}

// "<folder>/movies-<count>.mdb", made by the generator (seed 42) unless the
// folder already holds it: a million movies take a minute or two to make,
// and a folder given on the command line keeps them for the next run.
inline QString catalogueWith(int movies, const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("movies-%1.mdb").arg(movies));
    if (!QFile::exists(path) || moviesIn(path) != movies)
        CatalogueGenerator(42).createFile(QStringLiteral(REELHAUS_DELIVERED_CATALOGUE), path,
                                          movies);
    return path;
}

// The command line the catalogue benchmarks share: [runs] [folder] [movies...].
struct Arguments
{
    int runs;
    QString folder;
    std::vector<int> movies;
};

// `temporaryFolder` serves when no folder is given; `movies` when no numbers are.
inline Arguments readArguments(const QStringList& arguments, int runs,
                               const QString& temporaryFolder, std::vector<int> movies)
{
    Arguments read{std::max(1, arguments.value(1, QString::number(runs)).toInt()),
                   arguments.value(2, temporaryFolder),
                   {}};
    for (const QString& count : arguments.mid(3))
        read.movies.push_back(count.toInt());
    if (read.movies.empty())
        read.movies = std::move(movies);
    return read;
}

} // namespace bench
