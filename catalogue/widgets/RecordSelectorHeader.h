#pragma once

#include <QHeaderView>

namespace catalogue::widgets {

// A grid's record selectors: a narrow blank button per row, with a marker on
// the row that is current, and a star on the last row when that row is the
// blank one that appends a new record.
class RecordSelectorHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit RecordSelectorHeader(QWidget* parent = nullptr);

    void setCurrentRow(int row);
    int currentRow() const { return m_currentRow; }
    void setLastRowAppends(bool appends);

protected:
    // Blank buttons: the selectors carry no row numbers.
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    // The marker goes on top of the painted sections.
    void paintEvent(QPaintEvent* event) override;

private:
    QRect sectionRect(int row) const;

    int m_currentRow = -1;
    bool m_lastRowAppends = false;
};

} // namespace catalogue::widgets
