#pragma once

#include <QObject>
#include <QString>

namespace catalogue::main {

class MainToolbar;
class MainWindow;
class MediaFilterBar;

// Browsing the movie list: the media filter bar narrows it to one medium, a
// click on a column header sorts it by that column (descending and ascending
// by turns), and the toolbar sorts it by the grid's current column. Every
// sort is appended to the window's base query, which only the filter sets.
//
// When the catalogue cannot be read again (the file gone, damaged or
// locked), the user is told so and the list keeps its record source and the
// rows it showed.
class MovieBrowsing : public QObject
{
    Q_OBJECT

public:
    // Creates and fills the media filter bar and the toolbar's buttons: the
    // first thing the main window does when it is loaded.
    explicit MovieBrowsing(MainWindow& main);

    MediaFilterBar& filterBar() const { return *m_filterBar; }
    MainToolbar& toolbar() const { return *m_toolbar; }

    // The base query of filter item `item` (1 to 5); empty for other numbers.
    static QString mediaFilterQuery(int item);

    // The filter bar's MenuItemSelected: item 1 to 5 lists all movies or one
    // medium, unsorted, and updates the movie count; other items do nothing.
    void filterByMedia(int item);
    // A click on the header of grid column `column`.
    void sortByHeader(int column);
    // Toolbar buttons 6 and 7: by the grid's current column, when it has one.
    void sortByCurrentColumn(Qt::SortOrder order);

private:
    // Makes `recordSource` the record source of Movies and refreshes it.
    bool showRecordSource(const QString& recordSource);
    void reportReadFailure(const QString& problem);

    MainWindow& m_main;
    MediaFilterBar* m_filterBar;
    MainToolbar* m_toolbar;
};

} // namespace catalogue::main
