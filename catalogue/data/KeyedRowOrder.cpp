#include "catalogue/data/KeyedRowOrder.h"

#include "catalogue/data/CatalogueConnection.h"
#include "catalogue/data/DataError.h"
#include "catalogue/data/JetFunctions.h"
#include "catalogue/data/JetLikePattern.h"
#include "catalogue/data/JetText.h"
#include "catalogue/data/MovieKeys.h"
#include "catalogue/data/SqliteError.h"

#include <algorithm>
#include <sqlite3.h>

namespace catalogue::data {

namespace {

const QString kMovies = QStringLiteral("Movies");
const QString kMedia = QStringLiteral("Media");

QString quoted(const char* name)
{
    return JetTranslator::quoteName(QLatin1String(name));
}

QString keysTable()
{
    return quoted(MovieKeys::keysTable);
}

QString movieColumn(const QString& alias = {})
{
    return alias + quoted(MovieKeys::movieColumn);
}

// ", ?, ?" for each value, and the values appended to `binds`.
QString placeholders(const QList<qint64>& values, QVariantList& binds)
{
    QStringList marks;
    for (const qint64 value : values) {
        marks << QStringLiteral("?");
        binds << value;
    }
    return marks.join(QStringLiteral(", "));
}

// The counts of the movies of one Media, as the program compares text.
QString countsFilter()
{
    return QStringLiteral(" WHERE \"Media\" = ? COLLATE %1 AND NOT \"Media Is Null\"")
        .arg(QLatin1String(JetFunctions::textCollation));
}

} // namespace

class KeyedRowOrder::Reading
{
public:
    explicit Reading(KeyedRowOrder& order)
        : m_db(order.m_connection.handle()), m_own(sqlite3_get_autocommit(m_db) != 0)
    {
        if (m_own) {
            const int rc = sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK)
                throw SqliteError{rc, QString::fromUtf8(sqlite3_errmsg(m_db))};
        }
        try {
            order.noteChanges();
        } catch (...) {
            end();
            throw;
        }
    }
    ~Reading() { end(); }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

private:
    void end() const
    {
        // Only read in, so ending it cannot lose anything.
        if (m_own && !sqlite3_get_autocommit(m_db))
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }

    sqlite3* m_db;
    bool m_own;
};

bool KeyedRowOrder::serves(const SqlQuery& query)
{
    if (query.table != kMovies)
        return false;
    if (!query.where.isEmpty() && query.equalityColumn != kMedia)
        return false;
    if (query.sortTerms.size() > 1)
        return false;
    return query.sortTerms.isEmpty() ||
           MovieKeys::keyedColumns().contains(query.sortTerms.front().column);
}

void KeyedRowOrder::makePendingKeys(CatalogueConnection& connection, const SqlQuery& query)
{
    if (!connection.hasMovieKeys() || !serves(query) || connection.isReadOnly() ||
        !MovieKeys::havePending(connection))
        return;
    try {
        connection.write(QStringLiteral("Could not make the sort keys of new movies"),
                         [&] { MovieKeys::fillPending(connection); });
    } catch (const DataError&) {
        // The set is listed instead, which needs no keys.
    }
}

std::unique_ptr<KeyedRowOrder> KeyedRowOrder::open(CatalogueConnection& connection,
                                                   const SqlQuery& query)
{
    if (!connection.hasMovieKeys() || !serves(query) || MovieKeys::havePending(connection))
        return nullptr;
    std::unique_ptr<KeyedRowOrder> order(new KeyedRowOrder(connection, query));
    const Reading reading(*order);
    order->readCount();
    return order;
}

KeyedRowOrder::KeyedRowOrder(CatalogueConnection& connection, const SqlQuery& query)
    : m_connection(connection)
{
    if (!query.sortTerms.isEmpty()) {
        m_sortColumn = query.sortTerms.front().column;
        m_descending = query.sortTerms.front().descending;
    }
    // Never null, so that a filter on '' keeps its text.
    if (!query.equalityColumn.isEmpty())
        m_mediaText = query.equalityText.isNull() ? QStringLiteral("") : query.equalityText;
    if (!m_mediaText.isNull()) {
        SqliteStatement& key = m_connection.cached(
            QStringLiteral("SELECT %1(?)").arg(QLatin1String(JetFunctions::sortKeyFunction)));
        key.bindAll({m_mediaText});
        key.step();
        m_mediaKey = key.value(0);
        key.reset();
    }
}

