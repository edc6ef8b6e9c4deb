// A catalogue file that is missing, unreadable, locked, damaged or not a
// catalogue: a clear error that names the file, and nothing created, changed
// or lost. A read-only one opens for browsing and refuses writes.

#include "catalogue/data/CatalogueFileChanged.h"
#include "catalogue/data/DataError.h"
#include "catalogue/data/DataSource.h"
#include "catalogue/data/NetworkFileSystem.h"
#include "catalogue/data/RecordSet.h"
#include "tests/catalogue/support/CatalogueCopy.h"
#include "tests/catalogue/support/FakeControl.h"

#include <cstdio>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTest>
#include <sqlite3.h>

using catalogue::data::DataError;
using catalogue::data::DataSource;

namespace {

// The states in which a data source may find the file when it first opens it. The last three leave
// something SQLite itself accepts as a database, so there the catalogue's own checks have to
// refuse it.
enum class Damage { Missing, Folder, Unreadable, Garbage, Empty, NotACatalogue, MissingColumn };

// Spoils the copy on disk. Call it before a data source opens the file and before taking a
// snapshot, so that the damage belongs to the state that must stay unchanged.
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
        // All permission bits go but the file stays, so the error has to speak of reading and not
        // of a missing file.
        QFile::setPermissions(path, {});
        break;
    case Damage::Garbage: {
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // SQLite recognises a database by the text at its start, and these bytes do not have it.
        file.write(QByteArray(8192, '\x5a') + "not a database at all");
        break;
    }
    case Damage::Empty:
        // To SQLite a file of zero bytes is a valid database without tables, so opening it
        // succeeds and the missing Movies table has to give it away.
        QFile(path).resize(0);
        break;
    case Damage::NotACatalogue:
        copy.exec("DROP TABLE Movies");
        break;
    case Damage::MissingColumn:
        copy.exec("ALTER TABLE Movies DROP COLUMN Staring");
        break;
    }
}

// Every entry of the folder with its permission bits and contents (a test run
// by an administrator reads even an unreadable file).
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    // Being keyed by name, the map also shows a journal, a log or a new database that has appeared
    // beside the catalogue.
    QMap<QString, QByteArray> files;
    const auto entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        QFile file(entry.filePath());
        // What cannot be opened, such as a folder in the file's place, is recorded as a question
        // mark; its permission bits are still compared.
        const QByteArray contents = file.open(QIODevice::ReadOnly) ? file.readAll() : "?";
        files.insert(entry.fileName(), QByteArray::number(int(entry.permissions())) + contents);
    }
    return files;
}

// Changes made while a data source has the file open, unlike Damage, which comes before opening.
enum class Underneath { Deleted, Renamed, Overwritten, DeletedAndRestored };

// What the user or another program does to the catalogue file while it is
// open: `backup` is another catalogue, as a restored backup copy would be.
void changeUnderneath(const CatalogueCopy& copy, const CatalogueCopy& backup, Underneath how)
{
    const QString path = copy.path();
    switch (how) {
    case Underneath::Deleted:
        // On Unix the open connection keeps the removed file: it goes on with a file that no
        // longer has a name.
        QVERIFY(QFile::remove(path));
        break;
    case Underneath::Renamed: {
        // cp backup t; mv t data.mdb
        const QString staged = copy.folder() + QStringLiteral("/t");
        QVERIFY(QFile::copy(backup.path(), staged));
        // rename() puts the new file over the old one in a single step, whereas QFile::rename()
        // refuses when the target exists. Staging the copy in the same folder keeps both names on
        // one file system, which rename() needs.
        QCOMPARE(
            ::rename(QFile::encodeName(staged).constData(), QFile::encodeName(path).constData()),
            0);
        break;
    }
    case Underneath::Overwritten: {
        // cp backup data.mdb: the same file, other bytes.
        QFile source(backup.path());
        // Opened for reading and writing, the file is not emptied first, so it stays the same file
        // and its bytes are replaced in place.
        QFile target(path);
        QVERIFY(source.open(QIODevice::ReadOnly));
        QVERIFY(target.open(QIODevice::ReadWrite));
        QVERIFY(target.write(source.readAll()) == source.size());
        // Cuts off what is left of the old contents when the backup is the shorter file.
        QVERIFY(target.resize(source.size()));
        break;
    }
    case Underneath::DeletedAndRestored:
        // QFile::copy() does not overwrite, so the old file has to go first. The path then leads
        // to a new file.
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::copy(backup.path(), path));
        break;
    }
}

