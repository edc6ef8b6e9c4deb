/*
 * Keeps the grid, the details panel and the catalogue on the same movie. The constructor builds
 * the controls and names the files; openCatalogue() then reads the tables and gives the grid its
 * model. A row chosen in the grid moves the record set through moveToGridRow(), then
 * onGridCellChanged() updates the panel; a move that starts in the record set reaches the grid
 * through onMovieRowChanged(). Failed writes show in the status bar, while field conflicts and
 * changes of the catalogue file also lead to a question, queued until the current event has ended.
 */
#include "catalogue/main/MainWindow.h"

#include "catalogue/data/CatalogueFileChanged.h"
#include "catalogue/data/CataloguePaths.h"
#include "catalogue/data/ColumnValue.h"
#include "catalogue/data/DataError.h"
#include "catalogue/data/DataSource.h"
#include "catalogue/data/FieldConflict.h"
#include "catalogue/data/MovieTableModel.h"
#include "catalogue/data/RecordSet.h"
#include "catalogue/main/ActivationWatcher.h"
#include "catalogue/main/DetailsPanel.h"
#include "catalogue/main/DialogCommands.h"
#include "catalogue/main/FieldLeaveWatcher.h"
#include "catalogue/main/Functions.h"
#include "catalogue/main/MainMenus.h"
#include "catalogue/main/MainToolbar.h"
#include "catalogue/main/MessageBox.h"
#include "catalogue/main/MovieBrowsing.h"
#include "catalogue/main/MovieGrid.h"
#include "catalogue/main/ProgramSettings.h"
#include "catalogue/main/RecordCommands.h"
#include "catalogue/main/StatusPanels.h"
#include "catalogue/main/UpDownButtons.h"
#include "catalogue/reports/ReportCommands.h"
#include "catalogue/widgets/BoundCheckBox.h"
#include "catalogue/widgets/BoundComboBox.h"
#include "catalogue/widgets/BoundDatePicker.h"
#include "catalogue/widgets/BoundLineEdit.h"
#include "catalogue/widgets/BoundPlainTextEdit.h"
#include "catalogue/widgets/BoundText.h"
#include "platform/ClassicFonts.h"
#include "platform/HelpViewer.h"
#include "platform/Twips.h"
#include "platform/WidgetPlacement.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QSlider>
#include <QStatusBar>
#include <QToolBar>

namespace catalogue::main {

using data::DataError;
using data::DataSource;

namespace {

const QString kAllMovies = QStringLiteral("Select * From Movies");

// The window's place and the size of its area between menu bar and status bar.
const QRect kWindowTwips(1425, 2100, 11070, 7635);
constexpr int kStatusBarHeightTwips = 255;

const QStringList kGridColumns{QStringLiteral("Title"),    QStringLiteral("Rating"),
                               QStringLiteral("Genre"),    QStringLiteral("Length"),
                               QStringLiteral("Media"),    QStringLiteral("MyRating"),
                               QStringLiteral("Location"), QStringLiteral("MovieNumber")};
// One width for each entry of kGridColumns, matched by position, so both lists must change
// together. A twip is 1/1440 inch: at 96 dots per inch the title's 3660 twips are 244 pixels.
const QList<int> kGridColumnWidthsTwips{3660, 810, 1095, 720, 645, 795, 1965, 1260};

const QString kCouldNotSave = QStringLiteral("The movie could not be saved");

QString couldNotSave(const DataError& error)
{
    return QStringLiteral("%1: %2").arg(kCouldNotSave, error.message());
}

} // namespace

MainWindow::MainWindow(const QString& programFolder, QWidget* parent)
    : MainWindow(programFolder, data::CatalogueLocation::inFolder(programFolder), parent)
{}

// The order of the steps matters: createLayout() makes the menus, the toolbar and the panel that
// later steps look up, createDataSources() makes what bindDetails() binds to, and connectMenus()
// needs the toolbar of m_browsing. No table is read here; that is left to openCatalogue().
MainWindow::MainWindow(const QString& programFolder, const data::CatalogueLocation& catalogue,
                       QWidget* parent)
    : QMainWindow(parent), m_programFolder(programFolder), m_catalogue(catalogue)
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Reelhaus Movie Collection"));
    // CustomizeWindowHint makes the title bar show just the parts listed. There is no maximize
    // button, in keeping with the fixed size set in createLayout().
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(platform::ClassicFonts::font(QStringLiteral("MS Sans Serif"), 8.25));
    createLayout();
    // Loading starts with filling the media filter bar.
    m_browsing = new MovieBrowsing(*this);
    createDataSources();
    bindDetails();
    setCatalogueFiles();
    m_baseQuery = kAllMovies;
    connectMenus();
    connectDetails();
    m_records = new RecordCommands(*this);
    m_dialogCommands = new DialogCommands(*this);
    connect(new ActivationWatcher(*this), &ActivationWatcher::activated, this,
            &MainWindow::activate);
}

