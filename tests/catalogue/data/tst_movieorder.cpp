// The movie list's record sources read through the sort keys and counts:
// every position, found in any order, holds the movie that SQLite's own
// sort with the Jet collation puts there; finding lands where a plain walk
// would; and the set stays a snapshot while it is open.

#include "catalogue/data/DataError.h"
#include "catalogue/data/DataSource.h"
#include "catalogue/data/JetTranslator.h"
#include "catalogue/data/RecordSet.h"
#include "SqliteCatalogue.h"
#include "tests/catalogue/support/CatalogueCopy.h"
#include "tests/catalogue/support/FakeControl.h"

#include <QRandomGenerator>
#include <QTest>
#include <sqlite3.h>

using catalogue::data::DataSource;
using catalogue::data::JetTranslator;
using catalogue::data::RecordSet;

namespace {

const QString kAll = QStringLiteral("Select * From Movies");

// 360 movies spread over a dozen blocks of rowids, with ties, case and
// accent variants, other alphabets, empty and missing values. MovieNumber
// names each one.
QList<QVariantMap> movies()
{
    const QStringList titles{"Alien",   "alien",  "ALIEN",  "Aliens", "Élan",   "elan",
                             "Elan",    "Eclair", "Édith",  "Zoo",    "zorro",  "Σοφία",
                             "ΣΟΦΙΑ",   "Москва", "10",     "9",      "",       "The Thing",
                             "the Fly", "Thé",    "Ölberg", "Olive",  "Straße", "Strasse"};
    const QVariantList media{"DVD", "dvd", "VHS", QVariant(), "", "Laser", "Dvd", "DVD "};
    const QStringList places{"Shelf A", "shelf a", "Box 2", "Attic", "Büro", ""};
    QList<QVariantMap> list;
    for (int i = 0; i < 360; ++i) {
        QVariantMap movie;
        movie["rowid"] = 1 + i * 37 + (i % 5) * 3;
        movie["MovieNumber"] = QStringLiteral("n%1").arg(i, 3, 10, QLatin1Char('0'));
        if (i % 17 != 3)
            movie["Title"] = titles.at((i * 7) % titles.size());
        movie["Media"] = media.at((i * 5) % media.size());
        movie["Location"] = places.at(i % places.size());
        if (i % 11 != 0)
            movie["Length"] = 80 + (i * 13) % 7;
        movie["MyRating"] = i % 6;
        movie["Rating"] = i % 3 ? QVariant("PG") : QVariant("pg");
        movie["Genre"] = QStringList{"Drama", "drama", "Comedy", "Horror"}.at(i % 4);
        list << movie;
    }
    return list;
}

std::unique_ptr<DataSource> openOn(const CatalogueCopy& copy, const QString& source)
{
    auto ds = std::make_unique<DataSource>(QStringLiteral("Movies"));
    ds->setDatabaseName(copy.path());
    ds->setRecordSource(source);
    ds->refresh();
    return ds;
}

// The movie numbers of a view in the order SQLite's sort with the Jet
// collation gives; ties go by rowid, in the direction of the sort.
QStringList expectedOrder(const QString& file, const QString& where, const QString& column,
                          bool descending)
{
    const QString direction = descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    QString sql = QStringLiteral("SELECT MovieNumber FROM Movies");
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    sql += QStringLiteral(" ORDER BY ");
    if (!column.isEmpty())
        sql += QStringLiteral("\"%1\" COLLATE jet_nocase%2, ").arg(column, direction);
    sql += QStringLiteral("rowid") + (column.isEmpty() ? QString() : direction);
    QStringList numbers;
    for (const QVariant& number : SqliteCatalogue(file).column(sql))
        numbers << number.toString();
    return numbers;
}

// The positions of `expected` whose movie meets the criteria, tested by
// SQLite on every movie.
QList<int> expectedMatches(const QString& file, const QStringList& expected,
                           const QString& criteria)
{
    const auto condition = JetTranslator::translateCriteria(criteria, QStringLiteral("Movies"));
    const QVariantList matching = SqliteCatalogue(file).column(
        QStringLiteral("SELECT MovieNumber FROM Movies WHERE %1").arg(condition.where),
        condition.values);
    QList<int> positions;
    for (int p = 0; p < expected.size(); ++p) {
        if (matching.contains(expected.at(p)))
            positions << p;
    }
    return positions;
}

} // namespace