KeyedRowOrder::~KeyedRowOrder() = default;

// A new generation begins when the file changed since the last read: the
// counts by block are read again, and rows read before no longer serve as
// places to walk from (their keys may have changed).
void KeyedRowOrder::noteChanges()
{
    SqliteStatement& version = m_connection.cached(QStringLiteral("PRAGMA data_version"));
    const qint64 dataVersion = version.step() ? version.int64(0) : 0;
    version.reset();
    const qint64 ownChanges = sqlite3_total_changes64(m_connection.handle());
    const bool changed =
        m_dataVersion >= 0 && (dataVersion != m_dataVersion || ownChanges != m_ownChanges);
    m_dataVersion = dataVersion;
    m_ownChanges = ownChanges;
    if (changed) {
        ++m_generation;
        m_blocks.clear();
        countPresent();
    }
}

QStringList KeyedRowOrder::keyColumns() const
{
    QStringList columns;
    if (!m_sortColumn.isEmpty())
        columns << JetTranslator::quoteName(m_sortColumn);
    return columns << movieColumn();
}

QString KeyedRowOrder::orderTerms(const QString& alias, bool descending) const
{
    QStringList terms;
    for (const QString& column : keyColumns())
        terms << alias + column + (descending ? QLatin1String(" DESC") : QLatin1String(" ASC"));
    return terms.join(QStringLiteral(", "));
}

// The set's own index: the sort column's, under Media for a set of one Media.
QString KeyedRowOrder::indexClause() const
{
    const bool filtered = !m_mediaText.isNull();
    if (m_sortColumn.isEmpty() && !filtered)
        return {};
    return QStringLiteral(" INDEXED BY ") +
           MovieKeys::indexFor(m_sortColumn.isEmpty() ? kMedia : m_sortColumn, filtered);
}

// The rows of the set: those there when it was opened (rows added since
// have higher rowids; until the file changes there are none, and the walks
// test nothing more), of its Media for a set of one Media.
QString KeyedRowOrder::filterClause(const QString& alias) const
{
    QStringList terms{QStringLiteral("1")};
    if (m_generation > 0)
        terms << movieColumn(alias) + QStringLiteral(" <= ?");
    if (!m_mediaText.isNull())
        terms << alias + JetTranslator::quoteName(kMedia) + QStringLiteral(" = ?");
    return terms.join(QStringLiteral(" AND "));
}

void KeyedRowOrder::readCount()
{
    m_count = countedNow();
    m_present = m_count;
    SqliteStatement& last = m_connection.cached(
        QStringLiteral("SELECT max(%1) FROM %2").arg(movieColumn(), keysTable()));
    m_lastRowid = last.step() ? last.int64(0) : 0;
    last.reset();
}

// The movies the counts hold now for the set's Media, or all of them.
int KeyedRowOrder::countedNow()
{
    QString sql =
        QStringLiteral("SELECT total(\"Movies\") FROM %1").arg(quoted(MovieKeys::countsTable));
    if (!m_mediaText.isNull())
        sql += countsFilter();
    SqliteStatement& count = m_connection.cached(sql);
    count.bindAll(m_mediaText.isNull() ? QVariantList{} : QVariantList{m_mediaText});
    const int counted = count.step() ? int(count.real(0)) : 0;
    count.reset();
    return counted;
}

// The rows of the set the file holds now: those counted, less those added
// since the set was opened (a range of the keys' rowids, walked alone).
void KeyedRowOrder::countPresent()
{
    Binds binds;
    binds.add(QVariant(m_lastRowid));
    QString sql =
        QStringLiteral("SELECT count(*) FROM %1 WHERE %2 > ?").arg(keysTable(), movieColumn());
    if (!m_mediaText.isNull()) {
        sql += QStringLiteral(" AND ") + JetTranslator::quoteName(kMedia) + QStringLiteral(" = ?");
        binds.add(m_mediaKey);
    }
    SqliteStatement& added = m_connection.cached(sql);
    binds.bindTo(added);
    const int newer = added.step() ? int(added.int64(0)) : 0;
    added.reset();
    m_present = std::clamp(countedNow() - newer, 0, m_count);
}

