/*
 * Everything here is derived from the SQL text of creationSql(): the object names and the layout
 * version are parsed out of it once and kept in function statics, so the checks follow the script.
 * arePresent() compares a file with both, and create() drops the old objects, runs the script and
 * ends with fillPending(). A text key that is NULL marks work left for the program; havePending()
 * looks for such rows and fillPending() updates them through an SQL function, which the connection
 * must therefore know.
 */
#include "catalogue/data/MovieKeys.h"

#include "catalogue/data/CatalogueConnection.h"
#include "catalogue/data/JetFunctions.h"
#include "catalogue/data/JetTranslator.h"
#include "catalogue/data/SqliteStatement.h"

#include <QRegularExpression>

namespace catalogue::data {

namespace {

QString keysTableName()
{
    return JetTranslator::quoteName(QLatin1String(MovieKeys::keysTable));
}

// "k."Title" IS NULL OR ...": the keys that await the program.
QString pendingCondition(const QString& alias)
{
    // The alias carries its own dot ("k." or nothing). The terms come back without outer
    // parentheses, so a caller that adds AND must supply them. Number keys are left out: a NULL
    // there does not wait for the program.
    QStringList terms;
    for (const QString& column : MovieKeys::keyedColumns()) {
        if (MovieKeys::isTextKey(column))
            terms << alias + JetTranslator::quoteName(column) + QStringLiteral(" IS NULL");
    }
    return terms.join(QStringLiteral(" OR "));
}

struct CatalogueObject
{
    QString type;
    QString name;
};

// The objects the SQL creates, read from its CREATE statements.
const QList<CatalogueObject>& createdObjects()
{
    static const QList<CatalogueObject> objects = [] {
        QList<CatalogueObject> found;
        // A statement is found only when CREATE begins a line and the type and double-quoted name
        // follow directly. One written as CREATE UNIQUE INDEX or with IF NOT EXISTS would be
        // neither dropped by create() nor looked for by arePresent().
        static const QRegularExpression create(
            QStringLiteral(R"re(^CREATE (TABLE|VIEW|INDEX|TRIGGER) "([^"]+)")re"),
            QRegularExpression::MultilineOption);
        auto it = create.globalMatch(QString::fromUtf8(MovieKeys::creationSql()));
        while (it.hasNext()) {
            const auto match = it.next();
            found.append({match.captured(1).toLower(), match.captured(2)});
        }
        return found;
    }();
    return objects;
}

} // namespace

const QStringList& MovieKeys::keyedColumns()
{
    static const QStringList columns{"Title", "Rating",   "Genre",    "Length",
                                     "Media", "MyRating", "Location", "MovieNumber"};
    return columns;
}

bool MovieKeys::isTextKey(const QString& column)
{
    return column != QLatin1String("Length") && column != QLatin1String("MyRating");
}

QString MovieKeys::indexFor(const QString& column, bool withinMedia)
{
    // For example, Title within Media gives "Movie Keys by Media and Title", while Media within
    // Media stays "Movie Keys by Media". The result must match the name in the script letter for
    // letter.
    const bool underMedia = withinMedia && column != QLatin1String("Media");
    return JetTranslator::quoteName(QStringLiteral("%1 by %2%3")
                                        .arg(QLatin1String(keysTable),
                                             underMedia ? QStringLiteral("Media and ") : QString(),
                                             column));
}

const QStringList& MovieKeys::objectNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const CatalogueObject& object : createdObjects())
            list << object.name;
        return list;
    }();
    return names;
}

int MovieKeys::layoutVersion()
{
    static const int version = [] {
        static const QRegularExpression pragma(QStringLiteral(R"(PRAGMA user_version = (\d+))"));
        return pragma.match(QString::fromUtf8(creationSql())).captured(1).toInt();
    }();
    return version;
}

bool MovieKeys::arePresent(CatalogueConnection& connection)
{
    SqliteStatement& version = connection.cached(QStringLiteral("PRAGMA user_version"));
    // A higher version than the program's own also passes, as long as the names below are found.
    const bool current = version.step() && version.int64(0) >= layoutVersion();
    // The statement is cached and outlives this call; left on its row, it would keep its read of
    // the file open.
    version.reset();
    if (!current)
        return false;
    QStringList placeholders;
    QVariantList names;
    for (const QString& name : objectNames()) {
        placeholders << QStringLiteral("?");
        names << name;
    }
    SqliteStatement& present =
        connection.cached(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN (%1)")
                              .arg(placeholders.join(QLatin1Char(','))));
    present.bindAll(names);
    // One absent object makes the count fall short, so a half-built set counts as not present.
    const bool all = present.step() && present.int64(0) == names.size();
    present.reset();
    return all;
}

void MovieKeys::create(CatalogueConnection& connection)
{
    // Triggers first: they name the tables and the view.
    QList<CatalogueObject> objects = createdObjects();
    // The sort must be stable because the comparison only parts triggers from the rest: table,
    // index, trigger becomes trigger, table, index. Dropping a table takes its indexes along, and
    // IF EXISTS lets their own DROP pass afterwards.
    std::stable_sort(objects.begin(), objects.end(), [](const auto& a, const auto& b) {
        return a.type == QLatin1String("trigger") && b.type != QLatin1String("trigger");
    });
    for (const CatalogueObject& object : objects) {
        connection.execute(QStringLiteral("DROP %1 IF EXISTS %2")
                               .arg(object.type.toUpper(), JetTranslator::quoteName(object.name)));
    }
    connection.execute(QString::fromUtf8(creationSql()));
    // Done in the same transaction, so the new tables are not committed with text keys still
    // waiting.
    fillPending(connection);
}

bool MovieKeys::havePending(CatalogueConnection& connection)
{
    SqliteStatement& probe =
        connection.cached(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1")
                              .arg(keysTableName(), pendingCondition(QString())));
    const bool pending = probe.step();
    probe.reset();
    return pending;
}

void MovieKeys::fillPending(CatalogueConnection& connection)
{
    static const QString sql = [] {
        QStringList assignments;
        for (const QString& column : keyedColumns()) {
            if (isTextKey(column)) {
                const QString name = JetTranslator::quoteName(column);
                // The name fills both places, as in "Title" = f(m."Title"). The target stays
                // without the alias k, which SQLite does not accept on the left of SET. Every text
                // key of a chosen row is made again, not just the NULL ones.
                assignments << QStringLiteral("%1 = %2(m.%1)")
                                   .arg(name, QLatin1String(JetFunctions::sortKeyFunction));
            }
        }
        // The parentheses around the pending terms matter: AND binds tighter than OR, so without
        // them a NULL in any term but the first would select rows whatever the movie's rowid.
        return QStringLiteral("UPDATE %1 AS k SET %2 FROM \"Movies\" AS m WHERE m.rowid = k.%3 "
                              "AND (%4)")
            .arg(keysTableName(), assignments.join(QStringLiteral(", ")),
                 JetTranslator::quoteName(QLatin1String(movieColumn)),
                 pendingCondition(QStringLiteral("k.")));
    }();
    connection.cached(sql).run();
}

} // namespace catalogue::data
