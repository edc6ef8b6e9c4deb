/*
 * Paints a row header of blank buttons and lays marks over them. The two setters store state and
 * ask for a repaint only when it changed; paintEvent then lets QHeaderView paint the sections
 * through paintSection and adds the star or the triangle from that state. A mark whose row does
 * not exist or is hidden gets an empty rectangle from sectionRect and is left out.
 */
#include "catalogue/widgets/RecordSelectorHeader.h"

#include <QPainter>
#include <QPolygon>
#include <QStyleOptionHeader>

namespace catalogue::widgets {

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
    // A header is a scroll area whose sections are painted on the viewport, so that is the widget
    // to repaint.
    viewport()->update();
}

void RecordSelectorHeader::setLastRowAppends(bool appends)
{
    if (appends == m_lastRowAppends)
        return;
    m_lastRowAppends = appends;
    viewport()->update();
}

void RecordSelectorHeader::paintSection(QPainter* painter, const QRect& rect,
                                        int logicalIndex) const
{
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    // The option was given no text, so the style draws only the button face.
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
}

QRect RecordSelectorHeader::sectionRect(int row) const
{
    if (row < 0 || row >= count() || isSectionHidden(row))
        return {};
    return {0, sectionViewportPosition(row), viewport()->width(), sectionSize(row)};
}

void RecordSelectorHeader::paintEvent(QPaintEvent* event)
{
    QHeaderView::paintEvent(event);
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette().color(QPalette::WindowText);
    // In an empty grid count() - 1 is -1, which sectionRect turns into an empty rectangle.
    const QRect appendRow = m_lastRowAppends ? sectionRect(count() - 1) : QRect();
    // The current row's marker wins over the star when the blank row is current.
    if (appendRow.isValid() && m_currentRow != count() - 1) {
        painter.setPen(ink);
        painter.drawText(appendRow, Qt::AlignCenter, QStringLiteral("*"));
    }
    const QRect current = sectionRect(m_currentRow);
    if (!current.isValid())
        return;
    // A quarter of the shorter side, but at least 2. A 15 by 17 section gives 3: the triangle's
    // flat side lies 1 pixel left of the centre, its tip 3 pixels right.
    const int half = qMax(2, qMin(current.width(), current.height()) / 4);
    const QPoint centre = current.center();
    const QPolygon marker{QPoint(centre.x() - half / 2, centre.y() - half),
                          QPoint(centre.x() - half / 2, centre.y() + half),
                          QPoint(centre.x() + half, centre.y())};
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPolygon(marker);
}

} // namespace catalogue::widgets
