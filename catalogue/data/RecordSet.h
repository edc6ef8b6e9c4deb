#pragma once

#include <memory>
#include <optional>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace catalogue::data {

class CatalogueConnection;
class DataSource;

// The rows of a data source's record source, addressed by position 0..rowCount()-1.
// Values are fetched from the file as they are asked for (the grid's screen),
// never all at once. Operations that fail throw DataError.
class RecordSet : public QObject
{
    Q_OBJECT

public:
    ~RecordSet() override;

    int rowCount() const;
    bool isEmpty() const { return rowCount() == 0; }
    QStringList columnNames() const;
    // The table the record source reads, spelled as stored; empty before the first refresh.
    QString tableName() const;

    // -1 when there is no current row (empty set, or after deleting the last row).
    int currentRow() const;
    QVariant value(int row, const QString& column) const;
    QVariant currentValue(const QString& column) const;

    // Moving to another row first writes the changed values of the bound controls;
    // when that write fails, DataError is thrown and nothing moves.
    void move(int row);
    // Moves to the last row; does nothing on an empty record set.
    void moveLast();

    // Writes `value` into one column of row `row` at once, in one transaction;
    // the current row stays where it is. Throws DataError when the value does
    // not fit the column, the row is gone or the file refuses the write.
    void setValue(int row, const QString& column, const QVariant& value);

    // Adds a row with the given columns set (none: no column set), writes it
    // at once and makes it current. Throws DataError, adding nothing, when a
    // value does not fit its column or the file refuses the write.
    void addNew(const QVariantMap& values = {});
    // Deletes the current row; the next row (or the new last one) becomes current.
    // Throws DataError when there is no current row.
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
    // The values of one row were written or read anew.
    void rowValuesChanged(int row);

private:
    friend class DataSource;
    explicit RecordSet(DataSource& owner);

    // A value a bound control holds for one column, the name the user knows
    // the field by (empty: the column's name serves), and the column's value
    // when the control was shown it: a write finds the column as read, or
    // refuses with FieldConflict. No read value: the column is written as is.
    struct ColumnInput
    {
        QString column;
        QVariant value;
        QString caption = {};
        std::optional<QVariant> read = std::nullopt;
    };
    // Reads the record source anew; on failure the set stays as it was.
    void open(CatalogueConnection& connection, const QString& source);
    // Throws DataError, saying what to do, when the set is not open or has no
    // current row.
    void requireCurrentRow() const;
    // Forgets the connection and every row until the next open.
    void close();
    void reloadCurrent();
    // The rowid of the current row; 0 (no row) when there is none.
    qint64 currentRowid();
    // Writes the values into the current row in one transaction, or nothing.
    // Throws FieldConflict, writing nothing, when a column given with its read
    // value holds another value in the file now, unless it is the one written.
    void writeCurrent(const QList<ColumnInput>& inputs);
    void writeRow(int row, const QList<ColumnInput>& inputs);

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace catalogue::data
