#pragma once

#include "catalogue/data/RowOrder.h"
#include "catalogue/data/SqliteStatement.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace catalogue::data {

// The order of the movie list's record sources, read through the movies'
// sort keys and counts (MovieKeys) instead of the movies themselves: all
// movies or those of one Media, in the table's own order or sorted by one
// keyed column. Opening costs what a look-up in the counts costs, and a
// position anywhere costs at most a walk over half of one small index, so
// neither grows with the movies that are not shown.
//
// The order reads through the data source's own connection and holds no
// transaction between reads: each call reads in one short read transaction of
// its own, so a writer (another program, or this one with a rollback journal)
// never waits on an open list, and the log can always be emptied after a
// write. The count stays the one read at opening, like a Jet dynaset's. When
// the file changed since the last read (another connection's commit, seen by
// PRAGMA data_version, or a write on this connection), what was derived from
// the file is read again: the counts by block, and the positions from which a
// walk may start. The rows at positions already read stay where they were
// shown, so a movie whose sort key this program changed keeps its place until
// the next refresh; positions not read before come from the file as it is now.
class KeyedRowOrder : public RowOrder
{
public:
    // Whether the sort keys serve this record source.
    static bool serves(const SqlQuery& query);
    // Movies another program added with text SQL cannot key get their keys,
    // when the keys serve `query` and the file may be written: a write, so
    // before the read transaction that opens the set begins.
    static void makePendingKeys(CatalogueConnection& connection, const SqlQuery& query);
    // The order of `query` read through the keys, or nullptr when they cannot
    // serve it now: some key awaits the program, or the file has no keys.
    static std::unique_ptr<KeyedRowOrder> open(CatalogueConnection& connection,
                                               const SqlQuery& query);
    ~KeyedRowOrder() override;

    int count() const override { return m_count; }
    QList<qint64> rowids(int first, int n) override;
    int find(int start, const SqlCondition& condition, const QHash<qint64, int>& edited) override;

private:
    KeyedRowOrder(CatalogueConnection& connection, const SqlQuery& query);

    // One read of the file, in a read transaction of its own unless one is
    // open already; notes first whether the file changed since the last.
    class Reading;
    // A row read at a position, and the state of the file it was read in.
    struct Known
    {
        qint64 rowid;
        int generation;
    };

    struct Block
    {
        qint64 block;
        int firstPosition;
    };
    // The values of a statement's placeholders in order: plain ones, and
    // keys just as the engine holds them.
    struct Binds
    {
        QVariantList values;
        QHash<int, SqliteStatement::Value> keys;

        void add(const SqliteStatement::Value& key)
        {
            keys.insert(int(values.size()), key);
            values << QVariant();
        }
        void add(const QVariant& value) { values << value; }
        void bindTo(SqliteStatement& statement) const
        {
            statement.bindAll({});
            for (int i = 0; i < values.size(); ++i) {
                if (keys.contains(i))
                    statement.bind(i + 1, keys.value(i));
                else
                    statement.bind(i + 1, values.at(i));
            }
        }
    };
    // The keys of a column that begin as a LIKE pattern's text does.
    struct KeyRange
    {
        QString column;
        QString low;
        QString high;
    };
    // More candidates than this, and a match is near in any order.
    static constexpr int kMostCandidates = 1000;
    // Rows read beyond each end of the rows asked for.
    static constexpr int kReadAround = 40;
    // Positions this near an end of a set in the table's own order are
    // walked to from that end, without the counts by block.
    static constexpr int kNearAnEnd = 4096;
    // Positions whose rowid is kept, from the latest reads.
    static constexpr std::size_t kMostKnown = 16384;

    bool inRowidOrder() const { return m_sortColumn.isEmpty(); }
    QString orderTerms(const QString& alias, bool descending) const;
    QStringList keyColumns() const; // the sort key columns, "Movie" last
    QString indexClause() const;
    QString filterClause(const QString& alias) const;
    void readCount();
    int countedNow();
    void countPresent();
    const std::vector<Block>& blocks();
    void noteChanges();
    QList<qint64> rowidsNow(int first, int n);
    QList<qint64> knownRowids(int first, int n) const;
    void remember(int first, const QList<qint64>& rowids);
    QList<qint64> rowidsInRowidOrder(int first, int n);
    QList<qint64> rowidsSorted(int first, int n);
    QList<qint64> walkFrom(qint64 anchor, bool backwards, int skip, int n);
    QList<qint64> walk(bool backwards, const QString& condition, int skip, int n, Binds binds);
    QString filterPrefix() const;
    Binds filterBinds() const;
    void addFilterBinds(Binds& binds) const;
    QList<qint64> selectRowids(const QString& sql, const Binds& binds);
    int positionInRowidOrder(qint64 rowid);
    int positionSorted(int start, qint64 from, qint64 match);
    SqliteStatement::Value keyOf(qint64 rowid);
    Binds keyBinds(std::initializer_list<SqliteStatement::Value> keys,
                   std::initializer_list<qint64> rowids) const;
    bool sameValue(const SqliteStatement::Value& a, const SqliteStatement::Value& b);
    int count(const QString& condition, const Binds& binds);
    bool compareWithKeysOf(qint64 rowid, const QString& alias, const char* op, QString& sql,
                           Binds& binds);
    int firstMatch(int start, const SqlCondition& condition, const QHash<qint64, int>& edited);
    int firstMatchInTable(int start, qint64 from, const SqlCondition& condition,
                          const QHash<qint64, int>& edited);
    int foundAt(int start, qint64 from, qint64 match);
    static std::optional<KeyRange> keyRangeOf(const SqlCondition& condition);
    bool fewCandidates(const KeyRange& range);
    bool meetsNow(qint64 rowid, const SqlCondition& condition);

    CatalogueConnection& m_connection;
    QString m_sortColumn; // empty for the table's own order
    bool m_descending = false;
    QString m_mediaText; // the Media a filtered set shows; null when unfiltered
    SqliteStatement::Value m_mediaKey;
    int m_count = 0;
    // The set's rows the file holds now, all at the start of the order: rows
    // deleted since opening leave empty rows at its end.
    int m_present = 0;
    qint64 m_lastRowid = 0; // the highest rowid when the set was opened
    std::vector<Block> m_blocks;
    std::map<int, Known> m_known; // position -> row
    // The file as last read: its data version (other connections' commits)
    // and this connection's changes; a new generation begins when either moves.
    qint64 m_dataVersion = -1;
    qint64 m_ownChanges = -1;
    int m_generation = 0;
};

} // namespace catalogue::data
