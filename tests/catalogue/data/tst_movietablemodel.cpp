// The grid's model over a record set, run under QAbstractItemModelTester:
// reading, following the record set, and editing in place.

#include "catalogue/data/DataError.h"
#include "catalogue/data/DataSource.h"
#include "catalogue/data/MovieTableModel.h"
#include "catalogue/data/RecordSet.h"
#include "tests/catalogue/support/CatalogueCopy.h"
#include "tests/catalogue/support/FakeControl.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using catalogue::data::DataError;
using catalogue::data::DataSource;
using catalogue::data::MovieTableModel;

namespace {

// Each test drives a movie grid model through Qt's model interface and checks the outcome twice
// where it writes: in the model's cells, counts and signals, and in the catalogue file by SQL
// through the copy. A data source feeds the model, so refreshes, record set calls and bound
// controls must show up in the grid, while edits in the grid must reach the file. Once editing is
// on, the model shows one blank row after the records, which is why its row count is then one more
// than the movie count. Column numbers in the tests are positions in this list: 0 is Title, 3
// Length, 4 Media and 5 MyRating.
const QStringList GridColumns{"Title", "Rating",   "Genre",    "Length",
                              "Media", "MyRating", "Location", "MovieNumber"};

} // namespace

class TestMovieTableModel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and again for every data row, so a write in
    // one case never reaches the next.
    void init();
    void cleanup();
    void headersAreColumnNames();
    void cellsShowStoredValues();
    void followsRefreshesAndRowChanges();
    void savedRowIsRedrawn();
    void largeSetServesRowsFarDown();
    void editedCellIsWrittenAtOnce_data();
    void editedCellIsWrittenAtOnce();
    void blankRowAppends();
    void refusedAppendAddsNothing();
    void deleteRecord_data();
    void deleteRecord();

private:
    // Each member here depends on the one above it, so the declaration order matters: members are
    // destroyed from the last to the first.
    std::unique_ptr<CatalogueCopy> m_copy;
    std::unique_ptr<DataSource> m_source;
    std::unique_ptr<MovieTableModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void TestMovieTableModel::init()
{
    // The tests count on these three movies in this order: Heat is row 0 and rowid 1, Ronin row 1,
    // Alien row 2. Fields left out, such as Ronin's Length, are read back as null.
    m_copy = std::make_unique<CatalogueCopy>(
        QList<QVariantMap>{{{"Title", "Heat"}, {"Length", 170}, {"Media", "DVD"}, {"MyRating", 4}},
                           {{"Title", "Ronin"}, {"Media", "VHS"}},
                           {{"Title", "Alien"}, {"Media", "DVD"}, {"Purchase Cost", 19.99}}});
    m_source = std::make_unique<DataSource>(QStringLiteral("Movies"));
    m_source->setDatabaseName(m_copy->path());
    m_source->setRecordSource(QStringLiteral("Movies"));
    m_model = std::make_unique<MovieTableModel>(*m_source, GridColumns);
    // The tester is attached before the first refresh, so it also watches the model go from its
    // initial state to three rows. In QtTest mode a broken model rule fails the running test.
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_source->refresh();
}

// Tears down in the reverse order of init: the tester points at the model, the model was built on
// the source, and the source works on the copy's file.
void TestMovieTableModel::cleanup()
{
    m_tester.reset();
    m_model.reset();
    m_source.reset();
    m_copy.reset();
}

void TestMovieTableModel::headersAreColumnNames()
{
    QCOMPARE(m_model->columnCount(), 8);
    for (int c = 0; c < GridColumns.size(); ++c) {
        QCOMPARE(m_model->headerData(c, Qt::Horizontal).toString(), GridColumns.at(c));
        QCOMPARE(m_model->columnName(c), GridColumns.at(c));
    }
    // The valid columns are 0 to 7, so 8 and -1 are the nearest positions outside on either side;
    // both give an empty name.
    QCOMPARE(m_model->columnName(8), QString());
    QCOMPARE(m_model->columnName(-1), QString());
}

void TestMovieTableModel::cellsShowStoredValues()
{
    QCOMPARE(m_model->rowCount(), 3);
    QCOMPARE(m_model->index(0, 0).data().toString(), QStringLiteral("Heat"));
    QCOMPARE(m_model->index(0, 3).data().toString(), QStringLiteral("170"));
    QCOMPARE(m_model->index(0, 5).data().toString(), QStringLiteral("4"));
    QVERIFY(m_model->index(1, 3).data().isNull());
    QCOMPARE(m_model->index(2, 4).data().toString(), QStringLiteral("DVD"));
    // Editing is off until setEditable(true) is called, so no cell offers it here.
    QVERIFY(!(m_model->flags(m_model->index(0, 0)) & Qt::ItemIsEditable));
}

