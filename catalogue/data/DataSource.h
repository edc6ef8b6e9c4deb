#pragma once

#include "catalogue/data/BoundControl.h"
#include "catalogue/data/DataError.h"
#include "catalogue/data/RecordSet.h"

#include <memory>
#include <QObject>
#include <QString>

namespace catalogue::data {

class CatalogueConnection;
class FieldConflict;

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
    // Closes the connection to the catalogue file and empties the record set
    // until the next refresh, which opens the file anew from its path. What was
    // typed into the bound controls is not written. Every data source on a
    // file is closed before any of them opens the file at its path again: a
    // connection to a file that was replaced must not share the new file's
    // log.
    void close();
    // The network file system the catalogue lies on ("NFS"), on which it was
    // opened with a rollback journal; empty for a local file or when closed.
    QString networkFileSystem() const;
    RecordSet& recordset();

    // Puts the current row's values into the bound controls again, dropping
    // what was typed and not saved.
    void showCurrent();
    // Writes the values the user (or the program) changed since they were
    // shown, as moving to another row does; nothing when nothing changed or
    // when there is no current row. Throws as saveCurrent() does.
    void saveChanges();
    // Writes the values of the bound controls that were changed into the
    // current row at once, then shows the row as the file holds it now. With
    // nothing changed nothing is written and no write lock is taken. When a
    // value does not fit its column or the file refuses the write, DataError
    // is thrown, nothing is written and the controls keep their text.
    //
    // Every write of changed values (saving, moving, refreshing, finding)
    // checks that the columns it writes still hold what the controls were
    // shown. When another program changed one of them meanwhile to some other
    // value, conflictFound() is emitted and FieldConflict thrown; nothing is
    // written until resolveConflict() has been told what the user chose.
    void saveCurrent();

    enum class ConflictChoice {
        KeepFileValues,    // the controls show the file's values; the user's are dropped
        OverwriteWithMine, // the next write puts the user's values over the file's
    };
    // Applies the user's choice for the fields of `conflict`; the next save
    // writes what is left to write. False, with nothing done, when the
    // conflict is not about the current row any more.
    bool resolveConflict(const FieldConflict& conflict, ConflictChoice choice);

    // A control that is also a QObject is unbound by itself when destroyed.
    void bind(BoundControl* control, const QString& column);
    void unbind(BoundControl* control);

signals:
    // After every refresh: views over the record set re-read everything. The
    // record set's currentRowChanged() follows with the new current row.
    void refreshed();
    // A write of changed values found fields that others changed meanwhile;
    // the FieldConflict is thrown to the caller of the write right after.
    void conflictFound(const catalogue::data::FieldConflict& conflict);

private:
    friend class RecordSet;
    // Writes the bound values the user (or the program) changed, if any;
    // without a current row there is nowhere to write them and they are dropped.
    void writeChangedValues();
    // Reads the current row anew and shows it in every bound control.
    void showCurrentRow();
    void showBoundValues();

    struct Private;
    struct Binding;
    void show(Binding& binding);
    std::unique_ptr<Private> d;
};

} // namespace catalogue::data