// The first position of each block of rowids in the table's own order, from
// the counts; read the first time a position beyond the first page is asked for.
const std::vector<KeyedRowOrder::Block>& KeyedRowOrder::blocks()
{
    if (!m_blocks.empty() || m_count == 0)
        return m_blocks;
    QString sql = QStringLiteral("SELECT \"Block\", total(\"Movies\") FROM %1")
                      .arg(quoted(MovieKeys::countsTable));
    if (!m_mediaText.isNull())
        sql += countsFilter();
    sql += QStringLiteral(" GROUP BY \"Block\" ORDER BY \"Block\"");
    SqliteStatement& counts = m_connection.cached(sql);
    counts.bindAll(m_mediaText.isNull() ? QVariantList{} : QVariantList{m_mediaText});
    int position = 0;
    while (counts.step()) {
        m_blocks.push_back({counts.int64(0), position});
        position += int(counts.real(1));
    }
    counts.reset();
    return m_blocks;
}

QList<qint64> KeyedRowOrder::rowids(int first, int n)
{
    QList<qint64> rowids = knownRowids(first, n);
    if (rowids.isEmpty()) {
        const Reading reading(*this);
        rowids = rowidsNow(first, n);
    }
    return rowids;
}

QList<qint64> KeyedRowOrder::rowidsNow(int first, int n)
{
    // A screen seldom starts on a page: the rows around it come along.
    const int from = std::max(0, first - kReadAround);
    const int to = std::min(m_present, first + n + kReadAround);
    if (from < to) {
        remember(from, inRowidOrder() ? rowidsInRowidOrder(from, to - from)
                                      : rowidsSorted(from, to - from));
    }
    // Rows already shown keep their places; rows the counts promised but the
    // keys do not hold read as empty rows (rowid 0 names no row).
    QList<qint64> rowids;
    rowids.reserve(n);
    for (int p = first; p < first + n; ++p) {
        const auto it = m_known.find(p);
        rowids << (it == m_known.end() ? 0 : it->second.rowid);
    }
    return rowids;
}

QList<qint64> KeyedRowOrder::knownRowids(int first, int n) const
{
    QList<qint64> rowids;
    auto it = m_known.find(first);
    for (int p = first; p < first + n; ++p, ++it) {
        if (it == m_known.end() || it->first != p)
            return {};
        rowids << it->second.rowid;
    }
    return rowids;
}

void KeyedRowOrder::remember(int first, const QList<qint64>& rowids)
{
    if (m_known.size() + rowids.size() > kMostKnown)
        m_known.clear();
    for (int i = 0; i < rowids.size(); ++i)
        m_known.emplace(first + i, Known{rowids.at(i), m_generation});
}

// In the table's own order a position is found from the counts by block,
// or near an end (the first and the last screens), from that end.
QList<qint64> KeyedRowOrder::rowidsInRowidOrder(int first, int n)
{
    const int fromEnd = m_present - (first + n);
    if (fromEnd < first && fromEnd < kNearAnEnd) {
        QList<qint64> rowids = walk(true, {}, fromEnd, n, filterBinds());
        std::reverse(rowids.begin(), rowids.end());
        return rowids;
    }
    Block start{0, 0};
    if (first >= kNearAnEnd) {
        const auto& all = blocks();
        const auto after =
            std::upper_bound(all.cbegin(), all.cend(), first,
                             [](int p, const Block& b) { return p < b.firstPosition; });
        if (after != all.cbegin())
            start = *std::prev(after);
    }
    Binds binds = filterBinds();
    binds.add(start.block << MovieKeys::blockBits);
    return walk(false, movieColumn() + QStringLiteral(" >= ?"), first - start.firstPosition, n,
                binds);
}

