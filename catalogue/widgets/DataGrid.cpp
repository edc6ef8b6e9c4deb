/*
 * Gives a table view its common look and keeps the row header's marker on the current row. The
 * constructor installs a RecordSelectorHeader as the vertical header and sizes rows and column
 * headers from the font, so the font has to be set before it is measured. Later, currentChanged
 * passes each new current row on to that header.
 */
#include "catalogue/widgets/DataGrid.h"

#include "catalogue/widgets/RecordSelectorHeader.h"
#include "platform/ClassicFonts.h"
#include "platform/Twips.h"

namespace catalogue::widgets {

namespace {

constexpr int kRecordSelectorWidthTwips = 225;

} // namespace

DataGrid::DataGrid(QWidget* parent)
    : QTableView(parent), m_selectors(new RecordSelectorHeader(this))
{
    setFont(platform::ClassicFonts::font(QStringLiteral("MS Sans Serif"), 8.25));
    setVerticalHeader(m_selectors);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWordWrap(false);
    setGridStyle(Qt::SolidLine);
    setStyleSheet(
        QStringLiteral("QTableView { background-color: white; gridline-color: #808080; }"));

    // One line of text plus 4 pixels: a font height of 13 gives rows and column headers of 17.
    const int lineHeight = fontMetrics().height() + 4;
    QHeaderView* headers = horizontalHeader();
    headers->setFixedHeight(lineHeight);
    headers->setSectionResizeMode(QHeaderView::Interactive);
    headers->setHighlightSections(false);
    m_selectors->setDefaultSectionSize(lineHeight);
    m_selectors->setMinimumSectionSize(lineHeight);
    m_selectors->setFixedWidth(platform::Twips::toPixelsX(kRecordSelectorWidthTwips));
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // -1 is no row at all, so the marker disappears when no cell is current.
    m_selectors->setCurrentRow(current.isValid() ? current.row() : -1);
}

} // namespace catalogue::widgets