void TestMovieTableModel::followsRefreshesAndRowChanges()
{
    // Created after init's refresh, so that reset is not among the three counted at the end.
    QSignalSpy resets(m_model.get(), &QAbstractItemModel::modelReset);

    m_source->setRecordSource(QStringLiteral("Select * From Movies Where Media = 'DVD' "
                                             "Order By [Title] ASC"));
    m_source->refresh();
    QCOMPARE(m_model->rowCount(), 2);
    QCOMPARE(m_model->index(0, 0).data().toString(), QStringLiteral("Alien"));

    // The new record joins at the end, after the sorted Alien and Heat, and reads as null until it
    // is filled.
    m_source->recordset().addNew();
    QCOMPARE(m_model->rowCount(), 3);
    QVERIFY(m_model->index(2, 0).data().isNull());

    m_source->recordset().move(0);
    m_source->recordset().deleteCurrent();
    // Moving to row 0 did not drop the added record: of Alien, Heat and the new one, only Alien is
    // gone, which leaves two.
    QCOMPARE(m_model->rowCount(), 2);
    QCOMPARE(m_model->index(0, 0).data().toString(), QStringLiteral("Heat"));
    QCOMPARE(resets.count(), 3);
}

void TestMovieTableModel::savedRowIsRedrawn()
{
    FakeControl title;
    m_source->bind(&title, QStringLiteral("Title"));
    m_source->recordset().move(1);
    QCOMPARE(m_model->index(1, 0).data().toString(), QStringLiteral("Ronin"));
    // The spy starts after the move, so only signals from typing and saving are counted.
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);

    title.type(QStringLiteral("Ronin (1998)"));
    m_source->saveCurrent();

    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
    QCOMPARE(m_model->index(1, 0).data().toString(), QStringLiteral("Ronin (1998)"));
}

void TestMovieTableModel::largeSetServesRowsFarDown()
{
    // Adds 5000 movies to the three from init. Zero-padded numbers make text order agree with
    // number order.
    m_copy->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                 "INSERT INTO Movies (Title, Length) SELECT printf('Movie %05d', i), i % 300 "
                 "FROM n");
    m_source->setRecordSource(QStringLiteral("Select * From Movies Order By [Title] DESC"));
    m_source->refresh();

    QCOMPARE(m_model->rowCount(), 5003);
    QCOMPARE(m_model->index(0, 0).data().toString(), QStringLiteral("Ronin"));
    // Ronin holds row 0, so row r holds movie 5001 - r: row 4000 is number 1001, and its Length is
    // 1001 % 300 = 101. Heat and Alien follow the numbered titles, with Alien at row 5002.
    QCOMPARE(m_model->index(4000, 0).data().toString(), QStringLiteral("Movie 01001"));
    QCOMPARE(m_model->index(4000, 3).data().toString(), QStringLiteral("101"));
    QCOMPARE(m_model->index(5002, 0).data().toString(), QStringLiteral("Alien"));
}

void TestMovieTableModel::editedCellIsWrittenAtOnce_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("entry");
    // Serves as the expected result of setData, and also decides whether a change signal or an
    // error message is expected.
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QVariant>("inFile");

    QTest::newRow("text") << 0 << "Heat (1995)" << true << QVariant("Heat (1995)");
    // The quote and semicolon must arrive in the file as plain text, so the entry may not end the
    // SQL statement it is written with.
    QTest::newRow("apostrophe") << 0 << "Heat's; DROP TABLE Movies" << true
                                << QVariant("Heat's; DROP TABLE Movies");
    QTest::newRow("whole number") << 3 << "171" << true << QVariant(171);
    // Clearing a number cell stores null, not zero or empty text.
    QTest::newRow("emptied") << 3 << "" << true << QVariant();
    // For a refused entry the expected value is the one init stored, here Heat's 170.
    QTest::newRow("not a number") << 3 << "long" << false << QVariant(170);
    QTest::newRow("out of range") << 5 << "6" << false << QVariant(4);
}

void TestMovieTableModel::editedCellIsWrittenAtOnce()
{
    QFETCH(int, column);
    QFETCH(QString, entry);
    QFETCH(bool, stored);
    QFETCH(QVariant, inFile);
    m_model->setEditable(true);
    const QModelIndex cell = m_model->index(0, column);
    QVERIFY(m_model->flags(cell) & Qt::ItemIsEditable);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);

    QCOMPARE(m_model->setData(cell, entry), stored);

    QCOMPARE(changed.count(), stored ? 1 : 0);
    QCOMPARE(m_model->lastError().isEmpty(), stored);
    if (!stored)
        QVERIFY2(m_model->lastError().contains(entry), qPrintable(m_model->lastError()));
    const QString name = GridColumns.at(column);
    // Reads the file rather than the model, which shows that the edit was written without a
    // separate save.
    QCOMPARE(m_copy->value(QStringLiteral("SELECT \"%1\" FROM Movies WHERE rowid = 1").arg(name)),
             inFile);
    QCOMPARE(m_model->rowCount(), 4);
}

