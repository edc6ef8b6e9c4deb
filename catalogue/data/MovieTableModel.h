#pragma once

#include <QAbstractTableModel>
#include <QStringList>

namespace catalogue::data {

class DataSource;

// A grid's view of a data source's record set: one row per record, one column
// per listed column name (the header text is the column name). Rows are
// fetched as the view asks for them.
//
// Read-only unless made editable: then every cell is edited in place, each
// change is written at once, and a blank row after the last record appends a
// new record when a value is entered into it.
class MovieTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    MovieTableModel(DataSource& source, QStringList columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The bound column name of grid column c (0-based), empty when out of range.
    QString columnName(int column) const;

    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }
    // The blank row that appends, -1 when the model is read-only.
    int appendRow() const { return m_editable ? m_recordCount : -1; }
    bool isRecord(int row) const { return row >= 0 && row < m_recordCount; }

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Writes the value into its record at once, or appends a record holding
    // it when entered into the blank row (an empty value there adds nothing).
    // Returns false when the table refuses the value; lastError() says why.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QString lastError() const { return m_lastError; }

    // Deletes the record shown in `row`. Throws DataError, deleting nothing,
    // when the row holds no record (none chosen, the blank row, a row
    // deleted already) or the file refuses the delete.
    void deleteRecord(int row);

    // The description of the error raised for a delete with no record chosen.
    static QString noCurrentRecord();

private:
    void resetAll();
    void rowValuesChanged(int row);
    void appendRecord(const QString& column, const QVariant& value);

    DataSource& m_source;
    QStringList m_columns;
    // The records the view was last told of: row signals must come before or
    // after the record set changes, never in between.
    int m_recordCount = 0;
    bool m_editable = false;
    bool m_appending = false;
    QString m_lastError;
};

} // namespace catalogue::data
