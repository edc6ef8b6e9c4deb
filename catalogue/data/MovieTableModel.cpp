#include "catalogue/data/MovieTableModel.h"

#include "catalogue/data/ColumnValue.h"
#include "catalogue/data/DataError.h"
#include "catalogue/data/DataSource.h"

namespace catalogue::data {

MovieTableModel::MovieTableModel(DataSource& source, QStringList columns, QObject* parent)
    : QAbstractTableModel(parent), m_source(source), m_columns(std::move(columns))
{
    connect(&source, &DataSource::refreshed, this, &MovieTableModel::resetAll);
    RecordSet* rows = &source.recordset();
    connect(rows, &RecordSet::rowsChanged, this, &MovieTableModel::resetAll);
    connect(rows, &RecordSet::rowValuesChanged, this, &MovieTableModel::rowValuesChanged);
}

int MovieTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_source.recordset().rowCount();
}

int MovieTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant MovieTableModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    try {
        const QVariant value =
            m_source.recordset().value(index.row(), m_columns.at(index.column()));
        return value.isNull() ? QVariant() : QVariant(ColumnValue::displayText(value));
    } catch (const DataError&) {
        // A row that cannot be read (the file went away) shows empty; the next
        // operation on the data source reports the failure.
        return {};
    }
}

QVariant MovieTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_columns.size())
        return m_columns.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

QString MovieTableModel::columnName(int column) const
{
    return m_columns.value(column);
}

void MovieTableModel::resetAll()
{
    beginResetModel();
    endResetModel();
}

void MovieTableModel::rowValuesChanged(int row)
{
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

} // namespace catalogue::data
