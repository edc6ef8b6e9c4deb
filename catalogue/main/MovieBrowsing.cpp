/*
 * Turns filter choices, header clicks and toolbar sort buttons into SQL record sources for the
 * movie list. Each path builds a Select text and hands it to showRecordSource, which saves pending
 * edits, swaps the source, refreshes, and puts the old source back when that fails. The base query
 * and the header's sort direction change only after it succeeds. A sort is added to the base
 * query, not to the source on show, so a new sort replaces the last one.
 */
#include "catalogue/main/MovieBrowsing.h"

#include "catalogue/data/DataError.h"
#include "catalogue/data/DataSource.h"
#include "catalogue/data/FieldConflict.h"
#include "catalogue/data/MovieTableModel.h"
#include "catalogue/main/Functions.h"
#include "catalogue/main/MainToolbar.h"
#include "catalogue/main/MainWindow.h"
#include "catalogue/main/MediaFilterBar.h"
#include "catalogue/main/MessageBox.h"
#include "catalogue/main/MovieGrid.h"

#include <QHeaderView>

namespace catalogue::main {

namespace {

constexpr int kSortAscendingButton = 6;
constexpr int kSortDescendingButton = 7;
constexpr int kHelpButton = 9;

// Item 1 of the filter bar is index 0 here, so reordering this table changes what each item lists.
// The entries carry no Order By, because the sorts append their own.
const char* const kMediaFilterQueries[] = {
    "Select * From Movies",
    "Select * From Movies Where Media = 'DVD'",
    "Select * From Movies Where Media = 'VHS'",
    "Select * From Movies Where Media = 'VCD'",
    "Select * From Movies Where Media = 'Laser'",
};

// The toolbar sorts by these names, by the grid's column number, whatever the
// grid's columns are bound to.
const char* const kToolbarSortColumns[] = {"Title", "Rating",   "Genre",    "Length",
                                           "Media", "MyRating", "Location", "MovieNumber"};

// The leading space separates the clause from the base query, and the brackets keep a column name
// containing spaces in one piece: Title ascending gives " Order By [Title] ASC".
QString headerSort(const QString& column, bool ascending)
{
    return QStringLiteral(" Order By [%1] %2")
        .arg(column, ascending ? QLatin1String("ASC") : QLatin1String("DESC"));
}

// The column indexes the table unchecked, so the caller must have tested its range. Column 1
// descending gives " Order By Rating DESC".
QString toolbarSort(int column, Qt::SortOrder order)
{
    return QStringLiteral(" Order By %1 %2")
        .arg(QLatin1String(kToolbarSortColumns[column]),
             order == Qt::AscendingOrder ? QLatin1String("ASC") : QLatin1String("DESC"));
}

} // namespace

MovieBrowsing::MovieBrowsing(MainWindow& main)
    : QObject(&main), m_main(main),
      m_filterBar(new MediaFilterBar(*main.centralWidget(), main.programFolder(), this)),
      m_toolbar(new MainToolbar(main.toolbar(), this))
{
    // Filled before itemSelected is connected, so nothing emitted while filling can start a query.
    m_filterBar->fillItems();
    connect(m_filterBar, &MediaFilterBar::itemSelected, this, &MovieBrowsing::filterByMedia);
    connect(main.grid().horizontalHeader(), &QHeaderView::sectionClicked, this,
            &MovieBrowsing::sortByHeader);
    m_toolbar->setCommand(kSortAscendingButton,
                          [this] { sortByCurrentColumn(Qt::AscendingOrder); });
    m_toolbar->setCommand(kSortDescendingButton,
                          [this] { sortByCurrentColumn(Qt::DescendingOrder); });
    m_toolbar->setCommand(kHelpButton, [this] { m_main.showHelpTopics(); });
}

QString MovieBrowsing::mediaFilterQuery(int item)
{
    // Items 1 to 5 map to indexes 0 to 4; 0 or 6 gives an empty text, which filterByMedia takes as
    // nothing to do.
    if (item < 1 || item > int(std::size(kMediaFilterQueries)))
        return {};
    return QString::fromLatin1(kMediaFilterQueries[item - 1]);
}

void MovieBrowsing::filterByMedia(int item)
{
    const QString query = mediaFilterQuery(item);
    if (query.isEmpty() || !showRecordSource(query))
        return;
    // Set only once the query has been read, so that later sorts do not build on one that failed.
    m_main.setBaseQuery(query);
    try {
        m_main.movies().showCurrent();
    } catch (const data::DataError& error) {
        reportReadFailure(error.message());
        return;
    }
    Functions::ShowMovieCount(m_main);
}

void MovieBrowsing::sortByHeader(int column)
{
    // Without a MovieTableModel behind the grid there is no column name to sort by, and the click
    // is ignored.
    const auto* model = qobject_cast<const data::MovieTableModel*>(m_main.grid().model());
    const QString columnName = model ? model->columnName(column) : QString();
    if (columnName.isEmpty())
        return;
    // One flag serves all columns and holds the direction of the next click: when true, this click
    // sorts ASC and stores false, and the next click sorts DESC even on another column. It flips
    // after the list is shown, so a refused click is repeated in the same direction.
    const bool ascending = m_main.headerSortAscending();
    if (!showRecordSource(m_main.baseQuery() + headerSort(columnName, ascending)))
        return;
    m_main.setHeaderSortAscending(!ascending);
    Functions::ApplySeenItState(m_main);
}

void MovieBrowsing::sortByCurrentColumn(Qt::SortOrder order)
{
    // The grid gives -1 when no cell is current; the eight names accept columns 0 to 7. The
    // header's direction flag is left alone here.
    const int column = m_main.grid().currentColumn();
    if (column < 0 || column >= int(std::size(kToolbarSortColumns)))
        return;
    showRecordSource(m_main.baseQuery() + toolbarSort(column, order));
}

bool MovieBrowsing::showRecordSource(const QString& recordSource)
{
    // What was typed into the movie is kept, or the list stays as it is.
    if (!m_main.saveChangesBeforeCommand())
        return false;
    data::DataSource& movies = m_main.movies();
    // Taken before the source is replaced, since both failure branches below need it to put the
    // text back.
    const QString previous = movies.recordSource();
    movies.setRecordSource(recordSource);
    try {
        // The grid follows the refreshed record set by itself.
        movies.refresh();
        return true;
    } catch (const data::FieldConflict&) {
        // The typed values could not be written first; the main window asks
        // the user about them.
        movies.setRecordSource(previous);
        return false;
    } catch (const data::DataError& error) {
        movies.setRecordSource(previous);
        reportReadFailure(error.message());
        return false;
    }
}

void MovieBrowsing::reportReadFailure(const QString& problem)
{
    MessageBox::information(
        &m_main, QStringLiteral("The movie list could not be read from the catalogue.\n\n%1\n\n"
                                "The list still shows the movies it showed before. Make sure the "
                                "catalogue file is in place and not in use by another program, "
                                "then try again.")
                     .arg(problem));
}

} // namespace catalogue::main
