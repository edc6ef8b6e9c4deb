#pragma once

#include <functional>
#include <memory>
#include <QString>

struct sqlite3;

namespace catalogue::data {

class SqliteStatement;

// One open connection to an existing catalogue file. Opening never creates a
// file; it checks that the file is a catalogue (it holds the Movies table),
// switches it to WAL mode so that several connections can share it, sets a
// busy timeout, registers the Jet functions the translated queries use and
// brings an older file up to date with the movies' sort keys and counts
// (MovieKeys). A file that may not be written opens for reading only.
// Every failure becomes a DataError that names the file and says what to do.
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
    };

    CatalogueConnection(const QString& path, int busyTimeoutMs = DefaultBusyTimeoutMs,
                        Access access = Access::ReadWrite);
    ~CatalogueConnection();
    CatalogueConnection(const CatalogueConnection&) = delete;
    CatalogueConnection& operator=(const CatalogueConnection&) = delete;

    QString path() const { return m_path; }
    sqlite3* handle() const { return m_db; }
    int busyTimeoutMs() const { return m_busyTimeoutMs; }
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
    // Sort keys that SQL could not make are made before the end.
    void write(const QString& action, const std::function<void()>& work);
    // The same inside one read transaction: every read in `work` sees the file
    // as it was at the first of them.
    void read(const QString& action, const std::function<void()>& work);

    // Runs statements that take no values; throws SqliteError.
    void execute(const QString& sql);

    qint64 lastInsertRowid() const;
    int changes() const;

    // The message for an engine failure while doing `action`.
    QString describe(const QString& action, int code, const QString& engineMessage) const;
    // "<action> (file "<path>"): <reason>", the form of every message about the file.
    QString message(const QString& action, const QString& reason) const;

private:
    static QString openAction();
    void checkFileBeforeOpening();
    void open();
    void checkIsCatalogue();
    void configure();
    void bringUpToDate();
    void transaction(const QString& action, const char* begin, const std::function<void()>& work);
    void close();

    QString m_path;
    int m_busyTimeoutMs;
    Access m_access;
    bool m_readOnly = false;
    bool m_hasMovieKeys = false;
    QString m_upgradeProblem;
    sqlite3* m_db = nullptr;
    struct StatementCache;
    std::unique_ptr<StatementCache> m_cache;
};

} // namespace catalogue::data