// The leave watcher is deleted by hand, ahead of the other children, which go in the base class
// destructor. Deleting it also ends its event filtering.
MainWindow::~MainWindow()
{
    // Taking the window down moves the focus out of the field being edited.
    // Closing has saved the movie already; a window half destroyed must not
    // try again.
    delete findChild<FieldLeaveWatcher*>(QString(), Qt::FindDirectChildrenOnly);
}

void MainWindow::createLayout()
{
    MainMenus::build(*menuBar());

    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("MainArea"));
    area->setFixedSize(platform::Twips::toPixels(kWindowTwips.size()));
    setCentralWidget(area);

    m_toolbar = new QToolBar(area);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);
    m_toolbar->setIconSize(QSize(16, 16));
    platform::placeInTwips(*m_toolbar, {0, 0, 11070, 360});

    // 0, 360; 1095 x 3015 is kept free for the media filter bar (MovieBrowsing).
    m_grid = new MovieGrid(area);
    platform::placeInTwips(*m_grid, {1080, 360, 9975, 3015});
    m_details = new DetailsPanel(area);
    platform::placeInTwips(*m_details, {0, 3360, 11055, 4095});

    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setFixedHeight(platform::Twips::toPixelsY(kStatusBarHeightTwips));
    m_statusPanels = new StatusPanels(*statusBar());

    // The menu bar's size hint depends on the menus in it, so they must have been built by now.
    setFixedSize(area->width(),
                 menuBar()->sizeHint().height() + area->height() + statusBar()->height());
    move(platform::Twips::toPixels(kWindowTwips.topLeft()));
}

void MainWindow::createDataSources()
{
    // The caption is the text that messages show for a list, as in refreshLookupLists(); the
    // record source is the table to read.
    const auto source = [this](const char* name, const char* caption, const char* recordSource) {
        auto* result = new DataSource(QString::fromUtf8(caption), this);
        result->setObjectName(QString::fromLatin1(name));
        result->setRecordSource(QString::fromUtf8(recordSource));
        return result;
    };
    m_movies = source("Movies", "Movies", "Movies");
    m_rating = source("Rating", "Rating", "Rating");
    // The table is asked for under exactly this spelling, as is its column "Catagory" in
    // bindDetails().
    m_genre = source("Genre", "Genre", "Catagories");
    m_media = source("Media", "Media", "Media");
    m_picFormat = source("PicFormat", "Pic Format", "Picture Format");
    m_audioFormat = source("AudioFormat", "Audio Format", "Audio Format");
}

// Just names the files; refresh() in openCatalogue() reads from them.
void MainWindow::setCatalogueFiles()
{
    const QString usual = m_catalogue.file(QStringLiteral("\\Data\\data.mdb"));
    m_genre->setDatabaseName(usual);
    m_audioFormat->setDatabaseName(m_catalogue.file(QStringLiteral("\\data\\Data.mdb")));
    m_media->setDatabaseName(usual);
    m_movies->setDatabaseName(usual);
    m_picFormat->setDatabaseName(usual);
    m_rating->setDatabaseName(usual);
}

