#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <QVariantMap>

struct sqlite3;

// A copy of the delivered catalogue (build/app/Data/data.mdb) in a temporary
// folder, with the given movies written into it in order. Its own queries run
// on a fresh SQLite connection each, so they hold no lock between calls and
// show what is really stored, without the data layer in between.
class CatalogueCopy
{
public:
    explicit CatalogueCopy(const QList<QVariantMap>& movies = {});

    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }

    // The first column of the first row of a query, or of every row.
    QVariant value(const QString& sql, const QVariantList& values = {}) const;
    QVariantList column(const QString& sql, const QVariantList& values = {}) const;
    void exec(const QString& sql, const QVariantList& values = {}) const;

    // Makes the copy as the program wrote its catalogue before it kept sort
    // keys and counts: their tables, view and triggers dropped.
    void dropSortKeys() const;

    // The delivered catalogue the copies come from.
    static QString deliveredCatalogue();

private:
    static void insertMovie(sqlite3* db, const QVariantMap& columns);

    QTemporaryDir m_dir;
    QString m_path;
};
