#pragma once

#include "catalogue/data/BoundControl.h"
#include "catalogue/data/DataError.h"
#include "catalogue/data/RecordSet.h"

#include <QObject>
#include <QString>

namespace catalogue::data {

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

    // A table name ("Movies", "Picture Format") or a Jet query text.
    // Takes effect at the next refresh.
    void setRecordSource(const QString& source);
    QString recordSource() const;

    // Opens the record set anew from the record source; the first row becomes
    // current and every bound control shows it.
    void refresh();
    bool isOpen() const;
    RecordSet& recordset();

    // Puts the current row's values into the bound controls again, dropping
    // what was typed and not saved.
    void showCurrent();
    // Writes the values of all bound controls into the current row at once.
    void saveCurrent();

    void bind(BoundControl* control, const QString& column);
    void unbind(BoundControl* control);

signals:
    // After every refresh: views over the record set re-read everything.
    void refreshed();
};

} // namespace catalogue::data