// The movies come last, so that openCatalogue() has read the lookup lists before the first movie
// appears in the combo boxes that use them.
QList<DataSource*> MainWindow::dataSources() const
{
    return {m_rating, m_genre, m_media, m_picFormat, m_audioFormat, m_movies};
}

// Used for the first opening and again by reopenCatalogue(). A DataError from a refresh goes on to
// the caller, and the steps after it are then not run.
void MainWindow::openCatalogue()
{
    for (DataSource* source : dataSources())
        source->refresh();
    const QString network = m_movies->networkFileSystem();
    // Told once in the life of the window, even when the catalogue is opened again.
    if (!network.isEmpty() && !m_toldNetworkDrive) {
        m_toldNetworkDrive = true;
        m_statusPanels->showNotice(
            QStringLiteral("The catalogue lies on a network drive (%1): it is opened with a "
                           "rollback journal, which programs on several computers can share "
                           "safely.")
                .arg(network));
    }
    // An older catalogue that could not be brought up to date still opens.
    if (const QString problem = m_movies->upgradeProblem(); !problem.isEmpty())
        reportProblem(problem);
    // The model is made after the first refresh and kept for later openings. connectGrid() must
    // run once only, since a second run would connect its handlers twice.
    if (!m_movieModel) {
        m_movieModel = new data::MovieTableModel(*m_movies, kGridColumns, this);
        m_grid->setModel(m_movieModel);
        m_grid->setColumnWidthsInTwips(kGridColumnWidthsTwips);
        connectGrid();
    }
}

// The names looked up here must match those given in MainMenus::build(), because the results are
// used without a check for nullptr.
void MainWindow::connectMenus()
{
    connect(findChild<QAction*>(QStringLiteral("Exit")), &QAction::triggered, this,
            &MainWindow::close);
    auto* topics = findChild<QAction*>(QStringLiteral("topics"));
    topics->setShortcut(QKeySequence::HelpContents);
    connect(topics, &QAction::triggered, this, &MainWindow::showHelpTopics);

    // The reports name the catalogue in their own form of the path.
    m_reports =
        new reports::ReportCommands(m_catalogue.file(QStringLiteral("/data/data.mdb")), this);
    // The lambda keeps a reference to the command, so the list from printCommands() has to outlive
    // the window's connections.
    for (const reports::PrintCommand& command : reports::ReportCommands::printCommands())
        connect(findChild<QAction*>(command.entry), &QAction::triggered, m_reports,
                [this, &command] { m_reports->run(command); });
    // The button triggers the menu entry instead of running the report itself, so both take the
    // same path.
    constexpr int printByTitleButton = 1;
    m_browsing->toolbar().setCommand(
        printByTitleButton, [this] { findChild<QAction*>(QStringLiteral("pbt"))->trigger(); });
}

void MainWindow::connectGrid()
{
    // The grid asks before it changes its row; false from moveToGridRow() means that the movie
    // could not be left.
    m_grid->setRowChangeGuard([this](int row) { return moveToGridRow(row); });
    connect(m_grid, &MovieGrid::currentCellChanged, this, &MainWindow::onGridCellChanged);
    connect(m_grid, &MovieGrid::deleteRowRequested, this, &MainWindow::deleteGridRow);
    // A refresh may hand out a new record set: follow its current row each time.
    const auto followCurrentRow = [this] {
        // UniqueConnection makes this harmless when a refresh keeps the same record set: without
        // it each refresh would add another call of onMovieRowChanged().
        connect(&m_movies->recordset(), &data::RecordSet::currentRowChanged, this,
                &MainWindow::onMovieRowChanged, Qt::UniqueConnection);
        // The record set may have taken its row before the connection was made, so the grid is
        // brought in line at once.
        onMovieRowChanged(m_movies->recordset().currentRow());
    };
    connect(m_movies, &DataSource::refreshed, this, followCurrentRow);
    // The first refresh has already happened when this runs, so its signal was missed.
    followCurrentRow();
}

