#pragma once

#include "catalogue/data/SqliteStatement.h"

#include <QByteArray>
#include <QList>
#include <QVariant>

namespace catalogue::data {

// One row as the engine returned it: the bytes of all its text cells in one
// buffer, each cell turned into a QVariant only when it is asked for. A page
// of rows then costs a couple of allocations per row, however many columns
// the grid leaves unread.
class StoredRow
{
public:
    StoredRow() = default;
    // An empty row of `columns` nulls, for a row that is no longer in the file.
    explicit StoredRow(int columns);
    // The current row of `statement`, from `firstColumn` on.
    StoredRow(const SqliteStatement& statement, int firstColumn);

    int columnCount() const { return int(m_cells.size()); }
    // The cell in its storage form: null, qlonglong, double, QString or QByteArray.
    QVariant value(int column) const;

private:
    struct Cell
    {
        SqliteStatement::Storage storage = SqliteStatement::Storage::Null;
        qsizetype offset = 0;
        qsizetype size = 0;
        qint64 integer = 0;
        double real = 0;
    };
    QByteArray m_bytes;
    QList<Cell> m_cells;
};

} // namespace catalogue::data
