// A catalogue file from before the sort keys and counts: opening brings it
// up to date in one transaction and says nothing; when that cannot be done
// (the file is read-only, locked, or holds something in the way) it opens as
// it is, browses correctly, says why, and nothing of the upgrade is left.

#include "catalogue/data/DataSource.h"
#include "catalogue/data/MovieKeys.h"
#include "catalogue/data/RecordSet.h"
#include "SqliteCatalogue.h"
#include "tests/catalogue/support/CatalogueCopy.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <sqlite3.h>

using catalogue::data::DataSource;
using catalogue::data::MovieKeys;

namespace {

// The columns repeat at different intervals, so nulls, empty texts, accents and case variants meet
// in many combinations. Title texts recur every 12 movies, as with Élan1 at i = 1 and i = 13,
// which makes the order of equal titles matter.
QList<QVariantMap> movies()
{
    QList<QVariantMap> list;
    const QStringList titles{"Ronin", "Élan", "alien", "Зеркало", "", "Heat"};
    const QVariantList media{"DVD", "dvd", "VHS", QVariant(), "", "Laser"};
    for (int i = 0; i < 60; ++i) {
        // The gaps spread the movies over several blocks of 1024 rowids: i = 10 has rowid 971 in
        // block 0, i = 11 has 1068 in block 1, and the last, 5724, lies in block 5.
        QVariantMap movie{{"rowid", 1 + i * 97},
                          {"Media", media.at(i % media.size())},
                          {"Length", i % 7 ? QVariant(90 + i) : QVariant()},
                          {"Location", i % 2 ? "Böx" : "Box"}};
        // Every ninth movie, starting with the first, is given no Title at all, as distinct from
        // an empty one.
        if (i % 9)
            movie.insert("Title", titles.at(i % titles.size()) + QString::number(i % 4));
        list << movie;
    }
    return list;
}

std::unique_ptr<DataSource> openOn(const CatalogueCopy& copy, const QString& source)
{
    auto ds = std::make_unique<DataSource>(QStringLiteral("Movies"));
    // Keeps the wait short when another connection holds the lock, as in the Locked case. Like the
    // other settings it has to be in place before refresh().
    ds->setBusyTimeout(50);
    ds->setDatabaseName(copy.path());
    ds->setRecordSource(source);
    ds->refresh();
    return ds;
}

// A null title becomes an empty string here and in expectedTitles() alike, so the two lists can be
// compared directly.
QStringList titlesOf(DataSource& ds)
{
    QStringList titles;
    for (int row = 0; row < ds.recordset().rowCount(); ++row)
        titles << ds.recordset().value(row, QStringLiteral("Title")).toString();
    return titles;
}

// Asks the file through a connection of its own, independent of the DataSource under test.
// SqliteCatalogue is used because the statements name jet_nocase, which SQLite itself does not
// have.
QStringList expectedTitles(const QString& file, const QString& sql)
{
    QStringList titles;
    for (const QVariant& title : SqliteCatalogue(file).column(sql))
        titles << title.toString();
    return titles;
}

QVariantList schemaOf(const CatalogueCopy& copy)
{
    // Indexes that SQLite makes by itself have a null sql, and joining null to text gives null;
    // ifnull keeps their names in the list.
    return copy.column("SELECT type || ' ' || name || ' ' || ifnull(sql, '') FROM sqlite_master "
                       "ORDER BY name");
}

// Runs the sqlite3 program, which knows none of the jet_ functions. Error output is joined to the
// result, so a failure shows up in the comparison instead of passing unnoticed.
QString shell(const QString& file, const QString& sql)
{
    QProcess process;
    process.start(QStandardPaths::findExecutable("sqlite3"), {"-bail", file, sql});
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())
        .trimmed();
}

enum class Obstacle { ReadOnly, Locked, ObjectInTheWay };

} // namespace

// Has to stand outside the unnamed namespace, because the macro specializes a Qt template at
// global scope.
Q_DECLARE_METATYPE(Obstacle)

class TestCatalogueUpgrade : public QObject
{
    Q_OBJECT

private slots:
    void anOlderFileIsBroughtUpToDateSilently();
    void aFileMissingPartOfItIsMadeWhole();
    void whenTheUpgradeCannotBeDoneTheFileOpensAsItIs_data();
    void whenTheUpgradeCannotBeDoneTheFileOpensAsItIs();
};