// Leaving one of the seven watched fields saves the movie at once. What is typed into the other
// fields waits for a later save, such as a change of row, an activation or the closing of the
// window.
void MainWindow::connectDetails()
{
    const DetailsControls& c = m_details->controls();
    auto* leaveWatcher = new FieldLeaveWatcher([this] { saveCurrentMovie(); }, this);
    for (QWidget* field : std::initializer_list<QWidget*>{
             c.title, c.minutes, c.location, c.movieNumber, c.genre, c.rating, c.media})
        leaveWatcher->watch(field);

    connect(c.seenIt, &BoundCheckBox::toggledByUser, this,
            [this] { Functions::ApplySeenItState(*this); });
    connect(c.lentOut, &BoundCheckBox::toggledByUser, this,
            [this] { Functions::ApplyLentOutState(*this); });
    // valueChanged also fires when code sets the slider, which is why Functions blocks the signals
    // while it shows a movie's rating.
    connect(c.myRating, &QSlider::valueChanged, this,
            [this](int stars) { Functions::ApplySliderRating(*this, stars); });
    const auto stepOnClick = [this](UpDownButtons* spinner, QLineEdit* field) {
        connect(spinner, &UpDownButtons::up, this,
                [this, field] { Functions::StepSpinnerField(*this, *field, +1); });
        connect(spinner, &UpDownButtons::down, this,
                [this, field] { Functions::StepSpinnerField(*this, *field, -1); });
    };
    stepOnClick(c.minutesSpinner, c.minutes);
    stepOnClick(c.discsSpinner, c.discs);
}

// Ties each control to its column of the movies table and gives the combo boxes their lists. A
// column name must be spelled as in the table, blanks and underscores included.
void MainWindow::bindDetails()
{
    const DetailsControls& c = m_details->controls();
    const std::initializer_list<std::pair<data::BoundControl*, const char*>> fields{
        {c.title, "Title"},
        {c.rating, "Rating"},
        {c.genre, "Genre"},
        {c.minutes, "Length"},
        {c.media, "Media"},
        {c.ratingText, "MyRating"},
        {c.location, "Location"},
        {c.movieNumber, "MovieNumber"},
        {c.directorProducer, "Director_Producer"},
        {c.cast, "Staring"},
        {c.plot, "Plot"},
        {c.specialFeatures, "SpecialFeatures"},
        {c.pictureFormat, "PictureFormat"},
        {c.audioFormat, "AudioFormat"},
        {c.discs, "No Discs"},
        {c.purchasePrice, "Purchase Cost"},
        {c.purchaseDate, "Purchase Date"},
        {c.seenIt, "Rated"},
        {c.lastViewed, "Last Viewed"},
        {c.lentOut, "LentOut"},
        {c.lentTo, "Lent To"},
        {c.dateLent, "Date Lent"},
        {c.coverLocation, "CoverLocation"},
    };
    for (const auto& [control, column] : fields) {
        m_movies->bind(control, QString::fromUtf8(column));
        // Kept for conflictQuestion(), which names a column by the caption of its field. The cast
        // goes sideways from the BoundControl base to the QWidget base of the same object, which
        // takes a dynamic_cast.
        m_fieldOfColumn.insert(QString::fromUtf8(column), dynamic_cast<QWidget*>(control));
    }
    // The rating text is hidden; the user knows the rating by its slider.
    m_fieldOfColumn.insert(QStringLiteral("MyRating"), c.myRating);
    connect(m_movies, &DataSource::conflictFound, this, &MainWindow::onConflictFound);

    c.rating->setListSource(m_rating, QStringLiteral("Rating"));
    c.genre->setListSource(m_genre, QStringLiteral("Catagory"));
    c.media->setListSource(m_media, QStringLiteral("Media"));
    c.pictureFormat->setListSource(m_picFormat, QStringLiteral("Format"));
    c.audioFormat->setListSource(m_audioFormat, QStringLiteral("Format"));
}

