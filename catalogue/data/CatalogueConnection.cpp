#include "catalogue/data/CatalogueConnection.h"

#include "catalogue/data/DataError.h"
#include "catalogue/data/FilePermissions.h"
#include "catalogue/data/JetFunctions.h"
#include "catalogue/data/MovieKeys.h"
#include "catalogue/data/SqliteError.h"
#include "catalogue/data/SqliteStatement.h"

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
    checkFileBeforeOpening();
    try {
        open();
        checkIsCatalogue();
        configure();
        JetFunctions::registerOn(m_db);
        if (m_access == Access::ReadWrite) {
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

void CatalogueConnection::checkIsCatalogue()
{
    // A read only: an empty or foreign file must not be written to before it
    // has been recognised (SQLite would happily turn an empty file into a
    // database).
    SqliteStatement probe(*this, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE "
                                                "type = 'table' AND name = 'Movies' "
                                                "COLLATE NOCASE"));
    const bool hasMovies = probe.step() && probe.int64(0) > 0;
    if (!hasMovies)
        throw DataError(
            message(openAction(), QStringLiteral("it is not a movie catalogue (it has no Movies "
                                                 "table). Restore data.mdb from a backup copy.")));
}

void CatalogueConnection::configure()
{
    // WAL lets several connections share the file; a file that may not be
    // written keeps the journal mode it has.
    if (!m_readOnly) {
        SqliteStatement mode(*this, QStringLiteral("PRAGMA journal_mode = WAL"));
        mode.step();
    }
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

void CatalogueConnection::close()
{
    m_cache->statements.clear();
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
    }
}

void CatalogueConnection::write(const QString& action, const std::function<void()>& work)
{
    // IMMEDIATE takes the write lock at once, so a busy file is noticed
    // (after the busy timeout) before anything is changed.
    transaction(action, "BEGIN IMMEDIATE", [&] {
        work();
        if (m_hasMovieKeys)
            MovieKeys::fillPending(*this);
    });
}

void CatalogueConnection::read(const QString& action, const std::function<void()>& work)
{
    // Within a transaction already open, the reads are part of it.
    if (!sqlite3_get_autocommit(m_db))
        run(action, work);
    else
        transaction(action, "BEGIN", work);
}

void CatalogueConnection::transaction(const QString& action, const char* begin,
                                      const std::function<void()>& work)
{
    run(action, [&] {
        cached(QLatin1String(begin)).run();
        try {
            work();
            cached(QStringLiteral("COMMIT")).run();
        } catch (...) {
            if (!sqlite3_get_autocommit(m_db))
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
    return sqlite3_last_insert_rowid(m_db);
}

int CatalogueConnection::changes() const
{
    return sqlite3_changes(m_db);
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

QString CatalogueConnection::message(const QString& action, const QString& reason) const
{
    return QStringLiteral("%1 (file %2): %3").arg(action, quoted(m_path), reason);
}

QString CatalogueConnection::openAction()
{
    return QStringLiteral("Could not open the catalogue");
}

} // namespace catalogue::data
