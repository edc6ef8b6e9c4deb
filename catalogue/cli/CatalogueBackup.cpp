#include "catalogue/cli/CatalogueBackup.h"

#include "catalogue/cli/CatalogueFileGuard.h"
#include "catalogue/data/CatalogueConnection.h"
#include "catalogue/data/DataError.h"

#include <cstdio>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace catalogue::cli {

namespace {

// An SQLite database (an earlier backup) or an empty file: nothing of
// anyone's is lost when it is replaced.
bool mayBeReplaced(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = file.read(16);
    return start.isEmpty() || start == QByteArray("SQLite format 3\0", 16);
}

// Closes the copy's connection and removes the copy unless it was kept.
struct PartialCopy
{
    QString path;
    sqlite3* db = nullptr;
    bool kept = false;

    ~PartialCopy()
    {
        sqlite3_close_v2(db);
        if (!kept) {
            QFile::remove(path);
            QFile::remove(path + QStringLiteral("-journal"));
            QFile::remove(path + QStringLiteral("-wal"));
        }
    }

    QString error() const { return QString::fromUtf8(sqlite3_errmsg(db)); }
};

} // namespace

void CatalogueBackup::copy(data::CatalogueConnection& catalogue, const QString& target)
{
    const auto fail = [&](const QString& reason) {
        throw data::DataError(QStringLiteral("Could not back up the catalogue \"%1\" to \"%2\": %3")
                                  .arg(QDir::toNativeSeparators(catalogue.path()),
                                       QDir::toNativeSeparators(target), reason));
    };
    CatalogueFileGuard::refuseToReplace(catalogue.path(), target);
    const QFileInfo file(target);
    if (file.isDir())
        fail(QStringLiteral("it is a folder. Name a file, such as movies-backup.mdb."));
    if (file.exists() && !mayBeReplaced(target))
        fail(QStringLiteral("the file exists and is not a catalogue backup, so it would be "
                            "lost. Choose another name or remove that file first."));
    if (!QFileInfo(file.absolutePath()).isDir())
        fail(QStringLiteral("its folder does not exist."));

    PartialCopy copy{QStringLiteral("%1.part-%2")
                         .arg(file.absoluteFilePath())
                         .arg(QCoreApplication::applicationPid())};
    QFile::remove(copy.path);
    if (sqlite3_open_v2(QFile::encodeName(copy.path).constData(), &copy.db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        fail(QStringLiteral("the copy cannot be made there (%1). Check that you may write to "
                            "the folder.")
                 .arg(copy.error()));
    // One step: the whole file is copied inside one read transaction of the
    // catalogue, so the copy is the catalogue at one moment. Writers go on
    // meanwhile (write-ahead log).
    sqlite3_backup* backup = sqlite3_backup_init(copy.db, "main", catalogue.handle(), "main");
    if (!backup)
        fail(copy.error());
    const int stepped = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE)
        fail(QStringLiteral("%1. Check that the disk has room and try again.")
                 .arg(QString::fromUtf8(sqlite3_errstr(stepped))));
    // A self-contained file, which also opens from read-only media.
    if (sqlite3_exec(copy.db, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr) !=
        SQLITE_OK)
        fail(copy.error());
    sqlite3_close_v2(copy.db);
    copy.db = nullptr;
    if (std::rename(QFile::encodeName(copy.path).constData(),
                    QFile::encodeName(file.absoluteFilePath()).constData()) != 0)
        fail(QStringLiteral("the finished copy could not take the name \"%1\".")
                 .arg(file.fileName()));
    copy.kept = true;
}

} // namespace catalogue::cli
