#include "catalogue/main/RecordSelectorHeader.h"

#include <QPainter>
#include <QPolygon>
#include <QStyleOptionHeader>

namespace catalogue::main {

RecordSelectorHeader::RecordSelectorHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent)
{
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(false);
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
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    if (logicalIndex != m_currentRow)
        return;
    const int half = qMax(2, qMin(rect.width(), rect.height()) / 4);
    const QPoint centre = rect.center();
    const QPolygon marker{QPoint(centre.x() - half / 2, centre.y() - half),
                          QPoint(centre.x() - half / 2, centre.y() + half),
                          QPoint(centre.x() + half, centre.y())};
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(palette().color(QPalette::WindowText));
    painter->drawPolygon(marker);
    painter->restore();
}

} // namespace catalogue::main
