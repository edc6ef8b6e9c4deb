#include "catalogue/main/MovieGrid.h"

#include "catalogue/main/MovieGridSelection.h"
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
    setTabKeyNavigation(false);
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
    connect(m_selectors, &QHeaderView::sectionPressed, this, &MovieGrid::selectRecord);
}

void MovieGrid::setModel(QAbstractItemModel* model)
{
    QItemSelectionModel* previous = selectionModel();
    QTableView::setModel(model);
    QItemSelectionModel* madeByTheView = selectionModel();
    auto* selection = new MovieGridSelection(model, this);
    selection->setRowChangeGuard(m_mayMoveTo);
    setSelectionModel(selection);
    // The view does not delete the selection models it no longer uses.
    if (previous && previous != madeByTheView)
        previous->deleteLater();
    if (madeByTheView)
        madeByTheView->deleteLater();
}

void MovieGrid::setRowChangeGuard(std::function<bool(int row)> mayMoveTo)
{
    m_mayMoveTo = std::move(mayMoveTo);
    if (auto* selection = qobject_cast<MovieGridSelection*>(selectionModel()))
        selection->setRowChangeGuard(m_mayMoveTo);
}

void MovieGrid::selectRecord(int row)
{
    if (!model() || row < 0 || row >= model()->rowCount())
        return;
    const QModelIndex cell = model()->index(row, qMax(0, currentColumn()));
    setFocus(Qt::MouseFocusReason);
    setCurrentIndex(cell);
    if (currentIndex().row() == row)
        selectionModel()->select(cell,
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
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
    if (event->key() == Qt::Key_Delete && currentIndex().isValid() &&
        selectionModel()->isRowSelected(currentIndex().row(), {})) {
        emit deleteRowRequested();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace catalogue::main
