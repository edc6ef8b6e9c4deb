/*
 * Decides where the catalogue and its covers lie and, when that is the user's own folder, fills it
 * from what the program ships. `choose` fixes the place once, and the path methods derive
 * everything from it without touching the disk, except for `templateFile`, which looks for
 * existing files. `prepare` belongs before the catalogue is opened, because opening does not
 * create a file; for the other places it does nothing.
 */
#include "catalogue/data/CatalogueLocation.h"

#include "catalogue/data/CataloguePaths.h"
#include "catalogue/data/DataError.h"
#include "catalogue/data/FilePermissions.h"
#include "catalogue/data/ServerAddress.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace catalogue::data {

namespace {

const QString kCatalogue = QStringLiteral("Data/data.mdb");
const QString kTemplate = QStringLiteral("Template/data.mdb");
const QString kCovers = QStringLiteral("Covers");

// Gives an empty string when the path is missing or is a folder, which lets `templateFile` fall
// back to its second choice.
QString existing(const QString& folder, const QString& relativePath)
{
    const QString path = CataloguePaths::resolve(folder, relativePath);
    return QFileInfo(path).isFile() ? path : QString();
}

} // namespace

CatalogueLocation::CatalogueLocation(Place place, const QString& programFolder,
                                     const QString& dataFolder, const QString& givenFile)
    : m_place(place), m_programFolder(programFolder), m_dataFolder(dataFolder),
      m_givenFile(givenFile)
{}

CatalogueLocation CatalogueLocation::choose(const QString& programFolder, const QString& givenFile)
{
    // A given file wins over both folders. A server address is only trimmed, since making it
    // absolute would turn it into a path below the working directory; a relative "movies.mdb"
    // started from /home/a becomes /home/a/movies.mdb.
    if (!givenFile.isEmpty())
        return {Place::GivenFile, programFolder, programFolder,
                ServerAddress::isServer(givenFile) ? givenFile.trimmed()
                                                   : QFileInfo(givenFile).absoluteFilePath()};
    const QFileInfo dataFolder(CataloguePaths::resolve(programFolder, QStringLiteral("Data")));
    // The test is on the Data folder, not on the catalogue inside it: a missing or write-protected
    // folder sends the user to the user folder.
    if (dataFolder.isDir() && FilePermissions::mayWrite(dataFolder))
        return inFolder(programFolder);
    return {Place::UserFolder, programFolder, userFolder(), {}};
}

CatalogueLocation CatalogueLocation::inFolder(const QString& folder)
{
    return {Place::ProgramFolder, folder, folder, {}};
}

QString CatalogueLocation::userFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("reelhaus-movies"));
}

QString CatalogueLocation::file() const
{
    return file(kCatalogue);
}

QString CatalogueLocation::file(const QString& relativePath) const
{
    // `relativePath` is ignored here, so whichever file is asked for, the answer is the given file
    // or server address.
    if (m_place == Place::GivenFile)
        return m_givenFile;
    return CataloguePaths::resolve(m_dataFolder, relativePath);
}

QString CatalogueLocation::coversFolder() const
{
    // Covers do not follow a given file: `choose` sets the data folder to the program folder in
    // that case.
    return CataloguePaths::resolve(m_dataFolder, kCovers);
}

QString CatalogueLocation::templateFile() const
{
    // An installed program ships the template; a program folder run as it is
    // from a place the user may not write to starts the user off with a copy
    // of its own catalogue.
    const QString shipped = existing(m_programFolder, kTemplate);
    // Empty when neither file exists; `prepare` turns that into an error.
    return shipped.isEmpty() ? existing(m_programFolder, kCatalogue) : shipped;
}

// Returns true only when this call put the new catalogue in place. An existing catalogue is left
// as it is, and a failure to make one throws DataError.
bool CatalogueLocation::prepare() const
{
    if (m_place != Place::UserFolder)
        return false;
    const QString target = file();
    bool made = false;
    if (!QFileInfo::exists(target)) {
        const auto fail = [&](const QString& reason) {
            throw DataError(QStringLiteral("Could not make your catalogue (file \"%1\"): %2")
                                .arg(QDir::toNativeSeparators(target), reason));
        };
        const QString source = templateFile();
        if (source.isEmpty())
            fail(QStringLiteral("the program's template \"%1\" is missing. Install the program "
                                "again.")
                     .arg(QDir::toNativeSeparators(QDir(m_programFolder).filePath(kTemplate))));
        const QString folder = QFileInfo(target).path();
        if (!QDir().mkpath(folder))
            fail(QStringLiteral("the folder \"%1\" cannot be made. Check that you may write to "
                                "it.")
                     .arg(QDir::toNativeSeparators(folder)));
        // Copied under another name first, so a copy cut short is never taken
        // for the catalogue at the next start.
        const QString partial =
            QStringLiteral("%1.part-%2").arg(target).arg(QCoreApplication::applicationPid());
        // QFile::copy does not overwrite, so a leftover from an earlier process with the same id,
        // such as data.mdb.part-4711, would make the copy fail.
        QFile::remove(partial);
        QFile copy(source);
        if (!copy.copy(partial)) {
            QFile::remove(partial);
            fail(QStringLiteral("the template could not be copied (%1). Check that you may "
                                "write to the folder and that the disk has room.")
                     .arg(copy.errorString()));
        }
        // The copy takes over the template's permissions, and an installed template may be
        // read-only; without this the user's catalogue could then be opened for reading only.
        QFile::setPermissions(partial, QFile::permissions(partial) | QFileDevice::ReadOwner |
                                           QFileDevice::WriteOwner);
        // Another start that made it at the same moment wins; its copy is as good.
        made = QFile::rename(partial, target);
        // After a successful rename nothing is left under this name; when the target already
        // existed, the rename fails and this drops the surplus copy.
        QFile::remove(partial);
    }
    // Runs even when the catalogue was already there, so covers added to the program folder later
    // still reach the user.
    copyMissingCovers();
    return made;
}

void CatalogueLocation::copyMissingCovers() const
{
    // The covers are a convenience: a picture that cannot be copied shows as
    // no picture, which must not stop the program from starting.
    const QDir target(coversFolder());
    QDir().mkpath(target.path());
    const QDir shipped(CataloguePaths::resolve(m_programFolder, kCovers));
    for (const QString& name : shipped.entryList(QDir::Files)) {
        // A picture already present under the same name is kept, even if the shipped one differs.
        if (!target.exists(name))
            QFile::copy(shipped.filePath(name), target.filePath(name));
    }
}

} // namespace catalogue::data
