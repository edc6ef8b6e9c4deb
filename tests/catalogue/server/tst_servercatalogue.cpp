// The catalogue on a PostgreSQL server of the test's own: the same record
// sources, finds and writes give the same rows on a file and on a server;
// two programs on one server see each other's edits after a refresh and
// never write over a field the other changed unseen; opening
// fails clearly; the companion makes and copies server catalogues.

#include "catalogue/cli/CatalogueTransfer.h"
#include "catalogue/cli/Companion.h"
#include "catalogue/cli/ServerCatalogueSetup.h"
#include "catalogue/data/CatalogueConnection.h"
#include "catalogue/data/DataError.h"
#include "catalogue/data/DataSource.h"
#include "catalogue/data/FieldConflict.h"
#include "catalogue/data/RecordSet.h"
#include "catalogue/data/SqliteStatement.h"
#include "tests/catalogue/support/CatalogueCopy.h"
#include "tests/catalogue/support/FakeControl.h"
#include "tests/catalogue/support/TestServer.h"

#include <cstdio>
#include <map>
#include <memory>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <thread>

using catalogue::cli::CatalogueTransfer;
using catalogue::cli::ServerCatalogueSetup;
using catalogue::data::CatalogueConnection;
using catalogue::data::DataError;
using catalogue::data::DataSource;
using catalogue::data::FieldConflict;
using catalogue::data::RecordSet;
using catalogue::data::SqliteStatement;

namespace {

// A null title leaves the column out of the row altogether, so the movie is stored without one. An
// empty but non-null string would be stored as text. `more` is taken by value, so the caller's map
// stays as it was.
QVariantMap movie(const QString& title, const QVariant& media, QVariantMap more = {})
{
    if (!title.isNull())
        more.insert(QStringLiteral("Title"), title);
    more.insert(QStringLiteral("Media"), media);
    return more;
}

// Titles in several alphabets and cases, media stored in either case, texts
// that hold LIKE's own wildcards, and empty values.
QList<QVariantMap> movies()
{
    // The tests refer to these rows by position, counted from 0: The Matrix, the abyss, Éclair,
    // eclair, Edge, 100% Pure, O'Brien_story, ΑΘΗΝΑ, and at 8 the movie without a title. 100% Pure
    // has no Length and O'Brien_story no Genre. Changing or moving a row changes the expected
    // lists below.
    return {movie("The Matrix", "DVD", {{"Length", 136}, {"Genre", "Action"}}),
            movie("the abyss", "dvd", {{"Length", 140}, {"Genre", "Science Fiction"}}),
            movie("Éclair", "VHS", {{"Length", 90}, {"Genre", "Drama"}}),
            movie("eclair", "Laser", {{"Length", 95}, {"Genre", "Drama"}}),
            movie("Edge", "DVD", {{"Length", 100}, {"Genre", "Thriller"}}),
            movie("100% Pure", "VCD", {{"Genre", "Comedy"}}),
            movie("O'Brien_story", "DVD", {{"Length", 80}}),
            movie("ΑΘΗΝΑ", "VHS", {{"Length", 70}, {"Genre", "Drama"}}),
            movie(QString(), "VHS", {{"Length", 60}, {"Genre", "Drama"}})};
}

// The movie without a title appears as an empty string, which is why "" stands in several of the
// expected lists.
QStringList titlesOf(RecordSet& rows)
{
    QStringList titles;
    for (int row = 0; row < rows.rowCount(); ++row)
        titles << rows.value(row, QStringLiteral("Title")).toString();
    return titles;
}

// Sets the file or server address and the record source first and then refreshes, which is the
// step that opens the catalogue. A failure to open leaves here as a DataError, and the opening
// tests catch it.
std::unique_ptr<DataSource> openOn(const QString& catalogue,
                                   const QString& source = QStringLiteral("Movies"))
{
    auto ds = std::make_unique<DataSource>(QStringLiteral("Movies"));
    ds->setDatabaseName(catalogue);
    ds->setRecordSource(source);
    ds->refresh();
    return ds;
}

// The first column of the first row of `sql` on a catalogue, through the data layer.
QVariant valueOn(const QString& catalogue, const QString& sql)
{
    // Uses a connection of its own, so it sees what has been committed and nothing of what a data
    // source under test merely holds in memory.
    CatalogueConnection connection(catalogue);
    QVariant value;
    connection.run(QStringLiteral("Test query"), [&] {
        SqliteStatement statement(connection, sql);
        // Without a row the result stays an invalid QVariant, just as it does for a null in the
        // column.
        if (!statement.step())
            return;
        switch (statement.storage(0)) {
        case SqliteStatement::Storage::Integer:
            value = statement.int64(0);
            break;
        case SqliteStatement::Storage::Null:
            break;
        default:
            // Any storage other than Integer or Null is returned as text, so callers convert the
            // value themselves if they need another type.
            value = QString::fromUtf8(statement.bytes(0).toByteArray());
        }
    });
    return value;
}

// Staring and Plot of The Matrix, empty as ''.
QString castAndPlotOn(const QString& catalogue)
{
    // In SQL, joining anything to null gives null, so without coalesce one empty field would wipe
    // out the whole answer. A movie with a cast and no plot gives "Keanu Reeves|".
    return valueOn(catalogue, QStringLiteral("SELECT coalesce(\"Staring\", '') || '|' || "
                                             "coalesce(\"Plot\", '') FROM \"Movies\" "
                                             "WHERE \"Title\" = 'The Matrix'"))
        .toString();
}

} // namespace

