#include "CatalogueFixture.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

class Connection
{
public:
    explicit Connection(const QString& file)
        : m_name(QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        db.open();
    }
    ~Connection() { QSqlDatabase::removeDatabase(m_name); }
    QSqlDatabase database() const { return QSqlDatabase::database(m_name); }

private:
    QString m_name;
};

bool copyFolder(const QDir& from, const QDir& to)
{
    if (!to.mkpath(QStringLiteral(".")))
        return false;
    for (const QFileInfo& entry : from.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to.filePath(entry.fileName());
        const bool copied = entry.isDir() ? copyFolder(QDir(entry.filePath()), QDir(target))
                                          : QFile::copy(entry.filePath(), target);
        if (!copied)
            return false;
    }
    return true;
}

QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

} // namespace

CatalogueFixture::CatalogueFixture(const QList<QVariantMap>& movies)
{
    const QDir app(qEnvironmentVariable("REELHAUS_APP_DIR"));
    const QDir folder(m_folder.path());
    m_valid = m_folder.isValid() && app.exists(QStringLiteral("Data/data.mdb")) &&
              copyFolder(QDir(app.filePath(QStringLiteral("Data"))),
                         QDir(folder.filePath(QStringLiteral("Data")))) &&
              copyFolder(QDir(app.filePath(QStringLiteral("ect"))),
                         QDir(folder.filePath(QStringLiteral("ect")))) &&
              copyFolder(QDir(app.filePath(QStringLiteral("help"))),
                         QDir(folder.filePath(QStringLiteral("help"))));
    for (const QVariantMap& movie : movies) {
        if (movie.isEmpty()) {
            execute(QStringLiteral("INSERT INTO Movies DEFAULT VALUES"));
            continue;
        }
        QStringList columns;
        QStringList marks;
        for (const QString& column : movie.keys()) {
            columns << quoted(column);
            marks << QStringLiteral("?");
        }
        execute(QStringLiteral("INSERT INTO Movies (%1) VALUES (%2)")
                    .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                movie.values());
    }
}

QString CatalogueFixture::catalogueFile() const
{
    return QDir(m_folder.path()).filePath(QStringLiteral("Data/data.mdb"));
}

QVariant CatalogueFixture::stored(int row, const QString& column) const
{
    const Connection connection(catalogueFile());
    QSqlQuery query(connection.database());
    query.prepare(QStringLiteral("SELECT %1 FROM Movies ORDER BY rowid LIMIT 1 OFFSET ?")
                      .arg(quoted(column)));
    query.addBindValue(row);
    if (!query.exec() || !query.next())
        return QStringLiteral("<no row %1: %2>").arg(row).arg(query.lastError().text());
    return query.value(0);
}

void CatalogueFixture::refuseChanges(const QString& reason) const
{
    const QString raise = QStringLiteral("SELECT RAISE(ABORT, '%1');").arg(reason);
    execute(QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON Movies BEGIN %1 END")
                .arg(raise));
    execute(QStringLiteral("CREATE TRIGGER refuse_delete BEFORE DELETE ON Movies BEGIN %1 END")
                .arg(raise));
}

void CatalogueFixture::removeFile(const QString& relativePath) const
{
    QFile::remove(QDir(m_folder.path()).filePath(relativePath));
}

void CatalogueFixture::execute(const QString& sql, const QVariantList& values) const
{
    const Connection connection(catalogueFile());
    QSqlQuery query(connection.database());
    query.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        qFatal("Fixture SQL failed: %s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
}
