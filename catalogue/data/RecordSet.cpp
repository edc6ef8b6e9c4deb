#include "catalogue/data/RecordSet.h"

#include "catalogue/data/CatalogueConnection.h"
#include "catalogue/data/CatalogueSchema.h"
#include "catalogue/data/ColumnValue.h"
#include "catalogue/data/DataError.h"
#include "catalogue/data/DataSource.h"
#include "catalogue/data/FieldConflict.h"
#include "catalogue/data/JetTranslator.h"
#include "catalogue/data/RowCache.h"
#include "catalogue/data/ServerRecordQueries.h"
#include "catalogue/data/SqliteStatement.h"

#include <algorithm>
#include <QHash>
#include <QMap>
#include <QSet>

namespace catalogue::data {

namespace {

constexpr auto quotedName = &JetTranslator::quoteName;

// What one refresh read. Opening reads only the number of rows and the first
// page of them; the ordered rowids of all rows are read the first time a row
// beyond that page is needed, so a record set over a large table opens as
// fast as the engine can count it and sort out its first screen.
struct OpenQuery
{
    QString source;
    SqlQuery sql;
    QString columnList; // what SELECT lists for all columns
    QStringList columns;
    QList<ColumnKind> kinds;
    QHash<QString, int> columnIndex; // stored and lower-case name -> column
    int total = 0;
    qint64 lastRowid = 0; // the highest rowid of the table when it was counted
    QList<qint64> rowids; // the first page, or every row once `complete`
    bool complete = false;
    QList<StoredRow> firstPage;
    // True when the rows come in rowid order (the table's own order), which
    // lets a find stop at the first match instead of reading every match.
    bool rowidOrder = false;

