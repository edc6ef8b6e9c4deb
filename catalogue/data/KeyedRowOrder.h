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
// The set is a snapshot: a connection of its own keeps one read transaction
// open for as long as the order lives, so the positions stay those counted
// at opening whoever writes to the file meanwhile (this program's own data
// source included), and rows are not moved by a change of their sort key.
class KeyedRowOrder : public RowOrder
{
public:
    // Whether the sort keys serve this record source.
    static bool serves(const SqlQuery& query);
    // The order of `query` read through the keys, or nullptr when they cannot
    // serve it now: some key awaits the program and the file may not be
    // written, or the file has no keys.
    static std::unique_ptr<KeyedRowOrder> open(CatalogueConnection& connection,
                                               const SqlQuery& query);
    ~KeyedRowOrder() override;

    int count() const override { return m_count; }
    QList<qint64> rowids(int first, int n) override;
    int find(int start, const SqlCondition& condition, const QHash<qint64, int>& edited) override;

private:
    KeyedRowOrder(CatalogueConnection& live, std::unique_ptr<CatalogueConnection> snapshot,
                  const SqlQuery& query);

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
    const std::vector<Block>& blocks();
    QList<qint64> knownRowids(int first, int n) const;
    void remember(int first, const QList<qint64>& rowids);
    QList<qint64> rowidsInRowidOrder(int first, int n);
    QList<qint64> rowidsSorted(int first, int n);
    QList<qint64> walkFrom(qint64 anchor, bool backwards, int skip, int n);
    QList<qint64> walk(bool backwards, const QString& condition, int skip, int n, Binds binds);
    QString filterPrefix() const;
    Binds filterBinds() const;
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
    int firstMatchInTable(qint64 from, const SqlCondition& condition,
                          const QHash<qint64, int>& edited);
    static std::optional<KeyRange> keyRangeOf(const SqlCondition& condition);
    bool fewCandidates(const KeyRange& range);
    bool meetsNow(qint64 rowid, const SqlCondition& condition);

    CatalogueConnection& m_live;
    std::unique_ptr<CatalogueConnection> m_snapshot;
    QString m_sortColumn; // empty for the table's own order
    bool m_descending = false;
    QString m_mediaText; // the Media a filtered set shows; null when unfiltered
    SqliteStatement::Value m_mediaKey;
    int m_count = 0;
    std::vector<Block> m_blocks;
    std::map<int, qint64> m_known; // position -> rowid
};

} // namespace catalogue::data
