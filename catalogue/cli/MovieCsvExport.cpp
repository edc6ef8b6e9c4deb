/*
 * Turns the Movies table into CSV. write() takes one list of column names and uses it for the
 * header, the SELECT and the kinds, so position i means the same column in all three. Each row is
 * then formatted value by value by writeValue(), inside one read transaction. A refused record or
 * a value that CSV cannot hold ends the export with a DataError; nothing here takes back the
 * records already written.
 */
#include "catalogue/cli/MovieCsvExport.h"

#include "catalogue/cli/CsvWriter.h"
#include "catalogue/data/CatalogueConnection.h"
#include "catalogue/data/CatalogueSchema.h"
#include "catalogue/data/DataError.h"
#include "catalogue/data/SqliteStatement.h"

#include <array>
#include <charconv>
#include <QIODevice>
#include <vector>

namespace catalogue::cli {

using data::CatalogueSchema;
using data::ColumnKind;
using data::DataError;
using data::SqliteStatement;

namespace {

const QString kMovies = QStringLiteral("Movies");

QString selectStatement(const QStringList& columns, const data::SqlCondition& condition)
{
    QStringList quoted;
    for (const QString& column : columns)
        quoted << data::JetTranslator::quoteName(column);
    QString sql =
        QStringLiteral("SELECT %1 FROM %2")
            .arg(quoted.join(QStringLiteral(", ")), data::JetTranslator::quoteName(kMovies));
    // The values of the condition are not put into the text: write() binds condition.values to the
    // statement before the first step.
    if (!condition.where.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition.where;
    // The table's own order, also when an index serves the condition.
    return sql + QStringLiteral(" ORDER BY rowid");
}

// The shortest plain decimal that reads back as the same double: 19.99 and
// never 19.989999999999998 or 1.999e1.
QByteArrayView money(double amount, std::array<char, 400>& room)
{
    // Fixed notation can be long: the largest double has 309 digits before the point and the
    // smallest needs 324 after it, and both fit the 400 characters of room. The view points into
    // room, so it is good only until the next number is formatted there.
    const auto result =
        std::to_chars(room.data(), room.data() + room.size(), amount, std::chars_format::fixed);
    return {room.data(), result.ptr - room.data()};
}

QByteArrayView wholeNumber(qint64 number, std::array<char, 400>& room)
{
    const auto result = std::to_chars(room.data(), room.data() + room.size(), number);
    return {room.data(), result.ptr - room.data()};
}

void writeValue(CsvWriter& csv, const SqliteStatement& row, int column, ColumnKind kind,
                std::array<char, 400>& room)
{
    // The stored form decides, not the column's kind, because SQLite lets a column hold values of
    // another type. The kind matters only for integers: in a yes/no column 0 gives No and any
    // other number, such as -1, gives Yes.
    switch (row.storage(column)) {
    case SqliteStatement::Storage::Null:
        csv.null();
        return;
    case SqliteStatement::Storage::Integer:
        if (kind == ColumnKind::YesNo)
            csv.plain(row.int64(column) ? "Yes" : "No");
        else
            csv.plain(wholeNumber(row.int64(column), room));
        return;
    case SqliteStatement::Storage::Real:
        csv.plain(money(row.real(column), room));
        return;
    case SqliteStatement::Storage::Text:
        csv.text(row.bytes(column, SqliteStatement::Storage::Text));
        return;
    case SqliteStatement::Storage::Blob:
        break;
    }
    throw DataError(QStringLiteral("A movie holds binary data in the column %1, which a CSV file "
                                   "cannot hold. Clear that value and export again.")
                        .arg(row.columnName(column)));
}

} // namespace

qint64 MovieCsvExport::write(data::CatalogueConnection& catalogue, QIODevice& output,
                             const data::SqlCondition& condition)
{
    const QStringList columns = CatalogueSchema::columnNames(kMovies);
    std::vector<ColumnKind> kinds;
    for (const QString& column : columns)
        kinds.push_back(CatalogueSchema::columnKind(kMovies, column));

    CsvWriter csv(output);
    const auto refused = [&] {
        return DataError(QStringLiteral("Could not write the CSV file: %1. Check that the disk "
                                        "has room and that you may write there.")
                             .arg(output.errorString()));
    };
    for (const QString& column : columns)
        csv.text(column.toUtf8());
    csv.endRecord();

    qint64 movies = 0;
    catalogue.read(QStringLiteral("Could not read the movies"), [&] {
        SqliteStatement rows(catalogue, selectStatement(columns, condition));
        rows.bindAll(condition.values);
        std::array<char, 400> room{};
        while (rows.step()) {
            for (int i = 0; i < int(kinds.size()); ++i)
                writeValue(csv, rows, i, kinds[size_t(i)], room);
            if (!csv.endRecord())
                throw refused();
            ++movies;
        }
    });
    // With no movies the loop checks no write, so this is then the only place where a failing
    // output is noticed.
    if (!csv.flush())
        throw refused();
    return movies;
}

} // namespace catalogue::cli
