#include "catalogue/data/CatalogueConnection.h"

#include "catalogue/data/CatalogueFileChanged.h"
#include "catalogue/data/CatalogueSchema.h"
#include "catalogue/data/DataError.h"
#include "catalogue/data/FilePermissions.h"
#include "catalogue/data/JetFunctions.h"
#include "catalogue/data/JetTranslator.h"
#include "catalogue/data/MovieKeys.h"
#include "catalogue/data/NetworkFileSystem.h"
#include "catalogue/data/ServerAddress.h"
#include "catalogue/data/ServerSession.h"
#include "catalogue/data/SqliteError.h"
#include "catalogue/data/SqliteStatement.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <sqlite3.h>

namespace catalogue::data {

namespace {

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString reasonFor(int code, CatalogueConnection::Access access)
{
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("the file is locked: another program or window is writing to it. "
                              "Wait a moment and try again, or close the other program.");
    case SQLITE_READONLY:
        return QStringLiteral("the file or its folder is read-only. Allow writing to the file "
                              "and to the folder that holds it, then try again.");
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        if (access == CatalogueConnection::Access::ReadOnly)
            return QStringLiteral("the file or its folder cannot be opened for reading. Check "
                                  "that both exist and that you may read them.");
        return QStringLiteral("the file or its folder cannot be opened for reading and "
                              "writing. Check that both exist and that you may write to them.");
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
        return QStringLiteral("the file is damaged or is not a catalogue database. Restore "
                              "data.mdb from a backup copy.");
    case SQLITE_FULL:
        return QStringLiteral("the disk is full. Free some space and try again.");
    case SQLITE_IOERR:
        return QStringLiteral("the disk could not be read or written. Check the drive and try "
                              "again.");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("a value does not fit its column.");
    default:
        return {};
    }
}

// The page cache of one connection. Counting and finding a view's rows walk
// the small index of its sort key, never the movies themselves, so a modest
// cache serves a catalogue of any size.
constexpr const char* kCacheSize = "PRAGMA cache_size = -16384";

// Files this run could not bring up to date, with the reason: each data
// source opens its own connection, and one wait for a locked file is enough.
struct FailedUpgrades
{
    QMutex mutex;
    QHash<QString, QString> problems;
};

FailedUpgrades& failedUpgrades()
{
    static FailedUpgrades failed;
    return failed;
}

QString upgradeAction()
{
    return QStringLiteral("Could not prepare the catalogue for quick sorting and filtering");
}

QString upgradeConsequence()
{
    return QStringLiteral(" The catalogue opens as it is; sorting and filtering many movies may be "
                          "slow.");
}

} // namespace

struct CatalogueConnection::StatementCache
{
    QHash<QString, std::shared_ptr<SqliteStatement>> statements;
};

CatalogueConnection::CatalogueConnection(const QString& path, int busyTimeoutMs, Access access)
    : m_path(path), m_busyTimeoutMs(busyTimeoutMs), m_access(access),
      m_cache(std::make_unique<StatementCache>())
{
    if (ServerAddress::isServer(path)) {
        openServer();
        return;
    }
    checkFileBeforeOpening();
    try {
        open();
        checkIsCatalogue();
        configure();
        JetFunctions::registerOn(m_db);
        if (m_access == Access::ReadWrite) {
            // The upgrade below is a write like any other: it checks the file
            // it writes to.
            if (!m_readOnly) {
                m_identity = std::make_unique<CatalogueFileIdentity>(
                    m_path, QFile::decodeName(sqlite3_db_filename(m_db, "main")));
                settleAndRemember();
            }
            m_hasMovieKeys = MovieKeys::arePresent(*this);
            if (!m_hasMovieKeys)
                bringUpToDate();
        }
    } catch (const SqliteError& error) {
        const QString message = describe(openAction(), error.code, error.engineMessage);
        close();
        throw DataError(message);
    } catch (...) {
        close();
        throw;
    }
}

CatalogueConnection::~CatalogueConnection()
{
    close();
}

