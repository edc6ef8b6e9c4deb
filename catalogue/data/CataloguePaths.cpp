#include "catalogue/data/CataloguePaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace catalogue::data {

namespace {

QString& chosenProgramFolder()
{
    static QString folder;
    return folder;
}

// The entries of `folder` that `name` may mean: the exact spelling first when
// it exists, then those that differ only in case, in a stable order.
QStringList candidates(const QString& folder, const QString& name)
{
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return {name};
    QStringList found;
    const QDir dir(folder);
    if (QFileInfo::exists(dir.filePath(name)))
        found << name;
    const QStringList entries = dir.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry != name && entry.compare(name, Qt::CaseInsensitive) == 0)
            found << entry;
    }
    return found;
}

QString joined(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// The path of an existing file or folder that names[index..] mean under
// `folder`, trying every spelling, or an empty string when none exists.
QString existingPath(const QString& folder, const QStringList& names, qsizetype index)
{
    if (index == names.size())
        return folder;
    for (const QString& entry : candidates(folder, names.at(index))) {
        const QString path = existingPath(joined(folder, entry), names, index + 1);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

// For a path that does not exist: the names that do exist spelled as they
// exist, the rest as written.
QString nearestPath(QString path, const QStringList& names)
{
    bool exists = true;
    for (const QString& name : names) {
        const QStringList found = exists ? candidates(path, name) : QStringList();
        exists = !found.isEmpty();
        path = joined(path, exists ? found.front() : name);
    }
    return path;
}

} // namespace

QString CataloguePaths::programFolder()
{
    if (!chosenProgramFolder().isEmpty())
        return chosenProgramFolder();
    return QCoreApplication::applicationDirPath();
}

void CataloguePaths::setProgramFolder(const QString& folder)
{
    chosenProgramFolder() = QDir::fromNativeSeparators(folder);
}

QString CataloguePaths::inProgramFolder(const QString& relativePath)
{
    return resolve(programFolder(), relativePath);
}

QString CataloguePaths::resolve(const QString& folder, const QString& relativePath)
{
    const QString base =
        folder.isEmpty() ? QStringLiteral(".") : QDir::fromNativeSeparators(folder);
    QString slashes = relativePath;
    slashes.replace(u'\\', u'/');
    const QStringList names = slashes.split(u'/', Qt::SkipEmptyParts);
    const QString found = existingPath(base, names, 0);
    return QDir::cleanPath(found.isEmpty() ? nearestPath(base, names) : found);
}

QString CataloguePaths::catalogueFile()
{
    return inProgramFolder(QStringLiteral("Data/data.mdb"));
}

} // namespace catalogue::data
