// Data sources over a temporary copy of the delivered catalogue: opening,
// showing and saving bound values, moving, adding, deleting and finding.

#include "catalogue/data/DataError.h"
#include "catalogue/data/DataSource.h"
#include "catalogue/data/FieldConflict.h"
#include "catalogue/data/RecordSet.h"
#include "tests/catalogue/support/CatalogueCopy.h"
#include "tests/catalogue/support/FakeControl.h"

#include <limits>
#include <QDate>
#include <QSignalSpy>
#include <QTest>

using catalogue::data::DataError;
using catalogue::data::DataSource;
using catalogue::data::FieldConflict;
using catalogue::data::RecordSet;

namespace {

// The map is taken by value, so the caller's copy stays as it was. A Title or Media already in it
// is replaced by the two arguments, because QVariantMap::insert overwrites an existing key.
QVariantMap movie(const QString& title, const QVariant& media, QVariantMap more = {})
{
    more.insert(QStringLiteral("Title"), title);
    more.insert(QStringLiteral("Media"), media);
    return more;
}

// Five movies in the table's own order.
QList<QVariantMap> fiveMovies()
{
    // The tests count on these exact rows: row 0 to 4 here is rowid 1 to 5 in the table. Each
    // oddity serves a case: "the Thing" starts in lower case to show whether sorting and matching
    // ignore case, "O'Brien's Day" carries an apostrophe that criteria must double, and "Zulu" has
    // no media, so neither a media filter nor a pattern on Media may return it. Changing a title
    // or adding a movie shifts expected rows and counts throughout the tests.
    return {movie("The Matrix", "DVD",
                  {{"Length", 136}, {"Purchase Cost", 19.99}, {"Rated", 1}, {"MyRating", 5}}),
            movie("Alien", "VHS", {{"Length", 117}}), movie("the Thing", "DVD"),
            movie("O'Brien's Day", "Laser"), movie("Zulu", QVariant())};
}

// Reads each row by its number and leaves the current row alone, which recordSourceForms checks
// straight afterwards. An empty set gives an empty list.
QStringList titlesOf(RecordSet& rows)
{
    QStringList titles;
    for (int row = 0; row < rows.rowCount(); ++row)
        titles << rows.value(row, QStringLiteral("Title")).toString();
    return titles;
}

// A data source opened on the copy, with its record source refreshed.
std::unique_ptr<DataSource> openOn(const CatalogueCopy& copy,
                                   const QString& source = QStringLiteral("Movies"))
{
    // The database name and the record source only take effect with refresh(), so both are set
    // before it. Callers bind their controls after this returns, when row 0 is already current.
    auto ds = std::make_unique<DataSource>(QStringLiteral("Movies"));
    ds->setDatabaseName(copy.path());
    ds->setRecordSource(source);
    ds->refresh();
    return ds;
}

} // namespace

// Qt Test runs the private slots as separate tests; a slot whose name ends in _data is not run by
// itself but supplies the rows for the test of the same name. Each test builds its own
// CatalogueCopy, so no test depends on what another one wrote. Expectations are checked twice
// where it matters: through the data source and its controls, and with SQL sent directly to the
// copy. In an unsorted, unfiltered set, row r is the record with rowid r + 1, so move(3) goes with
// "WHERE rowid = 4".
class TestDataSource : public QObject
{
    Q_OBJECT

private slots:
    void refreshShowsFirstRowInBoundControls();
    void recordSourceForms_data();
    void recordSourceForms();
    void refusedRecordSourceKeepsTheOpenSet();
    void showCurrentDropsTypedText();
    void saveCurrentWritesTheChangedControlsInOneRow();
    void savingLeavesFieldsChangedElsewhere();
    void fieldChangedOnBothSidesWaitsForTheUsersChoice_data();
    void fieldChangedOnBothSidesWaitsForTheUsersChoice();
    void sameChangeOnBothSidesIsNoConflict();
    void valuesRoundTrip_data();
    void valuesRoundTrip();
    void valueThatDoesNotFitIsRefused_data();
    void valueThatDoesNotFitIsRefused();
    void movingWritesChangedValuesFirst();
    void movingWithoutChangesWritesNothing();
    void movingWhenTheWriteFailsStaysAndKeepsTheText();
    void refreshWritesTypedValuesFirst();
    void moveLast();
    void addNewWritesAnEmptyRowAndMakesItCurrent();
    void addNewOnAnEmptyTable();
    void changeWithNoRowToHoldItIsDropped();
    void addNewWithValues_data();
    void addNewWithValues();
    void setValueWritesOneCellAndStays();
    void deleteCurrent_data();
    void deleteCurrent();
    void deleteWithoutCurrentRowIsRefused();
    void find_data();
    void find();
    void findWithRefusedCriteria();
    void twoSourcesSeeEachOthersWrites();
    void setLargerThanItsFirstPage_data();
    void setLargerThanItsFirstPage();
    void findAsTheFirstReadBeyondTheFirstPage_data();
    void findAsTheFirstReadBeyondTheFirstPage();
    void rowsChangedElsewhereWaitForTheNextRefresh();
};

// Here the controls are bound before a database is named, the reverse of the other tests, so the
// first refresh itself has to fill them.
void TestDataSource::refreshShowsFirstRowInBoundControls()
{
    CatalogueCopy copy(fiveMovies());
    DataSource ds(QStringLiteral("Movies"));
    FakeControl title;
    FakeControl length;
    ds.bind(&title, QStringLiteral("Title"));
    ds.bind(&length, QStringLiteral("length")); // names match without regard to case
    ds.setDatabaseName(copy.path());
    ds.setRecordSource(QStringLiteral("Movies"));
    QSignalSpy refreshed(&ds, &DataSource::refreshed);
    // The record set is asked for before anything is open, and this same object must report the
    // move. A refresh therefore has to refill the existing set; replacing the object would leave
    // such listeners connected to the old one.
    QSignalSpy moved(&ds.recordset(), &RecordSet::currentRowChanged);

    ds.refresh();

    QCOMPARE(refreshed.count(), 1);
    // Opening must announce row 0 exactly once, so a listener does not load the first record
    // twice.
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(0).toInt(), 0);
    QCOMPARE(ds.caption(), QStringLiteral("Movies"));
    QCOMPARE(ds.recordset().rowCount(), 5);
    QCOMPARE(ds.recordset().currentRow(), 0);
    QCOMPARE(title.value().toString(), QStringLiteral("The Matrix"));
    QCOMPARE(length.value().toLongLong(), 136);
    QVERIFY(ds.recordset().columnNames().contains(QStringLiteral("Purchase Cost")));
}

