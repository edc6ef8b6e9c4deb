/*
 * Refuses a target by comparing it with the catalogue and its side files in two ways. Resolved
 * paths catch a name whose file does not exist yet, such as a -wal file that is absent at the
 * moment; device and inode numbers catch other names of an existing file.
 */
#include "catalogue/cli/CatalogueFileGuard.h"

#include "catalogue/data/DataError.h"

#include <QDir>
#include <QFileInfo>
#include <sys/stat.h>

namespace catalogue::cli {

namespace {

// stat() follows symbolic links, and hard links share an inode, so both count as the same file. A
// missing file gives false, which leaves the decision to the path comparison.
bool sameFile(const QString& a, const QString& b)
{
    struct stat first
    {
    };
    struct stat second
    {
    };
    if (::stat(QFile::encodeName(a).constData(), &first) != 0 ||
        ::stat(QFile::encodeName(b).constData(), &second) != 0)
        return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// The path with its folder's links resolved, for files that may not exist yet.
QString realPath(const QString& path)
{
    const QFileInfo file(path);
    // Empty when the folder does not exist; the unresolved absolute path is used then.
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? file.absoluteFilePath() : QDir(folder).filePath(file.fileName());
}

} // namespace

void CatalogueFileGuard::refuseToReplace(const QString& catalogue, const QString& target)
{
    const QString targetPath = realPath(target);
    const QString cataloguePath = realPath(catalogue);
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const QString file = cataloguePath + QLatin1String(suffix);
        if (targetPath == file || sameFile(target, file))
            throw data::DataError(
                QStringLiteral("\"%1\" is the catalogue \"%2\" or one of its own files, which "
                               "would be lost. Choose another file name.")
                    .arg(QDir::toNativeSeparators(target), QDir::toNativeSeparators(catalogue)));
    }
}

} // namespace catalogue::cli