// The titles and the integrity of the file at `path`, read on a fresh
// connection, as the next start of the program would read it.
QStringList titlesAndIntegrity(const QString& path)
{
    // An intact catalogue gives ok followed by its titles, such as ok, Alien, Brazil, Casablanca.
    // Opening for writing lets SQLite replay a log that lies beside the file, so a log left over
    // from another file would show up here as wrong titles or as damage.
    sqlite3* db = nullptr;
    QStringList found;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
        SQLITE_OK) {
        for (const char* sql :
             {"PRAGMA integrity_check", "SELECT Title FROM Movies ORDER BY rowid"}) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
                // The error message takes the place of the result, so a broken file differs from a
                // good one in the comparison instead of ending the test here.
                found << QString::fromUtf8(sqlite3_errmsg(db));
                continue;
            }
            while (sqlite3_step(statement) == SQLITE_ROW)
                found << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            sqlite3_finalize(statement);
        }
    }
    // SQLite wants the handle closed even when opening failed; the list is then empty.
    sqlite3_close(db);
    return found;
}

// A data source on the movies of `path` that gives up on a lock after 50 ms.
void pointAt(DataSource& ds, const QString& path)
{
    // Opens nothing yet. The tests call refresh() themselves, some of them where it has to throw.
    // Set before that, the short timeout keeps a test that meets a lock from waiting long.
    ds.setBusyTimeout(50);
    ds.setDatabaseName(path);
    ds.setRecordSource(QStringLiteral("Movies"));
}

// Another program's connection to the catalogue, closed when it goes.
class OtherProgram
{
public:
    explicit OtherProgram(const QString& path)
    {
        // SQLite checks locks between connections even inside one process, so a second handle
        // blocks the data source just as another program would.
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    }
    // Closing rolls back a transaction still open, so a test that returns early leaves no lock
    // behind.
    ~OtherProgram() { sqlite3_close(m_db); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Runs several statements separated by semicolons and stops at the first that fails, so
    // SQLITE_OK means that all of them succeeded.
    int run(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* m_db = nullptr;
};

// The size of the write-ahead log beside the file. QFileInfo gives 0 for a file that does not
// exist, so 0 means an empty log or none.
qint64 sizeOfLog(const QString& path)
{
    return QFileInfo(path + QStringLiteral("-wal")).size();
}

} // namespace

// Registers both enums as the meta types under which addColumn() and QFETCH pass them.
Q_DECLARE_METATYPE(Damage)
Q_DECLARE_METATYPE(Underneath)

class TestCatalogueFile : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs a slot with the suffix _data first and then the slot of the same name once for
    // each row it made.
    void badFileGivesClearErrorAndChangesNothing_data();
    void badFileGivesClearErrorAndChangesNothing();
    void readOnlyFileOpensForBrowsing_data();
    void readOnlyFileOpensForBrowsing();
    void lockedFileRefusesTheWriteAndKeepsTheText();
    void savingNothingChangedTakesNoLock();
    void fileLockedWhileOpening();
    void pathFormsOfOneFile();
    void fileGoneAfterOpeningKeepsTheOpenSet();
    void fileChangedUnderneathRefusesTheWrite_data();
    void fileChangedUnderneathRefusesTheWrite();
    void fileDeletedAndPutBackAsItWasIsWrittenAgain();
    void writesOfOtherConnectionsAreNoChangeOfTheFile();
    void networkDriveUsesARollbackJournal();
    void networkFileSystemsAreKnownByTheirType_data();
    void networkFileSystemsAreKnownByTheirType();
};