void TestDataSource::recordSourceForms_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("titles");

    const QString all = QStringLiteral("Select * From Movies");
    QTest::newRow("table name") << "Movies"
                                << QStringList{"The Matrix", "Alien", "the Thing", "O'Brien's Day",
                                               "Zulu"};
    QTest::newRow("media filter") << "Select * From Movies Where Media = 'DVD'"
                                  << QStringList{"The Matrix", "the Thing"};
    QTest::newRow("filter matches without regard to case")
        << "SELECT * FROM Movies WHERE Media = 'laser'" << QStringList{"O'Brien's Day"};
    // Without regard to case the order ends with "the matrix", "the thing", "zulu". A bytewise
    // sort would put the lower-case "the Thing" after "Zulu", and so first when descending, which
    // is what this row and the next would catch.
    QTest::newRow("header sort, descending, case-insensitive")
        << all + " Order By [Title] DESC"
        << QStringList{"Zulu", "the Thing", "The Matrix", "O'Brien's Day", "Alien"};
    QTest::newRow("toolbar sort") << all + " Order By Title ASC"
                                  << QStringList{"Alien", "O'Brien's Day", "The Matrix",
                                                 "the Thing", "Zulu"};
    QTest::newRow("filter and sort")
        << "Select * from Movies Where Media = 'DVD' Order By [Title] DESC"
        << QStringList{"the Thing", "The Matrix"};
    // A filter that matches nothing is a valid source: it opens an empty set and does not throw.
    QTest::newRow("filter with no match")
        << "Select * From Movies Where Media = 'VCD'" << QStringList{};
}

void TestDataSource::recordSourceForms()
{
    QFETCH(QString, source);
    QFETCH(QStringList, titles);
    CatalogueCopy copy(fiveMovies());
    auto ds = openOn(copy, source);

    QCOMPARE(titlesOf(ds->recordset()), titles);
    // An empty set has no current row, which is reported as -1; any other set starts on row 0.
    QCOMPARE(ds->recordset().currentRow(), titles.isEmpty() ? -1 : 0);
}

void TestDataSource::refusedRecordSourceKeepsTheOpenSet()
{
    CatalogueCopy copy(fiveMovies());
    auto ds = openOn(copy);
    // Row 2 is chosen because a reopened set would start on row 0; still being on row 2 afterwards
    // shows that the old set was never closed.
    ds->recordset().move(2);
    QSignalSpy refreshed(ds.get(), &DataSource::refreshed);

    // The three sources fail for different reasons: not a Select, a second statement after the
    // first, and a table that does not exist.
    for (const QString& refused : {QStringLiteral("Delete From Movies"),
                                   QStringLiteral("Select * From Movies; Drop Table Movies"),
                                   QStringLiteral("Select * From Nowhere")}) {
        ds->setRecordSource(refused);
        try {
            ds->refresh();
            QFAIL(qPrintable("refused nothing: " + refused));
        } catch (const DataError& error) {
            // section(' ', -1) takes the last word of the source, so the message has to contain
            // "Movies", "Movies" and "Nowhere" in turn.
            QVERIFY2(error.message().contains(refused.section(QLatin1Char(' '), -1)),
                     qPrintable(error.message()));
        }
    }
    // The signal is kept for a refresh that succeeded; listeners must not be told of a new set
    // when the old one is still in place.
    QCOMPARE(refreshed.count(), 0);
    QCOMPARE(ds->recordset().rowCount(), 5);
    QCOMPARE(ds->recordset().currentRow(), 2);
    // Five movies remain, so neither the Delete nor the Drop Table was carried out on its way to
    // being refused.
    QCOMPARE(copy.value("SELECT count(*) FROM Movies").toInt(), 5);
}

void TestDataSource::showCurrentDropsTypedText()
{
    CatalogueCopy copy(fiveMovies());
    auto ds = openOn(copy);
    FakeControl title;
    ds->bind(&title, QStringLiteral("Title"));
    title.type(QStringLiteral("typed, not saved"));

    // showCurrent() is the way to discard an edit: it reloads the controls from the current row
    // and clears their modified state, without writing. Moving, finding and refreshing do the
    // opposite and save the edit first.
    ds->showCurrent();

    QCOMPARE(title.value().toString(), QStringLiteral("The Matrix"));
    QVERIFY(!title.isModified());
    QCOMPARE(copy.value("SELECT Title FROM Movies WHERE rowid = 1").toString(),
             QStringLiteral("The Matrix"));
}

void TestDataSource::saveCurrentWritesTheChangedControlsInOneRow()
{
    CatalogueCopy copy(fiveMovies());
    auto ds = openOn(copy);
    FakeControl title, length, staring;
    ds->bind(&title, QStringLiteral("Title"));
    ds->bind(&length, QStringLiteral("Length"));
    ds->bind(&staring, QStringLiteral("Staring"));
    // The controls follow the move to row 1, "Alien", whose Length of 117 is left untyped so the
    // save has a bound but unchanged field to pass over.
    ds->recordset().move(1);
    title.type(QStringLiteral("Aliens"));
    staring.type(QStringLiteral("Sigourney Weaver"));

    ds->saveCurrent();

    // In SQL, joining with || gives NULL as soon as one part is NULL, so this single comparison
    // also shows that all three columns hold a value.
    QCOMPARE(copy.column("SELECT Title || '|' || Length || '|' || Staring FROM Movies "
                         "WHERE rowid = 2"),
             QVariantList{QStringLiteral("Aliens|117|Sigourney Weaver")});
    // None of the five movies starts with a cast, so a count of 1 means that the save touched the
    // current row and no other.
    QCOMPARE(copy.value("SELECT count(*) FROM Movies WHERE Staring IS NOT NULL").toInt(), 1);
    QVERIFY(!title.isModified() && !staring.isModified());
    QCOMPARE(ds->recordset().currentValue(QStringLiteral("Title")).toString(),
             QStringLiteral("Aliens"));
}

// Another program changed the plot and the cast of the movie after this data
// source read it; a save of the title leaves both as the other program wrote
// them, and shows them.
void TestDataSource::savingLeavesFieldsChangedElsewhere()
{
    CatalogueCopy copy(fiveMovies());
    auto ds = openOn(copy);
    FakeControl title, staring, plot;
    ds->bind(&title, QStringLiteral("Title"));
    ds->bind(&staring, QStringLiteral("Staring"));
    ds->bind(&plot, QStringLiteral("Plot"));
    // The update comes after binding, so the controls for the cast and the plot now hold outdated
    // empty values. A save that wrote every bound control would erase what the other program
    // stored.
    copy.exec("UPDATE Movies SET Staring = 'Keanu Reeves', Plot = 'Neo wakes up.' "
              "WHERE rowid = 1");

    ds->saveCurrent(); // nothing changed: nothing written
    title.type(QStringLiteral("The Matrix (1999)"));
    ds->saveCurrent();

    QCOMPARE(copy.column("SELECT Title || '|' || Staring || '|' || Plot FROM Movies "
                         "WHERE rowid = 1"),
             QVariantList{QStringLiteral("The Matrix (1999)|Keanu Reeves|Neo wakes up.")});
    // A save also brings the controls up to date with the row in the file, including fields the
    // user did not touch.
    QCOMPARE(staring.value().toString(), QStringLiteral("Keanu Reeves"));
    QCOMPARE(plot.value().toString(), QStringLiteral("Neo wakes up."));
}

