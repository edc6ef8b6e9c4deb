/*
 * Builds SQLite catalogues of made-up movies by copying a delivered catalogue, inserting rows into
 * the copy and then completing its sort keys. Small text makers draw words from fixed lists, and
 * fill binds their results, column by column, to one prepared INSERT that it reuses inside a
 * single transaction. All random choices come from one engine held by the generator, so adding,
 * removing or reordering a draw changes everything generated after it. SQLite failures become
 * std::runtime_error, and statements and the connection are owned by smart pointers, so a throw at
 * any step releases them.
 */
#include "bench/CatalogueGenerator.h"

#include "catalogue/data/CatalogueConnection.h"
#include "catalogue/data/DataError.h"
#include "catalogue/data/MovieKeys.h"

#include <memory>
#include <QDate>
#include <QFile>
#include <sqlite3.h>
#include <stdexcept>

namespace bench {

namespace {

// Entries are chosen by a random number modulo the size of the list, so adding, removing or moving
// one changes the movies a given seed produces. The lists must not be empty.
const QStringList kAdjectives{
    "Silent",   "Crimson", "Last",    "Lost",     "Hidden",    "Broken",  "Golden",   "Dark",
    "Endless",  "Frozen",  "Wild",    "Burning",  "Secret",    "Distant", "Electric", "Final",
    "Midnight", "Savage",  "Quiet",   "Eternal",  "Fallen",    "Shining", "Restless", "Hollow",
    "Little",   "Big",     "Strange", "Northern", "Forgotten", "Blue",    "Velvet",   "Iron"};
// The accented entries here and in the lists below matter: they yield text outside ASCII, which
// the file's triggers leave for finishSortKeys to key.
const QStringList kNouns{
    "Harbor",  "Empire",  "Road",    "Storm",  "Kingdom",  "Garden",   "Horizon", "River",
    "Mirror",  "Island",  "Station", "Voyage", "Shadow",   "Frontier", "Legacy",  "Promise",
    "Machine", "Circus",  "Witness", "Planet", "Fortress", "Castle",   "Dream",   "Heist",
    "Bridge",  "Orchard", "Signal",  "Desert", "Summer",   "Winter",   "Café",    "Labyrinth"};
const QStringList kPlaces{"Paris",      "Brooklyn",  "the Valley", "Tokyo",  "Nowhere",
                          "Casablanca", "the North", "Vienna",     "Mars",   "Montréal",
                          "the City",   "Berlin",    "Havana",     "Dublin", "Texas"};
const QStringList kSequels{"II", "III", "2", "3", "Returns", "Chapter Two", "Reloaded", "Forever"};
const QStringList kFirstNames{"John",  "Mary",   "Ava",   "Liam",   "Sofia", "Noah",   "Emma",
                              "James", "Olivia", "Lucas", "Amélie", "Zoë",   "José",   "Søren",
                              "Grace", "Henry",  "Chloe", "Omar",   "Yuki",  "Ingrid", "Pat"};
const QStringList kLastNames{"Smith",  "O'Brien",  "Nakamura", "García", "Müller",    "Rossi",
                             "Dubois", "Kowalski", "Johnson",  "Brown",  "Andersson", "Chen",
                             "Murphy", "Novak",    "Schmidt",  "Wilson", "Lefèvre",   "Patel"};
// Roles, deeds and twists are fragments that plot() joins as "role deed in place twist.", so they
// carry no closing punctuation and a deed has to read well before " in ".
const QStringList kRoles{"A detective",          "A young widow",    "A retired boxer",
                         "A con artist",         "A schoolteacher",  "An astronaut",
                         "A small-town sheriff", "A jazz pianist",   "A runaway heiress",
                         "An old journalist",    "A family of four", "A band of thieves",
                         "A lonely robot",       "An exiled prince"};
const QStringList kDeeds{"must outwit a rival",
                         "uncovers a conspiracy",
                         "falls in love",
                         "searches for a missing brother",
                         "plans one last job",
                         "fights to save the farm",
                         "is haunted by the past",
                         "races against time",
                         "returns home after twenty years",
                         "stumbles onto a fortune",
                         "challenges the champion"};
const QStringList kTwists{"before the storm breaks",
                          "while the whole town watches",
                          "with the help of an unlikely friend",
                          "in a single night",
                          "as old secrets come to light",
                          "against all odds",
                          "before the money runs out",
                          "and nothing is what it seems"};
const QStringList kFeatures{"Director's commentary", "Deleted scenes",  "Making-of featurette",
                            "Theatrical trailer",    "Blooper reel",    "Storyboards",
                            "Photo gallery",         "Cast interviews", "Isolated score",
                            "Alternate ending",      "Music video",     "DVD-ROM content"};

constexpr int kPlotLimit = 255;
// Dates are held as Julian day numbers so that a random date is a plain integer draw. The last day
// is fixed rather than today's date, which keeps the output independent of when the generator
// runs.
const int kFirstPurchase = int(QDate(1997, 3, 1).toJulianDay());
const int kLastDay = int(QDate(2025, 12, 31).toJulianDay());

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// Call this straight after the failing SQLite call and while the connection is still open:
// sqlite3_errmsg describes the latest call on that connection. The message is copied into the
// exception, so it outlives the connection.
[[noreturn]] void fail(sqlite3* connection, const QString& what)
{
    throw std::runtime_error(QStringLiteral("%1: %2")
                                 .arg(what, QString::fromUtf8(sqlite3_errmsg(connection)))
                                 .toStdString());
}

// The returned pointer finalizes the statement when it goes out of scope. That has to happen
// before the connection is closed, because sqlite3_close refuses while statements remain.
Statement prepare(sqlite3* connection, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr) != SQLITE_OK)
        fail(connection, QStringLiteral("Cannot prepare \"%1\"").arg(QLatin1StringView(sql)));
    return {statement, &sqlite3_finalize};
}