// For commands that must not start with unsaved changes: true means go on. A conflict returns
// false without a message, because onConflictFound() has its own question queued; another failure
// shows in the status bar and in a box.
bool MainWindow::saveChangesBeforeCommand()
{
    try {
        m_movies->saveChanges();
        return true;
    } catch (const data::FieldConflict&) {
        // The user is asked about it as soon as this command has given up.
        return false;
    } catch (const DataError& error) {
        reportProblem(couldNotSave(error));
        MessageBox::information(this, couldNotSave(error));
        return false;
    }
}

// Having no movie to save counts as success, so callers go on. A failure shows in the status bar
// at once, which suits a save that runs on every change of focus; a success clears the problem
// shown before.
bool MainWindow::saveCurrentMovie()
{
    if (!m_movies->isOpen() || m_movies->recordset().currentRow() < 0)
        return true;
    try {
        m_movies->saveCurrent();
    } catch (const DataError& error) {
        reportWriteFailure(kCouldNotSave, error);
        return false;
    }
    m_statusPanels->clearProblem();
    return true;
}

void MainWindow::reportProblem(const QString& text)
{
    m_statusPanels->showProblem(text);
}

// The status bar shows each failure, but a changed catalogue file also brings up a box, once for
// each kind of change in a row. If the same kind is met on the next three saves, three status
// texts and no further box follow.
void MainWindow::reportWriteFailure(const QString& failed, const DataError& error)
{
    const QString text = QStringLiteral("%1: %2").arg(failed, error.message());
    reportProblem(text);
    const auto* changed = dynamic_cast<const data::CatalogueFileChanged*>(&error);
    if (!changed || m_toldFileChange == int(changed->change()))
        return;
    // Noted before the box is queued, so that failures arriving in between do not queue a second
    // one. The lambda takes copies of the text and the flag, as the exception is gone when it
    // runs.
    m_toldFileChange = int(changed->change());
    // Not in the middle of a focus change or a move of the grid: the box may
    // open the catalogue anew, which resets the grid and the panel.
    QMetaObject::invokeMethod(
        this,
        [this, text, offer = changed->anotherFileIsThere()] {
            tellCatalogueFileChanged(text, offer);
        },
        Qt::QueuedConnection);
}

// Without another file in place there is nothing to open, so the user is just told. Any answer but
// Yes leaves the data sources as they are.
void MainWindow::tellCatalogueFileChanged(const QString& text, bool offerToOpen)
{
    if (!offerToOpen) {
        MessageBox::information(this, text);
        return;
    }
    const QString question =
        QStringLiteral("%1\n\nOpen the catalogue that is there now? What you typed into this "
                       "movie and did not save is then dropped.")
            .arg(text);
    if (MessageBox::question(this, question) == MessageBox::Answer::Yes)
        reopenCatalogue();
}

void MainWindow::onConflictFound(const data::FieldConflict& conflict)
{
    // A copy, since the question comes after the signal has returned. A newer conflict replaces
    // one not yet asked about: two before the event loop runs give one question, about the second.
    m_conflict = std::make_unique<data::FieldConflict>(conflict);
    if (m_conflictQuestionQueued)
        return;
    m_conflictQuestionQueued = true;
    // Asked once the focus change, the move or the activation that wrote has
    // ended: the answer writes again and shows the movie anew.
    QMetaObject::invokeMethod(this, &MainWindow::askAboutConflict, Qt::QueuedConnection);
}

void MainWindow::askAboutConflict()
{
    // Cleared first, so that a conflict met while the answer is being written can queue a new
    // question.
    m_conflictQuestionQueued = false;
    // mayClose() may have asked already, in which case the queued call finds nothing left.
    if (!m_conflict)
        return;
    // Taken out of the member before the box opens: a conflict arriving meanwhile is stored there
    // without touching the one being asked about.
    const std::unique_ptr<data::FieldConflict> conflict = std::move(m_conflict);
    const bool overwrite =
        MessageBox::question(this, conflictQuestion(*conflict)) == MessageBox::Answer::Yes;
    const auto choice = overwrite ? DataSource::ConflictChoice::OverwriteWithMine
                                  : DataSource::ConflictChoice::KeepFileValues;
    // The resolved values may differ from those on show, so slider, stars, lending fields and
    // cover are set again.
    if (m_movies->resolveConflict(*conflict, choice))
        showPanelState();
}

