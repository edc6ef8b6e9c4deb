/*
 * Turns the cover path stored with a movie into a file to load, trying the stored path first and
 * then its file name in Covers. It also builds the paths of the placeholder and of the folder.
 */
#include "catalogue/main/CoverFile.h"

#include "catalogue/data/CataloguePaths.h"

#include <QDir>
#include <QFileInfo>

namespace catalogue::main {

using data::CataloguePaths;

QString CoverFile::locate(const QString& programFolder, const QString& storedPath)
{
    if (storedPath.isEmpty())
        return {};
    if (QDir::isAbsolutePath(storedPath) && QFileInfo(storedPath).isFile())
        return storedPath;
    // Written on Windows or here: either slash ends a folder name.
    const qsizetype slash = std::max(storedPath.lastIndexOf(u'/'), storedPath.lastIndexOf(u'\\'));
    // With no slash in the path, lastIndexOf gives -1 and mid(0) keeps the whole text as the file
    // name.
    const QString fileName = storedPath.mid(slash + 1);
    // A path that ends in a slash names no file to look for.
    if (fileName.isEmpty())
        return storedPath;
    const QString inCovers =
        CataloguePaths::resolve(programFolder, QStringLiteral("Covers/") + fileName);
    return QFileInfo(inCovers).isFile() ? inCovers : storedPath;
}

QString CoverFile::placeholder(const QString& programFolder)
{
    return QDir::toNativeSeparators(
        CataloguePaths::resolve(programFolder, QStringLiteral("\\Covers\\None.jpg")));
}

QString CoverFile::coversFolder(const QString& programFolder)
{
    return QDir::toNativeSeparators(
        CataloguePaths::resolve(programFolder, QStringLiteral("\\Covers")));
}

} // namespace catalogue::main