// Both this data source and another program changed the cast. Every write of
// the typed values is refused, writing nothing, until the user has chosen;
// then the next save writes what is left.
void TestDataSource::fieldChangedOnBothSidesWaitsForTheUsersChoice_data()
{
    // "write" picks the call that triggers the write, since save, move, refresh and find all save
    // typed values first and must all stop at a conflict. "overwrite" picks the user's answer.
    QTest::addColumn<QString>("write");
    QTest::addColumn<bool>("overwrite");
    QTest::newRow("save, keep the file's") << "save" << false;
    QTest::newRow("save, overwrite") << "save" << true;
    QTest::newRow("move, keep the file's") << "move" << false;
    QTest::newRow("refresh, overwrite") << "refresh" << true;
    QTest::newRow("find, keep the file's") << "find" << false;
}

void TestDataSource::fieldChangedOnBothSidesWaitsForTheUsersChoice()
{
    QFETCH(QString, write);
    QFETCH(bool, overwrite);
    CatalogueCopy copy(fiveMovies());
    auto ds = openOn(copy);
    FakeControl title, staring, length;
    ds->bind(&title, QStringLiteral("Title"));
    ds->bind(&staring, QStringLiteral("Staring"));
    ds->bind(&length, QStringLiteral("Length"));
    QSignalSpy found(ds.get(), &DataSource::conflictFound);
    // The three fields cover the three cases. Title changes only here, Staring changes to
    // different values on both sides, and Length becomes 150 on both sides. Only Staring is a
    // conflict.
    copy.exec("UPDATE Movies SET Staring = 'Keanu Reeves', Length = 150 WHERE rowid = 1");
    title.type(QStringLiteral("The Matrix (1999)"));
    staring.type(QStringLiteral("Carrie-Anne Moss"));
    length.type(QStringLiteral("150")); // the same change as the other program's

    try {
        if (write == "save")
            ds->saveCurrent();
        else if (write == "move")
            ds->recordset().move(2);
        else if (write == "refresh")
            ds->refresh();
        else
            ds->recordset().findFirst(QStringLiteral("Title LIKE 'Z*'"));
        // Reaching this line means that the call returned normally, so a conflicting write went
        // through unreported.
        QFAIL("a field changed on both sides was written over");
    } catch (const FieldConflict& conflict) {
        // Length is absent from the list because both sides agree on 150, and Title because the
        // file still holds the value that was read.
        QCOMPARE(conflict.fields().size(), 1);
        QCOMPARE(conflict.fields().at(0).column, QStringLiteral("Staring"));
        QCOMPARE(conflict.fields().at(0).inFile.toString(), QStringLiteral("Keanu Reeves"));
        QCOMPARE(conflict.fields().at(0).yours.toString(), QStringLiteral("Carrie-Anne Moss"));
        QVERIFY2(conflict.message().contains("changed by another user") &&
                     conflict.message().contains(copy.path()),
                 qPrintable(conflict.message()));
        // The conflict is announced by the signal as well as by the exception, once for the one
        // attempt made so far.
        QCOMPARE(found.count(), 1);
        // A move, refresh or find that could not save first must not leave the row, or the typed
        // values would lose the record they belong to.
        QCOMPARE(ds->recordset().currentRow(), 0);
        // The title had no conflict of its own but is still not written: the row is saved as a
        // whole or not at all.
        QCOMPARE(copy.value("SELECT Title || '|' || Staring FROM Movies WHERE rowid = 1"),
                 QVariant("The Matrix|Keanu Reeves"));
        QCOMPARE(staring.value().toString(), QStringLiteral("Carrie-Anne Moss"));
        // Trying again does not count as a choice. The conflict stays until resolveConflict() is
        // called, so a second save cannot slip the typed cast over the other program's.
        QVERIFY_THROWS_EXCEPTION(FieldConflict, ds->saveCurrent());

        // The choice is made inside the handler because conflict refers to the exception object,
        // which is destroyed when the handler ends.
        QVERIFY(ds->resolveConflict(conflict, overwrite
                                                  ? DataSource::ConflictChoice::OverwriteWithMine
                                                  : DataSource::ConflictChoice::KeepFileValues));
    }
    // Resolving only settles which cast counts; this save then writes the title, which was held
    // back together with it. With "keep" the typed cast is given up, with "overwrite" it is
    // written over "Keanu Reeves".
    ds->saveCurrent();

    const QString cast = overwrite ? "Carrie-Anne Moss" : "Keanu Reeves";
    QCOMPARE(copy.value("SELECT Title || '|' || Staring || '|' || Length FROM Movies "
                        "WHERE rowid = 1"),
             QVariant("The Matrix (1999)|" + cast + "|150"));
    // After the save the control shows the value that won, and it no longer counts as changed, so
    // a later move has nothing left to write for it.
    QCOMPARE(staring.value().toString(), cast);
    QVERIFY(!staring.isModified());
}

void TestDataSource::sameChangeOnBothSidesIsNoConflict()
{
    CatalogueCopy copy(fiveMovies());
    auto ds = openOn(copy);
    FakeControl staring;
    ds->bind(&staring, QStringLiteral("Staring"));
    ds->recordset().move(1);
    copy.exec("UPDATE Movies SET Staring = 'Sigourney Weaver' WHERE rowid = 2");
    staring.type(QStringLiteral("Sigourney Weaver"));

    // The move has to save the typed cast first. Since the file already holds the same text there
    // is nothing to choose between, and the move must go through without a FieldConflict.
    ds->recordset().move(0);

    QCOMPARE(copy.value("SELECT Staring FROM Movies WHERE rowid = 2").toString(),
             QStringLiteral("Sigourney Weaver"));
}

