#pragma once

#include "catalogue/data/CatalogueLocation.h"
#include "platform/HelpViewer.h"

#include <memory>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>

class QToolBar;

namespace catalogue::data {
class DataError;
class DataSource;
class FieldConflict;
class MovieTableModel;
} // namespace catalogue::data

namespace catalogue::reports {
class ReportCommands;
}

namespace catalogue::main {

class DetailsPanel;
class DialogCommands;
class RecordCommands;
class MovieBrowsing;
class MovieGrid;
class StatusPanels;

// `Main`, the program's main window: the movie grid above the details panel,
// the menus and the status bar, and the six data sources on the catalogue
// file. It is created with the program folder, where it finds the pictures
// and the help pages, and the catalogue's location (by default the Data
// folder of the program folder).
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(const QString& programFolder, QWidget* parent = nullptr);
    MainWindow(const QString& programFolder, const data::CatalogueLocation& catalogue,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // Opens the six data sources on the catalogue file; the grid lists every
    // movie and the first one is current. A catalogue on a network drive is
    // said so once, in the status bar. Throws data::DataError, naming the
    // file, when the catalogue is missing or cannot be read.
    void openCatalogue();

    QString programFolder() const { return m_programFolder; }
    // The catalogue file and its covers folder.
    const data::CatalogueLocation& catalogueLocation() const { return m_catalogue; }
    QString baseQuery() const { return m_baseQuery; }
    bool headerSortAscending() const { return m_headerSortAscending; }
    void setBaseQuery(const QString& query) { m_baseQuery = query; }
    void setHeaderSortAscending(bool ascending) { m_headerSortAscending = ascending; }
    // The media filter bar, the sorts and the toolbar's buttons.
    MovieBrowsing& browsing() const { return *m_browsing; }
    // The commands that open the search dialog, the lookup editor and the about box.
    DialogCommands& dialogCommands() const { return *m_dialogCommands; }
    // Adding and deleting movies, covers and the IMDb search.
    RecordCommands& records() const { return *m_records; }

    data::DataSource& movies() const { return *m_movies; }
    MovieGrid& grid() const { return *m_grid; }
    DetailsPanel& details() const { return *m_details; }
    StatusPanels& statusPanels() const { return *m_statusPanels; }
    // The eight commands of File > Print and their report windows.
    reports::ReportCommands& reports() const { return *m_reports; }
    QToolBar& toolbar() const { return *m_toolbar; }

    // Writes the bound fields into the current movie. A failure is shown in
    // the status bar and the typed values stay in their fields.
    bool saveCurrentMovie();
    // Before a command replaces the list or the current movie: writes what
    // was changed in the current movie. When that cannot be stored, a
    // message says why, the typed values stay and the command must not go on.
    bool saveChangesBeforeCommand();
    // Any problem the user must know about, shown in the status bar.
    void reportProblem(const QString& text);
    // A write that failed: `failed` says what ("The movie could not be
    // saved"), the error why. Shown in the status bar; a catalogue file that
    // was deleted or replaced while the program had it open is told in a box
    // as well, once, with the offer to open the catalogue now at its path.
    void reportWriteFailure(const QString& failed, const data::DataError& error);
    // Closes every data source and opens the catalogue file at its path anew.
    // What was typed and not saved is dropped. A failure is shown in a box.
    void reopenCatalogue();

    // The help contents page in the program's help window, or a message
    // naming the missing help file.
    void showHelpTopics();
    // The lists of the genre, rating, picture and audio format drop-downs
    // are read again, in this order. The first list that cannot be read is
    // reported; it and those after it keep what they showed.
    void refreshLookupLists();
    platform::HelpViewer* helpViewer() const { return m_helpViewer; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createLayout();
    void createDataSources();
    void setCatalogueFiles();
    void connectMenus();
    void connectGrid();
    void connectDetails();
    void bindDetails();
    void activate();
    // The grid asks before another row becomes current: the movie left
    // behind is saved first, and a refusal keeps the grid where it is.
    bool moveToGridRow(int row);
    void onGridCellChanged(int row);
    void onMovieRowChanged(int row);
    void deleteGridRow();
    bool mayClose();
    void tellCatalogueFileChanged(const QString& text, bool offerToOpen);
    void onConflictFound(const data::FieldConflict& conflict);
    void askAboutConflict();
    QString conflictQuestion(const data::FieldConflict& conflict) const;
    void showPanelState();
    QList<data::DataSource*> dataSources() const;

    QString m_programFolder;
    data::CatalogueLocation m_catalogue;
    QString m_baseQuery;
    bool m_headerSortAscending = false;
    bool m_gridMovesTheMovies = false;
    // The last change of the catalogue file told in a box, so that each is told once.
    int m_toldFileChange = 0;
    bool m_toldNetworkDrive = false;
    // The last conflict found on saving the current movie, asked about once
    // the event that wrote has ended.
    std::unique_ptr<data::FieldConflict> m_conflict;
    bool m_conflictQuestionQueued = false;
    // The field that shows each column of Movies, by which a conflict names it.
    QHash<QString, QWidget*> m_fieldOfColumn;

    data::DataSource* m_movies = nullptr;
    data::DataSource* m_rating = nullptr;
    data::DataSource* m_genre = nullptr;
    data::DataSource* m_media = nullptr;
    data::DataSource* m_picFormat = nullptr;
    data::DataSource* m_audioFormat = nullptr;
    data::MovieTableModel* m_movieModel = nullptr;

    QToolBar* m_toolbar = nullptr;
    MovieBrowsing* m_browsing = nullptr;
    DialogCommands* m_dialogCommands = nullptr;
    RecordCommands* m_records = nullptr;
    MovieGrid* m_grid = nullptr;
    DetailsPanel* m_details = nullptr;
    StatusPanels* m_statusPanels = nullptr;
    reports::ReportCommands* m_reports = nullptr;
    QPointer<platform::HelpViewer> m_helpViewer;
};

} // namespace catalogue::main
