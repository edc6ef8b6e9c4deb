/*
 * Copies every table of the schema from one catalogue into another that holds no movies. The whole
 * copy runs inside one read() on the source and one write() on the target, and the check for
 * movies comes before the first change. Rows are streamed from a single SELECT per table and
 * collected into INSERTs of many rows, so no more than one batch is held in memory.
 */
#include "catalogue/cli/CatalogueTransfer.h"

#include "catalogue/data/CatalogueConnection.h"
#include "catalogue/data/CatalogueSchema.h"
#include "catalogue/data/DataError.h"
#include "catalogue/data/JetTranslator.h"
#include "catalogue/data/SqliteStatement.h"
#include "catalogue/data/StoredRow.h"

#include <memory>
#include <QStringList>

namespace catalogue::cli {

namespace {

using data::CatalogueConnection;
using data::SqliteStatement;

// Rows written by one INSERT: few round trips to a server, and well within
// the number of values one statement may carry.
constexpr int kRowsPerInsert = 100;

const QString& copyAction()
{
    static const QString action = QStringLiteral("Could not copy the catalogue");
    return action;
}

qint64 countRows(CatalogueConnection& catalogue, const QString& table)
{
    qint64 count = 0;
    catalogue.run(copyAction(), [&] {
        SqliteStatement rows(
            catalogue,
            QStringLiteral("SELECT count(*) FROM %1").arg(data::JetTranslator::quoteName(table)));
        count = rows.step() ? rows.int64(0) : 0;
    });
    return count;
}

// Copies the rows of one table in their order; returns how many.
qint64 copyTable(CatalogueConnection& from, CatalogueConnection& to, const QString& table)
{
    // The SELECT and the INSERT share this list, so each value reaches the column of the same name
    // even if the two catalogues store their columns in different orders.
    QStringList columns;
    for (const QString& column : data::CatalogueSchema::columnNames(table))
        columns << data::JetTranslator::quoteName(column);
    const QString name = data::JetTranslator::quoteName(table);
    const QString list = columns.join(QStringLiteral(", "));
    // For three columns this is "(?, ?, ?)".
    const QString oneRow =
        u'(' + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + u')';
    QVariantList values;
    int waiting = 0;
    qint64 copied = 0;
    // A table of 250 rows is written as 100, 100 and 50. Full batches have the same SQL text for
    // cached(); only a shorter last one needs another. The values and the counter are reset
    // together, because the number of placeholders must match the values bound.
    const auto insertWaiting = [&] {
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                                .arg(name, list, QStringList(waiting, oneRow).join(u','));
        to.cached(sql).run(values);
        copied += waiting;
        values.clear();
        waiting = 0;
    };
    // Held by pointer because the statement is prepared inside run() but must live on for the
    // steps that follow.
    std::unique_ptr<SqliteStatement> rows;
    from.run(copyAction(), [&] {
        rows = std::make_unique<SqliteStatement>(
            from, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(list, name));
    });
    // Stepping can fail as well as preparing, so each step goes through run() too.
    const auto nextRow = [&] {
        bool more = false;
        from.run(copyAction(), [&] { more = rows->step(); });
        return more;
    };
    while (nextRow()) {
        const data::StoredRow row(*rows, 0);
        for (int c = 0; c < row.columnCount(); ++c)
            values << row.value(c);
        if (++waiting == kRowsPerInsert)
            insertWaiting();
    }
    // An empty table must not get here, as VALUES without a row is not valid SQL.
    if (waiting > 0)
        insertWaiting();
    return copied;
}

} // namespace

CatalogueTransfer::Counts CatalogueTransfer::copy(CatalogueConnection& from,
                                                  CatalogueConnection& to)
{
    // Checked first, since the DELETE below would otherwise be aimed at the source's own tables.
    if (from.path() == to.path())
        throw data::DataError(to.message(
            copyAction(), QStringLiteral("it is the catalogue being copied. Name another.")));
    Counts counts;
    from.read(copyAction(), [&] {
        to.write(copyAction(), [&] {
            if (const qint64 held = countRows(to, QStringLiteral("Movies")); held > 0)
                throw data::DataError(to.message(
                    copyAction(),
                    QStringLiteral("it already holds %1 movies, which the copy would mix with "
                                   "the others. Copy into a catalogue without movies: a "
                                   "database after \"init\", or a new catalogue file.")
                        .arg(held)));
            for (const QString& table : data::CatalogueSchema::tableNames()) {
                // Needs no DELETE: the count above has shown that it is empty.
                if (table == QLatin1String("Movies")) {
                    counts.movies = copyTable(from, to, table);
                    continue;
                }
                // A target without movies may still hold rows in the other tables. They are
                // removed so that the source's rows replace them instead of being added to them.
                to.cached(
                      QStringLiteral("DELETE FROM %1").arg(data::JetTranslator::quoteName(table)))
                    .run();
                counts.lookupRows += copyTable(from, to, table);
            }
        });
    });
    return counts;
}

} // namespace catalogue::cli