void TestDataSource::valuesRoundTrip_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("typed");
    // quote() gives the value as an SQL literal, so the expected string shows the storage type as
    // well: 142 is an integer, 20.0 a real number, text stands in apostrophes, and NULL differs
    // from an empty text ''.
    QTest::addColumn<QString>("stored"); // quote() of the stored value
    QTest::addColumn<QVariant>("shown");

    QTest::newRow("money exact") << "Purchase Cost" << QVariant("19.99") << "19.99"
                                 << QVariant(19.99);
    // A dollar sign and the space after it are accepted and dropped; the result is stored as a
    // number, not as the text that was typed.
    QTest::newRow("money with dollar sign")
        << "Purchase Cost" << QVariant("$ 20") << "20.0" << QVariant(20.0);
    QTest::newRow("money, many cents")
        << "Purchase Cost" << QVariant("1234567.89") << "1234567.89" << QVariant(1234567.89);
    // At this size neighbouring doubles are 0.125 apart, so .5807 is held as the nearest step,
    // .625. That is why quote() prints ...477625015e+14 and not the digits that were typed.
    QTest::newRow("money, the most a currency amount holds")
        << "Purchase Cost" << QVariant("922337203685477.5807") << "9.22337203685477625015e+14"
        << QVariant(922337203685477.5807);
    // Leading and trailing zeros add nothing to the amount, so they must not count against the
    // range or the number of decimals.
    QTest::newRow("money, the least, with zeros")
        << "Purchase Cost" << QVariant("-00922337203685477.580700") << "-9.22337203685477625015e+14"
        << QVariant(-922337203685477.5807);
    QTest::newRow("money, a point and cents")
        << "Purchase Cost" << QVariant(".5") << "0.5" << QVariant(0.5);
    // Blanks around a number are ignored, unlike blanks in a text field, which the last row of
    // this table expects to be kept.
    QTest::newRow("whole number") << "Length" << QVariant(" 142 ") << "142"
                                  << QVariant(qlonglong(142));
    QTest::newRow("negative whole number")
        << "No Discs" << QVariant("-1") << "-1" << QVariant(qlonglong(-1));
    QTest::newRow("rating as its digit")
        << "MyRating" << QVariant("3") << "3" << QVariant(qlonglong(3));
    // 29 February exists in 2024, a leap year; the same day in 2023 is among the refused values.
    // Dates are stored as text in year-month-day order.
    QTest::newRow("date") << "Purchase Date" << QVariant(QDate(2024, 2, 29)) << "'2024-02-29'"
                          << QVariant(QDate(2024, 2, 29));
    QTest::newRow("date as text") << "Last Viewed" << QVariant("2023-12-31") << "'2023-12-31'"
                                  << QVariant(QDate(2023, 12, 31));
    QTest::newRow("yes") << "Rated" << QVariant(true) << "1" << QVariant(true);
    QTest::newRow("no") << "LentOut" << QVariant(false) << "0" << QVariant(false);
    // A flag has three states: 1, 0 and empty. Clearing it must store NULL, since 0 would turn
    // "not known" into "no".
    QTest::newRow("empty flag") << "Rated" << QVariant() << "NULL" << QVariant();
    // An emptied field of any of these types is stored as NULL, never as 0 or ''.
    QTest::newRow("empty number") << "Length" << QVariant("") << "NULL" << QVariant();
    QTest::newRow("empty date") << "Date Lent" << QVariant() << "NULL" << QVariant();
    QTest::newRow("empty text") << "Title" << QVariant("") << "NULL" << QVariant();
    // Text is data from end to end: the blanks, the accented and Japanese letters and the
    // apostrophe come back unchanged, and the words that look like SQL are simply stored. The
    // doubled apostrophe in the expected value comes from quote(), not from the file.
    QTest::newRow("text kept as typed")
        << "Title" << QVariant("  Amélie – 東京 '; DROP TABLE Movies; --")
        << "'  Amélie – 東京 ''; DROP TABLE Movies; --'"
        << QVariant("  Amélie – 東京 '; DROP TABLE Movies; --");
}

void TestDataSource::valuesRoundTrip()
{
    QFETCH(QString, column);
    QFETCH(QVariant, typed);
    QFETCH(QString, stored);
    QFETCH(QVariant, shown);
    CatalogueCopy copy(fiveMovies());
    auto ds = openOn(copy);
    FakeControl control;
    ds->bind(&control, column);
    control.type(typed);

    ds->saveCurrent();

    // The column name goes between double quotes because names such as "Purchase Cost" contain a
    // space.
    const QString sql = QStringLiteral("SELECT quote(\"%1\") FROM Movies WHERE rowid = 1");
    QCOMPARE(copy.value(sql.arg(column)).toString(), stored);
    // After a save the control shows the value as stored, not as typed: "$ 20" turns into 20.0 and
    // an empty string into a null value.
    QCOMPARE(control.value(), shown);
    // A second data source reads the value back from the file, so the result cannot come from
    // something the first one still holds in memory.
    auto reopened = openOn(copy);
    QCOMPARE(reopened->recordset().currentValue(column), shown);
}

void TestDataSource::valueThatDoesNotFitIsRefused_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("typed");

    QTest::newRow("letters in a whole number") << "Length" << QVariant("abc");
    // A fraction is refused rather than rounded or cut off, since either would store a number the
    // user did not type.
    QTest::newRow("fraction in a whole number") << "No Discs" << QVariant("1.5");
    // The largest signed 16-bit number is 32767, so this is the first value past the limit.
    QTest::newRow("beyond 16 bits") << "Length" << QVariant("32768");
    QTest::newRow("rating above 5") << "MyRating" << QVariant("6");
    // The comma is not taken as a decimal point or as a thousands separator; reading "12,50"
    // either way could store the wrong amount.
    QTest::newRow("money with a comma") << "Purchase Cost" << QVariant("12,50");
    QTest::newRow("money in words") << "Purchase Cost" << QVariant("ten dollars");
    QTest::newRow("money in exponent form") << "Purchase Cost" << QVariant("1e400");
    // A 1 followed by 400 zeros is far above the largest double, about 1.8e308, and would become
    // infinity when converted. It has to be refused although each character is a digit.
    QTest::newRow("money a double holds as infinity")
        << "Purchase Cost" << QVariant(QStringLiteral("1") + QString(400, u'0'));
    // This amount and the accepted ...477.5807 become the same double, ...477.625, so the limit
    // cannot be checked after the conversion. It has to be checked on the digits as typed; the
    // next row tests the same at the negative end.
    QTest::newRow("money just beyond the currency range")
        << "Purchase Cost" << QVariant("922337203685477.5808");
    QTest::newRow("money just below the currency range")
        << "Purchase Cost" << QVariant("-922337203685477.58071");
    // This value arrives as a double and not as text, so a check made only on typed digits would
    // not meet it.
    QTest::newRow("money infinite")
        << "Purchase Cost" << QVariant(std::numeric_limits<double>::infinity());
    QTest::newRow("money, only a point") << "Purchase Cost" << QVariant(".");
    QTest::newRow("no such day") << "Purchase Date" << QVariant("2023-02-29");
    QTest::newRow("not a date") << "Last Viewed" << QVariant("yesterday");
    QTest::newRow("not a flag") << "Rated" << QVariant("maybe");
}

void TestDataSource::valueThatDoesNotFitIsRefused()
{
    QFETCH(QString, column);
    QFETCH(QVariant, typed);
    CatalogueCopy copy(fiveMovies());
    auto ds = openOn(copy);
    FakeControl title, control;
    ds->bind(&title, QStringLiteral("Title"));
    ds->bind(&control, column);
    // A valid change is typed next to the bad value to show that one refused field holds back the
    // whole row.
    title.type(QStringLiteral("changed title"));
    control.type(typed);
    // quote() turns NULL into the word NULL. Without it, || would make the whole line NULL for the
    // movies that lack a length or a cost, and a change in them could go unseen. All five rows are
    // compared, not just the current one.
    const QVariantList before = copy.column("SELECT quote(Title) || quote(Length) || "
                                            "quote(\"Purchase Cost\") || quote(Rated) FROM Movies");

    try {
        ds->saveCurrent();
        QFAIL("the value was accepted");
    } catch (const DataError& error) {
        QVERIFY2(error.message().contains(column), qPrintable(error.message()));
        // A long value is named by its beginning.
        QVERIFY2(error.message().contains(typed.toString().left(40)), qPrintable(error.message()));
    }

    QCOMPARE(copy.column("SELECT quote(Title) || quote(Length) || quote(\"Purchase Cost\") || "
                         "quote(Rated) FROM Movies"),
             before);
    // The refused text stays in the control, still marked as changed, so the user can correct it
    // and save again. The valid title beside it is kept in the same way.
    QCOMPARE(control.value(), typed);
    QCOMPARE(title.value().toString(), QStringLiteral("changed title"));
    QVERIFY(control.isModified() && title.isModified());
}