// A sorted set is read from the nearest position already read, its start or
// its end, forwards or backwards: a jump costs at most a walk over half the
// set's index, and a screen next to one read before costs a screen.
QList<qint64> KeyedRowOrder::rowidsSorted(int first, int n)
{
    const int end = first + n;
    int from = -1;
    for (auto it = m_known.lower_bound(first); it != m_known.begin();) {
        if ((--it)->second.generation == m_generation) {
            from = it->first;
            break;
        }
    }
    int to = m_present;
    for (auto it = m_known.lower_bound(end); it != m_known.end(); ++it) {
        if (it->second.generation == m_generation) {
            to = it->first;
            break;
        }
    }
    const bool backwards = to - end < first - from - 1;
    const int anchor = backwards ? to : from;
    const int skip = backwards ? to - end : first - from - 1;
    QList<qint64> rowids = anchor < 0 || anchor >= m_present
                               ? walk(backwards, {}, skip, n, filterBinds())
                               : walkFrom(m_known.at(anchor).rowid, backwards, skip, n);
    if (backwards)
        std::reverse(rowids.begin(), rowids.end());
    return rowids;
}

// The rows of the set after the anchor row (in the set's order, or against
// it when `backwards`), `skip` of them left out. Rows that tie with the anchor
// on the sort key come first, by rowid; then the rows beyond its key. Each
// part is one range of the index, walked without reading its entries.
QList<qint64> KeyedRowOrder::walkFrom(qint64 anchor, bool backwards, int skip, int n)
{
    const SqliteStatement::Value key = keyOf(anchor);
    if (!key)
        return walk(backwards, {}, skip, n, filterBinds()); // no anchor after all
    const bool descending = m_descending != backwards;
    const QString beyond = QLatin1String(descending ? " < ?" : " > ?");
    const QString sortColumn = JetTranslator::quoteName(m_sortColumn);

    const Binds tieBinds = keyBinds({key}, {anchor});
    const QString ties = sortColumn + QStringLiteral(" = ? AND ") + movieColumn() + beyond;
    SqliteStatement& countTies =
        m_connection.cached(QStringLiteral("SELECT count(*) FROM %1%2 WHERE %3%4")
                                .arg(keysTable(), indexClause(), filterPrefix(), ties));
    tieBinds.bindTo(countTies);
    const int tied = countTies.step() ? int(countTies.int64(0)) : 0;
    countTies.reset();

    QList<qint64> rowids;
    if (skip < tied)
        rowids = walk(backwards, ties, skip, std::min(n, tied - skip), tieBinds);
    if (rowids.size() < n) {
        rowids << walk(backwards, sortColumn + beyond, std::max(0, skip - tied),
                       n - int(rowids.size()), keyBinds({key}, {}));
    }
    return rowids;
}

// n rows of the set's index where `condition` holds, in the set's order (or
// against it), the first `skip` of them left out.
QList<qint64> KeyedRowOrder::walk(bool backwards, const QString& condition, int skip, int n,
                                  Binds binds)
{
    const QString where = filterPrefix() + (condition.isEmpty() ? QStringLiteral("1") : condition);
    const QString sql = QStringLiteral("SELECT %1 FROM %2%3 WHERE %4 ORDER BY %5 LIMIT ? OFFSET ?")
                            .arg(movieColumn(), keysTable(), indexClause(), where,
                                 orderTerms({}, m_descending != backwards));
    binds.values << n << skip;
    return selectRowids(sql, binds);
}

QString KeyedRowOrder::filterPrefix() const
{
    return filterClause({}) + QStringLiteral(" AND ");
}

KeyedRowOrder::Binds KeyedRowOrder::filterBinds() const
{
    Binds binds;
    addFilterBinds(binds);
    return binds;
}

void KeyedRowOrder::addFilterBinds(Binds& binds) const
{
    if (m_generation > 0)
        binds.add(QVariant(m_lastRowid));
    if (!m_mediaText.isNull())
        binds.add(m_mediaKey);
}

QList<qint64> KeyedRowOrder::selectRowids(const QString& sql, const Binds& binds)
{
    SqliteStatement& select = m_connection.cached(sql);
    binds.bindTo(select);
    QList<qint64> rowids;
    while (select.step())
        rowids << select.int64(0);
    select.reset();
    return rowids;
}

