#pragma once

#include "catalogue/widgets/DataGrid.h"

namespace catalogue::main {

// The movie grid: fixed columns of given widths, no editing and no adding in
// the grid, deleting a row with the Delete key.
class MovieGrid : public widgets::DataGrid
{
    Q_OBJECT

public:
    explicit MovieGrid(QWidget* parent = nullptr);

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

    QList<int> m_widthsInTwips;
};

} // namespace catalogue::main