// The reading tests share two catalogues with the same nine movies, one in a file and one on the
// server. Tests that write get a catalogue of their own through newServerCatalogue() or
// catalogueWith(). That split must be kept, since the shared rows are compared in full.
class TestServerCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void recordSources_data();
    void recordSources();
    void finds_data();
    void finds();
    void writesGiveTheSameRows_data();
    void writesGiveTheSameRows();
    void valuesRoundTrip_data();
    void valuesRoundTrip();
    void valueThatDoesNotFitIsRefused_data();
    void valueThatDoesNotFitIsRefused();
    void editShowsInTheOtherProgramAfterRefresh();
    void rowDeletedByTheOtherProgramIsSaidPlainly();
    void findAfterTheOtherProgramDeletedARow_data();
    void findAfterTheOtherProgramDeletedARow();
    void sameMovieEditedInTwoPrograms_data();
    void sameMovieEditedInTwoPrograms();
    void saveWaitingForAnotherProgramsWriteSeesIt();
    void openingFailsClearly_data();
    void openingFailsClearly();
    void passwordIsNeverShown();
    void companionInitAndCopyBothWays();
    void copyIntoACatalogueWithMoviesChangesNothing();
    void initRefusesADatabaseWithACatalogue();

private:
    // A catalogue holding `rows` on the chosen back end: "file" or "server".
    QString catalogueWith(const QString& backEnd, const QList<QVariantMap>& rows,
                          const QString& database = QStringLiteral("scratch"));
    // A data source on the shared catalogue of a back end, kept open as the
    // program keeps its own, showing `source`.
    DataSource& shared(const QString& backEnd, const QString& source);
    QString newServerCatalogue(const QList<QVariantMap>& rows,
                               const QString& database = QStringLiteral("scratch"));
    int runCompanion(const QStringList& arguments, QString* output = nullptr);

    // Declared before the other members and therefore destroyed after them, so the data sources
    // below close their connections while the server object still exists.
    TestServer m_server;
    // The file copies are kept until the test object goes, because the callers hold just their
    // paths.
    std::vector<std::unique_ptr<CatalogueCopy>> m_files;
    QHash<QString, QString> m_databases; // name -> address
    QString m_sharedFile;
    QString m_sharedServer;
    // One open data source for each back end, keyed "file" or "server" and made by shared() when
    // first needed.
    std::map<QString, std::unique_ptr<DataSource>> m_sharedSources;
    // A writer and a reader on a catalogue that gets a movie for each value.
    std::pair<std::unique_ptr<DataSource>, std::unique_ptr<DataSource>> m_valuesSources;
};

void TestServerCatalogue::initTestCase()
{
    REELHAUS_REQUIRE_SERVER(m_server);
    // Both catalogues get the same rows, which lets one expected list serve both back ends. The
    // server's copy lies in a database named "shared", because the next writing test empties
    // "scratch".
    m_sharedFile = catalogueWith(QStringLiteral("file"), movies());
    m_sharedServer = catalogueWith(QStringLiteral("server"), movies(), QStringLiteral("shared"));
}

DataSource& TestServerCatalogue::shared(const QString& backEnd, const QString& source)
{
    // Looking up a missing key puts a null pointer in the map, and the reference lets the new data
    // source be stored in that place.
    auto& ds = m_sharedSources[backEnd];
    if (!ds)
        ds = openOn(backEnd == QLatin1String("file") ? m_sharedFile : m_sharedServer, source);
    // Setting the source and refreshing on each call lets one connection serve many queries. The
    // record set handed out before then shows the new rows, so a caller must finish with it before
    // calling again.
    ds->setRecordSource(source);
    ds->refresh();
    return *ds;
}

// Each test that writes starts from a scratch catalogue holding `rows` only:
// made once, emptied for the next test, which is quicker than a new database.
QString TestServerCatalogue::newServerCatalogue(const QList<QVariantMap>& rows,
                                                const QString& database)
{
    // The rows are first written to a file and then copied to the server, so both back ends
    // receive their test data by way of the same file format.
    m_files.push_back(std::make_unique<CatalogueCopy>(rows));
    // A reference into the table of addresses: an empty one means that the database has not been
    // made yet, and assigning to it below records the new address for later calls.
    QString& address = m_databases[database];
    if (address.isEmpty()) {
        address = m_server.createDatabase(database);
        // A new database has no tables, and an ordinary opening refuses one without a Movies
        // table. The Setup access is therefore used for making them, and this connection ends with
        // the block, before the ordinary one opens.
        CatalogueConnection setup(address, CatalogueConnection::DefaultBusyTimeoutMs,
                                  CatalogueConnection::Access::Setup);
        ServerCatalogueSetup::create(setup);
    }
    CatalogueConnection server(address);
    // Emptying comes before the copy, because copying into a catalogue that already holds movies
    // is refused. The lookup tables go as well, so the file's entries do not meet old ones, and
    // RESTART IDENTITY makes the numbering begin again, whatever earlier tests added.
    server.write(QStringLiteral("Empty the scratch catalogue"), [&] {
        server
            .cached(QStringLiteral("TRUNCATE \"Movies\", \"Rating\", \"Catagories\", "
                                   "\"Media\", \"Picture Format\", \"Audio Format\" RESTART "
                                   "IDENTITY"))
            .run();
    });
    CatalogueConnection file(m_files.back()->path());
    // A second call with the same database name replaces the rows behind the address returned by
    // the first. A test that needs its rows to last must therefore ask for another name.
    CatalogueTransfer::copy(file, server);
    return address;
}

