/*
 * Puts one lookup table into an editable grid and deletes entries on request. The constructor only
 * builds the controls; load() then points the data source at the file and table, refreshes it and
 * gives the grid a model over the rows. The "Delete" button and the grid's Delete key end in the
 * same slot, which works on the grid's current row. "Close" has the grid store an open edit before
 * it tells listeners and closes.
 */
#include "catalogue/dialogs/Admin.h"

#include "catalogue/data/DataError.h"
#include "catalogue/data/DataSource.h"
#include "catalogue/data/MovieTableModel.h"
#include "catalogue/data/RecordSet.h"
#include "catalogue/dialogs/DialogFrame.h"
#include "catalogue/dialogs/LookupGrid.h"
#include "catalogue/main/MessageBox.h"
#include "platform/WidgetPlacement.h"

#include <QPushButton>

namespace catalogue::dialogs {

using main::MessageBox;

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& twips)
{
    auto* result = new QPushButton(caption, parent);
    result->setObjectName(QString::fromLatin1(name));
    // Enter belongs to the grid's cells: it never deletes or closes.
    result->setAutoDefault(false);
    platform::placeInTwips(*result, twips);
    return result;
}

} // namespace

Admin::Admin(const QString& catalogueFile, const QString& tableName, QWidget* parent)
    : QDialog(parent), m_catalogueFile(catalogueFile), m_tableName(tableName),
      m_data(new data::DataSource(QStringLiteral("Data1"), this)), m_grid(new LookupGrid(this))
{
    setObjectName(QStringLiteral("Admin"));
    setWindowTitle(QStringLiteral("Admin"));
    DialogFrame::apply(*this, {2055, 5070});
    setAttribute(Qt::WA_DeleteOnClose);
    m_data->setObjectName(QStringLiteral("Data1"));

    // Positions are in twips, 1440 to the inch: two buttons of 975 and a gap of 105 add up to the
    // grid's width of 2055.
    platform::placeInTwips(*m_grid, {0, 0, 2055, 4455});
    QPushButton* erase = button(this, "Command2", QStringLiteral("Delete"), {0, 4680, 975, 315});
    QPushButton* close = button(this, "Command1", QStringLiteral("Close"), {1080, 4680, 975, 315});
    connect(erase, &QPushButton::clicked, this, &Admin::deleteCurrentEntry);
    connect(m_grid, &LookupGrid::deleteRowRequested, this, &Admin::deleteCurrentEntry);
    connect(close, &QPushButton::clicked, this, &Admin::closeAndRefresh);
}

bool Admin::load()
{
    m_data->setDatabaseName(m_catalogueFile);
    m_data->setRecordSource(m_tableName);
    try {
        m_data->refresh();
    } catch (const data::DataError& error) {
        // The message belongs to the parent window, since this dialog is not to be shown after a
        // failure.
        MessageBox::information(parentWidget(),
                                QStringLiteral("The list \"%1\" cannot be edited: it could not be "
                                               "read from the catalogue.\n\n%2")
                                    .arg(m_tableName, error.message()));
        return false;
    }
    // The column names come from the record set, so the model is made only after a refresh that
    // succeeded. Until then m_model stays null, which deleteCurrentEntry() checks.
    m_model = new data::MovieTableModel(*m_data, m_data->recordset().columnNames(), this);
    m_model->setEditable(true);
    m_grid->setLookupModel(m_model);
    return true;
}

void Admin::deleteCurrentEntry()
{
    if (!m_model)
        return;
    const int row = m_grid->currentRow();
    // currentRow() is -1 when no cell is current, so the row is checked before deleteRecord() gets
    // it.
    if (!m_model->isRecord(row)) {
        MessageBox::information(this, QStringLiteral("Select a Record to Delete"),
                                data::MovieTableModel::noCurrentRecord());
        return;
    }
    try {
        m_model->deleteRecord(row);
    } catch (const data::DataError& error) {
        MessageBox::information(
            this, QStringLiteral("The entry could not be deleted.\n\n%1").arg(error.message()));
    }
}

void Admin::closeAndRefresh()
{
    // A refused entry keeps the dialog open. The signal follows the store, so lists read again in
    // answer to it can include the last edit.
    if (!m_grid->commitEdit())
        return;
    emit listsChanged();
    close();
}

} // namespace catalogue::dialogs
