#pragma once

#include "catalogue/widgets/DataGrid.h"

#include <functional>

namespace catalogue::main {

// The movie grid: fixed columns of given widths, no editing and no adding in
// the grid. A click on a row's record selector selects the whole row, and
// the Delete key deletes only such a row. The arrow keys move between cells;
// Tab and Shift+Tab move on to the next and the previous control.
class MovieGrid : public widgets::DataGrid
{
    Q_OBJECT

public:
    explicit MovieGrid(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    // Asked before another row becomes current; false keeps the current row
    // and its highlight (see MovieGridSelection).
    void setRowChangeGuard(std::function<bool(int row)> mayMoveTo);
    // The row as a whole, chosen with its record selector.
    void selectRecord(int row);

    // Widths of the grid columns in twips, left to right.
    void setColumnWidthsInTwips(const QList<int>& widths);
    int currentColumn() const;

    // After the rows are re-read the columns keep their widths.
    void reset() override;

signals:
    // Another row, or another column of the same row, became current.
    void currentCellChanged(int row, int column);
    void deleteRowRequested();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyColumnWidths();

    std::function<bool(int row)> m_mayMoveTo;
    QList<int> m_widthsInTwips;
};

} // namespace catalogue::main