// The file back end makes a new copy on each call and has no use for `database`; the server back
// end empties and refills the database of that name.
QString TestServerCatalogue::catalogueWith(const QString& backEnd, const QList<QVariantMap>& rows,
                                           const QString& database)
{
    if (backEnd == QLatin1String("server"))
        return newServerCatalogue(rows, database);
    m_files.push_back(std::make_unique<CatalogueCopy>(rows));
    return m_files.back()->path();
}

void TestServerCatalogue::recordSources_data()
{
    QTest::addColumn<QString>("backEnd");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("titles");
    // A case is written once and run on both back ends, so its titles must hold for the file and
    // for the server alike.
    struct Case
    {
        const char* name;
        const char* source;
        QStringList titles;
    };
    // Case is ignored but accents count: 'ECLAIR' finds eclair and not Éclair. An empty field
    // sorts first, and last when descending. It matches neither Like nor Not Like, so the movie
    // without a title is missing from the "not like" and "negated set" results. In patterns, `*`
    // is any text, `?` one character and `#` one digit: '#0?*' fits "100% Pure" as 1, 0, 0 and the
    // rest.
    const QList<Case> cases{
        {"filter by media, either case stored",
         "Select * From Movies Where Media = 'DVD'",
         {"The Matrix", "the abyss", "Edge", "O'Brien_story"}},
        {"filter by media typed in lower case",
         "Select * From Movies Where Media = 'dvd'",
         {"The Matrix", "the abyss", "Edge", "O'Brien_story"}},
        {"equality ignores case only", "Select * From Movies Where Title = 'ECLAIR'", {"eclair"}},
        {"equality in another alphabet", "Select * From Movies Where Title = 'αθηνα'", {"ΑΘΗΝΑ"}},
        {"sort by title, empty first",
         "Select * From Movies Order By Title",
         {"", "100% Pure", "eclair", "Éclair", "Edge", "O'Brien_story", "the abyss", "The Matrix",
          "ΑΘΗΝΑ"}},
        {"sort by title descending",
         "Select * From Movies Order By Title DESC",
         {"ΑΘΗΝΑ", "The Matrix", "the abyss", "O'Brien_story", "Edge", "Éclair", "eclair",
          "100% Pure", ""}},
        {"sort by a number within a filter",
         "Select * From Movies Where Genre = 'drama' Order By Length",
         {"", "ΑΘΗΝΑ", "Éclair", "eclair"}},
        {"sort by a number, empty first",
         "Select * From Movies Where Media = 'VCD' Or Genre = 'Thriller' Order By Length",
         {"100% Pure", "Edge"}},
        {"ties keep the table's order",
         "Select * From Movies Where Genre = 'Drama' Order By Genre DESC",
         {"Éclair", "eclair", "ΑΘΗΝΑ", ""}},
        {"filter and sort",
         "Select * From Movies Where Media = 'DVD' Order By Length DESC",
         {"the abyss", "The Matrix", "Edge", "O'Brien_story"}},
        {"prefix", "Select * From Movies Where Title Like 'the*'", {"The Matrix", "the abyss"}},
        {"suffix in any case",
         "Select * From Movies Where Title Like '*CLAIR'",
         {"Éclair", "eclair"}},
        {"accented letter in any case",
         "Select * From Movies Where Title Like 'ÉCLAIR'",
         {"Éclair"}},
        {"another alphabet in any case", "Select * From Movies Where Title Like 'αθ*'", {"ΑΘΗΝΑ"}},
        {"percent is itself", "Select * From Movies Where Title Like '100%*'", {"100% Pure"}},
        {"underscore and quote are themselves",
         "Select * From Movies Where Title Like 'O''Brien_*'",
         {"O'Brien_story"}},
        {"one character and a digit",
         "Select * From Movies Where Title Like '#0?*'",
         {"100% Pure"}},
        {"character range", "Select * From Movies Where Title Like '[a-e]*'", {"eclair", "Edge"}},
        {"range written backwards",
         "Select * From Movies Where Title Like '[t-a]*'",
         {"The Matrix", "the abyss", "eclair", "Edge", "O'Brien_story"}},
        {"range across the cases",
         "Select * From Movies Where Title Like '[0-a]*'",
         {"The Matrix", "the abyss", "eclair", "Edge", "100% Pure", "O'Brien_story"}},
        {"negated set",
         "Select * From Movies Where Title Like '[!t0-9]*'",
         {"Éclair", "eclair", "Edge", "O'Brien_story", "ΑΘΗΝΑ"}},
        {"not like", "Select * From Movies Where Title Not Like '*e*'", {"Éclair", "ΑΘΗΝΑ"}},
        {"like on a number",
         "Select * From Movies Where Length Like '1#*'",
         {"The Matrix", "the abyss", "Edge"}},
        {"is null", "Select * From Movies Where Genre Is Null", {"O'Brien_story"}},
        {"numbers and and/or",
         "Select * From Movies Where Length > 95 And (Media = 'dvd' Or Media = 'vcd')",
         {"The Matrix", "the abyss", "Edge"}},
        {"number given as text", "Select * From Movies Where Length = '136'", {"The Matrix"}},
    };
    // The back end's name becomes part of the row's name, so a failure shows at once whether the
    // file or the server is at fault.
    for (const char* backEnd : {"file", "server"}) {
        // The queries are turned into text as UTF-8, since some of them contain Greek or accented
        // letters that a Latin-1 reading would garble.
        for (const Case& c : cases)
            QTest::addRow("%s: %s", backEnd, c.name)
                << QString::fromLatin1(backEnd) << QString::fromUtf8(c.source) << c.titles;
    }
}

