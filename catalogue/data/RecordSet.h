#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>

namespace catalogue::data {

class DataSource;

// The rows of a data source's record source, addressed by position 0..rowCount()-1.
// Values are fetched from the file as they are asked for (the grid's screen),
// never all at once. Operations that fail throw DataError.
class RecordSet : public QObject
{
    Q_OBJECT

public:
    int rowCount() const;
    bool isEmpty() const { return rowCount() == 0; }
    QStringList columnNames() const;

    // -1 when there is no current row (empty set, or after deleting the last row).
    int currentRow() const;
    QVariant value(int row, const QString& column) const;
    QVariant currentValue(const QString& column) const;

    // Moving to another row first writes the changed values of the bound controls.
    void move(int row);
    void moveLast();

    // Adds a row with no column set, writes it at once and makes it current.
    void addNew();
    // Deletes the current row; the next row (or the new last one) becomes current.
    void deleteCurrent();

    // Jet criteria such as "Title LIKE 'The*'"; noMatch() tells whether a find failed.
    // A failed find leaves the current row where it was.
    void findFirst(const QString& criteria);
    void findNext(const QString& criteria);
    bool noMatch() const;

signals:
    void currentRowChanged(int row);
    // Rows were added, deleted or re-read: views re-read what they show.
    void rowsChanged();

private:
    friend class DataSource;
    explicit RecordSet(DataSource& owner);
    struct Private;
    Private* d = nullptr;
};

} // namespace catalogue::data