void CatalogueConnection::checkFileBeforeOpening()
{
    const QFileInfo file(m_path);
    const auto fail = [this](const QString& reason) {
        throw DataError(message(openAction(), reason));
    };
    if (m_path.isEmpty())
        throw DataError(QStringLiteral("No catalogue file was given. The catalogue is the file "
                                       "data.mdb in the Data folder beside the program."));
    if (!file.exists())
        fail(QStringLiteral("the file does not exist. Put data.mdb back into the Data folder "
                            "beside the program, for example from a backup copy."));
    if (file.isDir())
        fail(QStringLiteral("it is a folder, not a file. Put the catalogue file data.mdb in "
                            "its place."));
    if (!FilePermissions::mayRead(file))
        fail(QStringLiteral("you may not read it. Allow reading and writing of the file "
                            "(its permissions), then start again."));
    // A file marked read-only opens for browsing; writing to it fails with
    // the engine's read-only error, which says what to do.
    m_readOnly = m_access == Access::ReadOnly || !FilePermissions::mayWrite(file);
}

void CatalogueConnection::open()
{
    // Without SQLITE_OPEN_CREATE a missing file is never made in its place.
    const int mode = m_readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    const int rc =
        sqlite3_open_v2(m_path.toUtf8().constData(), &m_db, mode | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        throw SqliteError{rc, m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString()};
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, m_busyTimeoutMs);
    // A name in double quotes is always a name: left to itself SQLite reads a
    // quoted name it cannot find as a text, so a query on a column the file
    // lacks would quietly sort or filter by a constant instead of failing.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
}

void CatalogueConnection::openServer()
{
    try {
        m_server = std::make_unique<ServerSession>(m_path, m_busyTimeoutMs);
        if (m_access == Access::ReadOnly)
            m_server->exec("SET default_transaction_read_only = on");
        if (m_access != Access::Setup)
            checkIsCatalogue();
    } catch (const ServerError& error) {
        const QString text = describe(openAction(), error);
        close();
        throw DataError(text);
    } catch (...) {
        close();
        throw;
    }
}

void CatalogueConnection::configure()
{
    // A file that may not be written keeps the journal mode it has.
    if (!m_readOnly)
        chooseJournal();
    execute(QLatin1String(kCacheSize));
}

// An older file gets the sort keys and counts in one transaction. When that
// fails (a read-only or locked file, a full disk), the file opens as it is
// and upgradeProblem() says why.
void CatalogueConnection::bringUpToDate()
{
    const QString key = QFileInfo(m_path).absoluteFilePath();
    FailedUpgrades& failed = failedUpgrades();
    {
        const QMutexLocker lock(&failed.mutex);
        m_upgradeProblem = failed.problems.value(key);
    }
    if (!m_upgradeProblem.isEmpty())
        return;
    try {
        if (m_readOnly) {
            throw DataError(message(upgradeAction(),
                                    QStringLiteral("the file is read-only. Allow writing to it "
                                                   "(clear its read-only permission), then start "
                                                   "again.")));
        }
        write(upgradeAction(), [this] { MovieKeys::create(*this); });
        m_hasMovieKeys = true;
    } catch (const DataError& error) {
        m_upgradeProblem = error.message() + upgradeConsequence();
        const QMutexLocker lock(&failed.mutex);
        failed.problems.insert(key, m_upgradeProblem);
    }
}

void CatalogueConnection::checkIsCatalogue()
{
    // Reads only: an empty or foreign file must not be written to before it
    // has been recognised (SQLite would happily turn an empty file into a
    // database). A Movies table without one of its columns would open and then
    // fail every save, so a connection that writes refuses it as well; one that
    // only reads (a check, a backup) may still work on what is there.
    if (m_server) {
        SqliteStatement probe(*this, QStringLiteral("SELECT count(*) FROM pg_catalog.pg_tables "
                                                    "WHERE schemaname = ANY "
                                                    "(current_schemas(false)) AND tablename = "
                                                    "'Movies'"));
        if (probe.step() && probe.int64(0) > 0)
            return;
        throw DataError(message(
            openAction(), QStringLiteral("the database holds no movie catalogue (it has no "
                                         "Movies table). Make one there with "
                                         "\"reelhaus-catalogue init\", or copy one there with "
                                         "\"reelhaus-catalogue copy\".")));
    }
    const auto refuse = [this](const QString& what) {
        throw DataError(
            message(openAction(), QStringLiteral("it is not a movie catalogue (%1). Restore "
                                                 "data.mdb from a backup copy.")
                                      .arg(what)));
    };
    const QString movies = QStringLiteral("Movies");
    const QStringList present = storedColumns(movies);
    if (present.isEmpty())
        refuse(QStringLiteral("it has no Movies table"));
    if (m_access == Access::ReadOnly)
        return;
    for (const QString& column : CatalogueSchema::columnNames(movies)) {
        if (!present.contains(column, Qt::CaseInsensitive))
            refuse(QStringLiteral("its Movies table has no column \"%1\"").arg(column));
    }
}