void TestCatalogueFile::badFileGivesClearErrorAndChangesNothing_data()
{
    QTest::addColumn<Damage>("how");
    QTest::addColumn<QString>("says");

    QTest::newRow("missing") << Damage::Missing << "does not exist";
    QTest::newRow("a folder") << Damage::Folder << "folder";
    QTest::newRow("unreadable") << Damage::Unreadable << "may not read";
    QTest::newRow("garbage bytes") << Damage::Garbage << "damaged or is not a catalogue";
    // Garbage fails as a database, an empty file merely lacks the tables, and the two messages
    // must tell these apart.
    QTest::newRow("empty file") << Damage::Empty << "not a movie catalogue";
    QTest::newRow("database without movies") << Damage::NotACatalogue << "not a movie catalogue";
    // When a single column is missing, the message has to name it.
    QTest::newRow("movies without a column")
        << Damage::MissingColumn
        << "not a movie catalogue (its Movies table has no column \"Staring\")";
}

void TestCatalogueFile::badFileGivesClearErrorAndChangesNothing()
{
    QFETCH(Damage, how);
    QFETCH(QString, says);
    CatalogueCopy copy;
    damage(copy, how);
    // Taken after the damage, since the damaged state is what opening must leave alone.
    const auto before = snapshot(copy.folder());
    DataSource ds(QStringLiteral("Movies"));
    ds.setDatabaseName(copy.path());
    ds.setRecordSource(QStringLiteral("Movies"));

    try {
        // refresh() is the call that opens the file; naming a bad file before it must not throw.
        ds.refresh();
        QFAIL("the file was opened");
    } catch (const DataError& error) {
        QVERIFY2(error.message().contains(copy.path()), qPrintable(error.message()));
        QVERIFY2(error.message().contains(says), qPrintable(error.message()));
    }

    QVERIFY(!ds.isOpen());
    // For the missing file this also proves that no new database was made at its path.
    QCOMPARE(snapshot(copy.folder()), before);
    // A source that never opened must refuse to save or add as well, and not pass over the call in
    // silence.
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
    // Opening the file once for writing switches it to WAL. SQLite keeps that mode in the file, so
    // the read-only source below meets it. The writer is gone at the end of the block, before the
    // permissions change.
    if (openedBefore) {
        DataSource writer(QStringLiteral("Movies"));
        writer.setDatabaseName(copy.path());
        writer.setRecordSource(QStringLiteral("Movies"));
        writer.refresh();
    }
    // The file becomes read-only but its folder does not, so SQLite may still put its own files
    // beside it. For that reason the last check compares data.mdb alone and not the whole folder.
    QFile::setPermissions(copy.path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const auto before = snapshot(copy.folder());

    DataSource ds(QStringLiteral("Movies"));
    ds.setDatabaseName(copy.path());
    ds.setRecordSource(QStringLiteral("Select * From Movies Where Media = 'DVD' Order By Title"));
    ds.refresh();
    // The query must treat DVD and dvd as equal: Ronin and alien match, while Élan is on VHS.
    QCOMPARE(ds.recordset().rowCount(), 2);
    // Sorting ignores case too. By plain character codes the capital R would put Ronin before
    // alien.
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
    // The refused save must not throw away what was typed.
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
    pointAt(ds, copy.path());
    ds.refresh();
    FakeControl title;
    ds.bind(&title, QStringLiteral("Title"));

    OtherProgram other(copy.path());
    // BEGIN IMMEDIATE takes the write lock at once and the update stays uncommitted, so the data
    // source finds the lock held when it saves.
    QCOMPARE(other.run("BEGIN IMMEDIATE; UPDATE Movies SET Plot = 'held'"), SQLITE_OK);
    title.type(QStringLiteral("Heat (1995)"));

    try {
        ds.saveCurrent();
        QFAIL("saved into a locked file");
    } catch (const DataError& error) {
        QVERIFY2(error.message().contains(QStringLiteral("locked")), qPrintable(error.message()));
        QVERIFY2(error.message().contains(copy.path()), qPrintable(error.message()));
    }
    // The text stays in the control after the failure; the save after the commit depends on it.
    QCOMPARE(title.value().toString(), QStringLiteral("Heat (1995)"));
    QVERIFY_THROWS_EXCEPTION(DataError, ds.recordset().addNew());
    QVERIFY_THROWS_EXCEPTION(DataError, ds.refresh()); // it would write the typed title first
    QCOMPARE(title.value().toString(), QStringLiteral("Heat (1995)"));
    // Reading goes on while the other connection writes.
    DataSource reader(QStringLiteral("Movies"));
    // Once in WAL mode, a file can be read while another connection writes. This source sees the
    // last committed state, the title without the added text.
    reader.setDatabaseName(copy.path());
    reader.setRecordSource(QStringLiteral("Movies"));
    reader.refresh();
    QCOMPARE(reader.recordset().currentValue(QStringLiteral("Title")).toString(),
             QStringLiteral("Heat"));

    other.run("COMMIT");
    // The same save goes through as soon as the lock is gone, with nothing typed again. It must
    // leave the other program's Plot alone, so both changes end up in the row.
    ds.saveCurrent();
    QCOMPARE(copy.value("SELECT Title || '/' || Plot FROM Movies").toString(),
             QStringLiteral("Heat (1995)/held"));
}

// A save with nothing typed writes nothing: it neither waits for a file
// another program is writing to nor reports it as locked.
void TestCatalogueFile::savingNothingChangedTakesNoLock()
{
    CatalogueCopy copy({{{"Title", "Heat"}}});
    DataSource ds(QStringLiteral("Movies"));
    pointAt(ds, copy.path());
    ds.refresh();
    FakeControl title;
    ds.bind(&title, QStringLiteral("Title"));

    OtherProgram other(copy.path());
    // The write lock is held although nothing is changed, so a needless attempt to write would run
    // into it.
    QCOMPARE(other.run("BEGIN IMMEDIATE"), SQLITE_OK);

    ds.saveCurrent();
    // refresh() saves pending text first; with none pending it must get past the lock too.
    ds.refresh();

    QCOMPARE(title.value().toString(), QStringLiteral("Heat"));
    other.run("COMMIT");
}

void TestCatalogueFile::fileLockedWhileOpening()
{
    // The delivered file uses a rollback journal until a data source first
    // opens it; switching to WAL needs a moment with no writer.
    CatalogueCopy copy;
    OtherProgram other(copy.path());
    QCOMPARE(other.run("PRAGMA journal_mode = DELETE; BEGIN EXCLUSIVE;"), SQLITE_OK);
    DataSource ds(QStringLiteral("Movies"));
    pointAt(ds, copy.path());

    try {
        ds.refresh();
        QFAIL("opened a file another program holds");
    } catch (const DataError& error) {
        QVERIFY2(error.message().contains(QStringLiteral("locked")), qPrintable(error.message()));
    }

    other.run("ROLLBACK");
    // A failed opening must leave the source usable: the same object opens the file once the lock
    // is gone.
    ds.refresh();
    QVERIFY(ds.isOpen());
}

void TestCatalogueFile::pathFormsOfOneFile()
{
    CatalogueCopy copy({{{"Title", "Heat"}}});
    DataSource first(QStringLiteral("Movies"));
    DataSource second(QStringLiteral("Movies"));
    first.setDatabaseName(copy.path());
    // A doubled slash and a dot spell the path differently, yet it leads to the same file.
    second.setDatabaseName(copy.folder() + QStringLiteral("//./data.mdb"));
    for (DataSource* ds : {&first, &second}) {
        ds->setRecordSource(QStringLiteral("Movies"));
        ds->refresh();
    }
    FakeControl title;
    first.bind(&title, QStringLiteral("Title"));
    title.type(QStringLiteral("Heat (1995)"));
    first.saveCurrent();

    // Only showCurrent() is called here, so the second source has to come by the saved title
    // without a refresh.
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

    // The catalogue itself stays where it is; the source is pointed at a folder that does not
    // exist.
    ds.setDatabaseName(copy.folder() + QStringLiteral("/elsewhere/data.mdb"));
    QVERIFY_THROWS_EXCEPTION(DataError, ds.refresh());

    // The failed refresh must leave the old rows and the current record as they were, not an empty
    // set.
    QCOMPARE(ds.recordset().rowCount(), 2);
    QCOMPARE(ds.recordset().currentValue(QStringLiteral("Title")).toString(),
             QStringLiteral("Heat"));
    // The attempt must not create the folder on the way to the file.
    QVERIFY(!QFileInfo::exists(copy.folder() + QStringLiteral("/elsewhere")));
}

// Each row names a change, how the file was being used, and the kind of change and the words the
// error must carry. The kind travels as an int because it is not among the enums registered above.
void TestCatalogueFile::fileChangedUnderneathRefusesTheWrite_data()
{
    QTest::addColumn<Underneath>("how");
    QTest::addColumn<bool>("logHoldsPages"); // a reader kept the last write in the log
    QTest::addColumn<bool>("throughLink");   // the program names the file by a link to it
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("says");

    using Change = catalogue::data::CatalogueFileIdentity::Change;
    QTest::newRow("deleted") << Underneath::Deleted << false << false << int(Change::Deleted)
                             << "deleted or moved away";
    QTest::newRow("replaced by a rename")
        << Underneath::Renamed << false << false << int(Change::Replaced) << "put in its place";
    QTest::newRow("overwritten in place") << Underneath::Overwritten << false << false
                                          << int(Change::Overwritten) << "wrote over the file";
    // Reported as replaced and not as deleted: by the time of the next save there is a file at the
    // path again, but another one.
    QTest::newRow("deleted, a backup restored") << Underneath::DeletedAndRestored << false << false
                                                << int(Change::Replaced) << "put in its place";
    QTest::newRow("deleted with pages in the log, a backup restored")
        << Underneath::DeletedAndRestored << true << false << int(Change::Replaced)
        << "put in its place";
    // The error has to name the link, the path the program was given, although the log lies beside
    // the file the link leads to.
    QTest::newRow("through a link, deleted with pages in the log, a backup restored")
        << Underneath::DeletedAndRestored << true << true << int(Change::Replaced)
        << "put in its place";
}

// The next write is refused and says what happened; what was typed is kept,
// the file now at the path is left as it is, and no log of the old file
// stays beside it to be replayed into it: it opens intact.
void TestCatalogueFile::fileChangedUnderneathRefusesTheWrite()
{
    QFETCH(Underneath, how);
    QFETCH(bool, logHoldsPages);
    QFETCH(bool, throughLink);
    QFETCH(int, change);
    QFETCH(QString, says);
    CatalogueCopy copy({{{"Title", "Heat"}}, {{"Title", "Ronin"}}});
    // The backup shares no title with the open catalogue and has three movies instead of two, so
    // anything of the old file that got into it would show.
    const CatalogueCopy backup({{{"Title", "Alien"}, {"Plot", QString(3000, u'p')}},
                                {{"Title", "Brazil"}},
                                {{"Title", "Casablanca"}}});
    // Read before the change, this is the answer the file at the path has to give at the end.
    const QStringList backupAsItIs = titlesAndIntegrity(backup.path());
    const QString named = throughLink ? copy.folder() + QStringLiteral("/link.mdb") : copy.path();
    if (throughLink)
        QVERIFY(QFile::link(copy.path(), named));
    // Held by pointer so that the source can be closed in the middle of the test, before the file
    // it leaves behind is examined.
    auto ds = std::make_unique<DataSource>(QStringLiteral("Movies"));
    ds->setDatabaseName(named);
    ds->setRecordSource(QStringLiteral("Movies"));
    ds->refresh();
    FakeControl title;
    ds->bind(&title, QStringLiteral("Title"));

    sqlite3* reader = nullptr;
    if (logHoldsPages) {
        // A reader on an older view keeps the pages of the next write in the log.
        sqlite3_open_v2(QFile::encodeName(copy.path()).constData(), &reader, SQLITE_OPEN_READWRITE,
                        nullptr);
        // In SQLite BEGIN alone fixes no view of the data; the SELECT after it does.
        QCOMPARE(
            sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM Movies;", nullptr, nullptr, nullptr),
            SQLITE_OK);
    }
    title.type(QStringLiteral("Heat (1995)"));
    // This save must succeed, as the file is still the one that was opened. With a reader it also
    // puts the pages into the log.
    ds->saveCurrent();
    if (reader) {
        // Without pages in the log the rows that ask for them would prove nothing, so this is
        // checked before the file is changed.
        QVERIFY(sizeOfLog(copy.path()) > 0);
        // The reader's view ends here, but its connection stays open until the data source is
        // gone.
        sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    }
    // Typed but not yet saved when the file changes, so there is something for the refused save to
    // lose.
    title.type(QStringLiteral("Heat (director's cut)"));

    changeUnderneath(copy, backup, how);
    try {
        ds->saveCurrent();
        QFAIL("wrote into a file that is no longer the catalogue at its path");
    } catch (const catalogue::data::CatalogueFileChanged& error) {
        QCOMPARE(int(error.change()), change);
        // The message must name the path the program was given, say what happened and state that
        // nothing was written.
        QVERIFY2(error.message().contains(named) && error.message().contains(says) &&
                     error.message().contains("Nothing was written"),
                 qPrintable(error.message()));
    }
    QCOMPARE(title.value().toString(), QStringLiteral("Heat (director's cut)"));
    // One refusal does not clear the state: adding a movie and saving again are refused as well.
    QVERIFY_THROWS_EXCEPTION(catalogue::data::CatalogueFileChanged, ds->recordset().addNew());
    QVERIFY_THROWS_EXCEPTION(catalogue::data::CatalogueFileChanged, ds->saveCurrent());

    // Both connections must be closed before the files are checked, since SQLite may still write
    // to or remove the log when a connection closes. If there was no reader, sqlite3_close() gets
    // a null pointer, which does nothing.
    ds.reset();
    sqlite3_close(reader);
    // In this case nothing is at the path, so the backup is put there now. A log left behind would
    // be replayed into it when it is opened below.
    if (how == Underneath::Deleted)
        QVERIFY(QFile::copy(backup.path(), copy.path()));
    QCOMPARE(sizeOfLog(copy.path()), 0);
    QCOMPARE(titlesAndIntegrity(copy.path()), backupAsItIs);
}

void TestCatalogueFile::fileDeletedAndPutBackAsItWasIsWrittenAgain()
{
    CatalogueCopy copy({{{"Title", "Heat"}}});
    DataSource ds(QStringLiteral("Movies"));
    ds.setDatabaseName(copy.path());
    ds.setRecordSource(QStringLiteral("Movies"));
    ds.refresh();
    FakeControl title;
    ds.bind(&title, QStringLiteral("Title"));
    const QString away = copy.folder() + QStringLiteral("/away.mdb");

    // Renaming moves the very same file away, so its return can be told from a backup put in its
    // place.
    QVERIFY(QFile::rename(copy.path(), away));
    title.type(QStringLiteral("Heat (1995)"));
    QVERIFY_THROWS_EXCEPTION(catalogue::data::CatalogueFileChanged, ds.saveCurrent());
    QVERIFY(QFile::rename(away, copy.path()));
    // The refusal lasts only while the file is away. Once it is back, the same save succeeds with
    // the text still in the control.
    ds.saveCurrent();

    QCOMPARE(copy.value("SELECT Title FROM Movies").toString(), QStringLiteral("Heat (1995)"));
}

// Commits of other connections, in this program or another, move the file
// on; none of them may be taken for a file replaced underneath.
void TestCatalogueFile::writesOfOtherConnectionsAreNoChangeOfTheFile()
{
    CatalogueCopy copy({{{"Title", "Heat"}}, {{"Title", "Ronin"}}});
    DataSource first(QStringLiteral("Movies"));
    DataSource second(QStringLiteral("Movies"));
    FakeControl firstTitle, secondPlot;
    for (DataSource* ds : {&first, &second}) {
        ds->setDatabaseName(copy.path());
        ds->setRecordSource(QStringLiteral("Movies"));
        ds->refresh();
    }
    first.bind(&firstTitle, QStringLiteral("Title"));
    second.bind(&secondPlot, QStringLiteral("Plot"));
    // Repeated so that each source saves many times after the other one and the third connection
    // have moved the file on. The last round is 19, which is where the final values come from.
    for (int round = 0; round < 20; ++round) {
        firstTitle.type(QStringLiteral("Heat %1").arg(round));
        first.saveCurrent();
        // Another program writes many pages and moves them into the file itself.
        copy.exec(QStringLiteral("UPDATE Movies SET SpecialFeatures = ? WHERE rowid = 2"),
                  {QString(20000 + round, u's')});
        // Copies the log's pages into the database file and cuts the log to nothing. Both open
        // sources now find other bytes in the file than when they last wrote, much as after an
        // overwrite.
        copy.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        secondPlot.type(QStringLiteral("Plot %1").arg(round));
        second.saveCurrent();
        // Adding a movie must not raise a false alarm either. move(0) goes back to the first
        // movie, so that the next Plot typed lands in that row.
        second.recordset().addNew();
        second.recordset().move(0);
    }
    // The two sources edit different columns of one row, and neither may undo the other's value.
    QCOMPARE(copy.value("SELECT Title || '/' || Plot FROM Movies WHERE rowid = 1").toString(),
             QStringLiteral("Heat 19/Plot 19"));
}

void TestCatalogueFile::networkDriveUsesARollbackJournal()
{
    CatalogueCopy copy({{{"Title", "Heat"}}});
    // Must come before the file is opened, when the journal is chosen.
    catalogue::data::NetworkFileSystem::pretendInTests(copy.folder(), QStringLiteral("NFS"));
    // The pretence belongs to the whole program and not to this source. The guard takes it back
    // even when a check fails and returns early, so it does not reach later tests.
    const auto local =
        qScopeGuard([] { catalogue::data::NetworkFileSystem::pretendInTests({}, {}); });
    DataSource ds(QStringLiteral("Movies"));
    ds.setDatabaseName(copy.path());
    ds.setRecordSource(QStringLiteral("Movies"));
    ds.refresh();
    FakeControl title;
    ds.bind(&title, QStringLiteral("Title"));
    title.type(QStringLiteral("Heat (1995)"));
    ds.saveCurrent();

    QCOMPARE(ds.networkFileSystem(), QStringLiteral("NFS"));
    // WAL relies on memory shared between its users, which does not work across a network, hence
    // the rollback journal. Since a file keeps WAL mode, this separate connection would notice if
    // the source had switched to it.
    QCOMPARE(copy.value("PRAGMA journal_mode").toString(), QStringLiteral("delete"));
    QVERIFY(!QFileInfo::exists(copy.path() + QStringLiteral("-wal")));
    QCOMPARE(copy.value("SELECT Title FROM Movies").toString(), QStringLiteral("Heat (1995)"));
}

void TestCatalogueFile::networkFileSystemsAreKnownByTheirType_data()
{
    QTest::addColumn<qlonglong>("type");
    QTest::addColumn<QString>("name");
    // These are the file system types that statfs() reports on Linux. The suffix LL gives the
    // literals the type of the column, which QTest checks. Three different numbers stand for the
    // one name SMB/CIFS.
    QTest::newRow("NFS") << 0x6969LL << "NFS";
    QTest::newRow("SMB") << 0x517BLL << "SMB/CIFS";
    QTest::newRow("CIFS") << 0xFF534D42LL << "SMB/CIFS";
    QTest::newRow("SMB2") << 0xFE534D42LL << "SMB/CIFS";
    // An empty name means that the file system counts as local.
    QTest::newRow("ext4 is local") << 0xEF53LL << "";
    QTest::newRow("tmpfs is local") << 0x01021994LL << "";
}

void TestCatalogueFile::networkFileSystemsAreKnownByTheirType()
{
    QFETCH(qlonglong, type);
    QFETCH(QString, name);
    QCOMPARE(catalogue::data::NetworkFileSystem::nameOfType(type), name);
}

// The controls are FakeControl objects, so an application without a GUI is enough and the tests
// need no display.
QTEST_GUILESS_MAIN(TestCatalogueFile)
#include "tst_cataloguefile.moc"
