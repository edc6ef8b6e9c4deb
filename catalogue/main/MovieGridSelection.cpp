/*
 * Keeps the highlight on the current row by filtering both moves of the current cell and
 * selections. setCurrentIndex asks the guard and notes the row it is heading for; the base class
 * calls select during that move, and select accepts only rows that are current or so noted.
 */
#include "catalogue/main/MovieGridSelection.h"

#include <QScopedValueRollback>

namespace catalogue::main {

MovieGridSelection::MovieGridSelection(QAbstractItemModel* model, QObject* parent)
    : QItemSelectionModel(model, parent)
{}

void MovieGridSelection::setRowChangeGuard(std::function<bool(int row)> mayMoveTo)
{
    m_mayMoveTo = std::move(mayMoveTo);
}

void MovieGridSelection::setCurrentIndex(const QModelIndex& index,
                                         QItemSelectionModel::SelectionFlags command)
{
    // Moves within a row skip the guard. With no current cell the row is -1, so a valid index
    // counts as another row.
    const bool anotherRow = index.isValid() && index.row() != currentIndex().row();
    if (anotherRow && m_mayMoveTo && !m_mayMoveTo(index.row()))
        return;
    // The new row's cell is selected before it is current.
    const QScopedValueRollback arriving(m_arrivingRow, index.isValid() ? index.row() : -1);
    // Moving from row 2 to row 5, selections in both pass during this call; afterwards the noted
    // row is -1 again.
    QItemSelectionModel::setCurrentIndex(index, command);
}

void MovieGridSelection::select(const QItemSelection& selection,
                                QItemSelectionModel::SelectionFlags command)
{
    if (!staysInCurrentRow(selection))
        return;
    QItemSelectionModel::select(selection, command);
}

bool MovieGridSelection::staysInCurrentRow(const QItemSelection& selection) const
{
    const int current = currentIndex().isValid() ? currentIndex().row() : -1;
    for (const QItemSelectionRange& range : selection) {
        // One foreign row refuses the whole selection, while an empty selection passes, so
        // clearing still works.
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (row != current && row != m_arrivingRow)
                return false;
        }
    }
    return true;
}

} // namespace catalogue::main
