#pragma once

#include <cstdint>
#include <QString>
#include <QStringList>
#include <random>

struct sqlite3;

namespace bench {

// Makes catalogues of made-up but plausible movies for benchmarks and tests:
// titles (about a fifth start with "The "), plots of up to 255 characters,
// mostly DVDs, every column filled the way the program fills it. The same
// seed always gives the same movies. Lookup values (ratings, genres, formats)
// come from the catalogue's own lookup tables.
class CatalogueGenerator
{
public:
    static constexpr int kMostMovies = 1'000'000;

    explicit CatalogueGenerator(std::uint64_t seed = 1);

    // Adds `count` movies to an open catalogue in one transaction. Throws
    // std::runtime_error (and adds nothing) when SQLite refuses.
    void fill(sqlite3* connection, int count);

    // Copies the delivered catalogue to `target`, replacing what was there,
    // and fills the copy, sort keys included.
    void createFile(const QString& deliveredCatalogue, const QString& target, int count);

private:
    struct Lookups
    {
        QStringList ratings, genres, pictureFormats, audioFormats;
    };

    static void checkCount(int count);
    static void finishSortKeys(const QString& target);

    std::uint64_t below(std::uint64_t n) { return m_random() % n; }
    bool chance(int percent) { return below(100) < std::uint64_t(percent); }
    const QString& pick(const QStringList& list) { return list.at(int(below(list.size()))); }

    QString title();
    QString person();
    QString cast();
    QString plot();
    QString editionExtras();
    QString media();
    QString location();
    QString isoDate(int fromJulianDay, int toJulianDay);

    std::mt19937_64 m_random;
};

} // namespace bench
