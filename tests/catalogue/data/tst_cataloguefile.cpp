// A catalogue file that is missing, unreadable, locked, damaged or not a
// catalogue: a clear error that names the file, and nothing created, changed
// or lost. A read-only one opens for browsing and refuses writes.

#include "catalogue/data/DataError.h"
#include "catalogue/data/DataSource.h"
#include "catalogue/data/RecordSet.h"
#include "tests/catalogue/support/CatalogueCopy.h"
#include "tests/catalogue/support/FakeControl.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <sqlite3.h>

using catalogue::data::DataError;
using catalogue::data::DataSource;

namespace {

enum class Damage { Missing, Folder, Unreadable, Garbage, Empty, NotACatalogue };

void damage(const CatalogueCopy& copy, Damage how)
{
    const QString path = copy.path();
    switch (how) {
    case Damage::Missing:
        QFile::remove(path);
        break;
    case Damage::Folder:
        QFile::remove(path);
        QDir().mkdir(path);
        break;
    case Damage::Unreadable:
        QFile::setPermissions(path, {});
        break;
    case Damage::Garbage: {
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(QByteArray(8192, '\x5a') + "not a database at all");
        break;
    }
    case Damage::Empty:
        QFile(path).resize(0);
        break;
    case Damage::NotACatalogue:
        copy.exec("DROP TABLE Movies");
        break;
    }
}

// Every entry of the folder with its permission bits and contents (a test run
// by an administrator reads even an unreadable file).
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    const auto entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        QFile file(entry.filePath());
        const QByteArray contents = file.open(QIODevice::ReadOnly) ? file.readAll() : "?";
        files.insert(entry.fileName(), QByteArray::number(int(entry.permissions())) + contents);
    }
    return files;
}

} // namespace

Q_DECLARE_METATYPE(Damage)

class TestCatalogueFile : public QObject
{
    Q_OBJECT

private slots:
    void badFileGivesClearErrorAndChangesNothing_data();
    void badFileGivesClearErrorAndChangesNothing();
    void readOnlyFileOpensForBrowsing_data();
    void readOnlyFileOpensForBrowsing();
    void lockedFileRefusesTheWriteAndKeepsTheText();
    void fileLockedWhileOpening();
    void pathFormsOfOneFile();
    void fileGoneAfterOpeningKeepsTheOpenSet();
};

void TestCatalogueFile::badFileGivesClearErrorAndChangesNothing_data()
{
    QTest::addColumn<Damage>("how");
    QTest::addColumn<QString>("says");

    QTest::newRow("missing") << Damage::Missing << "does not exist";
    QTest::newRow("a folder") << Damage::Folder << "folder";
    QTest::newRow("unreadable") << Damage::Unreadable << "may not read";
    QTest::newRow("garbage bytes") << Damage::Garbage << "damaged or is not a catalogue";
    QTest::newRow("empty file") << Damage::Empty << "not a movie catalogue";
    QTest::newRow("database without movies") << Damage::NotACatalogue << "not a movie catalogue";
}

void TestCatalogueFile::badFileGivesClearErrorAndChangesNothing()
{
    QFETCH(Damage, how);
    QFETCH(QString, says);
    CatalogueCopy copy;
    damage(copy, how);
    const auto before = snapshot(copy.folder());
    DataSource ds(QStringLiteral("Movies"));
    ds.setDatabaseName(copy.path());
    ds.setRecordSource(QStringLiteral("Movies"));

    try {
        ds.refresh();
        QFAIL("the file was opened");
    } catch (const DataError& error) {
        QVERIFY2(error.message().contains(copy.path()), qPrintable(error.message()));
        QVERIFY2(error.message().contains(says), qPrintable(error.message()));
    }

    QVERIFY(!ds.isOpen());
    QCOMPARE(snapshot(copy.folder()), before);
    QVERIFY_THROWS_EXCEPTION(DataError, ds.saveCurrent());
    QVERIFY_THROWS_EXCEPTION(DataError, ds.recordset().addNew());
}

void TestCatalogueFile::readOnlyFileOpensForBrowsing_data()
{
    QTest::addColumn<bool>("openedBefore"); // so in WAL mode
    QTest::newRow("as delivered") << false;
    QTest::newRow("opened by the program before") << true;
}

