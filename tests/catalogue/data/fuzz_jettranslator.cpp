// Feeds arbitrary query texts to the Jet translator, in both dialects. The
// first byte says what the text is (a record source or a find criterion, and
// for which table) and which dialect; the rest is the text, UTF-8.
//
// Whatever the translator accepts must be SQL made only of the catalogue's own
// names, the translator's own words and placeholders, one for each bound
// value: no part of the text may reach the SQL. In SQLite it must prepare as
// exactly one read-only statement over the catalogue's schema and run.
// Anything else must be refused with DataError.
#include "catalogue/data/CatalogueSchema.h"
#include "catalogue/data/DataError.h"
#include "catalogue/data/JetFunctions.h"
#include "catalogue/data/JetTranslator.h"

#include <cstdint>
#include <cstdlib>
#include <QFile>
#include <QSet>
#include <sqlite3.h>

using namespace catalogue::data;

namespace {

[[noreturn]] void fault(const char* what, const QString& sql)
{
    qFatal("%s: %s", what, qPrintable(sql));
}

// The words the translator writes; any other bare word came from the text.
bool isTranslatorWord(const QString& word)
{
    static const QSet<QString> words{"NOT",        "AND",      "OR",       "IS",   "NULL",
                                     "COLLATE",    "CAST",     "AS",       "text", "ASC",
                                     "DESC",       "NULLS",    "FIRST",    "LAST", "rowid",
                                     "jet_nocase", "jet_like", "jet_fold", "0",    "1"};
    return words.contains(word);
}

bool isCatalogueName(const QString& name)
{
    return CatalogueSchema::findTable(name) == name ||
           CatalogueSchema::findColumnInAnyTable(name) == name;
}

// Reads the SQL as tokens and checks each; returns the number of placeholders.
qsizetype checkVocabulary(const QString& sql)
{
    static const QStringList symbols{"<>", "<=", ">=", "~*", "(", ")", ",", "=", "<", ">"};
    qsizetype placeholders = 0;
    for (qsizetype i = 0; i < sql.size();) {
        const QChar c = sql.at(i);
        if (c == u' ') {
            ++i;
        } else if (c == u'?') {
            ++placeholders;
            ++i;
        } else if (c == u'"') {
            QString name;
            for (++i;; ++i) {
                if (i >= sql.size())
                    fault("an identifier is never closed", sql);
                if (sql.at(i) == u'"' && (i + 1 >= sql.size() || sql.at(i + 1) != u'"'))
                    break;
                if (sql.at(i) == u'"')
                    ++i;
                name += sql.at(i);
            }
            ++i;
            if (!isCatalogueName(name))
                fault("an identifier is not a catalogue name", sql);
        } else if (c.isLetterOrNumber() || c == u'_') {
            const qsizetype start = i;
            while (i < sql.size() && (sql.at(i).isLetterOrNumber() || sql.at(i) == u'_'))
                ++i;
            if (!isTranslatorWord(sql.mid(start, i - start)))
                fault("a word of the query text reached the SQL", sql);
        } else {
            const auto symbol = std::find_if(symbols.begin(), symbols.end(), [&](const QString& s) {
                return QStringView(sql).sliced(i).startsWith(s);
            });
            if (symbol == symbols.end())
                fault("a character of the query text reached the SQL", sql);
            i += symbol->size();
        }
    }
    return placeholders;
}

void checkSql(const QString& sql, const QVariantList& values)
{
    if (checkVocabulary(sql) != values.size())
        fault("placeholders and bound values differ in number", sql);
}

sqlite3* catalogueInMemory()
{
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    for (const char* path : {CATALOGUE_SCHEMA_SQL, CATALOGUE_LOOKUPS_SQL}) {
        QFile file(QString::fromUtf8(path));
        if (!file.open(QIODevice::ReadOnly) ||
            sqlite3_exec(db, file.readAll().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            qFatal("cannot make the catalogue from %s", path);
    }
    // A few movies, so that comparisons, LIKE and sorting run on real values.
    const char* movies = R"(
        INSERT INTO "Movies" ("Title", "Genre", "Length", "MyRating", "Purchase Cost",
                              "Purchase Date", "Rated", "LentOut", "Date Lent")
        VALUES ('The Matrix', 'Sci-Fi', 136, 5, 19.99, '2001-03-04', 1, 0, NULL),
               ('Éclair [*]', NULL, -1, 0, 0.5, NULL, 0, 1, '2020-02-29'),
               (NULL, 'Drama', NULL, NULL, NULL, '1999-12-31', NULL, NULL, NULL);)";
    if (sqlite3_exec(db, movies, nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("cannot add the movies: %s", sqlite3_errmsg(db));
    JetFunctions::registerOn(db);
    return db;
}

void bind(sqlite3_stmt* statement, int index, const QVariant& value)
{
    if (value.typeId() == QMetaType::LongLong) {
        sqlite3_bind_int64(statement, index, value.toLongLong());
    } else if (value.typeId() == QMetaType::Double) {
        sqlite3_bind_double(statement, index, value.toDouble());
    } else {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
}

// Runs the SQL as the record set does: one statement, read-only, every
// placeholder bound, every row read.
void runInSqlite(const QString& sql, const QVariantList& values)
{
    static sqlite3* const db = catalogueInMemory();
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, &tail) != SQLITE_OK)
        fault(sqlite3_errmsg(db), sql);
    if (!QByteArray(tail).trimmed().isEmpty())
        fault("more than one statement", sql);
    if (!sqlite3_stmt_readonly(statement))
        fault("a statement that writes", sql);
    if (sqlite3_bind_parameter_count(statement) != values.size())
        fault("placeholders and bound values differ in number", sql);
    for (int i = 0; i < values.size(); ++i)
        bind(statement, i + 1, values.at(i));
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    if (step != SQLITE_DONE)
        fault(sqlite3_errmsg(db), sql);
    sqlite3_finalize(statement);
}

void recordSource(const QString& text, SqlDialect dialect)
{
    const SqlQuery query = JetTranslator::translateRecordSource(text, dialect);
    if (CatalogueSchema::findTable(query.table) != query.table)
        fault("the table is not one of the catalogue", query.table);
    checkSql(query.where, query.whereValues);
    checkSql(query.orderBy, {});
    // As the record set puts it together.
    QString sql =
        QStringLiteral("SELECT rowid, * FROM %1").arg(JetTranslator::quoteName(query.table));
    if (!query.where.isEmpty())
        sql += QStringLiteral(" WHERE ") + query.where;
    if (!query.orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + query.orderBy;
    if (dialect == SqlDialect::Sqlite)
        runInSqlite(sql + QStringLiteral(" LIMIT 10"), query.whereValues);
}

void criteria(const QString& text, const QString& table, SqlDialect dialect)
{
    const SqlCondition condition = JetTranslator::translateCriteria(text, table, dialect);
    checkSql(condition.where, condition.values);
    // Columns of any table may be named when no table is given: only a
    // criterion of one table can run against it.
    if (dialect == SqlDialect::Sqlite && !table.isEmpty()) {
        runInSqlite(QStringLiteral("SELECT rowid FROM %1 WHERE rowid >= ? AND (%2)")
                        .arg(JetTranslator::quoteName(table), condition.where),
                    QVariantList{qlonglong(1)} + condition.values);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t mode = data[0];
    const SqlDialect dialect = mode & 1 ? SqlDialect::PostgreSql : SqlDialect::Sqlite;
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const QStringList& tables = CatalogueSchema::tableNames();
    try {
        if (mode & 2) {
            const qsizetype which = (mode >> 2) % (tables.size() + 1);
            criteria(text, which < tables.size() ? tables.at(which) : QString(), dialect);
        } else {
            recordSource(text, dialect);
        }
    } catch (const DataError&) {
        // Refused with the translator's own message: a sound answer.
    }
    return 0;
}