void TestServerCatalogue::recordSources()
{
    REELHAUS_REQUIRE_SERVER(m_server);
    QFETCH(QString, backEnd);
    QFETCH(QString, source);
    QFETCH(QStringList, titles);
    // Compares the list in order, so a case without Order By also checks that rows come in the
    // table's own order.
    QCOMPARE(titlesOf(shared(backEnd, source).recordset()), titles);
}

void TestServerCatalogue::finds_data()
{
    QTest::addColumn<QString>("backEnd");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("criteria");
    // Positions are counted from 0 within the record source's own order, not within the table.
    QTest::addColumn<QList<int>>("found");
    struct Case
    {
        const char* name;
        const char* source;
        const char* criteria;
        QList<int> found;
    };
    // Sorted by title descending, the rows begin ΑΘΗΝΑ, The Matrix, the abyss, O'Brien_story,
    // Edge, so the DVDs are at 1 to 4. In the set filtered to dramas the lengths are 90, 95, 70
    // and 60, so "Length < 91" finds 0, 2 and 3. Sorted by length, 100% Pure comes first with no
    // length, then 60 and 70, which puts 80 at position 3.
    const QList<Case> cases{
        {"table order", "Movies", "Title Like '*clair'", {2, 3}},
        {"sorted", "Select * From Movies Order By Title", "Title Like '*clair'", {2, 3}},
        {"sorted descending",
         "Select * From Movies Order By Title DESC",
         "Media = 'dvd'",
         {1, 2, 3, 4}},
        {"filtered", "Select * From Movies Where Genre = 'drama'", "Length < 91", {0, 2, 3}},
        {"no match", "Movies", "Title = 'Alien'", {}},
        {"wildcards, up to the last row", "Movies", "Title Like '*e*'", {0, 1, 3, 4, 5, 6}},
        {"another alphabet and an accent in any case, in the set's filter and sort",
         "Select * From Movies Where Genre = 'drama' Order By Title DESC",
         "Title Like 'αθ*' Or Title Like 'é*'",
         {0, 1}},
        {"none after the first", "Select * From Movies Order By Length", "Length = 80", {3}},
    };
    for (const char* backEnd : {"file", "server"}) {
        for (const Case& c : cases)
            QTest::addRow("%s: %s", backEnd, c.name)
                << QString::fromLatin1(backEnd) << QString::fromUtf8(c.source)
                << QString::fromUtf8(c.criteria) << c.found;
    }
}

// findFirst, then findNext until no match: the positions found on the way.
void TestServerCatalogue::finds()
{
    REELHAUS_REQUIRE_SERVER(m_server);
    QFETCH(QString, backEnd);
    QFETCH(QString, source);
    QFETCH(QString, criteria);
    QFETCH(QList<int>, found);
    RecordSet& rows = shared(backEnd, source).recordset();
    QList<int> positions;
    rows.findFirst(criteria);
    // The limit of 20 lies above the nine movies. A find that never reported the end would stop
    // there and fail the comparison instead of running for ever.
    while (!rows.noMatch() && positions.size() < 20) {
        // Each hit becomes the current row, and findNext() goes on from there, so the position
        // must be noted before the next search moves it.
        positions << rows.currentRow();
        rows.findNext(criteria);
    }
    QCOMPARE(positions, found);
}

void TestServerCatalogue::writesGiveTheSameRows_data()
{
    QTest::addColumn<QString>("backEnd");
    QTest::newRow("file") << QStringLiteral("file");
    QTest::newRow("server") << QStringLiteral("server");
}

// Adding, writing a cell and deleting, then reading back after a refresh.
void TestServerCatalogue::writesGiveTheSameRows()
{
    REELHAUS_REQUIRE_SERVER(m_server);
    QFETCH(QString, backEnd);
    // Starts from a catalogue of its own, because this test changes rows and the shared ones must
    // stay as they are.
    const QString catalogue = catalogueWith(backEnd, movies());
    auto ds = openOn(catalogue, QStringLiteral("Select * From Movies Order By Title"));
    RecordSet& rows = ds->recordset();
    rows.addNew(
        {{QStringLiteral("Title"), QStringLiteral("Alien")}, {QStringLiteral("Length"), 117}});
    // The new movie goes to the end, position 9 after the nine rows read, even though the set is
    // sorted by title. It moves to its sorted place with the refresh.
    QCOMPARE(rows.currentRow(), 9);
    QCOMPARE(rows.currentValue(QStringLiteral("Length")).toInt(), 117);
    // Row 2 is eclair in title order, after the movie without a title and 100% Pure. Renaming it
    // does not move it either until the refresh.
    rows.setValue(2, QStringLiteral("Title"), QStringLiteral("Zulu"));
    rows.move(1);
    rows.deleteCurrent();
    QCOMPARE(rows.rowCount(), 9);
    // Deleting row 1, 100% Pure, brings the following row up into its place, so the current movie
    // is the one just renamed to Zulu.
    QCOMPARE(rows.currentValue(QStringLiteral("Title")).toString(), QStringLiteral("Zulu"));
    ds->refresh();
    // The record set reference taken before the refresh is still the right one after it; the data
    // source reads new rows into the same object.
    QCOMPARE(titlesOf(rows), (QStringList{"", "Alien", "Éclair", "Edge", "O'Brien_story",
                                          "the abyss", "The Matrix", "Zulu", "ΑΘΗΝΑ"}));
}