    // Names match without regard to case; the stored spelling, which the
    // grid asks for cell after cell, is found without building a new string.
    int indexOf(const QString& column) const
    {
        const auto it = columnIndex.constFind(column);
        return it != columnIndex.cend() ? *it : columnIndex.value(column.toLower(), -1);
    }
    QString selectRowSql() const
    {
        return QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
            .arg(columnList, quotedName(sql.table));
    }
    // A server's write transaction takes a row's lock only when it writes the
    // row: the look before a write takes it first, so it waits for another
    // program's write to the row and then sees it. A file's write transaction
    // already holds the whole file.
    QString selectRowForWriteSql(SqlDialect dialect) const
    {
        return dialect == SqlDialect::PostgreSql ? selectRowSql() + QStringLiteral(" FOR UPDATE")
                                                 : selectRowSql();
    }
    // SELECT <what> FROM table [WHERE ...] [ORDER BY ...] [LIMIT n]
    QString selectSql(const QString& what, bool ordered, int limit = -1) const
    {
        QString text = QStringLiteral("SELECT %1 FROM %2").arg(what, quotedName(sql.table));
        if (!sql.where.isEmpty())
            text += QStringLiteral(" WHERE ") + sql.where;
        if (ordered && !sql.orderBy.isEmpty())
            text += QStringLiteral(" ORDER BY ") + sql.orderBy;
        if (limit >= 0)
            text += QStringLiteral(" LIMIT %1").arg(limit);
        return text;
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
    // Reads the ordered rowids of all rows, once. Given a condition, the same
    // pass collects the rowids of the rows that meet it.
    void readAllRowids(const SqlCondition* condition = nullptr, QSet<qint64>* matching = nullptr);
    qint64 rowidAt(int position);
    StoredRow fetchRow(qint64 rowid) const;
    std::optional<StoredRow> findRow(qint64 rowid, bool forWrite = false) const;
    void refuseConflicts(qint64 rowid, const QList<ColumnInput>& inputs,
                         const QMap<int, QVariant>& stored, const QString& action) const;
    const StoredRow& rowAt(int position);
    void reloadRow(int position);
    int findFrom(int start, const QString& criteria);
    int findInRowidOrder(int start, const SqlCondition& condition);
    int findInListOrder(int start, const SqlCondition& condition);
    int firstPositionIn(int start, const QSet<qint64>& matching) const;
    int positionOf(qint64 rowid) const;
    CatalogueConnection& open() const;
    QMap<int, QVariant> storedValues(const QList<ColumnInput>& inputs) const;
    QString readAction() const
    {
        return QStringLiteral("Could not read the rows of \"%1\"").arg(query.source);
    }
};

RecordSet::RecordSet(DataSource& owner) : QObject(&owner), d(std::make_unique<Private>(owner)) {}

RecordSet::~RecordSet() = default;

OpenQuery RecordSet::Private::load(CatalogueConnection& connection, const QString& source)
{
    OpenQuery query;
    query.sql = JetTranslator::translateRecordSource(source, connection.dialect());
    query.columnList = connection.columnList(query.sql.table);
    query.source = source;
    const QString action = QStringLiteral("Could not read the record source \"%1\"").arg(source);
    // One read transaction, so that the count and the first page agree; on a
    // server they are read by one statement, which sees one snapshot alone.
    const auto readTogether = [&](const std::function<void()>& work) {
        connection.server() ? connection.run(action, work) : connection.read(action, work);
    };
    readTogether([&] {
        SqliteStatement& row = connection.cached(query.selectRowSql());
        for (int c = 0; c < row.columnCount(); ++c) {
            query.columns << row.columnName(c);
            query.kinds << CatalogueSchema::columnKind(query.sql.table, row.columnName(c));
            query.columnIndex.insert(row.columnName(c), c);
            query.columnIndex.insert(row.columnName(c).toLower(), c);
        }
        if (connection.server()) {
            auto first = ServerRecordQueries::firstPage(connection, query.sql, query.columnList,
                                                        RowCache::PageSize);
            query.total = first.total;
            query.lastRowid = first.lastRowid;
            query.rowids = std::move(first.rowids);
            query.firstPage = std::move(first.rows);
            return;
        }
        SqliteStatement count(connection, query.selectSql(QStringLiteral("count(*)"), false));
        count.bindAll(query.sql.whereValues);
        query.total = count.step() ? int(count.int64(0)) : 0;
        SqliteStatement last(
            connection,
            QStringLiteral("SELECT max(rowid) FROM %1").arg(quotedName(query.sql.table)));
        query.lastRowid = last.step() ? last.int64(0) : 0;
        SqliteStatement page(connection,
                             query.selectSql(QStringLiteral("rowid, ") + query.columnList, true,
                                             RowCache::PageSize));
        page.bindAll(query.sql.whereValues);
        while (page.step()) {
            query.rowids << page.int64(0);
            query.firstPage << StoredRow(page, 1);
        }
    });
    query.complete = query.rowids.size() >= query.total;
    query.rowidOrder = query.complete && query.sql.orderBy.isEmpty() &&
                       std::is_sorted(query.rowids.cbegin(), query.rowids.cend());
    return query;
}

void RecordSet::Private::readAllRowids(const SqlCondition* condition, QSet<qint64>* matching)
{
    if (query.complete)
        return;
    QList<qint64> all;
    const QString what =
        condition ? QStringLiteral("rowid, (%1)").arg(condition->where) : QStringLiteral("rowid");
    open().run(readAction(), [&] {
        SqliteStatement rowids(*connection, query.selectSql(what, true));
        // The condition's values come first: it stands before the WHERE clause.
        rowids.bindAll(condition ? condition->values + query.sql.whereValues
                                 : query.sql.whereValues);
        while (rowids.step()) {
            all << rowids.int64(0);
            if (condition && rowids.int64(1) != 0)
                matching->insert(all.last());
        }
    });
    // The rows stay those that were counted when the set was opened: the first
    // page keeps its rows, rows others added since (their rowids are higher
    // than any there was) wait for the next refresh, and in place of rows
    // others deleted since, empty rows close the set (rowid 0 names no row:
    // the engine numbers rows from 1).
    const QSet<qint64> shown(query.rowids.cbegin(), query.rowids.cend());
    for (const qint64 rowid : all) {
        if (query.rowids.size() == query.total)
            break;
        if (rowid <= query.lastRowid && !shown.contains(rowid))
            query.rowids << rowid;
    }
    while (query.rowids.size() < query.total)
        query.rowids << 0;
    query.complete = true;
    query.rowidOrder =
        query.sql.orderBy.isEmpty() && std::is_sorted(query.rowids.cbegin(), query.rowids.cend());
}

qint64 RecordSet::Private::rowidAt(int position)
{
    if (position >= query.rowids.size())
        readAllRowids();
    return query.rowids.at(position);
}

CatalogueConnection& RecordSet::Private::open() const
{
    if (!connection)
        throw DataError(QStringLiteral("The record set of %1 is not open: set its catalogue file "
                                       "and record source, then refresh it.")
                            .arg(owner.caption()));
    return *connection;
}

// Every value is converted before anything is written, so one bad value
// leaves the whole row as it was.
QMap<int, QVariant> RecordSet::Private::storedValues(const QList<ColumnInput>& inputs) const
{
    QMap<int, QVariant> stored;
    for (const ColumnInput& input : inputs) {
        const int c = query.indexOf(input.column);
        if (c < 0)
            throw DataError(QStringLiteral("%1 has no column \"%2\" to save into.")
                                .arg(query.sql.table, input.column));
        const QString field = input.caption.isEmpty() ? query.columns.at(c) : input.caption;
        stored.insert(c, ColumnValue::toStored(query.kinds.at(c), input.value, field));
    }
    return stored;
}

std::optional<StoredRow> RecordSet::Private::findRow(qint64 rowid, bool forWrite) const
{
    CatalogueConnection& opened = open();
    SqliteStatement& select = opened.cached(forWrite ? query.selectRowForWriteSql(opened.dialect())
                                                     : query.selectRowSql());
    select.bindAll({rowid});
    std::optional<StoredRow> row;
    if (select.step())
        row = StoredRow(select, 0);
    select.reset();
    return row;
}

// A row others deleted reads as empty.
StoredRow RecordSet::Private::fetchRow(qint64 rowid) const
{
    return findRow(rowid).value_or(StoredRow(int(query.columns.size())));
}

// Called inside the write's transaction, which holds the write lock: nobody
// changes the row between this look and the write. A column that holds what
// this write would put there is no conflict: both sides made the same change.
void RecordSet::Private::refuseConflicts(qint64 rowid, const QList<ColumnInput>& inputs,
                                         const QMap<int, QVariant>& stored,
                                         const QString& action) const
{
    if (std::none_of(inputs.cbegin(), inputs.cend(), [](const auto& i) { return i.read; }))
        return;
    const std::optional<StoredRow> now = findRow(rowid, true);
    if (!now)
        return; // the write finds no row and says so
    QList<FieldConflict::Field> fields;
    QStringList names;
    for (const ColumnInput& input : inputs) {
        const int c = query.indexOf(input.column);
        if (!input.read || c < 0)
            continue;
        const ColumnKind kind = query.kinds.at(c);
        const QVariant inFile = ColumnValue::fromStored(kind, now->value(c));
        if (inFile == *input.read || inFile == ColumnValue::fromStored(kind, stored.value(c)))
            continue;
        fields.append({query.columns.at(c), inFile, input.value});
        names << QLatin1Char('"') + query.columns.at(c) + QLatin1Char('"');
    }
    if (fields.isEmpty())
        return;
    throw FieldConflict(
        connection->message(
            action,
            QStringLiteral("the data has been changed by another user: %1 changed in the file "
                           "since this row was read. Nothing was written; what you typed is "
                           "kept.")
                .arg(names.join(QStringLiteral(", ")))),
        rowid, std::move(fields));
}

const StoredRow& RecordSet::Private::rowAt(int position)
{
    if (const StoredRow* cached = cache.row(position))
        return *cached;
    const int page = RowCache::pageOf(position);
    const int first = RowCache::firstOfPage(page);
    const int last = std::min(first + RowCache::PageSize, query.total);
    QList<StoredRow> rows;
    rows.reserve(last - first);
    rowidAt(last - 1);
    // One read transaction for the page: the file is locked and checked once,
    // not once for each row, and the page's rows agree with each other.
    open().read(readAction(), [&] {
        for (int p = first; p < last; ++p)
            rows << fetchRow(query.rowids.at(p));
    });
    cache.storePage(page, std::move(rows));
    return *cache.row(position);
}

void RecordSet::Private::reloadRow(int position)
{
    const qint64 rowid = rowidAt(position);
    StoredRow row;
    open().run(readAction(), [&] { row = fetchRow(rowid); });
    cache.replaceRow(position, row);
}

int RecordSet::Private::positionOf(qint64 rowid) const
{
    const auto it = std::lower_bound(query.rowids.cbegin(), query.rowids.cend(), rowid);
    return it != query.rowids.cend() && *it == rowid ? int(it - query.rowids.cbegin()) : -1;
}

int RecordSet::Private::findFrom(int start, const QString& criteria)
{
    const SqlCondition condition =
        JetTranslator::translateCriteria(criteria, query.sql.table, open().dialect());
    if (start >= query.total)
        return -1;
    const QString action = QStringLiteral("Could not search for \"%1\"").arg(criteria);
    if (connection->server()) {
        // The server finds the next match in the set's order itself. Its
        // positions are those of the rows now: they stand when the row at
        // `start` is the one the set read there and the match is where the set
        // has it; when others added or deleted rows since, the search runs
        // over the rows as the set read them.
        ServerRecordQueries::NextMatch next;
        connection->run(action, [&] {
            next = ServerRecordQueries::nextMatch(*connection, query.sql, condition, start);
        });
        if (next.rowidAtStart == rowidAt(start)) {
            if (!next.match)
                return -1;
            if (next.match->position < query.total &&
                rowidAt(next.match->position) == next.match->rowid)
                return next.match->position;
        }
    }
    int found = -1;
    if (!query.complete) {
        // Reading the rowids is a pass over the rows: it finds on the way.
        QSet<qint64> matching;
        readAllRowids(&condition, &matching);
        return firstPositionIn(start, matching);
    }
    open().run(action, [&] {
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
                         .arg(quotedName(query.sql.table), condition.where));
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
                                             .arg(quotedName(query.sql.table), condition.where));
    matches.bindAll(condition.values);
    QSet<qint64> matching;
    while (matches.step())
        matching.insert(matches.int64(0));
    return firstPositionIn(start, matching);
}

int RecordSet::Private::firstPositionIn(int start, const QSet<qint64>& matching) const
{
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
    d->cache.storePage(0, std::move(d->query.firstPage));
    d->current = isEmpty() ? -1 : 0;
    d->noMatch = false;
}

void RecordSet::close()
{
    d->connection = nullptr;
    d->query = {};
    d->cache.clear();
    d->current = -1;
    d->noMatch = false;
    emit rowsChanged();
}

void RecordSet::reloadCurrent()
{
    if (d->current >= 0)
        d->reloadRow(d->current);
}

void RecordSet::requireCurrentRow() const
{
    d->open();
    if (d->current < 0)
        throw DataError(QStringLiteral("There is no current row in %1 to save the fields into.")
                            .arg(d->owner.caption()));
}

qint64 RecordSet::currentRowid()
{
    return d->current >= 0 ? d->rowidAt(d->current) : 0;
}

void RecordSet::writeCurrent(const QList<ColumnInput>& inputs)
{
    requireCurrentRow();
    writeRow(d->current, inputs);
}

void RecordSet::writeRow(int row, const QList<ColumnInput>& inputs)
{
    CatalogueConnection& connection = d->open();
    const QMap<int, QVariant> stored = d->storedValues(inputs);
    if (stored.isEmpty())
        return;
    QStringList assignments;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        assignments << quotedName(d->query.columns.at(it.key())) + QStringLiteral(" = ?");
    const QString sql =
        QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
            .arg(quotedName(d->query.sql.table), assignments.join(QStringLiteral(", ")));
    const QString action =
        QStringLiteral("Could not save the current row of %1").arg(d->query.sql.table);
    const qint64 rowid = d->rowidAt(row);
    connection.write(action, [&] {
        d->refuseConflicts(rowid, inputs, stored, action);
        connection.cached(sql).run(stored.values() + QVariantList{rowid});
        if (connection.changes() == 0)
            throw DataError(connection.message(
                action, QStringLiteral("the row no longer exists; another window deleted it. "
                                       "Refresh to see the rows as they are now.")));
    });
    d->reloadRow(row);
    emit rowValuesChanged(row);
}

int RecordSet::rowCount() const
{
    return d->query.total;
}

QStringList RecordSet::columnNames() const
{
    return d->query.columns;
}

QString RecordSet::tableName() const
{
    return d->query.sql.table;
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
    return ColumnValue::fromStored(d->query.kinds.at(c), d->rowAt(row).value(c));
}

QVariant RecordSet::currentValue(const QString& column) const
{
    return value(d->current, column);
}

void RecordSet::setValue(int row, const QString& column, const QVariant& value)
{
    if (row < 0 || row >= rowCount())
        throw DataError(QStringLiteral("%1 has no row %2 to write into: it holds %3 rows.")
                            .arg(d->owner.caption())
                            .arg(row + 1)
                            .arg(rowCount()));
    writeRow(row, {{column, value}});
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

void RecordSet::addNew(const QVariantMap& values)
{
    CatalogueConnection& connection = d->open();
    QList<ColumnInput> inputs;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        inputs.append({it.key(), it.value()});
    const QMap<int, QVariant> stored = d->storedValues(inputs);
    d->owner.writeChangedValues();
    d->readAllRowids();
    QString sql =
        QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedName(d->query.sql.table));
    if (!stored.isEmpty()) {
        QStringList columns;
        for (const int c : stored.keys())
            columns << quotedName(d->query.columns.at(c));
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quotedName(d->query.sql.table), columns.join(QStringLiteral(", ")),
                       QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    }
    qint64 rowid = 0;
    connection.write(QStringLiteral("Could not add a new row to %1").arg(d->query.sql.table), [&] {
        connection.cached(sql).run(stored.values());
        rowid = connection.lastInsertRowid();
    });
    // Like a dynaset, the new row joins the end of the set until the next refresh.
    d->query.rowidOrder =
        d->query.rowidOrder && (d->query.rowids.isEmpty() || d->query.rowids.last() < rowid);
    d->query.rowids.append(rowid);
    ++d->query.total;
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
    d->readAllRowids();
    const qint64 rowid = d->query.rowids.at(d->current);
    connection.write(
        QStringLiteral("Could not delete the current row of %1").arg(d->query.sql.table), [&] {
            connection
                .cached(QStringLiteral("DELETE FROM %1 WHERE rowid = ?")
                            .arg(quotedName(d->query.sql.table)))
                .run({rowid});
        });
    d->query.rowids.removeAt(d->current);
    --d->query.total;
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