void execute(sqlite3* connection, const char* sql)
{
    if (sqlite3_exec(connection, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(connection, QStringLiteral("Cannot run \"%1\"").arg(QLatin1StringView(sql)));
}

// Reads the first column of each row the query returns.
QStringList lookupList(sqlite3* connection, const char* sql)
{
    Statement statement = prepare(connection, sql);
    QStringList values;
    while (sqlite3_step(statement.get()) == SQLITE_ROW) {
        values << QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0)));
    }
    // An empty list has to stop here: pick() would otherwise take a random number modulo zero.
    if (values.isEmpty())
        throw std::runtime_error(QStringLiteral("The lookup list \"%1\" is empty")
                                     .arg(QLatin1StringView(sql))
                                     .toStdString());
    return values;
}

// Binds columns in order; a null QString binds NULL.
class RowBinder
{
public:
    // SQLite numbers parameters from 1, so the index starts at 0 and is raised before each bind. A
    // binder serves one row; the next row needs a new one to start again at the first parameter.
    explicit RowBinder(sqlite3_stmt* statement) : m_statement(statement) {}

    RowBinder& text(const QString& value)
    {
        // The test is for null, not for empty, so a maker that wants NULL in the column must
        // return a default-constructed QString.
        if (value.isNull()) {
            sqlite3_bind_null(m_statement, ++m_index);
        } else {
            const QByteArray utf8 = value.toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes at once. The array is destroyed at the
            // end of this block, well before the statement is stepped.
            sqlite3_bind_text(m_statement, ++m_index, utf8.constData(), int(utf8.size()),
                              SQLITE_TRANSIENT);
        }
        return *this;
    }
    RowBinder& number(qint64 value)
    {
        sqlite3_bind_int64(m_statement, ++m_index, value);
        return *this;
    }
    // Takes whole cents, so 1999 is stored as 19.99.
    RowBinder& money(qint64 cents)
    {
        // The double nearest to the decimal amount, as typing it would give.
        sqlite3_bind_double(m_statement, ++m_index, double(cents) / 100.0);
        return *this;
    }

private:
    sqlite3_stmt* m_statement;
    int m_index = 0;
};

} // namespace

CatalogueGenerator::CatalogueGenerator(std::uint64_t seed) : m_random(seed) {}

// A title starts with "The " in 22 of 100 cases, and no other pattern below can produce that
// prefix. Benchmarks that search for titles beginning with "The" depend on this share.
QString CatalogueGenerator::title()
{
    const QString noun = pick(kNouns);
    if (chance(22)) {
        switch (below(3)) {
        case 0:
            return "The " + pick(kAdjectives) + ' ' + noun;
        case 1:
            return "The " + noun;
        default:
            return "The " + noun + " of " + pick(kPlaces);
        }
    }
    switch (below(6)) {
    case 0:
        return pick(kAdjectives) + ' ' + noun;
    case 1:
        return noun + " of the " + pick(kAdjectives) + ' ' + pick(kNouns);
    case 2:
        return pick(kFirstNames) + "'s " + noun;
    case 3:
        return pick(kAdjectives) + ' ' + noun + ' ' + pick(kSequels);
    case 4:
        return noun + " in " + pick(kPlaces);
    // The two adjectives are drawn independently, so the same one can appear twice.
    default:
        return pick(kAdjectives) + ' ' + pick(kAdjectives) + ' ' + noun;
    }
}

QString CatalogueGenerator::person()
{
    return pick(kFirstNames) + ' ' + pick(kLastNames);
}

