#include "catalogue/main/MovieGrid.h"

#include "catalogue/main/RecordSelectorHeader.h"
#include "platform/ClassicFonts.h"
#include "platform/Twips.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace catalogue::main {

namespace {

constexpr int kRecordSelectorWidthTwips = 225;

} // namespace

MovieGrid::MovieGrid(QWidget* parent)
    : QTableView(parent), m_selectors(new RecordSelectorHeader(this))
{
    setObjectName(QStringLiteral("DBGrid1"));
    setFont(platform::ClassicFonts::font(QStringLiteral("MS Sans Serif"), 8.25));
    setVerticalHeader(m_selectors);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWordWrap(false);
    setGridStyle(Qt::SolidLine);
    setStyleSheet(
        QStringLiteral("QTableView { background-color: white; gridline-color: #808080; }"));

    const int lineHeight = fontMetrics().height() + 4;
    QHeaderView* headers = horizontalHeader();
    headers->setFixedHeight(lineHeight);
    headers->setSectionResizeMode(QHeaderView::Interactive);
    headers->setHighlightSections(false);
    m_selectors->setDefaultSectionSize(lineHeight);
    m_selectors->setMinimumSectionSize(lineHeight);
    m_selectors->setFixedWidth(platform::Twips::toPixelsX(kRecordSelectorWidthTwips));
}

void MovieGrid::setColumnWidthsInTwips(const QList<int>& widths)
{
    m_widthsInTwips = widths;
    applyColumnWidths();
}

void MovieGrid::reset()
{
    QTableView::reset();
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
    QTableView::currentChanged(current, previous);
    m_selectors->setCurrentRow(current.isValid() ? current.row() : -1);
    if (current.isValid())
        emit currentCellChanged(current.row(), current.column());
}

void MovieGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && currentIndex().isValid()) {
        emit deleteRowRequested();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace catalogue::main