void TestServerCatalogue::valuesRoundTrip_data()
{
    QTest::addColumn<QString>("column");
    // What the user enters, as opposed to `shown`, which is what another program reads back. The
    // two differ for money, where "$19.99" becomes the number 19.99.
    QTest::addColumn<QVariant>("typed");
    QTest::addColumn<QVariant>("shown");
    QTest::newRow("whole number") << "Length" << QVariant(32767) << QVariant(32767);
    QTest::newRow("money") << "Purchase Cost" << QVariant("$19.99") << QVariant(19.99);
    QTest::newRow("date") << "Purchase Date" << QVariant(QDate(2024, 2, 29))
                          << QVariant(QDate(2024, 2, 29));
    QTest::newRow("yes") << "Rated" << QVariant(true) << QVariant(true);
    QTest::newRow("stars") << "MyRating" << QVariant(5) << QVariant(5);
    // Quotes, a semicolon, a comment mark and a question mark all have a meaning in SQL. The text
    // must come back letter for letter, so it has to be treated as a value and not as part of a
    // statement.
    QTest::newRow("text with quotes") << "Plot" << QVariant("It's \"it\"; DROP TABLE x; --?")
                                      << QVariant("It's \"it\"; DROP TABLE x; --?");
    QTest::newRow("empty") << "Staring" << QVariant() << QVariant();
}

void TestServerCatalogue::valuesRoundTrip()
{
    REELHAUS_REQUIRE_SERVER(m_server);
    QFETCH(QString, column);
    QFETCH(QVariant, typed);
    QFETCH(QVariant, shown);
    // The writer and the reader are made for the first data row and reused for the others. Their
    // database has its own name, so tests that empty "scratch" do not touch it, and it gains one
    // movie for each row.
    if (!m_valuesSources.first) {
        const QString catalogue = newServerCatalogue({}, QStringLiteral("values"));
        m_valuesSources = {openOn(catalogue), openOn(catalogue)};
    }
    DataSource& writer = *m_valuesSources.first;
    // The new, empty movie becomes the current row, so the control bound next shows and saves that
    // movie's field.
    writer.recordset().addNew();
    FakeControl field;
    writer.bind(&field, column);
    field.type(typed);
    writer.saveCurrent();
    // The writer lives on into the next data row while the control ends with this function, so the
    // binding has to be taken off first.
    writer.unbind(&field);
    // Read back by another program.
    DataSource& reader = *m_valuesSources.second;
    reader.refresh();
    // The rows come in the table's order, which puts the movie just added last.
    reader.recordset().moveLast();
    const QVariant read = reader.recordset().currentValue(column);
    // Null is compared separately, because as text a null and an empty string look the same. The
    // other values are compared as text, since a number may come back in another numeric type.
    QCOMPARE(read.isNull(), shown.isNull());
    if (!shown.isNull())
        QCOMPARE(read.toString(), shown.toString());
}

void TestServerCatalogue::valueThatDoesNotFitIsRefused_data()
{
    QTest::addColumn<QString>("assignment");
    // Each assignment misses by one rule: 6 is above the highest rating of 5, 40000 is beyond the
    // 32767 that the round-trip test stores, 2023 was no leap year, 29.02.2024 is a real day in
    // the wrong notation, and a yes/no field takes 0 or 1.
    QTest::newRow("stars above five") << R"("MyRating" = 6)";
    QTest::newRow("length beyond its range") << R"("Length" = 40000)";
    QTest::newRow("a day that does not exist") << R"("Purchase Date" = '2023-02-29')";
    QTest::newRow("a date in another form") << R"("Purchase Date" = '29.02.2024')";
    QTest::newRow("yes/no other than 0 and 1") << R"("Rated" = 2)";
}

// The server's tables keep out what the file's keep out, whoever writes.
void TestServerCatalogue::valueThatDoesNotFitIsRefused()
{
    REELHAUS_REQUIRE_SERVER(m_server);
    QFETCH(QString, assignment);
    // Writes through a bare connection, past the record set and its controls, so the refusal has
    // to come from the server's tables.
    CatalogueConnection server(m_sharedServer);
    try {
        server.write(QStringLiteral("Test write"), [&] {
            // The update has no WHERE and aims at each movie in the shared catalogue. It fails as
            // a whole, so the nine movies stay unchanged for the tests that follow.
            server.cached(QStringLiteral("UPDATE \"Movies\" SET %1").arg(assignment)).run();
        });
        QFAIL("the server stored it");
    } catch (const DataError& error) {
        QVERIFY2(error.message().contains(QLatin1String("a value does not fit its column")),
                 qPrintable(error.message()));
    }
}

// Two programs on one server catalogue: an edit in one shows in the other
// after its refresh, not before.
void TestServerCatalogue::editShowsInTheOtherProgramAfterRefresh()
{
    REELHAUS_REQUIRE_SERVER(m_server);
    const QString catalogue = newServerCatalogue(movies());
    // Two data sources with separate connections stand for two running programs. Both start on the
    // first movie, The Matrix.
    auto first = openOn(catalogue);
    auto second = openOn(catalogue);
    FakeControl title;
    second->bind(&title, QStringLiteral("Title"));
    FakeControl firstTitle;
    first->bind(&firstTitle, QStringLiteral("Title"));
    firstTitle.type(QStringLiteral("The Matrix Reloaded"));
    first->saveCurrent();
    // The other program's control keeps the old title until its own refresh, so an edit does not
    // change the screen while somebody is reading or typing.
    QCOMPARE(title.value().toString(), QStringLiteral("The Matrix"));
    second->refresh();
    QCOMPARE(title.value().toString(), QStringLiteral("The Matrix Reloaded"));
    first->recordset().addNew({{QStringLiteral("Title"), QStringLiteral("Alien")}});
    // The added movie follows the same rule as the edit: the other program still counts nine until
    // it refreshes, and then ten.
    QCOMPARE(second->recordset().rowCount(), 9);
    second->refresh();
    QCOMPARE(second->recordset().rowCount(), 10);
}

