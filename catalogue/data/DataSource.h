#pragma once

#include "catalogue/data/BoundControl.h"
#include "catalogue/data/DataError.h"
#include "catalogue/data/RecordSet.h"

#include <memory>
#include <QObject>
#include <QString>

namespace catalogue::data {

class CatalogueConnection;

// A bound data source: one connection to the catalogue file, a record source
// (a table name or a Jet query text) and the controls bound to its columns.
// Several data sources share the file (WAL mode, busy timeout); every write is
// a transaction. Operations that fail throw DataError.
class DataSource : public QObject
{
    Q_OBJECT

public:
    explicit DataSource(const QString& caption, QObject* parent = nullptr);
    ~DataSource() override;

    QString caption() const;

    // The catalogue file. Takes effect at the next refresh.
    void setDatabaseName(const QString& path);
    QString databaseName() const;
    // Reads through an open connection that other data sources may share,
    // in place of a connection of its own to the database name. Takes
    // effect at the next refresh.
    void setConnection(std::shared_ptr<CatalogueConnection> connection);

    // How long a write waits for another connection's write to end before it
    // reports the file as locked. Takes effect when the file is next opened.
    void setBusyTimeout(int milliseconds);

    // A table name ("Movies", "Picture Format") or a Jet query text.
    // Takes effect at the next refresh.
    void setRecordSource(const QString& source);
    QString recordSource() const;

    // Opens the record set anew from the record source; the first row becomes
    // current and every bound control shows it. Values typed into the bound
    // controls are written first, as when moving to another row. When any step
    // fails, DataError is thrown and the record set stays as it was.
    void refresh();
    bool isOpen() const;
    // Why the catalogue file could not be brought up to date for quick
    // sorting and filtering when it was opened; empty when it is.
    QString upgradeProblem() const;
    RecordSet& recordset();

    // Puts the current row's values into the bound controls again, dropping
    // what was typed and not saved.
    void showCurrent();
    // Writes the values of all bound controls into the current row at once.
    // When a value does not fit its column or the file refuses the write,
    // DataError is thrown, nothing is written and the controls keep their text.
    void saveCurrent();

    // A control that is also a QObject is unbound by itself when destroyed.
    void bind(BoundControl* control, const QString& column);
    void unbind(BoundControl* control);

signals:
    // After every refresh: views over the record set re-read everything. The
    // record set's currentRowChanged() follows with the new current row.
    void refreshed();

private:
    friend class RecordSet;
    // Writes the bound values the user (or the program) changed, if any.
    void writeChangedValues();
    // Reads the current row anew and shows it in every bound control.
    void showCurrentRow();
    void showBoundValues();
    void writeBoundValues(bool changedOnly);

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace catalogue::data
