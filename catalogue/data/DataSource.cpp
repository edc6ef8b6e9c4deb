/*
 * Keeps bound controls in step with the current row of one record set. refresh() writes pending
 * edits, opens the record source and shows the new row; the save methods write the modified
 * controls and then show what the file holds. Each binding remembers the value last read, which
 * goes along with a write so that a change made meanwhile in the file is noticed. Such a conflict
 * is both signalled and thrown, and resolveConflict() then prepares the bindings for another save.
 */
#include "catalogue/data/DataSource.h"

#include "catalogue/data/CatalogueConnection.h"
#include "catalogue/data/FieldConflict.h"

#include <algorithm>
#include <QFileInfo>
#include <vector>

namespace catalogue::data {

// The control is not owned. One that is a QObject is unbound when destroyed; any other must be
// unbound before it goes.
struct DataSource::Binding
{
    BoundControl* control;
    QString column;
    // The value the control was last shown: a write expects the file to
    // hold it still, or the user is asked.
    QVariant read;
};

// `sharedConnection` is the connection asked for and `connection` the one in use. The setters
// change the settings alone; refresh() acts on them.
struct DataSource::Private
{
    QString caption;
    QString databaseName;
    QString recordSource;
    int busyTimeoutMs = CatalogueConnection::DefaultBusyTimeoutMs;
    std::shared_ptr<CatalogueConnection> connection;
    std::shared_ptr<CatalogueConnection> sharedConnection;
    RecordSet* recordset = nullptr;
    std::vector<Binding> bindings;