void TestServerCatalogue::rowDeletedByTheOtherProgramIsSaidPlainly()
{
    REELHAUS_REQUIRE_SERVER(m_server);
    const QString catalogue = newServerCatalogue(movies());
    auto first = openOn(catalogue);
    auto second = openOn(catalogue);
    // Both programs are on The Matrix. The first deletes it, while the second still shows the row
    // as it was read.
    first->recordset().deleteCurrent();
    FakeControl title;
    second->bind(&title, QStringLiteral("Title"));
    title.type(QStringLiteral("Edited after the delete"));
    try {
        second->saveCurrent();
        QFAIL("a save into a deleted row succeeded");
    } catch (const DataError& error) {
        QVERIFY2(error.message().contains(QLatin1String("no longer exists")),
                 qPrintable(error.message()));
    }
    // The typed text must still be in the control after the refused save, so the user does not
    // lose it together with the row.
    QCOMPARE(title.value().toString(), QStringLiteral("Edited after the delete"));
}

void TestServerCatalogue::findAfterTheOtherProgramDeletedARow_data()
{
    QTest::addColumn<QString>("backEnd");
    QTest::newRow("file") << QStringLiteral("file");
    QTest::newRow("server") << QStringLiteral("server");
}

// Find Next counts positions in the rows as they were read, whatever others
// deleted since: Edge stays at 4 when the other program deletes The Matrix.
void TestServerCatalogue::findAfterTheOtherProgramDeletedARow()
{
    REELHAUS_REQUIRE_SERVER(m_server);
    QFETCH(QString, backEnd);
    const QString catalogue = catalogueWith(backEnd, movies());
    auto first = openOn(catalogue);
    auto second = openOn(catalogue);
    RecordSet& rows = first->recordset();
    // Starts at eclair, position 3, so that Find Next has to go on from a row that lies after the
    // deleted one.
    rows.move(3);
    second->recordset().deleteCurrent();
    rows.findNext(QStringLiteral("Title = 'Edge'"));
    QVERIFY(!rows.noMatch());
    // Counted in the table as it now stands, Edge would be at 3, since The Matrix is gone. The
    // program still shows nine rows, so the answer must be 4, and in the same way the abyss is
    // found at 1 and not at 0.
    QCOMPARE(rows.currentRow(), 4);
    rows.findFirst(QStringLiteral("Title Like '*abyss'"));
    QCOMPARE(rows.currentRow(), 1);
}

void TestServerCatalogue::sameMovieEditedInTwoPrograms_data()
{
    // Names the field that the second program edits. The first always edits "Staring", so this
    // decides whether the two meet.
    QTest::addColumn<QString>("secondColumn");
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<QString>("saved"); // Staring|Plot
    // The expected texts have the form that castAndPlotOn() returns: the cast, a bar, then the
    // plot. Nothing after the bar means that the plot is still empty.
    QTest::newRow("same field, keep the catalogue's") << "Staring" << false << "Keanu Reeves|";
    QTest::newRow("same field, overwrite") << "Staring" << true << "Carrie-Anne Moss|";
    QTest::newRow("another field") << "Plot" << false << "Keanu Reeves|Neo wakes up.";
}

// Two programs show The Matrix; the first saves a new cast. The second's save
// of the cast is refused, writing nothing, until its user has chosen; its save
// of another field keeps the first's cast.
void TestServerCatalogue::sameMovieEditedInTwoPrograms()
{
    REELHAUS_REQUIRE_SERVER(m_server);
    QFETCH(QString, secondColumn);
    QFETCH(bool, overwrite);
    QFETCH(QString, saved);
    const QString catalogue = newServerCatalogue(movies());
    auto first = openOn(catalogue);
    auto second = openOn(catalogue);
    FakeControl firstStaring, secondStaring, secondPlot;
    first->bind(&firstStaring, QStringLiteral("Staring"));
    second->bind(&secondStaring, QStringLiteral("Staring"));
    second->bind(&secondPlot, QStringLiteral("Plot"));
    // The spy is in place before the first save, so it counts each conflict that the second
    // program announces during the test.
    QSignalSpy found(second.get(), &DataSource::conflictFound);
    firstStaring.type(QStringLiteral("Keanu Reeves"));
    first->saveCurrent();
    const bool sameField = secondColumn == QLatin1String("Staring");
    if (sameField)
        secondStaring.type(QStringLiteral("Carrie-Anne Moss"));
    else
        secondPlot.type(QStringLiteral("Neo wakes up."));

    try {
        second->saveCurrent();
        // Reached when the save went through, which is right for the plot alone. With the cast
        // edited in both programs, a save that succeeds here has lost the first program's text.
        QVERIFY2(!sameField, "the other program's cast was written over");
    } catch (const FieldConflict& conflict) {
        // The opposite case: a conflict over two different fields would be a false alarm.
        QVERIFY2(sameField, qPrintable(conflict.message()));
        QCOMPARE(conflict.fields().size(), 1);
        QCOMPARE(conflict.fields().at(0).column, QStringLiteral("Staring"));
        // The conflict carries both versions, the one now in the catalogue and the one typed here,
        // so that the user can be shown what the choice is between.
        QCOMPARE(conflict.fields().at(0).inFile.toString(), QStringLiteral("Keanu Reeves"));
        QCOMPARE(conflict.fields().at(0).yours.toString(), QStringLiteral("Carrie-Anne Moss"));
        QCOMPARE(found.count(), 1);
        // Checked before the conflict is resolved, to show that the refused save has written
        // nothing.
        QCOMPARE(castAndPlotOn(catalogue), QStringLiteral("Keanu Reeves|"));
        QVERIFY(second->resolveConflict(conflict,
                                        overwrite ? DataSource::ConflictChoice::OverwriteWithMine
                                                  : DataSource::ConflictChoice::KeepFileValues));
        // Resolving changes the control at once: keeping the catalogue's value replaces the typed
        // text, while overwriting leaves it in place for the next save.
        QCOMPARE(secondStaring.value().toString(),
                 overwrite ? QStringLiteral("Carrie-Anne Moss") : QStringLiteral("Keanu Reeves"));
        // After the choice has been made, the same save must go through. The spy's count of 1
        // further down shows that it does not raise the conflict a second time.
        second->saveCurrent();
    }

    QCOMPARE(found.count(), sameField ? 1 : 0);
    QCOMPARE(castAndPlotOn(catalogue), saved);
    // The second program's controls must agree with the catalogue without a refresh. After saving
    // the plot alone, its cast control shows the "Keanu Reeves" that the other program stored.
    QCOMPARE(secondStaring.value().toString() + QLatin1Char('|') + secondPlot.value().toString(),
             saved);
    first->refresh();
    QCOMPARE(firstStaring.value().toString(), saved.section(QLatin1Char('|'), 0, 0));
}

