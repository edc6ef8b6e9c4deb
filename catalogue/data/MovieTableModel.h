#pragma once

#include <QAbstractTableModel>
#include <QStringList>

namespace catalogue::data {

class DataSource;

// The grid's view of a data source's record set: one row per record, one
// column per listed column name (the header text is the column name). Rows
// are fetched as the view asks for them. Read-only: the grid does not edit.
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

private:
    void resetAll();
    void rowValuesChanged(int row);

    DataSource& m_source;
    QStringList m_columns;
};

} // namespace catalogue::data