// The position of a row of the set in the table's own order: the movies of
// the blocks before its block, from the counts, and those before it in its
// block, from the keys.
int KeyedRowOrder::positionInRowidOrder(qint64 rowid)
{
    const qint64 block = rowid >> MovieKeys::blockBits;
    int before = 0;
    if (!m_blocks.empty()) {
        const auto it = std::lower_bound(m_blocks.cbegin(), m_blocks.cend(), block,
                                         [](const Block& b, qint64 k) { return b.block < k; });
        before = it == m_blocks.cend() ? m_count : it->firstPosition;
    } else {
        QString sql = QStringLiteral("SELECT total(\"Movies\") FROM %1 WHERE \"Block\" < ?")
                          .arg(quoted(MovieKeys::countsTable));
        QVariantList values{block};
        if (!m_mediaText.isNull()) {
            sql += countsFilter().replace(QLatin1String(" WHERE "), QLatin1String(" AND "));
            values << m_mediaText;
        }
        SqliteStatement& counted = m_connection.cached(sql);
        counted.bindAll(values);
        before = counted.step() ? int(counted.real(0)) : 0;
        counted.reset();
    }
    Binds binds = filterBinds();
    binds.values << (block << MovieKeys::blockBits) << rowid;
    return before + count(QStringLiteral("%1 >= ? AND %1 < ?").arg(movieColumn()), binds);
}

// The position of `match`, a row at or after the row `from` at `start`: the
// rows from `from` up to `match` are counted in the set's index, in ranges:
// those that tie with `from` on the sort key, those whose key lies between,
// and those that tie with `match`.
int KeyedRowOrder::positionSorted(int start, qint64 from, qint64 match)
{
    if (from == match)
        return start;
    const SqliteStatement::Value fromKey = keyOf(from);
    const SqliteStatement::Value matchKey = keyOf(match);
    if (!fromKey || !matchKey)
        return -1;
    const QString column = JetTranslator::quoteName(m_sortColumn);
    const QString movie = movieColumn();
    // Comparisons in the set's order.
    const QString atOrAfter = QLatin1String(m_descending ? " <= ?" : " >= ?");
    const QString after = QLatin1String(m_descending ? " < ?" : " > ?");
    const QString before = QLatin1String(m_descending ? " > ?" : " < ?");
    const QString tiedWith = column + QStringLiteral(" = ? AND ") + movie;
    if (sameValue(fromKey, matchKey)) {
        return start + count(tiedWith + atOrAfter + QStringLiteral(" AND ") + movie + before,
                             keyBinds({fromKey}, {from, match}));
    }
    return start + count(tiedWith + atOrAfter, keyBinds({fromKey}, {from})) +
           count(column + after + QStringLiteral(" AND ") + column + before,
                 keyBinds({fromKey, matchKey}, {})) +
           count(tiedWith + before, keyBinds({matchKey}, {match}));
}

KeyedRowOrder::Binds KeyedRowOrder::keyBinds(std::initializer_list<SqliteStatement::Value> keys,
                                             std::initializer_list<qint64> rowids) const
{
    Binds binds = filterBinds();
    for (const SqliteStatement::Value& key : keys)
        binds.add(key);
    for (const qint64 rowid : rowids)
        binds.add(QVariant(rowid));
    return binds;
}

bool KeyedRowOrder::sameValue(const SqliteStatement::Value& a, const SqliteStatement::Value& b)
{
    SqliteStatement& same = m_connection.cached(QStringLiteral("SELECT ? IS ?"));
    same.bindAll({});
    same.bind(1, a);
    same.bind(2, b);
    const bool equal = same.step() && same.int64(0) == 1;
    same.reset();
    return equal;
}

SqliteStatement::Value KeyedRowOrder::keyOf(qint64 rowid)
{
    SqliteStatement& keys = m_connection.cached(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
            .arg(JetTranslator::quoteName(m_sortColumn), keysTable(), movieColumn()));
    keys.bindAll({rowid});
    SqliteStatement::Value key = keys.step() ? keys.value(0) : nullptr;
    keys.reset();
    return key;
}