// Joins two to four names. The number is drawn once, in the loop's initialiser, and a name may
// repeat.
QString CatalogueGenerator::cast()
{
    QStringList names;
    for (int i = 0, n = 2 + int(below(3)); i < n; ++i)
        names << person();
    return names.join(", ");
}

QString CatalogueGenerator::plot()
{
    // The target lies between 60 and 255, both included. It is a goal, not a promise: the loop
    // also stops when the next sentence would not fit, which can leave the plot shorter.
    const int target = 60 + int(below(kPlotLimit - 60 + 1));
    QString text;
    while (text.size() < target) {
        const QString sentence =
            pick(kRoles) + ' ' + pick(kDeeds) + " in " + pick(kPlaces) + ' ' + pick(kTwists) + ". ";
        // The 1 taken off is the sentence's trailing space, which is trimmed at the end. With 170
        // characters so far, a sentence of 86 gives 255 and fits, while one of 87 gives 256 and is
        // dropped.
        if (text.size() + sentence.size() - 1 > kPlotLimit)
            break;
        text += sentence;
    }
    return text.trimmed();
}

// Makes up to four draws and skips repeats, so the list can be shorter than the number drawn. With
// no features it returns a null string, which is stored as NULL.
QString CatalogueGenerator::editionExtras()
{
    QStringList chosen;
    for (int i = 0, n = int(below(5)); i < n; ++i) {
        const QString& feature = pick(kFeatures);
        if (!chosen.contains(feature))
            chosen << feature;
    }
    return chosen.isEmpty() ? QString() : chosen.join(", ");
}

QString CatalogueGenerator::media()
{
    // One roll is compared with rising limits, so each share is the gap between two neighbours:
    // DVD 85, VHS 5, VCD 3, Laser 3. A roll of 92 fails the first two tests and gives VCD. Rolls
    // of 98 and 99 reach the end and store NULL.
    const auto roll = below(100);
    if (roll < 85)
        return QStringLiteral("DVD");
    if (roll < 90)
        return QStringLiteral("VHS");
    if (roll < 93)
        return QStringLiteral("VCD");
    if (roll < 96)
        return QStringLiteral("Laser");
    if (roll < 98)
        return QStringLiteral("");
    return QString();
}

// The later chances apply only to what is left: 60 percent shelves (A1 to F9), then 70 percent of
// the remaining 40, so 28 percent boxes, and 6 percent for each of the two rooms.
QString CatalogueGenerator::location()
{
    if (chance(60))
        return QStringLiteral("Shelf %1%2").arg(QChar(u'A' + int(below(6)))).arg(1 + below(9));
    if (chance(70))
        return QStringLiteral("Box %1").arg(1 + below(30));
    return chance(50) ? QStringLiteral("Living room") : QStringLiteral("Basement");
}

// Both ends are included, hence the 1 added to the span. The first day must not be after the last;
// when they are equal, that day is returned.
QString CatalogueGenerator::isoDate(int fromJulianDay, int toJulianDay)
{
    const int day = fromJulianDay + int(below(std::uint64_t(toJulianDay - fromJulianDay + 1)));
    return QDate::fromJulianDay(day).toString(Qt::ISODate);
}

