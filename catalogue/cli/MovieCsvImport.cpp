/*
 * Reads CSV records and inserts them as movies within one write transaction. run() matches the
 * header to the stored columns, prepares one INSERT for them, then binds the fields of each record
 * and, while no problem is known, adds the row. Problems gather in the Result, and a single one
 * makes run() throw NothingAdded so that the transaction rolls back. Bad input is thus reported in
 * the Result, while other failures of the catalogue leave as exceptions.
 */
#include "catalogue/cli/MovieCsvImport.h"

#include "catalogue/cli/CsvReader.h"
#include "catalogue/data/CatalogueConnection.h"
#include "catalogue/data/CatalogueSchema.h"
#include "catalogue/data/ColumnValue.h"
#include "catalogue/data/JetTranslator.h"
#include "catalogue/data/SqliteError.h"
#include "catalogue/data/SqliteStatement.h"

#include <algorithm>
#include <sqlite3.h>
#include <vector>

namespace catalogue::cli {

using data::CatalogueSchema;
using data::ColumnKind;
using data::ColumnValue;
using data::SqliteStatement;

namespace {

const QString kMovies = QStringLiteral("Movies");
constexpr int kRecordsBetweenProgress = 4096;
constexpr int kLongestValueShown = 40;

struct Column
{
    QString name;
    ColumnKind kind;
};

// Thrown to end the write transaction without keeping anything.
struct NothingAdded
{
};

// The cap limits only the list: run() counts bad rows itself, so the 51st still shows in badRows.
// The first problem is always stored, which keeps succeeded() right.
void addProblem(MovieCsvImport::Result& result, qint64 line, const QString& reason)
{
    if (result.problems.size() < MovieCsvImport::kMostProblemsListed)
        result.problems.append({line, reason});
}

QString shown(const QByteArray& text)
{
    QString value = QString::fromUtf8(text);
    if (value.size() > kLongestValueShown)
        value = value.left(kLongestValueShown) + QStringLiteral("...");
    return value;
}

// Position matters: columns[i] describes field i of each later record. An unknown or repeated name
// breaks that match, so the caller must stop once a problem was added; the loop goes on only to
// report further wrong names.
std::vector<Column> readHeader(const CsvRecord& header, MovieCsvImport::Result& result)
{
    std::vector<Column> columns;
    for (const CsvField& field : header.fields) {
        const QString name = QString::fromUtf8(field.text).trimmed();
        const QString stored = CatalogueSchema::findColumn(kMovies, name);
        if (stored.isEmpty()) {
            addProblem(result, header.line,
                       QStringLiteral("\"%1\" is not a column of Movies. The first line names "
                                      "columns of Movies, such as: %2")
                           .arg(name, CatalogueSchema::columnNames(kMovies).join(u',')));
            continue;
        }
        const bool named = std::any_of(columns.begin(), columns.end(),
                                       [&](const Column& c) { return c.name == stored; });
        if (named)
            addProblem(result, header.line,
                       QStringLiteral("the column %1 is named twice").arg(stored));
        else
            columns.push_back({stored, CatalogueSchema::columnKind(kMovies, stored)});
    }
    return columns;
}

QString insertStatement(const std::vector<Column>& columns)
{
    QStringList names;
    QStringList places;
    for (const Column& column : columns) {
        names << data::JetTranslator::quoteName(column.name);
        places << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(data::JetTranslator::quoteName(kMovies), names.join(QStringLiteral(", ")),
             places.join(QStringLiteral(", ")));
}

// Binds one value in its column's stored form; the reason when it does not fit.
QString bindValue(SqliteStatement& insert, int index, const Column& column, const CsvField& field)
{
    if (column.kind == ColumnKind::Text) {
        if (field.text.isEmpty() && !field.quoted)
            insert.bind(index, QVariant());
        else
            insert.bindText(index, field.text);
        return {};
    }
    QVariant stored;
    if (!ColumnValue::tryToStored(column.kind, QString::fromUtf8(field.text), stored))
        return QStringLiteral("%1 \"%2\" must be %3")
            .arg(column.name, shown(field.text), ColumnValue::expectation(column.kind));
    insert.bind(index, stored);
    return {};
}

QStringList bindRow(SqliteStatement& insert, const std::vector<Column>& columns,
                    const CsvRecord& record)
{
    // Checked first, because the loop below reads one field for each column and would run past the
    // end of a short record.
    if (record.fields.size() != columns.size())
        return {QStringLiteral("it has %1 values where the first line names %2 columns")
                    .arg(record.fields.size())
                    .arg(columns.size())};
    QStringList reasons;
    // addRow() leaves the statement without a reset when a constraint refuses the row, and SQLite
    // takes no new bindings until it is reset.
    insert.reset();
    for (size_t i = 0; i < columns.size(); ++i) {
        const QString reason = bindValue(insert, int(i) + 1, columns[i], record.fields[i]);
        if (!reason.isEmpty())
            reasons << reason;
    }
    return reasons;
}

// Adds the bound row; the engine's reason when a constraint refuses it.
QString addRow(SqliteStatement& insert)
{
    try {
        insert.step();
        insert.reset();
        return {};
    } catch (const data::SqliteError& error) {
        // The connection turns extended result codes on, so the basic code is in the low byte:
        // 2067, a broken UNIQUE constraint, is 8 * 256 + 19, and 19 is SQLITE_CONSTRAINT. Other
        // errors, such as a full disk, are not the row's doing and end the import.
        if ((error.code & 0xff) != SQLITE_CONSTRAINT)
            throw;
        return QStringLiteral("the catalogue refuses it (%1)").arg(error.engineMessage);
    }
}

} // namespace

MovieCsvImport::MovieCsvImport(data::CatalogueConnection& catalogue) : m_catalogue(catalogue) {}

void MovieCsvImport::setProgress(std::function<void(qint64)> progress)
{
    m_progress = std::move(progress);
}

MovieCsvImport::Result MovieCsvImport::run(QIODevice& input)
{
    Result result;
    CsvReader reader(input);
    const auto readRows = [&] {
        CsvRecord record;
        if (!reader.readRecord(record)) {
            addProblem(result, 1,
                       QStringLiteral("the file is empty. Its first line names the columns, "
                                      "such as Title,Genre,Length"));
            return;
        }
        const std::vector<Column> columns = readHeader(record, result);
        if (!result.succeeded())
            return;
        SqliteStatement insert(m_catalogue, insertStatement(columns));
        for (qint64 records = 1; reader.readRecord(record); ++records) {
            // After the first bad row only field counts and values are checked. Constraints are no
            // longer tried, so a corrected file may still meet refusals that were not listed.
            QStringList reasons = bindRow(insert, columns, record);
            // Once a row is bad nothing will be kept: the rest is only checked.
            if (reasons.isEmpty() && result.succeeded()) {
                if (const QString refused = addRow(insert); !refused.isEmpty())
                    reasons << refused;
                else
                    ++result.added;
            }
            if (!reasons.isEmpty()) {
                ++result.badRows;
                addProblem(result, record.line, reasons.join(QStringLiteral("; ")));
            }
            // True after data rows 4096, 8192 and so on. The callback runs inside the open
            // transaction, so an exception from it undoes the import.
            if (m_progress && records % kRecordsBetweenProgress == 0)
                m_progress(reader.bytesRead());
        }
    };
    try {
        m_catalogue.write(QStringLiteral("Could not add the movies"), [&] {
            try {
                readRows();
            } catch (const CsvError& error) {
                // Caught inside the transaction's work, so that a broken file becomes a listed
                // problem; it does not count in badRows.
                addProblem(result, error.line, error.reason);
            }
            // Returning normally would commit the rows added so far; an exception makes the
            // transaction roll back.
            if (!result.succeeded())
                throw NothingAdded{};
        });
    } catch (const NothingAdded&) {
        // Ten good rows before a bad one have raised the count to 10, but the rollback took them
        // away.
        result.added = 0;
    }
    return result;
}

} // namespace catalogue::cli