// Writes one line for each field in conflict, for example: Location: (empty) in the catalogue now,
// "Shelf 2" as you changed it.
QString MainWindow::conflictQuestion(const data::FieldConflict& conflict) const
{
    const auto shown = [](const QVariant& value) {
        const QString text = data::ColumnValue::displayText(value);
        return text.isEmpty() ? QStringLiteral("(empty)") : QStringLiteral("\"%1\"").arg(text);
    };
    QStringList fields;
    for (const data::FieldConflict::Field& field : conflict.fields()) {
        // A field without a caption goes by the name of its column.
        QString name = m_details->captionOf(m_fieldOfColumn.value(field.column));
        if (name.isEmpty())
            name = field.column;
        fields << QStringLiteral("%1 %2 in the catalogue now, %3 as you changed it.")
                      .arg(name + QLatin1Char(':'), shown(field.inFile), shown(field.yours));
    }
    return QStringLiteral("The data has been changed by another user: another program changed "
                          "this movie while you were editing it.\n\n%1\n\nSave your changes "
                          "over the catalogue's? Yes writes yours; No keeps the values now in the "
                          "catalogue and drops yours in these fields.")
        .arg(fields.join(QLatin1Char('\n')));
}

// Closes the data sources, opens them on the file now in place and shows its current movie. If
// opening fails, the user is told and the panel is not brought up to date.
void MainWindow::reopenCatalogue()
{
    // All connections to the old file go before any opens the new one, so
    // that none shares the new file's log.
    for (DataSource* source : dataSources())
        source->close();
    // Forgets what was told about the old file, so that a change of the new one brings up the box
    // again.
    m_toldFileChange = 0;
    try {
        openCatalogue();
    } catch (const DataError& error) {
        MessageBox::information(this, error.message());
        return;
    }
    m_statusPanels->clearProblem();
    activate();
}

void MainWindow::showHelpTopics()
{
    const QString page =
        data::CataloguePaths::resolve(m_programFolder, ProgramSettings::helpContentsPage());
    // Made on the first request and then used again for later pages; closeEvent() closes it.
    if (!m_helpViewer)
        m_helpViewer = new platform::HelpViewer(this);
    if (!m_helpViewer->showPage(page))
        MessageBox::information(
            this, QStringLiteral("The help file %1 is missing or cannot be read.\n\n"
                                 "Reinstall Reelhaus Movies to restore its help pages.")
                      .arg(QDir::toNativeSeparators(page)));
}

// Reads the four lists again that the Tools > Admin entries edit; the media list is not among
// them.
void MainWindow::refreshLookupLists()
{
    DataSource* reading = nullptr;
    try {
        for (DataSource* list : {m_genre, m_rating, m_picFormat, m_audioFormat}) {
            // Set before the refresh, so that the handler can name the list that failed. If the
            // picture formats fail, genre and rating are already new and the audio formats stay
            // old.
            reading = list;
            list->refresh();
        }
    } catch (const DataError& error) {
        MessageBox::information(
            this, QStringLiteral("The list \"%1\" could not be read again; it and the lists after "
                                 "it show what they showed before.\n\n%2")
                      .arg(reading->caption(), error.message()));
    }
}

