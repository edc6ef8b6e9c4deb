/*
 * Examines a catalogue with queries alone and gathers what is wrong as sentences in one shared
 * list, which stays empty for a sound file. The pages are checked first, then the layout, and the
 * values of a column only once the column is known to exist. Wrong values are counted in SQL
 * rather than listed, so a column adds at most one sentence however many rows are bad.
 */
#include "catalogue/cli/CatalogueCheck.h"

#include "catalogue/data/CatalogueConnection.h"
#include "catalogue/data/CatalogueSchema.h"
#include "catalogue/data/ColumnValue.h"
#include "catalogue/data/JetTranslator.h"
#include "catalogue/data/MovieKeys.h"
#include "catalogue/data/SqliteStatement.h"

namespace catalogue::cli {

using data::CatalogueSchema;
using data::ColumnKind;
using data::SqliteStatement;

namespace {

// SQLite stops listing after this many; one is enough to know the file is damaged.
constexpr int kMostDamageListed = 20;

QString text(const SqliteStatement& row, int column)
{
    return QString::fromUtf8(row.bytes(column).toByteArray());
}

void checkPages(data::CatalogueConnection& catalogue, QStringList& problems)
{
    SqliteStatement check(catalogue,
                          QStringLiteral("PRAGMA integrity_check(%1)").arg(kMostDamageListed));
    while (check.step()) {
        const QString finding = text(check, 0);
        if (finding != QLatin1String("ok"))
            problems << QStringLiteral("damaged: %1").arg(finding);
    }
}

// What a stored value of the kind is, as the file's CHECK constraints say
// (docs/data-types.md). A read-only connection's integrity check skips those
// constraints, so the values are checked here, also in files made without them.
QString storedForm(ColumnKind kind, const QString& column)
{
    // Each condition tests typeof() as well as the range where the storage class matters: a Stars
    // value of 3 passes, while 7, 3.5 and the text 'three' do not.
    switch (kind) {
    case ColumnKind::WholeNumber:
        return QStringLiteral("typeof(%1) = 'integer' AND %1 BETWEEN -32768 AND 32767").arg(column);
    case ColumnKind::Stars:
        return QStringLiteral("typeof(%1) = 'integer' AND %1 BETWEEN 0 AND 5").arg(column);
    case ColumnKind::Money:
        return QStringLiteral("typeof(%1) = 'real' AND abs(%1) <= 922337203685477.5807")
            .arg(column);
    case ColumnKind::Date:
        // The modifier makes SQLite work the date out anew, so '2023-02-30' comes back as
        // '2023-03-02' and differs from what is stored. For text that is no date, date() gives
        // NULL; IS turns that into false, where = would give NULL and the row would escape the NOT
        // in checkValues.
        return QStringLiteral("typeof(%1) = 'text' AND date(%1, '+0 days') IS %1").arg(column);
    case ColumnKind::YesNo:
        return QStringLiteral("%1 IN (0, 1)").arg(column);
    case ColumnKind::Text:
        break;
    }
    return QStringLiteral("typeof(%1) = 'text'").arg(column);
}

void checkValues(data::CatalogueConnection& catalogue, const QString& table, const QString& column,
                 QStringList& problems)
{
    // The quoted name goes into the SQL, the plain one into the message.
    const QString name = data::JetTranslator::quoteName(column);
    const ColumnKind kind = CatalogueSchema::columnKind(table, column);
    // NULL is accepted in every column, as an empty field is no wrong value.
    SqliteStatement wrong(
        catalogue, QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NOT "
                                  "NULL AND NOT (%3)")
                       .arg(data::JetTranslator::quoteName(table), name, storedForm(kind, name)));
    // The count is filled in first and the three texts together afterwards, so a percent sign in a
    // name is not taken for a placeholder.
    if (wrong.step() && wrong.int64(0) > 0)
        problems << QStringLiteral("%1 rows of %2 hold a %3 that is not %4")
                        .arg(wrong.int64(0))
                        .arg(table, column, data::ColumnValue::expectation(kind));
}

void checkLayout(data::CatalogueConnection& catalogue, QStringList& problems)
{
    for (const QString& table : CatalogueSchema::tableNames()) {
        // No columns at all means there is no such table. The loop then moves on, so a missing
        // table is reported once and not again for each of its columns.
        const QStringList present = catalogue.storedColumns(table);
        if (present.isEmpty()) {
            problems << QStringLiteral("the table %1 is missing").arg(table);
            continue;
        }
        for (const QString& column : CatalogueSchema::columnNames(table)) {
            // SQLite matches column names without regard to case, so a difference in case alone is
            // no fault.
            if (present.contains(column, Qt::CaseInsensitive))
                checkValues(catalogue, table, column, problems);
            else
                problems << QStringLiteral("the column %1 of the table %2 is missing")
                                .arg(column, table);
        }
    }
    // An earlier layout is sound: the program brings it up to date when it
    // opens the file. A later one was written by a newer program.
    SqliteStatement version(catalogue, QStringLiteral("PRAGMA user_version"));
    // A file whose version was never set reads as 0, below the first layout, and is reported as
    // well.
    if (version.step() && (version.int64(0) < CatalogueCheck::kFirstLayoutVersion ||
                           version.int64(0) > data::MovieKeys::layoutVersion()))
        problems << QStringLiteral("the file's layout version is %1; this program knows "
                                   "versions %2 to %3")
                        .arg(version.int64(0))
                        .arg(CatalogueCheck::kFirstLayoutVersion)
                        .arg(data::MovieKeys::layoutVersion());
}

} // namespace

CatalogueCheck::Report CatalogueCheck::run(data::CatalogueConnection& catalogue)
{
    Report report;
    catalogue.read(QStringLiteral("Could not check the catalogue"), [&] {
        checkPages(catalogue, report.problems);
        checkLayout(catalogue, report.problems);
        SqliteStatement count(catalogue, QStringLiteral("SELECT count(*) FROM \"Movies\""));
        if (count.step())
            report.movies = count.int64(0);
    });
    return report;
}

} // namespace catalogue::cli
