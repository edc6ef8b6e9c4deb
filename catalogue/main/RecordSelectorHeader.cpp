/*
 * Paints the row selectors in two passes: the base class draws the sections, then a triangle goes
 * over the current one. setCurrentRow only stores the row and asks for a repaint. Whether there is
 * a row to mark is decided afresh in paintEvent.
 */
#include "catalogue/main/RecordSelectorHeader.h"

#include <QPainter>
#include <QPolygon>
#include <QStyleOptionHeader>

namespace catalogue::main {

RecordSelectorHeader::RecordSelectorHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent)
{
    setSectionResizeMode(QHeaderView::Fixed);
    // A click on a selector selects its row as a whole.
    setSectionsClickable(true);
    setHighlightSections(false);
}

void RecordSelectorHeader::setCurrentRow(int row)
{
    if (row == m_currentRow)
        return;
    m_currentRow = row;
    viewport()->update();
}

void RecordSelectorHeader::paintSection(QPainter* painter, const QRect& rect,
                                        int logicalIndex) const
{
    // No text is put into the option, so the style draws the button alone.
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
}

void RecordSelectorHeader::paintEvent(QPaintEvent* event)
{
    QHeaderView::paintEvent(event);
    // The start value -1 marks nothing, and neither does a stored row that count() no longer
    // reaches.
    if (m_currentRow < 0 || m_currentRow >= count() || isSectionHidden(m_currentRow))
        return;
    const QRect section(0, sectionViewportPosition(m_currentRow), viewport()->width(),
                        sectionSize(m_currentRow));
    // A 20 by 16 section gives 4: a triangle 8 high and 6 wide, pointing right.
    const int half = qMax(2, qMin(section.width(), section.height()) / 4);
    const QPoint centre = section.center();
    const QPolygon marker{QPoint(centre.x() - half / 2, centre.y() - half),
                          QPoint(centre.x() - half / 2, centre.y() + half),
                          QPoint(centre.x() + half, centre.y())};
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::WindowText));
    painter.drawPolygon(marker);
}

} // namespace catalogue::main
