#include "catalogue/main/MovieGrid.h"

#include "platform/Twips.h"

#include <QKeyEvent>

namespace catalogue::main {

MovieGrid::MovieGrid(QWidget* parent) : DataGrid(parent)
{
    setObjectName(QStringLiteral("DBGrid1"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void MovieGrid::setColumnWidthsInTwips(const QList<int>& widths)
{
    m_widthsInTwips = widths;
    applyColumnWidths();
}

void MovieGrid::reset()
{
    DataGrid::reset();
    applyColumnWidths();
}

void MovieGrid::applyColumnWidths()
{
    for (int column = 0; column < m_widthsInTwips.size(); ++column)
        setColumnWidth(column, platform::Twips::toPixelsX(m_widthsInTwips[column]));
}

int MovieGrid::currentColumn() const
{
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

void MovieGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    DataGrid::currentChanged(current, previous);
    if (current.isValid())
        emit currentCellChanged(current.row(), current.column());
}

void MovieGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && currentIndex().isValid()) {
        emit deleteRowRequested();
        return;
    }
    DataGrid::keyPressEvent(event);
}

} // namespace catalogue::main