void TestCatalogueFile::readOnlyFileOpensForBrowsing()
{
    QFETCH(bool, openedBefore);
    CatalogueCopy copy({{{"Title", "Ronin"}, {"Media", "DVD"}},
                        {{"Title", "Élan"}, {"Media", "VHS"}},
                        {{"Title", "alien"}, {"Media", "dvd"}}});
    if (openedBefore) {
        DataSource writer(QStringLiteral("Movies"));
        writer.setDatabaseName(copy.path());
        writer.setRecordSource(QStringLiteral("Movies"));
        writer.refresh();
    }
    QFile::setPermissions(copy.path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const auto before = snapshot(copy.folder());

    DataSource ds(QStringLiteral("Movies"));
    ds.setDatabaseName(copy.path());
    ds.setRecordSource(QStringLiteral("Select * From Movies Where Media = 'DVD' Order By Title"));
    ds.refresh();
    QCOMPARE(ds.recordset().rowCount(), 2);
    QCOMPARE(ds.recordset().value(0, QStringLiteral("Title")).toString(), QStringLiteral("alien"));
    QCOMPARE(ds.recordset().value(1, QStringLiteral("Title")).toString(), QStringLiteral("Ronin"));

    FakeControl title;
    ds.bind(&title, QStringLiteral("Title"));
    title.type(QStringLiteral("Aliens"));
    try {
        ds.saveCurrent();
        QFAIL("saved into a read-only file");
    } catch (const DataError& error) {
        QVERIFY2(error.message().contains(QStringLiteral("read-only")),
                 qPrintable(error.message()));
        QVERIFY2(error.message().contains(copy.path()), qPrintable(error.message()));
    }
    QCOMPARE(title.value().toString(), QStringLiteral("Aliens"));
    QVERIFY_THROWS_EXCEPTION(DataError, ds.recordset().addNew());
    QCOMPARE(copy.value("SELECT group_concat(Title) FROM Movies").toString(),
             QStringLiteral("Ronin,Élan,alien"));
    ds.unbind(&title);
    QCOMPARE(snapshot(copy.folder()).value("data.mdb"), before.value("data.mdb"));
}

void TestCatalogueFile::lockedFileRefusesTheWriteAndKeepsTheText()
{
    CatalogueCopy copy({{{"Title", "Heat"}}});
    DataSource ds(QStringLiteral("Movies"));
    ds.setBusyTimeout(50);
    ds.setDatabaseName(copy.path());
    ds.setRecordSource(QStringLiteral("Movies"));
    ds.refresh();
    FakeControl title;
    ds.bind(&title, QStringLiteral("Title"));

    sqlite3* other = nullptr;
    sqlite3_open_v2(copy.path().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr);
    QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE Movies SET Plot = 'held'", nullptr,
                          nullptr, nullptr),
             SQLITE_OK);
    title.type(QStringLiteral("Heat (1995)"));

    try {
        ds.saveCurrent();
        QFAIL("saved into a locked file");
    } catch (const DataError& error) {
        QVERIFY2(error.message().contains(QStringLiteral("locked")), qPrintable(error.message()));
        QVERIFY2(error.message().contains(copy.path()), qPrintable(error.message()));
    }
    QCOMPARE(title.value().toString(), QStringLiteral("Heat (1995)"));
    QVERIFY_THROWS_EXCEPTION(DataError, ds.recordset().addNew());
    QVERIFY_THROWS_EXCEPTION(DataError, ds.refresh()); // it would write the typed title first
    QCOMPARE(title.value().toString(), QStringLiteral("Heat (1995)"));
    // Reading goes on while the other connection writes.
    DataSource reader(QStringLiteral("Movies"));
    reader.setDatabaseName(copy.path());
    reader.setRecordSource(QStringLiteral("Movies"));
    reader.refresh();
    QCOMPARE(reader.recordset().currentValue(QStringLiteral("Title")).toString(),
             QStringLiteral("Heat"));

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ds.saveCurrent();
    QCOMPARE(copy.value("SELECT Title || '/' || Plot FROM Movies").toString(),
             QStringLiteral("Heat (1995)/held"));
}

void TestCatalogueFile::fileLockedWhileOpening()
{
    // The delivered file uses a rollback journal until a data source first
    // opens it; switching to WAL needs a moment with no writer.
    CatalogueCopy copy;
    sqlite3* other = nullptr;
    sqlite3_open_v2(copy.path().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr);
    QCOMPARE(sqlite3_exec(other, "PRAGMA journal_mode = DELETE; BEGIN EXCLUSIVE;", nullptr, nullptr,
                          nullptr),
             SQLITE_OK);
    DataSource ds(QStringLiteral("Movies"));
    ds.setBusyTimeout(50);
    ds.setDatabaseName(copy.path());
    ds.setRecordSource(QStringLiteral("Movies"));

    try {
        ds.refresh();
        QFAIL("opened a file another program holds");
    } catch (const DataError& error) {
        QVERIFY2(error.message().contains(QStringLiteral("locked")), qPrintable(error.message()));
    }

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ds.refresh();
    QVERIFY(ds.isOpen());
}

void TestCatalogueFile::pathFormsOfOneFile()
{
    CatalogueCopy copy({{{"Title", "Heat"}}});
    DataSource first(QStringLiteral("Movies"));
    DataSource second(QStringLiteral("Movies"));
    first.setDatabaseName(copy.path());
    second.setDatabaseName(copy.folder() + QStringLiteral("//./data.mdb"));
    for (DataSource* ds : {&first, &second}) {
        ds->setRecordSource(QStringLiteral("Movies"));
        ds->refresh();
    }
    FakeControl title;
    first.bind(&title, QStringLiteral("Title"));
    title.type(QStringLiteral("Heat (1995)"));
    first.saveCurrent();

    second.showCurrent();
    QCOMPARE(second.recordset().currentValue(QStringLiteral("Title")).toString(),
             QStringLiteral("Heat (1995)"));
}

void TestCatalogueFile::fileGoneAfterOpeningKeepsTheOpenSet()
{
    CatalogueCopy copy({{{"Title", "Heat"}}, {{"Title", "Ronin"}}});
    DataSource ds(QStringLiteral("Movies"));
    ds.setDatabaseName(copy.path());
    ds.setRecordSource(QStringLiteral("Movies"));
    ds.refresh();

    ds.setDatabaseName(copy.folder() + QStringLiteral("/elsewhere/data.mdb"));
    QVERIFY_THROWS_EXCEPTION(DataError, ds.refresh());

    QCOMPARE(ds.recordset().rowCount(), 2);
    QCOMPARE(ds.recordset().currentValue(QStringLiteral("Title")).toString(),
             QStringLiteral("Heat"));
    QVERIFY(!QFileInfo::exists(copy.folder() + QStringLiteral("/elsewhere")));
}

QTEST_GUILESS_MAIN(TestCatalogueFile)
#include "tst_cataloguefile.moc"