void TestDataSource::movingWritesChangedValuesFirst()
{
    CatalogueCopy copy(fiveMovies());
    auto ds = openOn(copy);
    FakeControl staring;
    ds->bind(&staring, QStringLiteral("Staring"));
    QSignalSpy moved(&ds->recordset(), &RecordSet::currentRowChanged);
    staring.type(QStringLiteral("Keanu Reeves"));

    ds->recordset().move(3);

    // The text belongs to the row being left, rowid 1; written after the move, it would have
    // landed in rowid 4.
    QCOMPARE(copy.value("SELECT Staring FROM Movies WHERE rowid = 1").toString(),
             QStringLiteral("Keanu Reeves"));
    QCOMPARE(ds->recordset().currentRow(), 3);
    // Saving on the way out must not announce a move of its own: listeners hear once, with the new
    // row.
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(0).toInt(), 3);
    // "O'Brien's Day" has no cast, so the control must be emptied; otherwise the cast of the
    // previous movie would appear to belong to this one.
    QVERIFY(staring.value().isNull());
    QVERIFY(!staring.isModified());
}

void TestDataSource::movingWithoutChangesWritesNothing()
{
    CatalogueCopy copy(fiveMovies());
    auto ds = openOn(copy);
    FakeControl title;
    ds->bind(&title, QStringLiteral("Title"));
    // The control still holds "The Matrix". It was not typed into, so the move must not write that
    // outdated title back over the other program's.
    copy.exec("UPDATE Movies SET Title = 'Changed elsewhere' WHERE rowid = 1");

    ds->recordset().move(1);

    QCOMPARE(copy.value("SELECT Title FROM Movies WHERE rowid = 1").toString(),
             QStringLiteral("Changed elsewhere"));
}

void TestDataSource::movingWhenTheWriteFailsStaysAndKeepsTheText()
{
    CatalogueCopy copy(fiveMovies());
    auto ds = openOn(copy);
    FakeControl length;
    ds->bind(&length, QStringLiteral("Length"));
    length.type(QStringLiteral("two hours"));

    // Both calls would leave row 0, to "Alien" and to "Zulu". Since the length cannot be saved,
    // each throws before moving, and the second one shows that the text is still pending after the
    // first failure.
    QVERIFY_THROWS_EXCEPTION(DataError, ds->recordset().move(1));
    QVERIFY_THROWS_EXCEPTION(DataError, ds->recordset().findFirst("Title LIKE 'Z*'"));

    QCOMPARE(ds->recordset().currentRow(), 0);
    QCOMPARE(length.value().toString(), QStringLiteral("two hours"));
    QCOMPARE(copy.value("SELECT Length FROM Movies WHERE rowid = 1").toInt(), 136);
}

void TestDataSource::refreshWritesTypedValuesFirst()
{
    CatalogueCopy copy(fiveMovies());
    auto ds = openOn(copy);
    FakeControl plot;
    ds->bind(&plot, QStringLiteral("Plot"));
    plot.type(QStringLiteral("Neo wakes up."));
    // The new source leaves out "The Matrix", which is on DVD. The plot must therefore be saved
    // while the old set is still open; afterwards no row would be there to take it.
    ds->setRecordSource(QStringLiteral("Select * From Movies Where Media = 'VHS'"));

    ds->refresh();

    QCOMPARE(copy.value("SELECT Plot FROM Movies WHERE rowid = 1").toString(),
             QStringLiteral("Neo wakes up."));
    QCOMPARE(titlesOf(ds->recordset()), QStringList{"Alien"});
}

void TestDataSource::moveLast()
{
    CatalogueCopy copy(fiveMovies());
    auto ds = openOn(copy, QStringLiteral("Select * From Movies Order By Title ASC"));
    FakeControl title;
    ds->bind(&title, QStringLiteral("Title"));

    ds->recordset().moveLast();

    // Sorted by title, the rows are Alien, O'Brien's Day, The Matrix, the Thing, Zulu, so the last
    // is row 4.
    QCOMPARE(ds->recordset().currentRow(), 4);
    QCOMPARE(title.value().toString(), QStringLiteral("Zulu"));
    // Valid rows run from 0 to rowCount() - 1. A row outside that range is an error, not a move to
    // the nearest end.
    QVERIFY_THROWS_EXCEPTION(DataError, ds->recordset().move(5));
    QVERIFY_THROWS_EXCEPTION(DataError, ds->recordset().move(-1));
}

void TestDataSource::addNewWritesAnEmptyRowAndMakesItCurrent()
{
    CatalogueCopy copy(fiveMovies());
    // The filter leaves two rows, "The Matrix" and "the Thing". The added row has no media and so
    // does not match the filter, but it must still appear, as row 2, so that the user can fill it
    // in.
    auto ds = openOn(copy, QStringLiteral("Select * From Movies Where Media = 'DVD'"));
    FakeControl title, rated;
    ds->bind(&title, QStringLiteral("Title"));
    ds->bind(&rated, QStringLiteral("Rated"));
    title.type(QStringLiteral("The Matrix Reloaded"));
    QSignalSpy rowsChanged(&ds->recordset(), &RecordSet::rowsChanged);

    ds->recordset().addNew();

    QCOMPARE(rowsChanged.count(), 1);
    QCOMPARE(ds->recordset().rowCount(), 3);
    QCOMPARE(ds->recordset().currentRow(), 2);
    QVERIFY(title.value().isNull());
    QVERIFY(rated.value().isNull());
    QCOMPARE(copy.value("SELECT count(*) FROM Movies").toInt(), 6);
    // The new row holds NULL in these columns rather than defaults such as 0 or an empty text, and
    // it is the only such row in the table.
    QCOMPARE(copy.value("SELECT count(*) FROM Movies WHERE Title IS NULL AND Media IS NULL "
                        "AND Rated IS NULL AND \"Purchase Cost\" IS NULL")
                 .toInt(),
             1);
    // What was typed into the row left behind was written first.
    QCOMPARE(copy.value("SELECT Title FROM Movies WHERE rowid = 1").toString(),
             QStringLiteral("The Matrix Reloaded"));
}