class TestMovieOrder : public QObject
{
    Q_OBJECT

    // The tests that only read share one catalogue.
    std::unique_ptr<CatalogueCopy> m_catalogue;

private slots:
    void initTestCase() { m_catalogue = std::make_unique<CatalogueCopy>(movies()); }
    void everyPositionHoldsTheSortedMovie_data();
    void everyPositionHoldsTheSortedMovie();
    void findingLandsOnTheNextMatch_data();
    void findingLandsOnTheNextMatch();
    void theOrderAndCountComeFromTheKeys();
    void aMovieThisSetChangesKeepsItsPlace();
    void findingJudgesChangedMoviesByTheirValuesNow();
    void moviesAnotherProgramAddsJoinAfterARefresh();
    void anOpenListHoldsNoReadBetweenReads();
};

void TestMovieOrder::everyPositionHoldsTheSortedMovie_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("where"); // for the expected order
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("descending");

    const QString dvd = QStringLiteral("Media = 'DVD' COLLATE jet_nocase");
    QTest::newRow("the table") << "Movies"
                               << ""
                               << "" << false;
    QTest::newRow("all movies") << kAll << ""
                                << "" << false;
    QTest::newRow("Show DVD") << kAll + " Where Media = 'DVD'" << dvd << "" << false;
    QTest::newRow("Media in other case") << kAll + " Where Media = 'dVd'" << dvd << "" << false;
    QTest::newRow("empty Media") << kAll + " Where Media = ''"
                                 << "Media = '' COLLATE jet_nocase"
                                 << "" << false;
    for (const char* column :
         {"Title", "Rating", "Genre", "Length", "Media", "MyRating", "Location", "MovieNumber"}) {
        QTest::addRow("header sort %s DESC", column)
            << kAll + QStringLiteral(" Order By [%1] DESC").arg(column) << "" << column << true;
        QTest::addRow("toolbar sort %s ASC", column)
            << kAll + QStringLiteral(" Order By %1 ASC").arg(column) << "" << column << false;
    }
    for (const char* column : {"Title", "Length", "Media", "Location"}) {
        QTest::addRow("Show DVD, sort %s DESC", column)
            << kAll + QStringLiteral(" Where Media = 'DVD' Order By [%1] DESC").arg(column) << dvd
            << column << true;
        QTest::addRow("Show VHS, sort %s ASC", column)
            << kAll + QStringLiteral(" Where Media = 'VHS' Order By %1 ASC").arg(column)
            << "Media = 'VHS' COLLATE jet_nocase" << column << false;
    }
}

void TestMovieOrder::everyPositionHoldsTheSortedMovie()
{
    QFETCH(QString, source);
    QFETCH(QString, where);
    QFETCH(QString, column);
    QFETCH(bool, descending);
    const CatalogueCopy& copy = *m_catalogue;
    auto ds = openOn(copy, source);
    const QStringList expected = expectedOrder(copy.path(), where, column, descending);
    RecordSet& set = ds->recordset();
    QCOMPARE(set.rowCount(), expected.size());

    // Jumps in every direction, then every position from a random start.
    const int rows = int(expected.size());
    QList<int> positions{rows / 2, rows - 1, 0, rows / 3, rows - 41, 41};
    QRandomGenerator random(7);
    for (int i = 0; i < 30; ++i)
        positions << random.bounded(rows);
    for (int p = 0; p < rows; ++p)
        positions << (p + 97) % rows;
    for (const int p : positions) {
        if (p < 0)
            continue;
        QCOMPARE(set.value(p, QStringLiteral("MovieNumber")).toString(), expected.at(p));
    }
    set.moveLast();
    QCOMPARE(set.currentValue(QStringLiteral("MovieNumber")).toString(), expected.last());
}