    bool connectionFits() const
    {
        if (sharedConnection)
            return connection == sharedConnection;
        // Comparing as QFileInfo lets two spellings of one file's path keep the open connection.
        return connection && (connection->path() == databaseName ||
                              QFileInfo(connection->path()) == QFileInfo(databaseName));
    }
    std::shared_ptr<CatalogueConnection> connectionToOpen() const
    {
        if (sharedConnection)
            return sharedConnection;
        return std::make_shared<CatalogueConnection>(databaseName, busyTimeoutMs);
    }
};

DataSource::DataSource(const QString& caption, QObject* parent)
    : QObject(parent), d(std::make_unique<Private>())
{
    d->caption = caption;
    d->recordset = new RecordSet(*this);
}

DataSource::~DataSource()
{
    // The record set reads through the data source's connection, so the set
    // goes first.
    delete d->recordset;
}

QString DataSource::caption() const
{
    return d->caption;
}

// An open connection stays in use until the next refresh().
void DataSource::setDatabaseName(const QString& path)
{
    d->databaseName = path;
}

QString DataSource::databaseName() const
{
    return d->databaseName;
}

void DataSource::setConnection(std::shared_ptr<CatalogueConnection> connection)
{
    d->sharedConnection = std::move(connection);
}

void DataSource::setBusyTimeout(int milliseconds)
{
    d->busyTimeoutMs = milliseconds;
}

void DataSource::setRecordSource(const QString& source)
{
    d->recordSource = source;
}

QString DataSource::recordSource() const
{
    return d->recordSource;
}

void DataSource::refresh()
{
    // Edits belong to the row still shown, so they are written before the set is opened anew. If
    // the write throws, the refresh ends here.
    if (isOpen())
        writeChangedValues();
    std::shared_ptr<CatalogueConnection> opened;
    if (!d->connectionFits())
        opened = d->connectionToOpen();
    // A new connection is adopted only after the open succeeds; if it throws, `d->connection` is
    // still the earlier one.
    d->recordset->open(opened ? *opened : *d->connection, d->recordSource);
    if (opened)
        d->connection = std::move(opened);
    showBoundValues(); // the first page was read just now
    emit refreshed();
    // Sent even if the row number is the same as before, since the row behind it may differ.
    emit d->recordset->currentRowChanged(d->recordset->currentRow());
}

bool DataSource::isOpen() const
{
    return d->connection != nullptr;
}

QString DataSource::upgradeProblem() const
{
    return d->connection ? d->connection->upgradeProblem() : QString();
}

void DataSource::close()
{
    // The set reads through the connection, so it is closed first. Modified controls are not
    // written here.
    d->recordset->close();
    d->connection.reset();
}

QString DataSource::networkFileSystem() const
{
    return d->connection ? d->connection->networkFileSystem() : QString();
}

RecordSet& DataSource::recordset()
{
    return *d->recordset;
}

// Modified controls are given the stored value again, so unsaved edits are dropped.
void DataSource::showCurrent()
{
    showCurrentRow();
}

// Does nothing when no control is modified or there is no current row, unlike saveCurrent(), which
// requires a row.
void DataSource::saveChanges()
{
    const bool changed = std::any_of(d->bindings.cbegin(), d->bindings.cend(),
                                     [](const auto& b) { return b.control->isModified(); });
    if (!changed || d->recordset->currentRow() < 0)
        return;
    writeChangedValues();
    showCurrentRow();
}

void DataSource::saveCurrent()
{
    // Has to come first, because writeChangedValues() returns silently without a current row.
    d->recordset->requireCurrentRow();
    writeChangedValues();
    showCurrentRow();
}

bool DataSource::resolveConflict(const FieldConflict& conflict, ConflictChoice choice)
{
    // The answer applies only while the row in conflict is still the current one.
    if (!isOpen() || d->recordset->currentRowid() != conflict.rowid())
        return false;
    for (const FieldConflict::Field& field : conflict.fields()) {
        for (auto& binding : d->bindings) {
            if (binding.column.compare(field.column, Qt::CaseInsensitive) != 0)
                continue;
            // Done for either choice, so the next save expects the file's present value. If "A"
            // was read, the file now holds "B" and the user typed "C", keeping "C" lets the next
            // save replace "B". Nothing is written here.
            binding.read = field.inFile;
            if (choice == ConflictChoice::KeepFileValues)
                binding.control->showValue(field.inFile);
        }
    }
    return true;
}

void DataSource::bind(BoundControl* control, const QString& column)
{
    // A control has at most one binding; binding it again moves it to the new column.
    unbind(control);
    d->bindings.push_back({control, column, {}});
    // By the time destroyed() is sent, the control's own part is gone; the handler merely compares
    // the pointer and does not call through it.
    if (auto* object = dynamic_cast<QObject*>(control)) {
        connect(object, &QObject::destroyed, this, [this, control] { unbind(control); });
    }
    if (isOpen())
        show(d->bindings.back());
}

void DataSource::unbind(BoundControl* control)
{
    std::erase_if(d->bindings, [control](const auto& b) { return b.control == control; });
}

void DataSource::writeChangedValues()
{
    // With no current row there is nothing to hold a change (a control given
    // a value while the set is empty): it is dropped, not written elsewhere.
    if (d->recordset->currentRow() < 0)
        return;
    QList<RecordSet::ColumnInput> inputs;
    for (const auto& binding : d->bindings) {
        if (binding.control->isModified())
            inputs.append({binding.column, binding.control->value(), binding.control->caption(),
                           binding.read});
    }
    if (inputs.isEmpty())
        return;
    try {
        // The changes go in one call, each with the value its control was last shown.
        d->recordset->writeCurrent(inputs);
    } catch (const FieldConflict& conflict) {
        // Listeners are told before the exception goes on to the caller. The save methods then
        // skip showCurrentRow(), so the controls keep what the user typed.
        emit conflictFound(conflict);
        throw;
    }
}

void DataSource::showCurrentRow()
{
    d->recordset->reloadCurrent();
    showBoundValues();
}

void DataSource::showBoundValues()
{
    for (auto& binding : d->bindings)
        show(binding);
}

void DataSource::show(Binding& binding)
{
    // Updated even when the control is left alone below, since the next write compares the file
    // with this value.
    binding.read = d->recordset->currentValue(binding.column);
    // A control that shows this value already is left alone: the user's
    // cursor and undo steps stay where they are.
    if (!binding.control->isModified() && binding.control->value() == binding.read)
        return;
    binding.control->showValue(binding.read);
}

} // namespace catalogue::data