void TestMovieTableModel::blankRowAppends()
{
    // With editing off there is no blank row, and -1 says so.
    QCOMPARE(m_model->appendRow(), -1);
    m_model->setEditable(true);
    QCOMPARE(m_model->rowCount(), 4);
    QCOMPARE(m_model->appendRow(), 3);
    QVERIFY(m_model->index(3, 0).data().isNull());
    QVERIFY(m_model->flags(m_model->index(3, 0)) & Qt::ItemIsEditable);
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(m_model.get(), &QAbstractItemModel::modelReset);

    QVERIFY(m_model->setData(m_model->index(3, 0), QStringLiteral("Zodiac")));

    QCOMPARE(inserted.count(), 1);
    // Argument 1 of rowsInserted is the first new row. Together with the absence of a reset this
    // matters to a view, which would lose its selection and current cell on a reset.
    QCOMPARE(inserted.at(0).at(1).toInt(), 3);
    QCOMPARE(resets.count(), 0);
    QCOMPARE(m_model->rowCount(), 5);
    QCOMPARE(m_model->index(3, 0).data().toString(), QStringLiteral("Zodiac"));
    QVERIFY(m_model->index(4, 0).data().isNull());
    QCOMPARE(m_model->appendRow(), 4);
    QCOMPARE(m_copy->value("SELECT Title FROM Movies WHERE rowid = 4").toString(),
             QStringLiteral("Zodiac"));

    // Nothing entered into the blank row adds nothing.
    QVERIFY(m_model->setData(m_model->index(4, 0), QString()));
    // The empty entry is accepted, yet the rows stay at four movies plus the blank one.
    QCOMPARE(m_model->rowCount(), 5);
    QCOMPARE(m_copy->value("SELECT count(*) FROM Movies").toInt(), 4);
}

void TestMovieTableModel::refusedAppendAddsNothing()
{
    m_model->setEditable(true);
    // The trigger makes SQLite itself refuse the insert, so the failure comes after the model has
    // accepted the entry; its text must come through in lastError.
    m_copy->exec("CREATE TRIGGER refuse BEFORE INSERT ON Movies "
                 "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END");
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);

    QVERIFY(!m_model->setData(m_model->index(3, 0), QStringLiteral("Zodiac")));

    QVERIFY2(m_model->lastError().contains("the disk is full"), qPrintable(m_model->lastError()));
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(m_model->rowCount(), 4);
    // The record set must be back at three as well, or a half-added record would remain under an
    // unchanged grid.
    QCOMPARE(m_source->recordset().rowCount(), 3);
    QCOMPARE(m_copy->value("SELECT count(*) FROM Movies").toInt(), 3);
}

void TestMovieTableModel::deleteRecord_data()
{
    QTest::addColumn<int>("row");
    // An empty title marks the cases where deleteRecord must throw: the blank row at 3, and rows
    // -1 and 4 outside the grid.
    QTest::addColumn<QString>("deleted");

    QTest::newRow("a record") << 1 << "Ronin";
    QTest::newRow("the last record") << 2 << "Alien";
    QTest::newRow("the blank row") << 3 << "";
    QTest::newRow("no row") << -1 << "";
    QTest::newRow("beyond the rows") << 4 << "";
}

void TestMovieTableModel::deleteRecord()
{
    QFETCH(int, row);
    QFETCH(QString, deleted);
    m_model->setEditable(true);

    if (deleted.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(DataError, m_model->deleteRecord(row));
        QCOMPARE(m_model->rowCount(), 4);
        QCOMPARE(m_copy->value("SELECT count(*) FROM Movies").toInt(), 3);
        return;
    }
    m_model->deleteRecord(row);

    QCOMPARE(m_model->rowCount(), 3);
    // Two movies remain, so the blank row has moved up from 3 to 2.
    QCOMPARE(m_model->appendRow(), 2);
    QCOMPARE(m_copy->value("SELECT count(*) FROM Movies WHERE Title = ?", {deleted}).toInt(), 0);
    QCOMPARE(m_copy->value("SELECT count(*) FROM Movies").toInt(), 2);
}

QTEST_GUILESS_MAIN(TestMovieTableModel)
#include "tst_movietablemodel.moc"
