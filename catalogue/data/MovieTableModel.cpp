/*
 * Cells are read from the record set on demand and edits go straight back to it, while the record
 * set's signals are turned into the model signals a view needs. The model answers with its own
 * m_recordCount rather than the live count, and changes it only between a begin and end call, so
 * the view never meets a row it was not told of. Replaced rows lead to a full reset, a rewritten
 * row to dataChanged, and an append made here to a row insertion.
 */
#include "catalogue/data/MovieTableModel.h"

#include "catalogue/data/ColumnValue.h"
#include "catalogue/data/DataError.h"
#include "catalogue/data/DataSource.h"

#include <QScopedValueRollback>

namespace catalogue::data {

MovieTableModel::MovieTableModel(DataSource& source, QStringList columns, QObject* parent)
    : QAbstractTableModel(parent), m_source(source), m_columns(std::move(columns)),
      m_recordCount(source.recordset().rowCount())
{
    connect(&source, &DataSource::refreshed, this, &MovieTableModel::resetAll);
    RecordSet* rows = &source.recordset();
    // addNew() emits this signal too. A reset at that moment would already raise m_recordCount,
    // and appendRecord() would then find 0 added rows to announce.
    connect(rows, &RecordSet::rowsChanged, this, [this] {
        if (!m_appending)
            resetAll();
    });
    connect(rows, &RecordSet::rowValuesChanged, this, &MovieTableModel::rowValuesChanged);
}

int MovieTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // With 5 records an editable model has 6 rows, and row 5 is the blank one.
    return m_editable ? m_recordCount + 1 : m_recordCount;
}

int MovieTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant MovieTableModel::data(const QModelIndex& index, int role) const
{
    // The blank row is a valid index but no record, so it shows empty without asking the record
    // set.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) ||
        (role != Qt::DisplayRole && role != Qt::EditRole) || !isRecord(index.row()))
        return {};
    try {
        const QVariant value =
            m_source.recordset().value(index.row(), m_columns.at(index.column()));
        // Display and edit roles give the same text, which setData() relies on to tell whether a
        // cell was changed.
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

void MovieTableModel::setEditable(bool editable)
{
    if (editable == m_editable)
        return;
    // Switching adds or removes the blank row, so the row count changes and the view has to start
    // over.
    beginResetModel();
    m_editable = editable;
    endResetModel();
}

Qt::ItemFlags MovieTableModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags usual = QAbstractTableModel::flags(index);
    return m_editable && index.isValid() ? usual | Qt::ItemIsEditable : usual;
}

bool MovieTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!m_editable || role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    m_lastError.clear();
    const QString column = m_columns.at(index.column());
    try {
        if (index.row() == appendRow()) {
            if (!value.toString().isEmpty())
                appendRecord(column, value);
        } else if (value.toString() != data(index, Qt::EditRole).toString()) {
            // Reached only when the text differs from what is shown, so closing an editor without
            // a change writes nothing. No dataChanged is needed here: setValue() emits
            // rowValuesChanged once the row is written.
            m_source.recordset().setValue(index.row(), column, value);
        }
    } catch (const DataError& error) {
        m_lastError = error.message();
        return false;
    }
    return true;
}

// The new record takes the blank row's place, and a new blank row follows it.
void MovieTableModel::appendRecord(const QString& column, const QVariant& value)
{
    {
        // The rollback clears the flag even when addNew() throws; the count is then untouched and
        // no insertion is announced.
        const QScopedValueRollback appending(m_appending, true);
        m_source.recordset().addNew({{column, value}});
    }
    const int added = m_source.recordset().rowCount() - m_recordCount;
    // With 5 records and one added, row 5 is announced as inserted, the count becomes 6 and the
    // blank row moves to row 6.
    beginInsertRows({}, m_recordCount, m_recordCount + added - 1);
    m_recordCount += added;
    endInsertRows();
}

QString MovieTableModel::noCurrentRecord()
{
    return QStringLiteral("No current record");
}

void MovieTableModel::deleteRecord(int row)
{
    if (!isRecord(row))
        throw DataError(noCurrentRecord());
    RecordSet& rows = m_source.recordset();
    // deleteCurrent() works on the current row alone, so the row is made current first. If the
    // move throws, nothing has been deleted.
    rows.move(row);
    // The record set tells of the changed rows, and the model starts anew:
    // afterwards no row is current.
    rows.deleteCurrent();
}

void MovieTableModel::resetAll()
{
    beginResetModel();
    m_recordCount = m_source.recordset().rowCount();
    endResetModel();
}

void MovieTableModel::rowValuesChanged(int row)
{
    // A row beyond the count the view knows is ignored. The whole row is repainted because the
    // record set reads all its columns again after a write.
    if (isRecord(row))
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

} // namespace catalogue::data