void CatalogueGenerator::fill(sqlite3* connection, int count)
{
    // Repeated here although createFile checks too, because fill can be called directly on an open
    // connection.
    checkCount(count);
    const Lookups lookups{lookupList(connection, "SELECT Rating FROM Rating"),
                          lookupList(connection, "SELECT Catagory FROM Catagories"),
                          lookupList(connection, "SELECT Format FROM \"Picture Format\""),
                          lookupList(connection, "SELECT Format FROM \"Audio Format\"")};
    // The 23 columns, the 23 placeholders and the chain of binder calls below must stay in the
    // same order; the binder goes by position alone.
    Statement insert = prepare(connection, R"(INSERT INTO Movies (
        Title, Rating, Genre, Length, Media, MyRating, Location, MovieNumber, Director_Producer,
        Staring, Plot, SpecialFeatures, PictureFormat, AudioFormat, "No Discs", "Purchase Cost",
        "Purchase Date", Rated, "Last Viewed", LentOut, "Lent To", "Date Lent", CoverLocation)
        VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))");

    // Room for the pages of the sort-key indexes, which every movie adds to.
    execute(connection, "PRAGMA cache_size = -262144");
    // Takes the write lock at the start instead of at the first insert. It stands outside the try
    // block because there is nothing to roll back if it fails.
    execute(connection, "BEGIN IMMEDIATE");
    try {
        for (int i = 0; i < count; ++i) {
            // Pads to six digits, so the first movie is 000001; the millionth has seven digits and
            // is left whole. Numbering starts at 1 on each call, whatever the catalogue already
            // holds.
            const QString number = QString::number(i + 1).rightJustified(6, u'0');
            const QString purchased = isoDate(kFirstPurchase, kLastDay);
            // The purchase day is the lower bound for the viewing and lending dates below, so
            // neither can come before the purchase.
            const int purchasedDay = int(QDate::fromString(purchased, Qt::ISODate).toJulianDay());
            // Decides three columns together: a seen movie gets a rating of 1 to 5, Rated 1 and a
            // viewing date, an unseen one gets 0, 0 and NULL. The lent flag ties its three columns
            // together in the same way.
            const bool seen = chance(60);
            const bool lent = chance(8);
            const auto discs = chance(80) ? 1 : 2 + below(3);
            // The arguments are evaluated from top to bottom, so the order of these calls is also
            // the order of the random draws. Prices run from 4.49 to 49.99: a draw of 15 with the
            // 99 ending gives 19 * 100 + 99 = 1999 cents.
            RowBinder(insert.get())
                .text(title())
                .text(pick(lookups.ratings))
                .text(pick(lookups.genres))
                .number(75 + below(126))
                .text(media())
                .number(seen ? 1 + below(5) : 0)
                .text(location())
                .text(number)
                .text(person())
                .text(cast())
                .text(plot())
                .text(editionExtras())
                .text(pick(lookups.pictureFormats))
                .text(pick(lookups.audioFormats))
                .number(qint64(discs))
                .money(qint64(4 + below(46)) * 100 + (chance(80) ? 99 : 49))
                .text(purchased)
                .number(seen ? 1 : 0)
                .text(seen ? isoDate(purchasedDay, kLastDay) : QString())
                .number(lent ? 1 : 0)
                .text(lent ? pick(kFirstNames).left(10) : QStringLiteral("Nobody"))
                .text(lent ? isoDate(purchasedDay, kLastDay) : QString())
                .text(chance(30) ? "Covers/" + number + ".jpg" : QString());
            if (sqlite3_step(insert.get()) != SQLITE_DONE)
                fail(connection, QStringLiteral("Cannot add movie %1").arg(i + 1));
            // SQLite rejects new bindings on a stepped statement until it is reset. The reset
            // keeps the old values, but the next row overwrites all of them.
            sqlite3_reset(insert.get());
        }
        execute(connection, "COMMIT");
    } catch (...) {
        // Calls SQLite directly and ignores the result: execute() could throw here and hide the
        // original error, and SQLite may already have rolled back by itself.
        sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void CatalogueGenerator::checkCount(int count)
{
    if (count < 0 || count > kMostMovies)
        throw std::runtime_error("The number of movies must be between 0 and 1,000,000");
}

void CatalogueGenerator::createFile(const QString& deliveredCatalogue, const QString& target,
                                    int count)
{
    // Checked before anything is deleted, so a bad count leaves the existing target untouched.
    checkCount(count);
    // The side files must go as well: a write-ahead log or journal left from the old catalogue
    // could be applied to the new copy.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const QString file = target + QLatin1StringView(suffix);
        if (QFile::exists(file) && !QFile::remove(file))
            throw std::runtime_error(QStringLiteral("Cannot replace %1").arg(file).toStdString());
    }
    // QFile::copy does not overwrite an existing file, so the removal above has to come first.
    if (!QFile::copy(deliveredCatalogue, target)) {
        throw std::runtime_error(QStringLiteral("Cannot copy the delivered catalogue %1 to %2")
                                     .arg(deliveredCatalogue, target)
                                     .toStdString());
    }
    // The copy takes over the permissions of its source, which may be read-only, and the
    // connection below needs to write.
    QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);

    sqlite3* connection = nullptr;
    const int opened =
        sqlite3_open_v2(target.toUtf8().constData(), &connection, SQLITE_OPEN_READWRITE, nullptr);
    // Owns the handle before the result is checked, since SQLite usually supplies one even when
    // opening fails. It also stays open long enough for fail() to read the message.
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(connection, &sqlite3_close);
    if (opened != SQLITE_OK)
        fail(connection, QStringLiteral("Cannot open %1").arg(target));
    fill(connection, count);
    // Runs after fill has committed, because it opens a connection of its own to the same file and
    // writes through it.
    finishSortKeys(target);
}

// The file's triggers key ASCII text; the program's own function keys the
// rest, as the program would the first time it opens the file.
void CatalogueGenerator::finishSortKeys(const QString& target)
{
    using namespace catalogue::data;
    // Turns the data layer's DataError into std::runtime_error, the type the other steps of
    // createFile throw, so callers need to handle only one.
    try {
        CatalogueConnection catalogue(target);
        catalogue.write(QStringLiteral("Could not make the sort keys"),
                        [&] { MovieKeys::fillPending(catalogue); });
    } catch (const DataError& error) {
        throw std::runtime_error(error.message().toStdString());
    }
}

} // namespace bench
