#pragma once

#include <QString>
#include <QVariantList>

struct sqlite3;

// A catalogue on real SQLite with the Jet functions registered: in memory
// from the delivered schema, or an existing catalogue file.
class SqliteCatalogue
{
public:
    SqliteCatalogue();
    explicit SqliteCatalogue(const QString& file);
    ~SqliteCatalogue();
    SqliteCatalogue(const SqliteCatalogue&) = delete;
    SqliteCatalogue& operator=(const SqliteCatalogue&) = delete;

    sqlite3* connection() const { return m_db; }

    // Runs a statement with bound values; returns the first column of every
    // row it yields. Fails the test (returns an empty list) on an SQL error.
    QVariantList column(const QString& sql, const QVariantList& values = {}) const;
    // The first column of the first row.
    QVariant value(const QString& sql, const QVariantList& values = {}) const;
    // Runs a statement that may fail; returns SQLite's message, empty on success.
    QString errorOf(const QString& sql, const QVariantList& values = {}) const;

private:
    QString run(const QString& sql, const QVariantList& values, QVariantList& rows) const;

    sqlite3* m_db = nullptr;
};