int KeyedRowOrder::count(const QString& condition, const Binds& binds)
{
    SqliteStatement& count =
        m_connection.cached(QStringLiteral("SELECT count(*) FROM %1%2 WHERE %3%4")
                                .arg(keysTable(), indexClause(), filterPrefix(), condition));
    binds.bindTo(count);
    const int rows = count.step() ? int(count.int64(0)) : 0;
    count.reset();
    return rows;
}

// Appends "(<key columns>) <op> (<the keys of the row>)"; false when the row
// has no keys.
bool KeyedRowOrder::compareWithKeysOf(qint64 rowid, const QString& alias, const char* op,
                                      QString& sql, Binds& binds)
{
    const QStringList columns = keyColumns();
    SqliteStatement& keys = m_connection.cached(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
            .arg(columns.join(QStringLiteral(", ")), keysTable(), movieColumn()));
    keys.bindAll({rowid});
    if (!keys.step()) {
        keys.reset();
        return false;
    }
    QStringList qualified;
    QStringList marks;
    for (int c = 0; c < columns.size(); ++c) {
        qualified << alias + columns.at(c);
        marks << QStringLiteral("?");
        binds.add(keys.value(c));
    }
    keys.reset();
    sql += QStringLiteral("(%1) %2 (%3)")
               .arg(qualified.join(QStringLiteral(", ")), QLatin1String(op),
                    marks.join(QStringLiteral(", ")));
    return true;
}

int KeyedRowOrder::find(int start, const SqlCondition& condition, const QHash<qint64, int>& edited)
{
    if (start >= m_count)
        return -1;
    const Reading reading(*this);
    int found = firstMatch(start, condition, edited);
    // Rows written since the set was opened are judged by their values now.
    for (auto it = edited.cbegin(); it != edited.cend(); ++it) {
        if (it.value() >= start && (found < 0 || it.value() < found) &&
            meetsNow(it.key(), condition))
            found = it.value();
    }
    return found;
}

// The engine walks the set's own index from the start row and stops at the
// first movie (as the file holds it now) that meets the condition. When the
// condition is the search dialog's `column LIKE 'text*'` and the column has
// sort keys, the keys that begin as the text does are looked up instead:
// sorted by that column, the walk visits only them; in another order, a few
// of them are tested and the first in the set's order wins, while many of
// them mean a match is near anyway and the walk stays.
int KeyedRowOrder::firstMatch(int start, const SqlCondition& condition,
                              const QHash<qint64, int>& edited)
{
    const qint64 from = rowids(start, 1).front();
    const std::optional<KeyRange> range = keyRangeOf(condition);
    const bool walkRange = range && range->column == m_sortColumn;
    const bool testCandidates = range && !walkRange && fewCandidates(*range);
    if (!range && inRowidOrder() && m_mediaText.isNull())
        return firstMatchInTable(start, from, condition, edited);

    Binds binds;
    const QString alias = testCandidates ? QStringLiteral("c.") : QStringLiteral("k.");
    QString sql;
    if (testCandidates) {
        sql = QStringLiteral("SELECT c.%1 FROM (SELECT %1 FROM %2 INDEXED BY %3 WHERE %4 >= ? AND "
                             "%4 < ?) AS candidate CROSS JOIN %2 AS c ON c.%1 = candidate.%1 "
                             "WHERE ")
                  .arg(movieColumn(), keysTable(), MovieKeys::indexFor(range->column),
                       JetTranslator::quoteName(range->column));
        binds.values << range->low << range->high;
    } else {
        sql = QStringLiteral("SELECT k.%1 FROM %2 AS k%3 WHERE ")
                  .arg(movieColumn(), keysTable(), indexClause());
    }
    sql += filterClause(alias) + QStringLiteral(" AND ");
    addFilterBinds(binds);
    if (!compareWithKeysOf(from, alias, m_descending ? "<=" : ">=", sql, binds))
        return -1;
    if (walkRange) {
        sql += QStringLiteral(" AND %1%2 >= ? AND %1%2 < ?")
                   .arg(alias, JetTranslator::quoteName(range->column));
        binds.values << range->low << range->high;
    }
    sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM \"Movies\" WHERE rowid = %1 AND (%2))")
               .arg(alias + movieColumn(), condition.where);
    binds.values << condition.values;
    if (!edited.isEmpty())
        sql += QStringLiteral(" AND %1 NOT IN (%2)")
                   .arg(alias + movieColumn(), placeholders(edited.keys(), binds.values));
    sql += QStringLiteral(" ORDER BY %1 LIMIT 1").arg(orderTerms(alias, m_descending));
    SqliteStatement match(m_connection, sql);
    binds.bindTo(match);
    if (!match.step())
        return -1;
    return foundAt(start, from, match.int64(0));
}

