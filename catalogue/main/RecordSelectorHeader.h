#pragma once

#include <QHeaderView>

namespace catalogue::main {

// The grid's record selectors: a narrow blank button per row, with a marker
// on the row that is current; a click on one selects its row.
class RecordSelectorHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit RecordSelectorHeader(QWidget* parent = nullptr);

    void setCurrentRow(int row);
    int currentRow() const { return m_currentRow; }

protected:
    // Blank buttons: the selectors carry no row numbers.
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    // The marker goes on top of the painted sections.
    void paintEvent(QPaintEvent* event) override;

private:
    int m_currentRow = -1;
};

} // namespace catalogue::main
