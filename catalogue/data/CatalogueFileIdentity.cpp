/*
 * Takes stat snapshots of the catalogue file, its write-ahead log and the log's index, and later
 * compares them with what lies at the same paths. `remember` must come first: without a snapshot
 * to match, `changeSince` reports an existing file as replaced. `changeSince` only reads, so
 * asking does not move the baseline, and `removeStaleLog` relies on the log stamps taken by that
 * same `remember`.
 */
#include "catalogue/data/CatalogueFileIdentity.h"

#include <QFile>
#include <sqlite3.h>
#include <sys/stat.h>

namespace catalogue::data {

namespace {

const QLatin1String LogSuffix("-wal");
const QLatin1String LogIndexSuffix("-shm");

} // namespace

CatalogueFileIdentity::CatalogueFileIdentity(const QString& path, const QString& engineFileName)
    : m_path(path), m_logPath(engineFileName.isEmpty() ? path : engineFileName)
{}

// Any failure of stat, not only a missing file, gives the default stamp with `exists` false, which
// `changeSince` reports as Deleted. Links are followed, so the stamp is that of the target.
CatalogueFileIdentity::Stamp CatalogueFileIdentity::stampOf(const QString& path)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {true, info.st_dev, info.st_ino, info.st_size,
            qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

bool CatalogueFileIdentity::sameFile(const Stamp& a, const Stamp& b)
{
    // Two missing files do not count as the same, so a log that was absent when remembered is not
    // removed later.
    return a.exists && b.exists && a.device == b.device && a.inode == b.inode;
}

qint64 CatalogueFileIdentity::dataVersion(sqlite3* db)
{
    sqlite3_stmt* statement = nullptr;
    // Stays -1 when the version cannot be read; `remember` then treats the content as unsettled.
    qint64 version = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        version = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return version;
}

void CatalogueFileIdentity::remember(qint64 dataVersion, bool contentSettled)
{
    m_dataVersion = dataVersion;
    m_contentSettled = contentSettled && dataVersion >= 0;
    m_file = stampOf(m_path);
    m_log = stampOf(m_logPath + LogSuffix);
    m_logIndex = stampOf(m_logPath + LogIndexSuffix);
}

CatalogueFileIdentity::Change CatalogueFileIdentity::changeSince(sqlite3* db) const
{
    const Stamp now = stampOf(m_path);
    if (!now.exists)
        return Change::Deleted;
    // The engine compares the file it has open with the one at the path.
    int moved = 0;
    // If the engine does not answer, `moved` stays 0 and the device and inode comparison decides
    // alone.
    sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved);
    if (moved || !sameFile(now, m_file))
        return Change::Replaced;
    const bool contentChanged = now.size != m_file.size || now.modifiedNs != m_file.modifiedNs;
    // With remembered version 7, a new modification time and version still 7 mean Overwritten;
    // version 8 means another connection committed, so the result is None.
    if (m_contentSettled && contentChanged && dataVersion(db) == m_dataVersion)
        return Change::Overwritten;
    return Change::None;
}

void CatalogueFileIdentity::removeStaleLog() const
{
    // An empty log holds nothing to replay. A log with pages in it still of
    // the remembered file would put them into the file now at the path, so it
    // goes, with its index: both belong to the file that is gone.
    const QString log = m_logPath + LogSuffix;
    const Stamp now = stampOf(log);
    if (!sameFile(now, m_log) || now.size == 0)
        return;
    QFile::remove(log);
    const QString index = m_logPath + LogIndexSuffix;
    // Checked separately from the log, since another program may already have made a new index.
    if (sameFile(stampOf(index), m_logIndex))
        QFile::remove(index);
}

QString CatalogueFileIdentity::describe(Change change)
{
    switch (change) {
    case Change::Deleted:
        return QStringLiteral("the file was deleted or moved away while the program had it "
                              "open");
    case Change::Replaced:
        return QStringLiteral("another file was put in its place while the program had it "
                              "open");
    case Change::Overwritten:
        return QStringLiteral("another program wrote over the file (a copy of another "
                              "catalogue or of a backup) while this program had it open");
    case Change::None:
        break;
    }
    return {};
}

} // namespace catalogue::data