QStringList CatalogueConnection::storedColumns(const QString& table)
{
    SqliteStatement info(
        *this, QStringLiteral("PRAGMA table_info(%1)").arg(JetTranslator::quoteName(table)));
    QStringList names;
    while (info.step())
        names << QString::fromUtf8(info.bytes(1).toByteArray());
    return names;
}

void CatalogueConnection::chooseJournal()
{
    m_networkFileSystem = NetworkFileSystem::nameOf(m_path);
    const bool onNetwork = !m_networkFileSystem.isEmpty();
    SqliteStatement mode(*this, onNetwork ? QStringLiteral("PRAGMA journal_mode = DELETE")
                                          : QStringLiteral("PRAGMA journal_mode = WAL"));
    const bool answered = mode.step();
    // A file in WAL mode stays so while another program has it open.
    if (onNetwork && answered &&
        QString::fromUtf8(mode.bytes(0).toByteArray())
                .compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0)
        throw DataError(message(
            openAction(),
            QStringLiteral("it lies on a network drive (%1), where it must be opened with a "
                           "rollback journal, but another program has it open in a mode for "
                           "local drives. Close the other program, then start again.")
                .arg(m_networkFileSystem)));
}

void CatalogueConnection::settleAndRemember()
{
    const qint64 version = CatalogueFileIdentity::dataVersion(m_db);
    bool settled = m_networkFileSystem.isEmpty();
    if (settled) {
        // Moves the log into the file and empties it, without waiting: when
        // another connection is busy with the file, its own write does this.
        sqlite3_busy_timeout(m_db, 0);
        settled = sqlite3_wal_checkpoint_v2(m_db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                            nullptr) == SQLITE_OK;
        sqlite3_busy_timeout(m_db, m_busyTimeoutMs);
    }
    m_identity->remember(version, settled);
}

void CatalogueConnection::checkStillTheCatalogue(const QString& action)
{
    const bool wasLost = m_lost != CatalogueFileIdentity::Change::None;
    m_lost = m_identity->changeSince(m_db);
    if (wasLost && m_lost == CatalogueFileIdentity::Change::None)
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    refuseWriteIntoLostFile(action);
}

void CatalogueConnection::refuseWriteIntoLostFile(const QString& action) const
{
    using Change = CatalogueFileIdentity::Change;
    if (m_lost == Change::None)
        return;
    const QString whatToDo =
        m_lost == Change::Deleted
            ? QStringLiteral("Put the catalogue back in its place (for example restore data.mdb "
                             "from a backup copy), then open it again.")
            : QStringLiteral("Open the catalogue that is there now to go on working.");
    throw CatalogueFileChanged(
        message(action, QStringLiteral("%1. Nothing was written; what you typed is kept. %2")
                            .arg(CatalogueFileIdentity::describe(m_lost), whatToDo)),
        m_lost);
}

void CatalogueConnection::letGoOfLostFile()
{
    // Closing must not move this connection's log into whatever file is at
    // the path now, and the log must not stay beside it to be replayed later.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // A file overwritten in place shares the log with whoever opened it since.
    if (m_lost != CatalogueFileIdentity::Change::Overwritten)
        m_identity->removeStaleLog();
}

