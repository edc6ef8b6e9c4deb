#pragma once

#include "catalogue/widgets/DataGrid.h"

#include <QPersistentModelIndex>
#include <QPointer>

namespace catalogue::data {
class MovieTableModel;
} // namespace catalogue::data

namespace catalogue::dialogs {

// The lookup editor's grid: cells edited in place (typing or a double click
// starts an edit), arrow keys and Tab between cells, a blank last row that
// appends, and the Delete key asking to delete the current row. What is typed
// is stored when the edit ends. An entry the table refuses is not lost: the
// user is told why and the cell opens again with the entry, to be corrected.
class LookupGrid : public widgets::DataGrid
{
    Q_OBJECT

public:
    explicit LookupGrid(QWidget* parent = nullptr);

    void setLookupModel(data::MovieTableModel* model);
    // The row of the current cell, -1 when no cell is current.
    int currentRow() const;

    // A cell's editor is open.
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }
    // Stores an edit still open. False when the table refuses the entry,
    // which then stays in its cell.
    bool commitEdit();

signals:
    void deleteRowRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class EntryDelegate;
    void entryRefused(const QModelIndex& index, const QString& entry);
    // Tells why the entry was refused and opens its cell again with it.
    void reopenRefusedEntry();

    data::MovieTableModel* m_model = nullptr;
    QPointer<QWidget> m_openEditor;
    QPersistentModelIndex m_refusedCell;
    QString m_refusedEntry;
    QString m_refusal;
    bool m_reopening = false;
};

} // namespace catalogue::dialogs
