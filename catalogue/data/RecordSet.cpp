#include "catalogue/data/RecordSet.h"

#include "catalogue/data/CatalogueConnection.h"
#include "catalogue/data/CatalogueSchema.h"
#include "catalogue/data/ColumnValue.h"
#include "catalogue/data/DataError.h"
#include "catalogue/data/DataSource.h"
#include "catalogue/data/FieldConflict.h"
#include "catalogue/data/JetTranslator.h"
#include "catalogue/data/RowCache.h"
#include "catalogue/data/RowPositions.h"
#include "catalogue/data/SqliteStatement.h"

#include <algorithm>
#include <QHash>
#include <QMap>
#include <utility>

namespace catalogue::data {

namespace {

constexpr auto quotedName = &JetTranslator::quoteName;

// What one refresh read: the record source, its columns and the positions of
// its rows. Values are read page by page as they are asked for.
struct OpenQuery
{
    QString source;
    SqlQuery sql;
    QString columnList; // what SELECT lists for all columns
    QStringList columns;
    QList<ColumnKind> kinds;
    QHash<QString, int> columnIndex; // stored and lower-case name -> column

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
};

} // namespace

struct RecordSet::Private
{
    explicit Private(DataSource& source) : owner(source) {}

    DataSource& owner;
    CatalogueConnection* connection = nullptr;
    OpenQuery query;
    RowPositions positions;
    RowCache cache;
    int current = -1;
    bool noMatch = false;

    static OpenQuery load(CatalogueConnection& connection, const QString& source,
                          RowPositions& positions);
    StoredRow fetchRow(qint64 rowid) const;
    QList<StoredRow> fetchPage(int page);
    std::optional<StoredRow> findRow(qint64 rowid, bool forWrite = false) const;
    void refuseConflicts(qint64 rowid, const QList<ColumnInput>& inputs,
                         const QMap<int, QVariant>& stored, const QString& action) const;
    const StoredRow& rowAt(int position);
    void reloadRow(int position);
    qint64 rowidAt(int position);
    int findFrom(int start, const QString& criteria);
    CatalogueConnection& open() const;
    QMap<int, QVariant> storedValues(const QList<ColumnInput>& inputs) const;
    QString readAction() const
    {
        return QStringLiteral("Could not read the rows of \"%1\"").arg(query.source);
    }
};

RecordSet::RecordSet(DataSource& owner) : QObject(&owner), d(std::make_unique<Private>(owner)) {}

RecordSet::~RecordSet() = default;

OpenQuery RecordSet::Private::load(CatalogueConnection& connection, const QString& source,
                                   RowPositions& positions)
{
    OpenQuery query;
    query.sql = JetTranslator::translateRecordSource(source, connection.dialect());
    query.columnList = connection.columnList(query.sql.table);
    query.source = source;
    const QString action = QStringLiteral("Could not read the record source \"%1\"").arg(source);
    RowOrder::prepare(connection, query.sql);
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
        positions =
            RowPositions(RowOrder::open(connection, query.sql, query.columnList), query.sql.table);
    });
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

// The values of one page of positions, as they are in the file now.
QList<StoredRow> RecordSet::Private::fetchPage(int page)
{
    const int first = RowCache::firstOfPage(page);
    const int last = std::min(first + RowCache::PageSize, positions.count());
    QList<StoredRow> rows;
    rows.reserve(std::max(0, last - first));
    if (last <= first)
        return rows;
    // One read transaction for the page: the file is locked and checked once,
    // not once for each row, and its rows are read as they were at one moment, and the engine takes
    // its locks once rather than per row.
    open().read(readAction(), [&] {
        for (const qint64 rowid : positions.rowids(first, last - first))
            rows << fetchRow(rowid);
    });
    return rows;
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
    cache.storePage(page, fetchPage(page));
    return *cache.row(position);
}

void RecordSet::Private::reloadRow(int position)
{
    StoredRow row;
    open().run(readAction(), [&] { row = fetchRow(positions.rowidAt(position)); });
    cache.replaceRow(position, row);
}

qint64 RecordSet::Private::rowidAt(int position)
{
    qint64 rowid = 0;
    open().run(readAction(), [&] { rowid = positions.rowidAt(position); });
    return rowid;
}

int RecordSet::Private::findFrom(int start, const QString& criteria)
{
    const SqlCondition condition =
        JetTranslator::translateCriteria(criteria, query.sql.table, open().dialect());
    if (start >= positions.count())
        return -1;
    int found = -1;
    open().run(QStringLiteral("Could not search for \"%1\"").arg(criteria),
               [&] { found = positions.find(start, condition, *connection); });
    return found;
}

void RecordSet::open(CatalogueConnection& connection, const QString& source)
{
    // Everything is read before anything changes, so a failure keeps the set.
    RowPositions positions;
    OpenQuery query = Private::load(connection, source, positions);
    std::swap(d->positions, positions);
    std::swap(d->query, query);
    CatalogueConnection* previous = std::exchange(d->connection, &connection);
    QList<StoredRow> firstPage;
    try {
        firstPage = d->positions.takeFirstPage();
        if (firstPage.isEmpty())
            firstPage = d->fetchPage(0);
    } catch (...) {
        std::swap(d->positions, positions);
        std::swap(d->query, query);
        d->connection = previous;
        throw;
    }
    d->cache.clear();
    d->cache.storePage(0, std::move(firstPage));
    d->current = isEmpty() ? -1 : 0;
    d->noMatch = false;
}

void RecordSet::close()
{
    d->connection = nullptr;
    d->positions = {};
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
    connection.run(d->readAction(), [&] { d->positions.noteEdited(row); });
    d->reloadRow(row);
    emit rowValuesChanged(row);
}

int RecordSet::rowCount() const
{
    return d->positions.count();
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
    d->positions.append(rowid);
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
    const qint64 rowid = d->rowidAt(d->current);
    connection.write(
        QStringLiteral("Could not delete the current row of %1").arg(d->query.sql.table), [&] {
            connection
                .cached(QStringLiteral("DELETE FROM %1 WHERE rowid = ?")
                            .arg(quotedName(d->query.sql.table)))
                .run({rowid});
        });
    d->positions.remove(d->current);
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
