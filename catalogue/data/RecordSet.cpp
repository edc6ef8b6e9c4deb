#include "catalogue/data/RecordSet.h"

#include "catalogue/data/CatalogueConnection.h"
#include "catalogue/data/CatalogueSchema.h"
#include "catalogue/data/ColumnValue.h"
#include "catalogue/data/DataError.h"
#include "catalogue/data/DataSource.h"
#include "catalogue/data/JetTranslator.h"
#include "catalogue/data/RowCache.h"
#include "catalogue/data/SqliteStatement.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>

namespace catalogue::data {

namespace {

QString quotedName(const QString& name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// What one refresh read: the table, its columns and the ordered rowids of the
// record source. Rows are addressed by position in `rowids`.
struct OpenQuery
{
    QString source;
    QString table;
    QStringList columns;
    QList<ColumnKind> kinds;
    QHash<QString, int> columnIndex; // lower-case name -> column
    QList<qint64> rowids;
    // True when the rows come in rowid order (the table's own order), which
    // lets a find stop at the first match instead of reading every match.
    bool rowidOrder = true;

    int indexOf(const QString& column) const { return columnIndex.value(column.toLower(), -1); }
    QString selectRowSql() const
    {
        return QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(quotedName(table));
    }
};

} // namespace

struct RecordSet::Private
{
    explicit Private(DataSource& source) : owner(source) {}

    DataSource& owner;
    CatalogueConnection* connection = nullptr;
    OpenQuery query;
    RowCache cache;
    int current = -1;
    bool noMatch = false;

