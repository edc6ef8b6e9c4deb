#pragma once

#include <QString>
#include <QVariantList>

struct sqlite3;

// An in-memory catalogue made from the delivered schema, with the Jet
// functions registered, for running translated queries against real SQLite.
class SqliteCatalogue
{
public:
    SqliteCatalogue();
    ~SqliteCatalogue();
    SqliteCatalogue(const SqliteCatalogue&) = delete;
    SqliteCatalogue& operator=(const SqliteCatalogue&) = delete;

    sqlite3* connection() const { return m_db; }

    // Runs a statement with bound values; returns the first column of every
    // row it yields. Fails the test (returns an empty list) on an SQL error.
    QVariantList column(const QString& sql, const QVariantList& values = {}) const;
    // The first column of the first row.
    QVariant value(const QString& sql, const QVariantList& values = {}) const;

private:
    sqlite3* m_db = nullptr;
};