void TestCatalogueUpgrade::anOlderFileIsBroughtUpToDateSilently()
{
    CatalogueCopy copy(movies());
    // Puts the file back into its state before the upgrade; openOn() then has to do the whole of
    // it.
    copy.dropSortKeys();
    auto ds = openOn(copy, QStringLiteral("Select * From Movies Order By Title DESC"));

    QCOMPARE(ds->upgradeProblem(), QString());
    QCOMPARE(copy.value("PRAGMA user_version"), QVariant(qlonglong(2)));
    for (const QString& name : MovieKeys::objectNames())
        QVERIFY2(copy.value("SELECT count(*) FROM sqlite_master WHERE name = ?", {name}).toInt(),
                 qPrintable(name));
    // Every movie has its keys, as the program makes them, and is counted.
    SqliteCatalogue upgraded(copy.path());
    QCOMPARE(upgraded.value("SELECT count(*) FROM \"Movie Keys\""), QVariant(qlonglong(60)));
    // IS treats two nulls as equal. With = a movie whose column and key are both null would drop
    // out, and the count would fall short of 60.
    QCOMPARE(upgraded.value(
                 "SELECT count(*) FROM Movies AS m JOIN \"Movie Keys\" AS k ON k.Movie = m.rowid "
                 "WHERE k.Title IS jet_sort_key(m.Title) AND k.Media IS jet_sort_key(m.Media) AND "
                 "k.Location IS jet_sort_key(m.Location) AND k.Length IS jet_sort_key(m.Length)"),
             QVariant(qlonglong(60)));
    // Compares the stored counts with a fresh count for each medium and block, where the block is
    // the rowid divided by 1024. Null media are left out on both sides, since they would turn the
    // joined text into null.
    QCOMPARE(upgraded.column("SELECT Media || '/' || Block || '=' || Movies FROM \"Movie Counts\" "
                             "WHERE NOT \"Media Is Null\" ORDER BY Block, Media"),
             upgraded.column("SELECT Media || '/' || (rowid >> 10) || '=' || count(*) FROM Movies "
                             "WHERE Media IS NOT NULL GROUP BY rowid >> 10, Media "
                             "ORDER BY rowid >> 10, Media"));
    // Equal titles follow the direction of the sort: in descending order the Élan1 with rowid 1262
    // comes before the one with rowid 98.
    QCOMPARE(titlesOf(*ds),
             expectedTitles(copy.path(), "SELECT Title FROM Movies ORDER BY Title COLLATE "
                                         "jet_nocase DESC, rowid DESC"));
    if (!QStandardPaths::findExecutable("sqlite3").isEmpty())
        QCOMPARE(shell(copy.path(), "PRAGMA integrity_check"), QStringLiteral("ok"));
}

void TestCatalogueUpgrade::aFileMissingPartOfItIsMadeWhole()
{
    CatalogueCopy copy(movies());
    copy.exec("DROP TRIGGER \"Movie deleted\"");
    // Ten of the 60 movies go. With the trigger dropped first, the stored counts still say 60
    // while the table holds 50.
    copy.exec("DELETE FROM Movies WHERE Media = 'VHS'"); // no longer counted as gone
    auto ds = openOn(copy, QStringLiteral("Select * From Movies Where Media = 'VHS'"));

    QCOMPARE(ds->upgradeProblem(), QString());
    // A row count taken from the outdated numbers would give ten here.
    QCOMPARE(ds->recordset().rowCount(), 0);
    QCOMPARE(copy.value("SELECT count(*) FROM sqlite_master WHERE name = 'Movie deleted'"),
             QVariant(qlonglong(1)));
    // total() returns a floating-point number, so both sides are turned into integers before they
    // are compared.
    QCOMPARE(copy.value("SELECT total(Movies) FROM \"Movie Counts\"").toInt(),
             copy.value("SELECT count(*) FROM Movies").toInt());
}

void TestCatalogueUpgrade::whenTheUpgradeCannotBeDoneTheFileOpensAsItIs_data()
{
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addColumn<QString>("reason");
    QTest::newRow("read-only file") << Obstacle::ReadOnly << "read-only";
    QTest::newRow("file locked by another program") << Obstacle::Locked << "locked";
    QTest::newRow("a view of the same name in the way")
        << Obstacle::ObjectInTheWay << "Movie Counts";
}

void TestCatalogueUpgrade::whenTheUpgradeCannotBeDoneTheFileOpensAsItIs()
{
    QFETCH(Obstacle, obstacle);
    QFETCH(QString, reason);
    CatalogueCopy copy(movies());
    copy.dropSortKeys();
    // In WAL mode other connections can go on reading while one holds the write lock, as the
    // Locked case requires.
    copy.exec("PRAGMA journal_mode = WAL");
    sqlite3* other = nullptr;
    switch (obstacle) {
    case Obstacle::ReadOnly:
        QFile::setPermissions(copy.path(), QFile::ReadOwner | QFile::ReadGroup);
        break;
    case Obstacle::Locked:
        sqlite3_open_v2(copy.path().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr);
        // Takes the write lock at once without changing anything. It is held until the titles have
        // been compared, so the upgrade and the browsing both run against it.
        QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        break;
    case Obstacle::ObjectInTheWay:
        // Tables and views share one set of names in SQLite, so this view blocks the creation of a
        // table called Movie Counts.
        copy.exec("CREATE VIEW \"Movie Counts\" AS SELECT Media, count(*) FROM Movies "
                  "GROUP BY Media");
        break;
    }
    // Taken after the obstacle is set up, so that the view in the way belongs to the expected
    // schema.
    const QVariantList schema = schemaOf(copy);

    auto ds = openOn(copy, QStringLiteral("Select * From Movies Where Media = 'dvd' "
                                          "Order By Title ASC"));
    QVERIFY2(ds->upgradeProblem().contains(reason), qPrintable(ds->upgradeProblem()));
    QVERIFY2(ds->upgradeProblem().contains(copy.path()), qPrintable(ds->upgradeProblem()));
    // Without the sort keys, the filter must still find both DVD and dvd, and equal titles must
    // still come in rowid order.
    QCOMPARE(titlesOf(*ds),
             expectedTitles(copy.path(), "SELECT Title FROM Movies WHERE Media = 'DVD' COLLATE "
                                         "jet_nocase ORDER BY Title COLLATE jet_nocase, rowid"));
    // Only the Locked case opens this connection; in the others the pointer is still null.
    if (other) {
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    // An upgrade that stopped halfway would show here as an extra table, index or trigger.
    QCOMPARE(schemaOf(copy), schema);
}

QTEST_GUILESS_MAIN(TestCatalogueUpgrade)
#include "tst_catalogueupgrade.moc"