// The whole table in its own order, with no key to look up: the engine walks
// the movies themselves from the start row.
int KeyedRowOrder::firstMatchInTable(int start, qint64 from, const SqlCondition& condition,
                                     const QHash<qint64, int>& edited)
{
    QVariantList values{from, m_lastRowid};
    values << condition.values;
    QString sql =
        QStringLiteral("SELECT rowid FROM \"Movies\" WHERE rowid >= ? AND rowid <= ? AND (%1)")
            .arg(condition.where);
    if (!edited.isEmpty())
        sql += QStringLiteral(" AND rowid NOT IN (%1)").arg(placeholders(edited.keys(), values));
    sql += QStringLiteral(" ORDER BY rowid LIMIT 1");
    SqliteStatement match(m_connection, sql);
    match.bindAll(values);
    if (!match.step())
        return -1;
    return foundAt(start, from, match.int64(0));
}

// The position of `match`, found from the row `from` at `start`. A match the
// set has shown stays where it was shown; once the file changed, a position
// worked out from the file as it is now is where the match is shown next.
int KeyedRowOrder::foundAt(int start, qint64 from, qint64 match)
{
    for (auto it = m_known.lower_bound(start); it != m_known.end(); ++it) {
        if (it->second.rowid == match)
            return it->first;
    }
    const int position =
        inRowidOrder() ? positionInRowidOrder(match) : positionSorted(start, from, match);
    if (position < start || position >= m_count)
        return -1;
    m_known[position] = Known{match, m_generation};
    return position;
}

std::optional<KeyedRowOrder::KeyRange> KeyedRowOrder::keyRangeOf(const SqlCondition& condition)
{
    if (condition.likeColumn.isEmpty() || !MovieKeys::isTextKey(condition.likeColumn) ||
        !MovieKeys::keyedColumns().contains(condition.likeColumn))
        return std::nullopt;
    const QByteArray pattern = condition.likePattern.toUtf8();
    const std::string prefix = JetText::sortKeyPrefix(
        JetLikePattern(std::string_view(pattern.constData(), std::size_t(pattern.size())))
            .literalPrefix());
    if (prefix.empty())
        return std::nullopt;
    // Above every key that begins with the prefix: no UTF-8 text continues
    // it with a character beyond U+10FFFF.
    const QString low = QString::fromStdString(prefix);
    const char32_t beyondAll = 0x10FFFF;
    return KeyRange{condition.likeColumn, low, low + QString::fromUcs4(&beyondAll, 1)};
}

bool KeyedRowOrder::fewCandidates(const KeyRange& range)
{
    SqliteStatement& count = m_connection.cached(
        QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 INDEXED BY %2 WHERE %3 >= ? AND "
                       "%3 < ? LIMIT %4)")
            .arg(keysTable(), MovieKeys::indexFor(range.column),
                 JetTranslator::quoteName(range.column))
            .arg(kMostCandidates + 1));
    count.bindAll({range.low, range.high});
    const bool few = count.step() && count.int64(0) <= kMostCandidates;
    count.reset();
    return few;
}

bool KeyedRowOrder::meetsNow(qint64 rowid, const SqlCondition& condition)
{
    SqliteStatement& test = m_connection.cached(
        QStringLiteral("SELECT 1 FROM \"Movies\" WHERE rowid = ? AND (%1)").arg(condition.where));
    test.bindAll(QVariantList{rowid} + condition.values);
    const bool met = test.step();
    test.reset();
    return met;
}

} // namespace catalogue::data