// Another program has written the cast and not yet committed when this one
// saves its own: the save waits for that write and then sees it, instead of
// writing over it.
void TestServerCatalogue::saveWaitingForAnotherProgramsWriteSeesIt()
{
    REELHAUS_REQUIRE_SERVER(m_server);
    const QString catalogue = newServerCatalogue(movies());
    auto ds = openOn(catalogue);
    FakeControl staring;
    ds->bind(&staring, QStringLiteral("Staring"));
    // Typed while the stored cast is still empty, so the other program's write changes the field
    // after this one has read it.
    staring.type(QStringLiteral("Carrie-Anne Moss"));
    // Makes the order certain: the save below starts after the other thread has written its row.
    QSemaphore written;
    std::jthread other([&] {
        // The thread opens a connection of its own, as another program would, and shares none with
        // the data source.
        CatalogueConnection connection(catalogue);
        connection.write(QStringLiteral("Test write"), [&] {
            connection
                .cached(QStringLiteral("UPDATE \"Movies\" SET \"Staring\" = 'Keanu Reeves' "
                                       "WHERE \"Title\" = 'The Matrix'"))
                .run();
            // Released inside the write, so the change has been made but not yet committed when
            // the main thread goes on.
            written.release();
            // Long enough for the save below to reach the row and wait for it.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        });
    });
    written.acquire();
    bool refused = false;
    try {
        ds->saveCurrent();
    } catch (const FieldConflict&) {
        // The result is only noted here and checked after the join, when the other thread has
        // finished with its connection.
        refused = true;
    }
    // Waits until the other write has been committed and its connection closed, so that the check
    // below reads the final state.
    other.join();
    QVERIFY2(refused, "the other program's cast was written over");
    QCOMPARE(castAndPlotOn(catalogue), QStringLiteral("Keanu Reeves|"));
}

void TestServerCatalogue::openingFailsClearly_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("reason");
    // A host that is a folder path means a local socket in that folder. Nothing listens in this
    // one, so the connection fails without any network being involved.
    const QString noServer =
        QStringLiteral("postgresql:///movies?host=%1/no-server").arg(QDir::tempPath());
    QTest::newRow("server down") << noServer << "does not answer";
    QTest::newRow("login refused")
        << m_server.address(QStringLiteral("postgres"), QStringLiteral("nobody-here"))
        << "refused the connection";
    QTest::newRow("no such database")
        << m_server.address(QStringLiteral("no-such-database")) << "refused the connection";
    // The "postgres" database comes with a server and accepts the connection, so the failure is
    // about its content and not about reaching it.
    QTest::newRow("no catalogue in the database")
        << m_server.address(QStringLiteral("postgres")) << "no Movies table";
    // The bracket around the IPv6 address is never closed, so the address fails while it is being
    // read, before a connection is tried.
    QTest::newRow("unreadable address") << "postgresql://[::1"
                                        << "not understood";
}

void TestServerCatalogue::openingFailsClearly()
{
    REELHAUS_REQUIRE_SERVER(m_server);
    QFETCH(QString, catalogue);
    QFETCH(QString, reason);
    try {
        // The exception comes from the refresh inside openOn(). The DataSource made there is
        // released on the way out.
        openOn(catalogue);
        QFAIL("opened");
    } catch (const DataError& error) {
        // The beginning of the message is the same for each cause and says that a server was
        // meant; the reason follows and differs from row to row.
        QVERIFY2(
            error.message().startsWith(QLatin1String("Could not open the catalogue (server \"")),
            qPrintable(error.message()));
        QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
    }
}

void TestServerCatalogue::passwordIsNeverShown()
{
    REELHAUS_REQUIRE_SERVER(m_server);
    // Puts a user and a password into the test server's address. The database does not exist, so
    // opening is bound to fail and an error message is produced for inspection.
    const QString address = m_server.address(QStringLiteral("no-such-database"))
                                .replace(QLatin1String("postgresql:///"),
                                         QLatin1String("postgresql://reelhaus:s3cret-word@/"));
    try {
        openOn(address);
        QFAIL("opened");
    } catch (const DataError& error) {
        QVERIFY2(!error.message().contains(QLatin1String("s3cret")), qPrintable(error.message()));
        // The message must still name the database, so that leaving out the password does not
        // leave the user without a clue to the address.
        QVERIFY2(error.message().contains(QLatin1String("no-such-database")),
                 qPrintable(error.message()));
    }
}

// Runs the companion inside the test process and returns its exit code. Its two output streams are
// added to `output` one after the other, so a caller that makes several runs clears the text in
// between.
int TestServerCatalogue::runCompanion(const QStringList& arguments, QString* output)
{
    // Temporary files take the place of the standard streams; the system removes them when they
    // are closed.
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    // The first argument is the program's own name, as it would be on a command line.
    const int code = catalogue::cli::Companion(QDir::tempPath(), out, err)
                         .run(QStringList{QStringLiteral("reelhaus-catalogue")} + arguments);
    for (std::FILE* stream : {out, err}) {
        // After the run the position is at the end of what was written, so reading has to start
        // from the beginning again.
        std::rewind(stream);
        QByteArray text(4096, '\0');
        // Takes at most 4096 bytes from each stream and cuts the buffer to what was read, so no
        // zero bytes end up in the text. The messages checked here are far shorter than that.
        text.resize(qsizetype(std::fread(text.data(), 1, size_t(text.size()), stream)));
        if (output)
            *output += QString::fromUtf8(text);
        std::fclose(stream);
    }
    return code;
}

// init on an empty database, copy a file there, and back into a new file.
void TestServerCatalogue::companionInitAndCopyBothWays()
{
    REELHAUS_REQUIRE_SERVER(m_server);
    const QString server = m_server.createDatabase(QStringLiteral("companion"));
    QString output;
    QCOMPARE(runCompanion({QStringLiteral("--catalogue"), server, QStringLiteral("init")}, &output),
             0);
    QVERIFY2(output.contains(QLatin1String("Made the catalogue")), qPrintable(output));
    // A new catalogue is not entirely empty: init also fills the Media table with four entries.
    QCOMPARE(valueOn(server, QStringLiteral("SELECT count(*) FROM \"Media\"")).toInt(), 4);

    output.clear();
    // The source comes first and the target second. The target was just made by init and has no
    // movies yet, as copying requires.
    QCOMPARE(runCompanion({QStringLiteral("copy"), m_sharedFile, server}, &output), 0);
    QVERIFY2(output.contains(QLatin1String("Copied 9 movies")), qPrintable(output));
    // Nine titles in the same order on both sides show that the copy kept the table's order, and
    // that letters outside ASCII arrived whole.
    QCOMPARE(titlesOf(openOn(server)->recordset()), titlesOf(openOn(m_sharedFile)->recordset()));

    output.clear();
    // The `-` sends the CSV to the output stream, where the test can read it. The condition uses
    // the same `*` wildcard as the record sources and ignores case, so it finds The Matrix and the
    // abyss.
    QCOMPARE(runCompanion({QStringLiteral("--catalogue"), server, QStringLiteral("export-csv"),
                           QStringLiteral("--where"), QStringLiteral("Title LIKE 'the*'"),
                           QStringLiteral("-")},
                          &output),
             0);
    QVERIFY2(output.contains(QLatin1String("The Matrix")) &&
                 output.contains(QLatin1String("the abyss")) &&
                 !output.contains(QLatin1String("Edge")),
             qPrintable(output));

    // The way back goes into a second catalogue file, which shows that the copy works in either
    // direction and not just towards a server.
    CatalogueCopy back;
    output.clear();
    QCOMPARE(runCompanion({QStringLiteral("copy"), server, back.path()}, &output), 0);
    QVERIFY2(output.contains(QLatin1String("Copied 9 movies")), qPrintable(output));
    QCOMPARE(back.value("SELECT count(*) FROM Movies").toInt(), 9);
    // A number is checked as well as the counts, so a copy that kept the rows but lost their
    // values would be noticed.
    QCOMPARE(back.value("SELECT \"Length\" FROM Movies WHERE Title = 'The Matrix'").toInt(), 136);
    QCOMPARE(back.value("SELECT count(*) FROM Media").toInt(), 4);
}

void TestServerCatalogue::copyIntoACatalogueWithMoviesChangesNothing()
{
    REELHAUS_REQUIRE_SERVER(m_server);
    const QString server = newServerCatalogue({movie("Alien", "VHS")});
    QString output;
    // Exit code 1 reports the refusal, and the message gives the number of movies found in the
    // target.
    QCOMPARE(runCompanion({QStringLiteral("copy"), m_sharedFile, server}, &output), 1);
    QVERIFY2(output.contains(QLatin1String("already holds 1 movies")), qPrintable(output));
    QCOMPARE(titlesOf(openOn(server)->recordset()), QStringList{"Alien"});
    // The lookup table still has its four entries, so the refusal came before anything was copied
    // and not halfway through.
    QCOMPARE(valueOn(server, QStringLiteral("SELECT count(*) FROM \"Media\"")).toInt(), 4);
}

void TestServerCatalogue::initRefusesADatabaseWithACatalogue()
{
    REELHAUS_REQUIRE_SERVER(m_server);
    QString output;
    // Run against the shared server catalogue, which later reads would miss if it were made anew.
    // The count of nine at the end confirms that init left it alone.
    QCOMPARE(runCompanion({QStringLiteral("--catalogue"), m_sharedServer, QStringLiteral("init")},
                          &output),
             1);
    QVERIFY2(output.contains(QLatin1String("already holds a catalogue")), qPrintable(output));
    QCOMPARE(titlesOf(openOn(m_sharedServer)->recordset()).size(), 9);
}

QTEST_GUILESS_MAIN(TestServerCatalogue)
#include "tst_servercatalogue.moc"
