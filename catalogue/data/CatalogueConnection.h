#pragma once

#include "catalogue/data/CatalogueFileIdentity.h"
#include "catalogue/data/SqlDialect.h"

#include <functional>
#include <memory>
#include <QString>
#include <QStringList>

struct sqlite3;

namespace catalogue::data {

class ServerSession;
struct ServerError;
class SqliteStatement;

// One open connection to an existing catalogue file. Opening never creates a
// file; it checks that the file is a catalogue (it holds the Movies table
// with all of its columns), switches it to WAL mode so that several
// connections can share it (a rollback journal on a network file system,
// where WAL is unsafe), sets a busy timeout, registers the Jet functions the
// translated queries use and brings an older file up to date with the
// movies' sort keys and counts (MovieKeys). A file that may not be written
// opens for reading only. Every failure becomes a DataError that names the
// file and says what to do.
//
// Before each write the connection checks that the file at the path is still
// the one it opened (CatalogueFileIdentity) and refuses the write with
// CatalogueFileChanged when it is not. After each write it moves the
// write-ahead log into the file and empties it, so that no log that could be
// replayed into another file lies beside the path while the program waits.
//
// A path that is a server address (see ServerAddress) opens a session with
// the catalogue on a PostgreSQL server instead; statements, transactions and
// messages work alike, and the busy timeout is the wait for locked rows. The
// sort keys are a file's alone.
class CatalogueConnection
{
public:
    static constexpr int DefaultBusyTimeoutMs = 3000;

    enum class Access {
        // A data source's own connection. A file the user may not write to
        // opens for reading all the same, and writing to it fails.
        ReadWrite,
        // Reads only and changes nothing in the file (not even its journal
        // mode), never brings it up to date: the command line's reading
        // commands.
        ReadOnly,
        // Sets up a catalogue on a server: opens a database that need not
        // hold one yet.
        Setup,
    };

    CatalogueConnection(const QString& path, int busyTimeoutMs = DefaultBusyTimeoutMs,
                        Access access = Access::ReadWrite);
    ~CatalogueConnection();
    CatalogueConnection(const CatalogueConnection&) = delete;
    CatalogueConnection& operator=(const CatalogueConnection&) = delete;

    QString path() const { return m_path; }
    // The network file system the file lies on ("NFS", "SMB/CIFS"), which made
    // the connection use a rollback journal; empty for a local file.
    QString networkFileSystem() const { return m_networkFileSystem; }
    // The file's SQLite connection; null on a server.
    sqlite3* handle() const { return m_db; }
    // The server session; null for a file.
    ServerSession* server() const { return m_server.get(); }
    SqlDialect dialect() const { return m_server ? SqlDialect::PostgreSql : SqlDialect::Sqlite; }
    // The columns of `table` as a SELECT lists them: "*" on a file, the
    // catalogue's own columns on a server, whose tables carry their row
    // number as a column of its own.
    QString columnList(const QString& table) const;
    bool isReadOnly() const { return m_readOnly; }
    // The movies' sort keys and counts are in the file.
    bool hasMovieKeys() const { return m_hasMovieKeys; }
    // Why the file could not be brought up to date when it was opened (it
    // still opened, without the sort keys); empty when it is up to date.
    QString upgradeProblem() const { return m_upgradeProblem; }

    // A statement prepared once and kept for the connection's lifetime.
    SqliteStatement& cached(const QString& sql);

    // Runs `work`; an engine failure in it becomes a DataError that begins with
    // `action` ("Could not save the current row") and names the file.
    void run(const QString& action, const std::function<void()>& work);
    // The same inside one write transaction: all of `work` is stored, or none.
    // Throws CatalogueFileChanged, writing nothing, when the file at the path
    // is no longer the one this connection opened.
    // Sort keys that SQL could not make are made before the end.
    void write(const QString& action, const std::function<void()>& work);
    // The same inside one read transaction: every read in `work` sees the file
    // as it was at the first of them.
    void read(const QString& action, const std::function<void()>& work);

    // The columns of a table as the file stores them; empty when there is no such table.
    QStringList storedColumns(const QString& table);

    // Runs statements that take no values on a file; throws SqliteError.
    void execute(const QString& sql);

    qint64 lastInsertRowid() const;
    int changes() const;

    // The message for an engine failure while doing `action`.
    QString describe(const QString& action, int code, const QString& engineMessage) const;
    // "<action> (file "<path>"): <reason>", the form of every message about the
    // file; "(server "<host>, database <name>")" for a server, without password.
    QString message(const QString& action, const QString& reason) const;

private:
    static QString openAction();
    void checkFileBeforeOpening();
    void open();
    void openServer();
    void checkIsCatalogue();
    void configure();
    void bringUpToDate();
    void chooseJournal();
    void checkStillTheCatalogue(const QString& action);
    void refuseWriteIntoLostFile(const QString& action) const;
    void letGoOfLostFile();
    void settleAndRemember();
    QString describe(const QString& action, const ServerError& error) const;
    void transaction(const QString& action, bool writing, const std::function<void()>& work);
    void close();

    QString m_path;
    int m_busyTimeoutMs;
    Access m_access;
    bool m_readOnly = false;
    bool m_hasMovieKeys = false;
    QString m_upgradeProblem;
    sqlite3* m_db = nullptr;
    QString m_networkFileSystem;
    // Only for a connection that writes.
    std::unique_ptr<CatalogueFileIdentity> m_identity;
    CatalogueFileIdentity::Change m_lost = CatalogueFileIdentity::Change::None;
    std::unique_ptr<ServerSession> m_server;
    struct StatementCache;
    std::unique_ptr<StatementCache> m_cache;
};

} // namespace catalogue::data
