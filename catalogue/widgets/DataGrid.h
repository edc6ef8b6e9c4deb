#pragma once

#include <QTableView>

namespace catalogue::widgets {

class RecordSelectorHeader;

// The look the program's grids share: record selectors at the left of each
// row, one-line column headers and rows, "MS Sans Serif", white cells with
// grey lines between them, scroll bars as needed, one cell selected at a time.
class DataGrid : public QTableView
{
    Q_OBJECT

public:
    explicit DataGrid(QWidget* parent = nullptr);

    RecordSelectorHeader* recordSelectors() const { return m_selectors; }

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    RecordSelectorHeader* m_selectors;
};

} // namespace catalogue::widgets