void TestDataSource::addNewOnAnEmptyTable()
{
    CatalogueCopy copy;
    auto ds = openOn(copy, QStringLiteral("Select * From Movies"));
    QCOMPARE(ds->recordset().currentRow(), -1);

    // On an empty set moveLast() does nothing and does not throw, unlike move() with a row that
    // does not exist.
    ds->recordset().moveLast();
    ds->recordset().addNew();
    ds->recordset().moveLast();

    QCOMPARE(ds->recordset().rowCount(), 1);
    QCOMPARE(ds->recordset().currentRow(), 0);
    QCOMPARE(copy.value("SELECT count(*) FROM Movies").toInt(), 1);
}

// On an empty set a control may still be given a value (the borrower
// "Nobody" of a movie that is not lent out); no row can hold it, so neither a
// refresh nor adding a row tries to write it anywhere.
void TestDataSource::changeWithNoRowToHoldItIsDropped()
{
    CatalogueCopy copy;
    auto ds = openOn(copy);
    FakeControl lentTo;
    ds->bind(&lentTo, QStringLiteral("Lent To"));
    lentTo.type(QStringLiteral("Nobody"));

    ds->setRecordSource(QStringLiteral("Select * From Movies Where Media = 'DVD'"));
    ds->refresh();
    // The refresh clears the changed state as well. Had it stayed, the value would be carried
    // along and written to the first row that came to exist.
    QVERIFY(!lentTo.isModified());
    lentTo.type(QStringLiteral("Nobody"));
    ds->recordset().addNew();

    QCOMPARE(ds->recordset().rowCount(), 1);
    QCOMPARE(copy.value("SELECT count(*) FROM Movies").toInt(), 1);
    // The new row must not inherit "Nobody": the text was typed before the row existed, so the
    // column stays empty.
    QVERIFY(copy.value("SELECT \"Lent To\" FROM Movies").isNull());
    QVERIFY(lentTo.value().isNull());
}

void TestDataSource::addNewWithValues_data()
{
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<bool>("added");

    QTest::newRow("text and number") << QVariantMap{{"Title", "Ran"}, {"Length", "160"}} << true;
    QTest::newRow("quote in the text") << QVariantMap{{"Title", "It's \"Ran\"; --"}} << true;
    // Title is valid here and Length is not. The values are checked before a row is kept, so no
    // half-filled movie may remain.
    QTest::newRow("a value that does not fit adds nothing")
        << QVariantMap{{"Title", "Ran"}, {"Length", "long"}} << false;
    // The key starts like a real column name but contains a double quote, the character that
    // closes a quoted name in SQL. Only a name that matches a column may be used.
    QTest::newRow("an unknown column adds nothing")
        << QVariantMap{{"Title", "Ran"}, {"Title\" = 1; --", "x"}} << false;
}

void TestDataSource::addNewWithValues()
{
    QFETCH(QVariantMap, values);
    QFETCH(bool, added);
    CatalogueCopy copy(fiveMovies());
    auto ds = openOn(copy);
    // Row 1 is neither where a fresh set starts nor where an added row lands, so the checks below
    // can tell a refused call from a completed one.
    ds->recordset().move(1);

    if (!added) {
        QVERIFY_THROWS_EXCEPTION(DataError, ds->recordset().addNew(values));
        QCOMPARE(ds->recordset().rowCount(), 5);
        QCOMPARE(ds->recordset().currentRow(), 1);
        QCOMPARE(copy.value("SELECT count(*) FROM Movies").toInt(), 5);
        return;
    }
    ds->recordset().addNew(values);
    QCOMPARE(ds->recordset().rowCount(), 6);
    QCOMPARE(ds->recordset().currentRow(), 5);
    // The new movie is the sixth record. Values are compared as text because "160" was passed as a
    // string and is stored as a number.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        QCOMPARE(
            copy.value(QStringLiteral("SELECT \"%1\" FROM Movies WHERE rowid = 6").arg(it.key()))
                .toString(),
            it.value().toString());
}

void TestDataSource::setValueWritesOneCellAndStays()
{
    CatalogueCopy copy(fiveMovies());
    auto ds = openOn(copy);
    FakeControl title;
    ds->bind(&title, QStringLiteral("Title"));
    QSignalSpy changed(&ds->recordset(), &RecordSet::rowValuesChanged);

    // setValue() writes to the given row at once, without making it current: row 3 is changed
    // while row 0 stays current and in the controls. Listeners learn the row number from the
    // signal.
    ds->recordset().setValue(3, QStringLiteral("Length"), QStringLiteral("95"));

    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 3);
    QCOMPARE(ds->recordset().currentRow(), 0);
    QCOMPARE(title.value().toString(), QStringLiteral("The Matrix"));
    QCOMPARE(ds->recordset().value(3, QStringLiteral("Length")).toInt(), 95);
    QCOMPARE(copy.value("SELECT Length FROM Movies WHERE rowid = 4").toInt(), 95);

    // The value rules are the same as for typed text, and the row must exist: the last one is 4,
    // so 5 is refused. Neither call may change the file.
    QVERIFY_THROWS_EXCEPTION(DataError, ds->recordset().setValue(3, "Length", "ninety"));
    QVERIFY_THROWS_EXCEPTION(DataError, ds->recordset().setValue(5, "Title", "Beyond the end"));
    QCOMPARE(copy.value("SELECT Length FROM Movies WHERE rowid = 4").toInt(), 95);
    QCOMPARE(copy.value("SELECT count(*) FROM Movies WHERE Title = 'Beyond the end'").toInt(), 0);
}

void TestDataSource::deleteCurrent_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("currentAfter");
    QTest::addColumn<QString>("titleAfter");

    // The row number stays where it was, so the next movie moves up into it. Only when the last
    // row goes does the number drop by one: deleting row 4 of five leaves rows 0 to 3, and row 3
    // becomes current.
    QTest::newRow("first row, the next follows") << 0 << 0 << "Alien";
    QTest::newRow("middle row, the next follows") << 2 << 2 << "O'Brien's Day";
    QTest::newRow("last row, the new last one") << 4 << 3 << "O'Brien's Day";
}

void TestDataSource::deleteCurrent()
{
    QFETCH(int, row);
    QFETCH(int, currentAfter);
    QFETCH(QString, titleAfter);
    CatalogueCopy copy(fiveMovies());
    auto ds = openOn(copy);
    FakeControl title;
    ds->bind(&title, QStringLiteral("Title"));
    ds->recordset().move(row);
    const QString deleted = title.value().toString();
    // Text typed into the row being deleted goes with it. It must not be saved first, nor end up
    // in the movie that becomes current, which the title check below would show.
    title.type(QStringLiteral("typed into the row being deleted"));

    ds->recordset().deleteCurrent();

    QCOMPARE(ds->recordset().rowCount(), 4);
    QCOMPARE(ds->recordset().currentRow(), currentAfter);
    QCOMPARE(title.value().toString(), titleAfter);
    QCOMPARE(copy.value("SELECT count(*) FROM Movies WHERE Title = ?", {deleted}).toInt(), 0);
    QCOMPARE(copy.value("SELECT count(*) FROM Movies").toInt(), 4);
    QVERIFY(!titlesOf(ds->recordset()).contains(deleted));
}

