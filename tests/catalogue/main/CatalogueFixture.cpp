/*
 * Builds a program folder for one test around a copied catalogue and lets the test look into that
 * catalogue with its own SQL. The constructor links the copy to the place where the program
 * expects it and adds three folders from the built program; one failed step leaves the fixture
 * invalid. What the program stores through the link can then be read back from the same file,
 * whatever the window shows.
 */
#include "CatalogueFixture.h"

#include <QDir>
#include <QFile>

namespace {

bool copyFolder(const QDir& from, const QDir& to)
{
    // The first failure ends the copy and leaves behind what was copied so far.
    if (!from.exists() || !to.mkpath(QStringLiteral(".")))
        return false;
    for (const QFileInfo& entry :
         from.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to.filePath(entry.fileName());
        const bool copied = entry.isDir() ? copyFolder(QDir(entry.filePath()), QDir(target))
                                          : QFile::copy(entry.filePath(), target);
        if (!copied)
            return false;
    }
    return true;
}

} // namespace

CatalogueFixture::CatalogueFixture(const QList<QVariantMap>& movies) : m_copy(movies)
{
    // The copy lies in the folder itself; the program looks for it in Data/.
    const QDir app(qEnvironmentVariable("REELHAUS_APP_DIR"));
    const QDir folder(m_copy.folder());
    // The steps stop at the first failure. The folder has to be made before the link inside it.
    m_valid = folder.mkdir(QStringLiteral("Data")) && QFile::link(m_copy.path(), catalogueFile()) &&
              copyFolder(QDir(app.filePath(QStringLiteral("ect"))),
                         QDir(folder.filePath(QStringLiteral("ect")))) &&
              copyFolder(QDir(app.filePath(QStringLiteral("Covers"))),
                         QDir(folder.filePath(QStringLiteral("Covers")))) &&
              copyFolder(QDir(app.filePath(QStringLiteral("help"))),
                         QDir(folder.filePath(QStringLiteral("help"))));
}

QString CatalogueFixture::catalogueFile() const
{
    return QDir(m_copy.folder()).filePath(QStringLiteral("Data/data.mdb"));
}

QVariant CatalogueFixture::stored(int row, const QString& column) const
{
    // The row counts from 0 in rowid order. Quoting the column allows names with a space, such as
    // "Lent To".
    return m_copy.value(
        QStringLiteral("SELECT \"%1\" FROM Movies ORDER BY rowid LIMIT 1 OFFSET ?").arg(column),
        {row});
}

QVariantList CatalogueFixture::storedColumn(const QString& column) const
{
    return m_copy.column(QStringLiteral("SELECT \"%1\" FROM Movies ORDER BY rowid").arg(column));
}

void CatalogueFixture::refuseChanges(const QString& reason) const
{
    // One trigger for each kind of change aborts the statement. The reason stands between single
    // quotes in the SQL, so it must not contain one.
    for (const char* change : {"INSERT", "UPDATE", "DELETE"})
        m_copy.exec(QStringLiteral("CREATE TRIGGER \"refuse %1\" BEFORE %1 ON Movies "
                                   "BEGIN SELECT RAISE(ABORT, '%2'); END")
                        .arg(QLatin1String(change), reason));
}

void CatalogueFixture::removeFile(const QString& relativePath) const
{
    QFile::remove(QDir(m_copy.folder()).filePath(relativePath));
}
