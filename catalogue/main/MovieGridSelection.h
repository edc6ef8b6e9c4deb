#pragma once

#include <functional>
#include <QItemSelectionModel>

namespace catalogue::main {

// The movie grid's selection follows the movie being edited. Before another
// row becomes current the guard is asked (the movie left behind is saved,
// which may be refused); a refused move changes nothing, and no cell of a row
// other than the current one is ever highlighted, however the move was
// tried (mouse, keys, a screen reader).
class MovieGridSelection : public QItemSelectionModel
{
    Q_OBJECT

public:
    explicit MovieGridSelection(QAbstractItemModel* model, QObject* parent = nullptr);

    // Asked with the row about to become current; false keeps the current row.
    void setRowChangeGuard(std::function<bool(int row)> mayMoveTo);

    void setCurrentIndex(const QModelIndex& index,
                         QItemSelectionModel::SelectionFlags command) override;
    using QItemSelectionModel::select;
    void select(const QItemSelection& selection,
                QItemSelectionModel::SelectionFlags command) override;

private:
    bool staysInCurrentRow(const QItemSelection& selection) const;

    std::function<bool(int row)> m_mayMoveTo;
    int m_arrivingRow = -1; // the row becoming current, while it does
};

} // namespace catalogue::main