    static OpenQuery load(CatalogueConnection& connection, const QString& source);
    QVariantList fetchRow(qint64 rowid) const;
    const QVariantList& rowAt(int position);
    void reloadRow(int position);
    int findFrom(int start, const QString& criteria);
    int findInRowidOrder(int start, const SqlCondition& condition);
    int findInListOrder(int start, const SqlCondition& condition);
    int positionOf(qint64 rowid) const;
    CatalogueConnection& open() const;
};

RecordSet::RecordSet(DataSource& owner) : QObject(&owner), d(std::make_unique<Private>(owner)) {}

RecordSet::~RecordSet() = default;

OpenQuery RecordSet::Private::load(CatalogueConnection& connection, const QString& source)
{
    const SqlQuery sql = JetTranslator::translateRecordSource(source);
    OpenQuery query;
    query.source = source;
    query.table = sql.table;
    connection.run(QStringLiteral("Could not read the record source \"%1\"").arg(source), [&] {
        SqliteStatement& row = connection.cached(query.selectRowSql());
        for (int c = 0; c < row.columnCount(); ++c) {
            query.columns << row.columnName(c);
            query.kinds << CatalogueSchema::columnKind(query.table, row.columnName(c));
            query.columnIndex.insert(row.columnName(c).toLower(), c);
        }
        QString rowidSql = QStringLiteral("SELECT rowid FROM %1").arg(quotedName(query.table));
        if (!sql.where.isEmpty())
            rowidSql += QStringLiteral(" WHERE ") + sql.where;
        if (!sql.orderBy.isEmpty())
            rowidSql += QStringLiteral(" ORDER BY ") + sql.orderBy;
        SqliteStatement rowids(connection, rowidSql);
        rowids.bindAll(sql.whereValues);
        while (rowids.step())
            query.rowids.append(rowids.int64(0));
    });
    query.rowidOrder = std::is_sorted(query.rowids.cbegin(), query.rowids.cend());
    return query;
}

CatalogueConnection& RecordSet::Private::open() const
{
    if (!connection)
        throw DataError(QStringLiteral("The record set of %1 is not open: set its catalogue file "
                                       "and record source, then refresh it.")
                            .arg(owner.caption()));
    return *connection;
}

QVariantList RecordSet::Private::fetchRow(qint64 rowid) const
{
    SqliteStatement& select = open().cached(query.selectRowSql());
    select.bindAll({rowid});
    QVariantList values;
    values.reserve(query.columns.size());
    const bool found = select.step();
    for (int c = 0; c < query.columns.size(); ++c)
        values << (found ? ColumnValue::fromStored(query.kinds.at(c), select.storedValue(c))
                         : QVariant());
    select.reset();
    return values;
}

const QVariantList& RecordSet::Private::rowAt(int position)
{
    if (const QVariantList* cached = cache.row(position))
        return *cached;
    const int page = RowCache::pageOf(position);
    const int first = RowCache::firstOfPage(page);
    const int last = std::min<int>(first + RowCache::PageSize, query.rowids.size());
    QList<QVariantList> rows;
    rows.reserve(last - first);
    open().run(QStringLiteral("Could not read the rows of \"%1\"").arg(query.source), [&] {
        for (int p = first; p < last; ++p)
            rows << fetchRow(query.rowids.at(p));
    });
    cache.storePage(page, std::move(rows));
    return *cache.row(position);
}

void RecordSet::Private::reloadRow(int position)
{
    QVariantList values;
    open().run(QStringLiteral("Could not read the current row of \"%1\"").arg(query.source),
               [&] { values = fetchRow(query.rowids.at(position)); });
    cache.replaceRow(position, values);
}

int RecordSet::Private::positionOf(qint64 rowid) const
{
    const auto it = std::lower_bound(query.rowids.cbegin(), query.rowids.cend(), rowid);
    return it != query.rowids.cend() && *it == rowid ? int(it - query.rowids.cbegin()) : -1;
}

int RecordSet::Private::findFrom(int start, const QString& criteria)
{
    const SqlCondition condition = JetTranslator::translateCriteria(criteria, query.table);
    if (start >= query.rowids.size())
        return -1;
    int found = -1;
    open().run(QStringLiteral("Could not search for \"%1\"").arg(criteria), [&] {
        found = query.rowidOrder ? findInRowidOrder(start, condition)
                                 : findInListOrder(start, condition);
    });
    return found;
}

// Rows in rowid order: the engine walks the table from the start row and the
// first match that belongs to this record set is the answer.
int RecordSet::Private::findInRowidOrder(int start, const SqlCondition& condition)
{
    SqliteStatement matches(
        *connection, QStringLiteral("SELECT rowid FROM %1 WHERE rowid >= ? AND (%2) ORDER BY rowid")
                         .arg(quotedName(query.table), condition.where));
    matches.bindAll(QVariantList{query.rowids.at(start)} + condition.values);
    while (matches.step()) {
        const int position = positionOf(matches.int64(0));
        if (position >= 0)
            return position;
    }
    return -1;
}

// Rows in another order: the engine lists every match once, and the first
// position from `start` on that holds one is the answer.
int RecordSet::Private::findInListOrder(int start, const SqlCondition& condition)
{
    SqliteStatement matches(*connection, QStringLiteral("SELECT rowid FROM %1 WHERE %2")
                                             .arg(quotedName(query.table), condition.where));
    matches.bindAll(condition.values);
    QSet<qint64> matching;
    while (matches.step())
        matching.insert(matches.int64(0));
    for (int p = start; p < query.rowids.size(); ++p) {
        if (matching.contains(query.rowids.at(p)))
            return p;
    }
    return -1;
}

void RecordSet::open(CatalogueConnection& connection, const QString& source)
{
    OpenQuery query = Private::load(connection, source);
    d->connection = &connection;
    d->query = std::move(query);
    d->cache.clear();
    d->current = isEmpty() ? -1 : 0;
    d->noMatch = false;
}

void RecordSet::reloadCurrent()
{
    if (d->current >= 0)
        d->reloadRow(d->current);
}

void RecordSet::writeCurrent(const QList<ColumnInput>& inputs)
{
    CatalogueConnection& connection = d->open();
    if (d->current < 0)
        throw DataError(QStringLiteral("There is no current row in %1 to save the fields into.")
                            .arg(d->owner.caption()));
    // Every value is converted before anything is written, so one bad value
    // leaves the whole row as it was.
    QMap<int, QVariant> stored;
    for (const ColumnInput& input : inputs) {
        const int c = d->query.indexOf(input.column);
        if (c < 0)
            throw DataError(QStringLiteral("%1 has no column \"%2\" to save into.")
                                .arg(d->query.table, input.column));
        stored.insert(c, ColumnValue::toStored(d->query.kinds.at(c), input.value,
                                               d->query.columns.at(c)));
    }
    if (stored.isEmpty())
        return;
    QStringList assignments;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        assignments << quotedName(d->query.columns.at(it.key())) + QStringLiteral(" = ?");
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                            .arg(quotedName(d->query.table), assignments.join(QStringLiteral(", ")));
    const QString action = QStringLiteral("Could not save the current row of %1").arg(d->query.table);
    connection.write(action, [&] {
        connection.cached(sql).run(stored.values() + QVariantList{d->query.rowids.at(d->current)});
        if (connection.changes() == 0)
            throw DataError(connection.message(
                action, QStringLiteral("the row no longer exists; another window deleted it. "
                                       "Refresh to see the rows as they are now.")));
    });
    d->reloadRow(d->current);
    emit rowValuesChanged(d->current);
}

int RecordSet::rowCount() const
{
    return int(d->query.rowids.size());
}

QStringList RecordSet::columnNames() const
{
    return d->query.columns;
}

QString RecordSet::tableName() const
{
    return d->query.table;
}

int RecordSet::currentRow() const
{
    return d->current;
}

QVariant RecordSet::value(int row, const QString& column) const
{
    const int c = d->query.indexOf(column);
    if (row < 0 || row >= rowCount() || c < 0)
        return {};
    return d->rowAt(row).at(c);
}

QVariant RecordSet::currentValue(const QString& column) const
{
    return value(d->current, column);
}

void RecordSet::move(int row)
{
    if (row < 0 || row >= rowCount())
        throw DataError(QStringLiteral("%1 has no row %2: it holds %3 rows.")
                            .arg(d->owner.caption())
                            .arg(row + 1)
                            .arg(rowCount()));
    if (row == d->current)
        return;
    d->owner.writeChangedValues();
    d->current = row;
    d->owner.showCurrentRow();
    emit currentRowChanged(row);
}

void RecordSet::moveLast()
{
    if (!isEmpty())
        move(rowCount() - 1);
}

void RecordSet::addNew()
{
    CatalogueConnection& connection = d->open();
    d->owner.writeChangedValues();
    qint64 rowid = 0;
    connection.write(QStringLiteral("Could not add a new row to %1").arg(d->query.table), [&] {
        connection.cached(QStringLiteral("INSERT INTO %1 DEFAULT VALUES")
                              .arg(quotedName(d->query.table)))
            .run();
        rowid = connection.lastInsertRowid();
    });
    // Like a dynaset, the new row joins the end of the set until the next refresh.
    d->query.rowids.append(rowid);
    d->query.rowidOrder = d->query.rowidOrder && (rowCount() < 2 ||
                                                  d->query.rowids.at(rowCount() - 2) < rowid);
    d->current = rowCount() - 1;
    d->owner.showCurrentRow();
    emit rowsChanged();
    emit currentRowChanged(d->current);
}

void RecordSet::deleteCurrent()
{
    CatalogueConnection& connection = d->open();
    if (d->current < 0)
        throw DataError(QStringLiteral("There is no current row in %1 to delete. Select a row "
                                       "first.")
                            .arg(d->owner.caption()));
    const qint64 rowid = d->query.rowids.at(d->current);
    connection.write(QStringLiteral("Could not delete the current row of %1").arg(d->query.table),
                     [&] {
                         connection.cached(QStringLiteral("DELETE FROM %1 WHERE rowid = ?")
                                               .arg(quotedName(d->query.table)))
                             .run({rowid});
                     });
    d->query.rowids.removeAt(d->current);
    d->cache.clear();
    d->current = std::min(d->current, rowCount() - 1);
    d->owner.showCurrentRow();
    emit rowsChanged();
    emit currentRowChanged(d->current);
}

void RecordSet::findFirst(const QString& criteria)
{
    const int found = d->findFrom(0, criteria);
    if (found >= 0)
        move(found);
    d->noMatch = found < 0;
}

void RecordSet::findNext(const QString& criteria)
{
    const int found = d->findFrom(d->current + 1, criteria);
    if (found >= 0)
        move(found);
    d->noMatch = found < 0;
}

bool RecordSet::noMatch() const
{
    return d->noMatch;
}

} // namespace catalogue::data
