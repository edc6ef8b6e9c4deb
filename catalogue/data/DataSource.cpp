#include "catalogue/data/DataSource.h"

#include "catalogue/data/CatalogueConnection.h"

#include <QFileInfo>
#include <vector>

namespace catalogue::data {

struct DataSource::Private
{
    struct Binding
    {
        BoundControl* control;
        QString column;
    };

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
        return connection && QFileInfo(connection->path()) == QFileInfo(databaseName);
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
    if (isOpen())
        writeChangedValues();
    std::shared_ptr<CatalogueConnection> opened;
    if (!d->connectionFits())
        opened = d->connectionToOpen();
    d->recordset->open(opened ? *opened : *d->connection, d->recordSource);
    if (opened)
        d->connection = std::move(opened);
    showBoundValues(); // the first page was read just now
    emit refreshed();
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

RecordSet& DataSource::recordset()
{
    return *d->recordset;
}

void DataSource::showCurrent()
{
    showCurrentRow();
}

void DataSource::saveCurrent()
{
    writeBoundValues(false);
    showCurrentRow();
}

void DataSource::bind(BoundControl* control, const QString& column)
{
    unbind(control);
    d->bindings.push_back({control, column});
    if (auto* object = dynamic_cast<QObject*>(control)) {
        connect(object, &QObject::destroyed, this, [this, control] { unbind(control); });
    }
    if (isOpen())
        control->showValue(d->recordset->currentValue(column));
}

void DataSource::unbind(BoundControl* control)
{
    std::erase_if(d->bindings, [control](const auto& b) { return b.control == control; });
}

void DataSource::writeChangedValues()
{
    writeBoundValues(true);
}

void DataSource::writeBoundValues(bool changedOnly)
{
    QList<RecordSet::ColumnInput> inputs;
    for (const auto& binding : d->bindings) {
        if (!changedOnly || binding.control->isModified())
            inputs.append({binding.column, binding.control->value()});
    }
    if (changedOnly && inputs.isEmpty())
        return;
    d->recordset->writeCurrent(inputs);
}

void DataSource::showCurrentRow()
{
    d->recordset->reloadCurrent();
    showBoundValues();
}

void DataSource::showBoundValues()
{
    for (const auto& binding : d->bindings)
        binding.control->showValue(d->recordset->currentValue(binding.column));
}

} // namespace catalogue::data