void TestMovieOrder::findingLandsOnTheNextMatch_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QString>("criteria");

    const QString dvd = QStringLiteral("Media = 'DVD' COLLATE jet_nocase");
    // The search dialog's form on the sort column, on another keyed column
    // (few or many movies begin so), on a column without keys, and others.
    const QStringList criteria{
        "Title LIKE 'al*'",     "Title LIKE 'É*'",    "Title LIKE 'the*'",
        "Location LIKE 'Att*'", "Location LIKE 'b*'", "MyRating LIKE '5*'",
        "Plot LIKE '*'",        "Title LIKE '*o*'",   "Title = 'Zoo' OR Title LIKE '9'"};
    for (const QString& c : criteria) {
        QTest::addRow("all movies: %s", qPrintable(c)) << kAll << ""
                                                       << "" << false << c;
        QTest::addRow("by Title DESC: %s", qPrintable(c)) << kAll + " Order By [Title] DESC"
                                                          << ""
                                                          << "Title" << true << c;
        QTest::addRow("DVD by Location: %s", qPrintable(c))
            << kAll + " Where Media = 'DVD' Order By Location ASC" << dvd << "Location" << false
            << c;
    }
    QTest::newRow("Show DVD, in the table's order")
        << kAll + " Where Media = 'DVD'" << dvd << "" << false << "Title LIKE 'al*'";
}

void TestMovieOrder::findingLandsOnTheNextMatch()
{
    QFETCH(QString, source);
    QFETCH(QString, where);
    QFETCH(QString, column);
    QFETCH(bool, descending);
    QFETCH(QString, criteria);
    const CatalogueCopy& copy = *m_catalogue;
    auto ds = openOn(copy, source);
    const QStringList expected = expectedOrder(copy.path(), where, column, descending);
    const QList<int> matches = expectedMatches(copy.path(), expected, criteria);
    RecordSet& set = ds->recordset();

    set.findFirst(criteria);
    for (const int match : matches) {
        QVERIFY(!set.noMatch());
        QCOMPARE(set.currentRow(), match);
        set.findNext(criteria);
    }
    QVERIFY(set.noMatch());
    // From a place in the middle the next match is the first one after it.
    if (!matches.isEmpty()) {
        set.move(expected.size() / 2);
        set.findNext(criteria);
        const auto next = std::upper_bound(matches.cbegin(), matches.cend(), expected.size() / 2);
        QCOMPARE(set.noMatch(), next == matches.cend());
        if (next != matches.cend())
            QCOMPARE(set.currentRow(), *next);
    }
}

// Keys changed behind the program's back show that the set reads them and
// the counts rather than the movies.
void TestMovieOrder::theOrderAndCountComeFromTheKeys()
{
    CatalogueCopy copy(movies());
    copy.exec("UPDATE \"Movie Keys\" SET Title = char(1114111) WHERE Movie = 1");
    copy.exec("UPDATE \"Movie Counts\" SET Movies = Movies + 5 WHERE Block = 0 AND Media = 'VHS'");
    auto sorted = openOn(copy, kAll + " Order By Title ASC");
    RecordSet& set = sorted->recordset();
    QCOMPARE(set.value(set.rowCount() - 1, QStringLiteral("MovieNumber")).toString(),
             QStringLiteral("n000"));
    auto vhs = openOn(copy, kAll + " Where Media = 'VHS'");
    QCOMPARE(vhs->recordset().rowCount(),
             copy.value("SELECT count(*) FROM Movies WHERE Media = 'VHS'").toInt() + 5);
    // The movies promised and missing read as empty rows, at the end.
    QVERIFY(vhs->recordset().value(vhs->recordset().rowCount() - 1, "Title").isNull());
}

// Like a Jet dynaset, the set keeps its rows where they were counted until
// the next refresh, even when this set changes their sort key or Media.
void TestMovieOrder::aMovieThisSetChangesKeepsItsPlace()
{
    CatalogueCopy copy(movies());
    auto ds = openOn(copy, kAll + " Where Media = 'DVD' Order By Title ASC");
    RecordSet& set = ds->recordset();
    FakeControl title, media;
    ds->bind(&title, QStringLiteral("Title"));
    ds->bind(&media, QStringLiteral("Media"));
    const int rows = set.rowCount();
    set.move(5);
    const QString number = set.currentValue(QStringLiteral("MovieNumber")).toString();
    title.type(QStringLiteral("Zzz Top"));
    media.type(QStringLiteral("VHS"));
    ds->saveCurrent();
    set.move(rows - 1);
    set.move(5);

    QCOMPARE(set.rowCount(), rows);
    QCOMPARE(set.currentValue(QStringLiteral("MovieNumber")).toString(), number);
    QCOMPARE(set.currentValue(QStringLiteral("Title")).toString(), QStringLiteral("Zzz Top"));

    ds->refresh();
    QCOMPARE(set.rowCount(), rows - 1);
    QVERIFY(!expectedOrder(copy.path(), "Media = 'DVD' COLLATE jet_nocase", "Title", false)
                 .contains(number));
}