// Runs when the window is activated and after the catalogue was reopened. While the catalogue is
// closed, nothing but the base query is reset.
void MainWindow::activate()
{
    m_baseQuery = kAllMovies;
    if (!m_movies->isOpen())
        return;
    // Another program may have changed the movie meanwhile: what was changed
    // here is written, and the panel's states follow the movie as it is now.
    saveCurrentMovie();
    // These two results are ignored, so a failed save does not keep the count, the cover and the
    // stars from being brought up to date.
    Functions::ApplySeenItState(*this);
    Functions::ApplyLentOutState(*this);
    // The count, the cover and the stars: the first failure ends the activation.
    Functions::ShowMovieCount(*this) && Functions::ShowCurrentCover(*this) &&
        Functions::LoadStarPictures(*this);
}

// Moves the record set to the grid's new row, which also writes the pending changes of the movie
// being left. True lets the grid follow.
bool MainWindow::moveToGridRow(int row)
{
    data::RecordSet& movies = m_movies->recordset();
    if (row == movies.currentRow())
        return true;
    // While this is set, onMovieRowChanged() leaves the grid alone, which is already on its way to
    // the row. The old value comes back on every way out, an exception included.
    const QScopedValueRollback gridLeads(m_gridMovesTheMovies, true);
    try {
        movies.move(row);
    } catch (const DataError& error) {
        // The typed values stay on the movie they belong to, and so does the grid.
        reportWriteFailure(kCouldNotSave, error);
        return false;
    }
    m_statusPanels->clearProblem();
    return true;
}

void MainWindow::onGridCellChanged(int row)
{
    // When the rows differ, the controls hold another movie than the grid's cell, so there is
    // nothing to bring in line yet.
    if (row != m_movies->recordset().currentRow())
        return;
    showPanelState();
}

void MainWindow::showPanelState()
{
    // Each brings its part of the panel in line, whatever the others do.
    Functions::ApplySeenItState(*this);
    Functions::ApplyLentOutState(*this);
    Functions::ShowCurrentCover(*this);
}

// Lets the grid follow a move that began in the record set. With no current movie (row -1) the
// fields are disabled and the grid stays as it is.
void MainWindow::onMovieRowChanged(int row)
{
    m_details->setMovieFieldsEnabled(row >= 0);
    // The model may not have the row yet, and an index beyond its rows would be invalid.
    if (m_gridMovesTheMovies || row < 0 || !m_movieModel || row >= m_movieModel->rowCount())
        return;
    if (m_grid->currentIndex().row() == row)
        return;
    // Keeps the user's column; a grid without a current cell reports -1, which becomes the first
    // column.
    const int column = qMax(0, m_grid->currentColumn());
    m_grid->setCurrentIndex(m_movieModel->index(row, column));
}

// Deletes the record set's current movie, the one that the grid and the panel are on.
void MainWindow::deleteGridRow()
{
    try {
        m_movies->recordset().deleteCurrent();
    } catch (const DataError& error) {
        reportWriteFailure(QStringLiteral("The movie could not be deleted"), error);
    }
}

// The help and report windows close only once the main window is sure to go, so a refused close
// leaves them open.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!mayClose()) {
        event->ignore();
        return;
    }
    if (m_helpViewer)
        m_helpViewer->close();
    m_reports->closeWindows();
    event->accept();
}

// Saves the movie before the window goes and tells whether it may. With no open catalogue or no
// current movie there is nothing to lose.
bool MainWindow::mayClose()
{
    if (!m_movies->isOpen() || m_movies->recordset().currentRow() < 0)
        return true;
    try {
        m_movies->saveCurrent();
        return true;
    } catch (const data::FieldConflict&) {
        // Asked now, before the window goes; then the rest is saved.
        askAboutConflict();
        // Tries the save again after the answer. A new conflict asks again; the calls end when the
        // save succeeds or fails for another reason.
        return mayClose();
    } catch (const DataError& error) {
        // Yes gives up the unsaved changes and quits; any other answer keeps the window open with
        // the typed values.
        const QString question =
            QStringLiteral("%1\n\nQuit anyway and lose the changes to this movie?")
                .arg(couldNotSave(error));
        return MessageBox::question(this, question) == MessageBox::Answer::Yes;
    }
}

} // namespace catalogue::main