void CatalogueConnection::close()
{
    m_cache->statements.clear();
    if (m_db && m_identity) {
        if (m_lost == CatalogueFileIdentity::Change::None)
            m_lost = m_identity->changeSince(m_db);
        if (m_lost != CatalogueFileIdentity::Change::None)
            letGoOfLostFile();
    }
    m_server.reset();
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

SqliteStatement& CatalogueConnection::cached(const QString& sql)
{
    auto& slot = m_cache->statements[sql];
    if (!slot)
        slot = std::make_shared<SqliteStatement>(*this, sql);
    return *slot;
}

void CatalogueConnection::run(const QString& action, const std::function<void()>& work)
{
    try {
        work();
    } catch (const SqliteError& error) {
        throw DataError(describe(action, error.code, error.engineMessage));
    } catch (const ServerError& error) {
        throw DataError(describe(action, error));
    }
}

void CatalogueConnection::write(const QString& action, const std::function<void()>& work)
{
    if (m_server) {
        transaction(action, true, work);
        return;
    }
    // A file that was deleted may be put back as it was (moved away and back);
    // one replaced or overwritten is never this connection's file again.
    if (m_lost != CatalogueFileIdentity::Change::Deleted)
        refuseWriteIntoLostFile(action);
    try {
        // IMMEDIATE takes the write lock at once, so a busy file is noticed
        // (after the busy timeout) before anything is changed, and no other
        // connection commits while the file is checked. A file that may not
        // be written has no identity: the engine refuses the write.
        transaction(action, true, [&] {
            if (m_identity)
                checkStillTheCatalogue(action);
            work();
            if (m_hasMovieKeys)
                MovieKeys::fillPending(*this);
        });
    } catch (const CatalogueFileChanged&) {
        letGoOfLostFile();
        throw;
    }
    if (m_identity)
        settleAndRemember();
}

void CatalogueConnection::read(const QString& action, const std::function<void()>& work)
{
    // Within a transaction of the file already open, the reads are part of it.
    if (m_db && !sqlite3_get_autocommit(m_db))
        run(action, work);
    else
        transaction(action, false, work);
}

void CatalogueConnection::transaction(const QString& action, bool writing,
                                      const std::function<void()>& work)
{
    // On a server, every read of a read transaction sees one snapshot; writes
    // wait for rows others are writing (the lock timeout).
    const char* begin = m_server ? (writing ? "BEGIN" : "BEGIN ISOLATION LEVEL REPEATABLE READ")
                                 : (writing ? "BEGIN IMMEDIATE" : "BEGIN");
    run(action, [&] {
        cached(QLatin1String(begin)).run();
        try {
            work();
            cached(QStringLiteral("COMMIT")).run();
        } catch (...) {
            if (m_server)
                m_server->rollback();
            else if (!sqlite3_get_autocommit(m_db))
                sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    });
}

void CatalogueConnection::execute(const QString& sql)
{
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw SqliteError{rc, QString::fromUtf8(sqlite3_errmsg(m_db))};
}

qint64 CatalogueConnection::lastInsertRowid() const
{
    return m_server ? m_server->lastInsertedId() : sqlite3_last_insert_rowid(m_db);
}

int CatalogueConnection::changes() const
{
    return m_server ? m_server->changes() : sqlite3_changes(m_db);
}

QString CatalogueConnection::columnList(const QString& table) const
{
    if (!m_server)
        return QStringLiteral("*");
    QStringList columns;
    for (const QString& column : CatalogueSchema::columnNames(table))
        columns << quoted(column);
    return columns.join(QStringLiteral(", "));
}

QString CatalogueConnection::describe(const QString& action, int code,
                                      const QString& engineMessage) const
{
    QString reason = reasonFor(code, m_access);
    if (reason.isEmpty())
        reason = QStringLiteral("the database engine reported \"%1\".").arg(engineMessage);
    else if (!engineMessage.isEmpty())
        reason += QStringLiteral(" (%1)").arg(engineMessage);
    return message(action, reason);
}

QString CatalogueConnection::describe(const QString& action, const ServerError& error) const
{
    QString reason = ServerSession::reasonFor(error);
    if (reason.isEmpty())
        reason = QStringLiteral("the database server reported \"%1\".").arg(error.engineMessage);
    else if (!error.engineMessage.isEmpty())
        reason += QStringLiteral(" (%1)").arg(error.engineMessage);
    return message(action, reason);
}

QString CatalogueConnection::message(const QString& action, const QString& reason) const
{
    if (ServerAddress::isServer(m_path))
        return QStringLiteral("%1 (server %2): %3")
            .arg(action, quoted(ServerAddress::describe(m_path)), reason);
    return QStringLiteral("%1 (file %2): %3").arg(action, quoted(m_path), reason);
}

QString CatalogueConnection::openAction()
{
    return QStringLiteral("Could not open the catalogue");
}

} // namespace catalogue::data
