/*
 * Sets up the movie grid as a read-only view whose row changes go through a MovieGridSelection.
 * setModel installs that selection model and gives it the guard, which is also kept here, so the
 * guard may be set before or after the model and outlives a change of model. Column widths are
 * kept in twips and applied again after each reset, while cell changes and the Delete key leave as
 * signals.
 */
#include "catalogue/main/MovieGrid.h"

#include "catalogue/main/MovieGridSelection.h"
#include "catalogue/widgets/RecordSelectorHeader.h"
#include "platform/Twips.h"

#include <QKeyEvent>

namespace catalogue::main {

MovieGrid::MovieGrid(QWidget* parent) : DataGrid(parent)
{
    setObjectName(QStringLiteral("DBGrid1"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    // A click on a selector selects its row as a whole.
    recordSelectors()->setSectionsClickable(true);
    connect(recordSelectors(), &QHeaderView::sectionPressed, this, &MovieGrid::selectRecord);
}

void MovieGrid::setModel(QAbstractItemModel* model)
{
    QItemSelectionModel* previous = selectionModel();
    DataGrid::setModel(model);
    // The base class may have made a plain selection model for the new model; it is replaced below
    // by one that asks the guard.
    QItemSelectionModel* madeByTheView = selectionModel();
    auto* selection = new MovieGridSelection(model, this);
    selection->setRowChangeGuard(m_mayMoveTo);
    setSelectionModel(selection);
    // The view does not delete the selection models it no longer uses.
    if (previous && previous != madeByTheView)
        previous->deleteLater();
    if (madeByTheView)
        madeByTheView->deleteLater();
}

void MovieGrid::setRowChangeGuard(std::function<bool(int row)> mayMoveTo)
{
    m_mayMoveTo = std::move(mayMoveTo);
    if (auto* selection = qobject_cast<MovieGridSelection*>(selectionModel()))
        selection->setRowChangeGuard(m_mayMoveTo);
}

void MovieGrid::selectRecord(int row)
{
    if (!model() || row < 0 || row >= model()->rowCount())
        return;
    // With no current cell the column is -1, which qMax turns into 0.
    const QModelIndex cell = model()->index(row, qMax(0, currentColumn()));
    setFocus(Qt::MouseFocusReason);
    setCurrentIndex(cell);
    // The guard may have refused the move; the row is highlighted only if it really became
    // current.
    if (currentIndex().row() == row)
        selectionModel()->select(cell,
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void MovieGrid::setColumnWidthsInTwips(const QList<int>& widths)
{
    m_widthsInTwips = widths;
    applyColumnWidths();
}

void MovieGrid::reset()
{
    DataGrid::reset();
    applyColumnWidths();
}

void MovieGrid::applyColumnWidths()
{
    // Columns beyond the end of the list are not touched.
    for (int column = 0; column < m_widthsInTwips.size(); ++column)
        setColumnWidth(column, platform::Twips::toPixelsX(m_widthsInTwips[column]));
}

int MovieGrid::currentColumn() const
{
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

void MovieGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    DataGrid::currentChanged(current, previous);
    if (current.isValid())
        emit currentCellChanged(current.row(), current.column());
}

void MovieGrid::keyPressEvent(QKeyEvent* event)
{
    // A current cell alone is not enough: unless its whole row is selected, the key goes to the
    // base class.
    if (event->key() == Qt::Key_Delete && currentIndex().isValid() &&
        selectionModel()->isRowSelected(currentIndex().row(), {})) {
        emit deleteRowRequested();
        return;
    }
    DataGrid::keyPressEvent(event);
}

} // namespace catalogue::main
