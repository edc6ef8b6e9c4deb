/*
 * Runs the grid's in-place editing and brings a refused entry back to the user. The delegate
 * reports a refusal through entryRefused(), which keeps the cell, the text and the reason;
 * reopenRefusedEntry() shows them and starts a new edit. commitEdit() ends an open edit from
 * outside, for callers that must know the outcome before going on.
 */
#include "catalogue/dialogs/LookupGrid.h"

#include "catalogue/data/MovieTableModel.h"
#include "catalogue/dialogs/EntryDelegate.h"
#include "catalogue/main/MessageBox.h"
#include "catalogue/widgets/RecordSelectorHeader.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>

namespace catalogue::dialogs {

LookupGrid::LookupGrid(QWidget* parent) : DataGrid(parent)
{
    setObjectName(QStringLiteral("DBGrid1"));
    setItemDelegate(new EntryDelegate(*this));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    horizontalHeader()->setStretchLastSection(true);
    recordSelectors()->setLastRowAppends(true);
}

void LookupGrid::setLookupModel(data::MovieTableModel* model)
{
    m_model = model;
    setModel(model);
}

int LookupGrid::currentRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

bool LookupGrid::commitEdit()
{
    if (isEditing() && m_openEditor) {
        // commitData() has the delegate write to the model at once, so a refusal is already
        // recorded when m_refusedCell is tested below.
        QWidget* editor = m_openEditor;
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    // This also catches a refusal from an edit that ended earlier and whose cell has not been
    // reopened yet.
    if (!m_refusedCell.isValid())
        return true;
    reopenRefusedEntry();
    return false;
}

void LookupGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        emit deleteRowRequested();
        return;
    }
    DataGrid::keyPressEvent(event);
}

// The editor is about to close; its entry comes back once it has.
void LookupGrid::entryRefused(const QModelIndex& index, const QString& entry)
{
    m_refusedCell = index;
    m_refusedEntry = entry;
    // The reason is copied now, since the model's last error may have changed by the time the
    // message is shown.
    m_refusal = m_model ? m_model->lastError() : QString();
    QMetaObject::invokeMethod(this, &LookupGrid::reopenRefusedEntry, Qt::QueuedConnection);
}

void LookupGrid::reopenRefusedEntry()
{
    if (!m_refusedCell.isValid())
        return;
    main::MessageBox::information(
        window(), QStringLiteral("The entry \"%1\" could not be stored.\n\n%2\n\n"
                                 "Correct the entry, or press Escape to leave the cell as it was.")
                      .arg(m_refusedEntry, m_refusal));
    const QModelIndex cell = m_refusedCell;
    setCurrentIndex(cell);
    {
        // The flag is up only while edit() creates and fills the editor, and drops again by
        // itself. The refused cell is forgotten after that, because the delegate compares against
        // it.
        const QScopedValueRollback reopening(m_reopening, true);
        edit(cell);
    }
    m_refusedCell = QPersistentModelIndex();
}

} // namespace catalogue::dialogs