void TestDataSource::deleteWithoutCurrentRowIsRefused()
{
    CatalogueCopy copy({movie("Only", "DVD")});
    auto ds = openOn(copy);
    ds->recordset().deleteCurrent();
    QCOMPARE(ds->recordset().currentRow(), -1);

    // With no current row, deleting and saving are errors. This differs from refresh() and
    // addNew(), which drop pending text when no row can hold it.
    QVERIFY_THROWS_EXCEPTION(DataError, ds->recordset().deleteCurrent());
    QVERIFY_THROWS_EXCEPTION(DataError, ds->saveCurrent());
    QCOMPARE(copy.value("SELECT count(*) FROM Movies").toInt(), 0);
}

void TestDataSource::find_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("criteria");
    // The current row after find first, then after each find next; -1 is no match.
    QTest::addColumn<QList<int>>("rows");

    const QString all = QStringLiteral("Select * From Movies");
    // The asterisk stands for any run of characters and case is ignored, so "The Matrix" (0) and
    // "the Thing" (2) match. The third find has nothing left and does not start again from the
    // top.
    QTest::newRow("title prefix, any case") << all << "Title LIKE 'the*'" << QList<int>{0, 2, -1};
    QTest::newRow("apostrophe doubled") << all << "Title LIKE 'O''Brien*'" << QList<int>{3, -1};
    QTest::newRow("no match") << all << "Title LIKE 'Xyz*'" << QList<int>{-1};
    QTest::newRow("empty pattern skips empty values")
        << all << "Media LIKE '*'" << QList<int>{0, 1, 2, 3, -1};
    // SQL's own wildcard must be taken literally here. Passed on as it is, "%" would match every
    // title; as a plain character it matches none of the five.
    QTest::newRow("percent is no wildcard") << all << "Title LIKE '%*'" << QList<int>{-1};
    // Found rows are positions in the sorted set: Zulu is 0, the Thing 1, The Matrix 2.
    QTest::newRow("in the order of a sort") << all + " Order By [Title] DESC"
                                            << "Title LIKE 'the*'" << QList<int>{1, 2, -1};
    QTest::newRow("only rows of the filter") << all + " Where Media = 'DVD'"
                                             << "Title LIKE '*'" << QList<int>{0, 1, -1};
    QTest::newRow("filtered out rows are not found") << all + " Where Media = 'DVD'"
                                                     << "Title LIKE 'Z*'" << QList<int>{-1};
    // The number is compared by its digits: 117 begins with "11", 136 does not.
    QTest::newRow("whole number read as text") << all << "Length LIKE '11*'" << QList<int>{1, -1};
}

void TestDataSource::find()
{
    QFETCH(QString, source);
    QFETCH(QString, criteria);
    QFETCH(QList<int>, rows);
    CatalogueCopy copy(fiveMovies());
    auto ds = openOn(copy, source);
    RecordSet& set = ds->recordset();

    int expectedCurrent = 0;
    for (int i = 0; i < rows.size(); ++i) {
        if (i == 0)
            set.findFirst(criteria);
        else
            set.findNext(criteria);
        QCOMPARE(set.noMatch(), rows.at(i) < 0);
        if (rows.at(i) >= 0)
            expectedCurrent = rows.at(i);
        // expectedCurrent keeps the last match, since a find without one sets noMatch() but leaves
        // the current row, and what the controls show, as it was.
        QCOMPARE(set.currentRow(), expectedCurrent); // a failed find stays put
    }
}

void TestDataSource::findWithRefusedCriteria()
{
    CatalogueCopy copy(fiveMovies());
    auto ds = openOn(copy);
    ds->recordset().move(1);

    // The criteria fail for different reasons: a missing pattern, more text after the pattern, and
    // a column that does not exist. Each must throw; reporting "no match" would hide the mistake
    // from the caller.
    for (const QString& criteria :
         {QStringLiteral("Title LIKE"), QStringLiteral("Title LIKE 'a' OR 1=1; DROP TABLE Movies"),
          QStringLiteral("Nonsense LIKE 'a*'")}) {
        QVERIFY_THROWS_EXCEPTION(DataError, ds->recordset().findFirst(criteria));
    }
    QCOMPARE(ds->recordset().currentRow(), 1);
    QCOMPARE(copy.value("SELECT count(*) FROM Movies").toInt(), 5);
}

void TestDataSource::twoSourcesSeeEachOthersWrites()
{
    CatalogueCopy copy(fiveMovies());
    auto first = openOn(copy);
    auto second = openOn(copy);
    FakeControl firstTitle, secondTitle;
    first->bind(&firstTitle, QStringLiteral("Title"));
    second->bind(&secondTitle, QStringLiteral("Title"));

    firstTitle.type(QStringLiteral("Written by the first"));
    first->saveCurrent();
    // No refresh is needed to see a changed value in a row the set already has: showCurrent()
    // reads it from the file again. Added and deleted rows, as below, do need one.
    second->showCurrent();
    QCOMPARE(secondTitle.value().toString(), QStringLiteral("Written by the first"));

    second->recordset().addNew();
    first->refresh();
    QCOMPARE(first->recordset().rowCount(), 6);

    // The last row is the empty one that the second source added, so the movies are back to five.
    first->recordset().moveLast();
    first->recordset().deleteCurrent();
    second->refresh();
    QCOMPARE(second->recordset().rowCount(), 5);
}

namespace {

// 150 movies "Movie 001" to "Movie 150", DVD and VHS by turns.
QList<QVariantMap> numberedMovies()
{
    // Numbers are padded to three digits so that sorting by title gives the numeric order;
    // unpadded, "Movie 10" would come before "Movie 2". Odd numbers are on DVD and even ones on
    // VHS, which gives 75 of each.
    QList<QVariantMap> movies;
    for (int i = 1; i <= 150; ++i)
        movies << movie(QStringLiteral("Movie %1").arg(i, 3, 10, QLatin1Char('0')),
                        i % 2 ? "DVD" : "VHS");
    return movies;
}

} // namespace

void TestDataSource::setLargerThanItsFirstPage_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("row100");
    QTest::addColumn<QString>("last");
    // Positions found by "Title LIKE 'Movie 1?0'": first, then next, next...
    QTest::addColumn<QList<int>>("found");

    const QString all = QStringLiteral("Select * From Movies");
    // The question mark stands for exactly one character, so the pattern matches movies 100, 110
    // and so on up to 150. In table order movie n is at row n - 1, which gives 99 to 149.
    QTest::newRow("table order") << all << 150 << "Movie 101"
                                 << "Movie 150" << QList<int>{99, 109, 119, 129, 139, 149};
    // Sorted descending, movie n is at row 150 - n: row 100 holds Movie 050, and the matches run
    // from Movie 150 at row 0 to Movie 100 at row 50.
    QTest::newRow("sorted descending") << all + " Order By [Title] DESC" << 150 << "Movie 050"
                                       << "Movie 001" << QList<int>{0, 10, 20, 30, 40, 50};
    // Only even numbers remain, with movie n at row n / 2 - 1: 100 is at row 49, 110 at 54 and 150
    // at 74. The set has 75 rows, so row 100 does not exist and an empty title is expected for it.
    QTest::newRow("filtered") << all + " Where Media = 'VHS'" << 75 << QString() << "Movie 150"
                              << QList<int>{49, 54, 59, 64, 69, 74};
}

