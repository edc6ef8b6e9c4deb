/*
 * Copies one result row out of a statement, so that it outlives the next step. Numbers sit in
 * their cells; texts and blobs lie end to end in m_bytes, where a cell's offset and size find
 * them. value() builds a QVariant only when asked.
 */
#include "catalogue/data/StoredRow.h"

#include <cstring>
#include <QVarLengthArray>

namespace catalogue::data {

using Storage = SqliteStatement::Storage;

StoredRow::StoredRow(int columns) : m_cells(columns) {}

StoredRow::StoredRow(const SqliteStatement& statement, int firstColumn)
{
    // Columns before firstColumn are left out: with 5 columns and firstColumn 3, the row has two
    // cells, numbered 0 and 1.
    const int count = statement.columnCount() - firstColumn;
    m_cells.resize(count);
    QVarLengthArray<QByteArrayView, 32> texts;
    qsizetype total = 0;
    for (int c = 0; c < count; ++c) {
        Cell& cell = m_cells[c];
        const int column = firstColumn + c;
        cell.storage = statement.storage(column);
        switch (cell.storage) {
        case Storage::Integer:
            cell.integer = statement.int64(column);
            break;
        case Storage::Real:
            cell.real = statement.real(column);
            break;
        case Storage::Text:
        case Storage::Blob:
            // Only views are collected here, so that m_bytes is sized once and the statement must
            // not step before the copy. ABC, NULL and DE give offsets 0 and 3 and a total of 5.
            texts.append(statement.bytes(column, cell.storage));
            cell.offset = total;
            cell.size = texts.last().size();
            total += cell.size;
            break;
        case Storage::Null:
            break;
        }
    }
    m_bytes.resize(total);
    char* out = m_bytes.data();
    for (const QByteArrayView& text : texts) {
        // An empty view may hold a null pointer, which memcpy must not be given even for size 0.
        if (!text.isEmpty())
            std::memcpy(out, text.data(), size_t(text.size()));
        out += text.size();
    }
}

QVariant StoredRow::value(int column) const
{
    // A column out of range reads like NULL, as an invalid QVariant.
    if (column < 0 || column >= m_cells.size())
        return {};
    const Cell& cell = m_cells.at(column);
    switch (cell.storage) {
    case Storage::Integer:
        return qlonglong(cell.integer);
    case Storage::Real:
        return cell.real;
    case Storage::Text:
        return QString::fromUtf8(m_bytes.constData() + cell.offset, cell.size);
    case Storage::Blob:
        return m_bytes.mid(cell.offset, cell.size);
    case Storage::Null:
        break;
    }
    return {};
}

} // namespace catalogue::data