void TestMovieOrder::findingJudgesChangedMoviesByTheirValuesNow()
{
    CatalogueCopy copy(movies());
    auto ds = openOn(copy, kAll + " Order By Title DESC");
    RecordSet& set = ds->recordset();
    FakeControl title;
    ds->bind(&title, QStringLiteral("Title"));
    set.move(300);
    title.type(QStringLiteral("Quasimodo"));
    ds->saveCurrent();
    set.move(0);

    set.findFirst(QStringLiteral("Title LIKE 'quasi*'"));
    QVERIFY(!set.noMatch());
    QCOMPARE(set.currentRow(), 300);
    // A movie changed away from a match is not found any more.
    const QString criteria = QStringLiteral("Title LIKE 'alien'");
    set.findFirst(criteria);
    const int first = set.currentRow();
    title.type(QStringLiteral("Nothing alike"));
    ds->saveCurrent();
    set.move(0);
    set.findFirst(criteria);
    QVERIFY(!set.noMatch());
    QVERIFY(set.currentRow() > first);
}

// Another program (the sqlite3 shell, say) adds movies with SQL alone; text
// that SQL cannot key is keyed when the program next refreshes.
void TestMovieOrder::moviesAnotherProgramAddsJoinAfterARefresh()
{
    CatalogueCopy copy(movies());
    auto ds = openOn(copy, kAll + " Order By Title ASC");
    const int rows = ds->recordset().rowCount();
    copy.exec("INSERT INTO Movies (Title, MovieNumber) VALUES ('Ålesund', 'new1'), "
              "('aardvark', 'new2')");
    QCOMPARE(ds->recordset().rowCount(), rows);

    ds->refresh();
    const QStringList expected = expectedOrder(copy.path(), {}, "Title", false);
    QCOMPARE(ds->recordset().rowCount(), rows + 2);
    for (const QString& number : {QStringLiteral("new1"), QStringLiteral("new2")}) {
        const int p = int(expected.indexOf(number));
        QCOMPARE(ds->recordset().value(p, QStringLiteral("MovieNumber")).toString(), number);
    }
    QCOMPARE(copy.value("SELECT count(*) FROM \"Movie Keys\" WHERE Title IS NULL").toInt(), 0);
}

// A list left open on the screen keeps no read transaction: another
// program's write can be checkpointed into the file and its log emptied at
// once, and the list goes on reading the rows it showed.
void TestMovieOrder::anOpenListHoldsNoReadBetweenReads()
{
    CatalogueCopy copy(movies());
    auto ds = openOn(copy, kAll + " Order By Title ASC");
    RecordSet& set = ds->recordset();
    const int rows = set.rowCount();
    const QString middle = set.value(rows / 2, QStringLiteral("MovieNumber")).toString();
    const QString last = set.value(rows - 1, QStringLiteral("MovieNumber")).toString();

    copy.exec("UPDATE Movies SET Title = 'Zzz' WHERE MovieNumber = 'n000'");
    const SqliteCatalogue other(copy.path());
    QCOMPARE(other.value("PRAGMA journal_mode").toString(), QStringLiteral("wal"));
    int logFrames = -1;
    QCOMPARE(sqlite3_wal_checkpoint_v2(other.connection(), nullptr, SQLITE_CHECKPOINT_TRUNCATE,
                                       &logFrames, nullptr),
             SQLITE_OK);
    QCOMPARE(logFrames, 0);

    QCOMPARE(set.rowCount(), rows);
    QCOMPARE(set.value(rows / 2, QStringLiteral("MovieNumber")).toString(), middle);
    QCOMPARE(set.value(rows - 1, QStringLiteral("MovieNumber")).toString(), last);
}

QTEST_GUILESS_MAIN(TestMovieOrder)
#include "tst_movieorder.moc"