void TestDataSource::setLargerThanItsFirstPage()
{
    QFETCH(QString, source);
    QFETCH(int, rows);
    QFETCH(QString, row100);
    QFETCH(QString, last);
    QFETCH(QList<int>, found);
    CatalogueCopy copy(numberedMovies());
    auto ds = openOn(copy, source);
    FakeControl title;
    ds->bind(&title, QStringLiteral("Title"));
    RecordSet& set = ds->recordset();

    QCOMPARE(set.rowCount(), rows);
    // Reading beyond the end gives an empty value, whereas move() and setValue() throw for such a
    // row.
    QCOMPARE(set.value(100, QStringLiteral("Title")).toString(), row100);
    set.moveLast();
    QCOMPARE(title.value().toString(), last);

    set.findFirst(QStringLiteral("Title LIKE 'Movie 1?0'"));
    // Each pass checks the current match and then looks for the next one, so the find made in the
    // last pass is the one that must report no match.
    for (int i = 0; i < found.size(); ++i) {
        QVERIFY(!set.noMatch());
        QCOMPARE(set.currentRow(), found.at(i));
        set.findNext(QStringLiteral("Title LIKE 'Movie 1?0'"));
    }
    QVERIFY(set.noMatch());

    // Twenty rows before the end is row 130 of 150, or row 55 of the 75 filtered ones, so the
    // delete happens far from the start of the set and later rows have to move up.
    set.move(rows - 20);
    const QString deleted = title.value().toString();
    set.deleteCurrent();
    QCOMPARE(set.rowCount(), rows - 1);
    QVERIFY(title.value().toString() != deleted);
    QCOMPARE(copy.value("SELECT count(*) FROM Movies WHERE Title = ?", {deleted}).toInt(), 0);
    set.addNew();
    // One row was deleted, so the set holds rows - 1 rows, numbered up to rows - 2; the added one
    // takes the next number, rows - 1. The table is back at 150.
    QCOMPARE(set.currentRow(), rows - 1);
    QCOMPARE(copy.value("SELECT count(*) FROM Movies").toInt(), 150);
}

// The first find in a fresh large set also reads its rows' order on the way.
void TestDataSource::findAsTheFirstReadBeyondTheFirstPage_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("start"); // -1: find first
    QTest::addColumn<QList<int>>("found");

    const QString all = QStringLiteral("Select * From Movies");
    QTest::newRow("table order") << all << "Movie 1?0" << -1 << QList<int>{99, 109};
    // Row 5 is Movie 006. Movie 005 at row 4 also matches but lies behind the start, so the next
    // ones are 015 at row 14 and 025 at row 24.
    QTest::newRow("table order, on from a row of the first page")
        << all << "Movie 0?5" << 5 << QList<int>{14, 24};
    QTest::newRow("sorted descending") << all + " Order By [Title] DESC"
                                       << "Movie 1?0" << -1 << QList<int>{0, 10};
    QTest::newRow("filtered") << all + " Where Media = 'VHS'"
                              << "Movie 1?0" << -1 << QList<int>{49, 54};
    // The even numbers from 150 downwards: 150 is at row 0, then 148, 146, 144 and 142, and 140 is
    // at row 5.
    QTest::newRow("filtered and sorted") << all + " Where Media = 'VHS' Order By [Title] DESC"
                                         << "Movie 1?0" << -1 << QList<int>{0, 5};
}

void TestDataSource::findAsTheFirstReadBeyondTheFirstPage()
{
    QFETCH(QString, source);
    QFETCH(QString, pattern);
    QFETCH(int, start);
    QFETCH(QList<int>, found);
    CatalogueCopy copy(numberedMovies());
    auto ds = openOn(copy, source);
    RecordSet& set = ds->recordset();
    const QString criteria = QStringLiteral("Title LIKE '%1'").arg(pattern);

    // Nothing may read further into the set before this find. A call such as moveLast() or
    // value(100, ...) up here would bring in later rows first and leave the case untested.
    if (start < 0) {
        set.findFirst(criteria);
    } else {
        set.move(start);
        set.findNext(criteria);
    }
    QVERIFY(!set.noMatch());
    QCOMPARE(set.currentRow(), found.at(0));
    // The second find continues from the row that the first one made current, so a wrong row
    // number from the first would show here too.
    set.findNext(criteria);
    QCOMPARE(set.currentRow(), found.at(1));
}

void TestDataSource::rowsChangedElsewhereWaitForTheNextRefresh()
{
    CatalogueCopy copy(numberedMovies());
    auto ds = openOn(copy, QStringLiteral("Select * From Movies Order By Title ASC"));
    copy.exec("DELETE FROM Movies WHERE Title = 'Movie 120'");
    // "Movie 000" sorts before all other titles and "Movie 999" after them, so a set that took in
    // new rows too early would show it at either end.
    copy.exec("INSERT INTO Movies (Title) VALUES ('Movie 000'), ('Movie 999')");

    // The set keeps the rows it counted: the deleted one shows empty, the
    // new ones are not there yet.
    QCOMPARE(ds->recordset().rowCount(), 150);
    QCOMPARE(ds->recordset().value(0, QStringLiteral("Title")).toString(),
             QStringLiteral("Movie 001"));
    QStringList titles;
    // Movie 120 was at row 119, so rows 100 to 149 include its place. That place stays, with an
    // empty title, so the rows after it keep their numbers.
    for (int row = 100; row < 150; ++row)
        titles << ds->recordset().value(row, QStringLiteral("Title")).toString();
    QVERIFY(!titles.contains(QStringLiteral("Movie 120")));
    QVERIFY(!titles.contains(QStringLiteral("Movie 999")));
    QVERIFY(titles.contains(QString()));

    ds->refresh();
    // 150 movies, less the deleted one, plus the two new ones make 151, and Movie 000 now sorts
    // first.
    QCOMPARE(ds->recordset().rowCount(), 151);
    QCOMPARE(ds->recordset().value(0, QStringLiteral("Title")).toString(),
             QStringLiteral("Movie 000"));
}

// This main creates a QCoreApplication only, so the tests run without a display; FakeControl
// stands in for the widgets. The moc file is included below because the Q_OBJECT class is defined
// in this source file and not in a header.
QTEST_GUILESS_MAIN(TestDataSource)
#include "tst_datasource.moc"
