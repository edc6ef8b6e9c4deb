#include "catalogue/main/MainWindow.h"

#include "catalogue/data/CataloguePaths.h"
#include "catalogue/data/DataError.h"
#include "catalogue/data/DataSource.h"
#include "catalogue/data/MovieTableModel.h"
#include "catalogue/data/RecordSet.h"
#include "catalogue/main/DetailsPanel.h"
#include "catalogue/main/FieldLeaveWatcher.h"
#include "catalogue/main/Functions.h"
#include "catalogue/main/MainMenus.h"
#include "catalogue/main/MessageBox.h"
#include "catalogue/main/MovieBrowsing.h"
#include "catalogue/main/MovieGrid.h"
#include "catalogue/main/ProgramSettings.h"
#include "catalogue/main/StatusPanels.h"
#include "catalogue/main/UpDownButtons.h"
#include "catalogue/widgets/BoundCheckBox.h"
#include "catalogue/widgets/BoundComboBox.h"
#include "catalogue/widgets/BoundDatePicker.h"
#include "catalogue/widgets/BoundLineEdit.h"
#include "catalogue/widgets/BoundPlainTextEdit.h"
#include "platform/ClassicFonts.h"
#include "platform/HelpViewer.h"
#include "platform/Twips.h"
#include "platform/WidgetPlacement.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QMenuBar>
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
const QList<int> kGridColumnWidthsTwips{3660, 810, 1095, 720, 645, 795, 1965, 1260};

QString couldNotSave(const DataError& error)
{
    return QStringLiteral("The movie could not be saved: %1").arg(error.message());
}

} // namespace

MainWindow::MainWindow(const QString& programFolder, QWidget* parent)
    : QMainWindow(parent), m_programFolder(programFolder)
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Reelhaus Movie Collection"));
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
}

MainWindow::~MainWindow() = default;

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

    setFixedSize(area->width(),
                 menuBar()->sizeHint().height() + area->height() + statusBar()->height());
    move(platform::Twips::toPixels(kWindowTwips.topLeft()));
}

void MainWindow::createDataSources()
{
    const auto source = [this](const char* name, const char* caption, const char* recordSource) {
        auto* result = new DataSource(QString::fromUtf8(caption), this);
        result->setObjectName(QString::fromLatin1(name));
        result->setRecordSource(QString::fromUtf8(recordSource));
        return result;
    };
    m_movies = source("Movies", "Movies", "Movies");
    m_rating = source("Rating", "Rating", "Rating");
    m_genre = source("Genre", "Genre", "Catagories");
    m_media = source("Media", "Media", "Media");
    m_picFormat = source("PicFormat", "Pic Format", "Picture Format");
    m_audioFormat = source("AudioFormat", "Audio Format", "Audio Format");
}

void MainWindow::setCatalogueFiles()
{
    const QString usual = catalogueFile(QStringLiteral("\\Data\\data.mdb"));
    m_genre->setDatabaseName(usual);
    m_audioFormat->setDatabaseName(catalogueFile(QStringLiteral("\\data\\Data.mdb")));
    m_media->setDatabaseName(usual);
    m_movies->setDatabaseName(usual);
    m_picFormat->setDatabaseName(usual);
    m_rating->setDatabaseName(usual);
}

QString MainWindow::catalogueFile(const QString& relativePath) const
{
    return data::CataloguePaths::resolve(m_programFolder, relativePath);
}

void MainWindow::openCatalogue()
{
    for (DataSource* list : {m_rating, m_genre, m_media, m_picFormat, m_audioFormat})
        list->refresh();
    m_movies->refresh();
    // An older catalogue that could not be brought up to date still opens.
    if (const QString problem = m_movies->upgradeProblem(); !problem.isEmpty())
        reportProblem(problem);
    if (!m_movieModel) {
        m_movieModel = new data::MovieTableModel(*m_movies, kGridColumns, this);
        m_grid->setModel(m_movieModel);
        m_grid->setColumnWidthsInTwips(kGridColumnWidthsTwips);
        connectGrid();
    }
}

void MainWindow::connectMenus()
{
    connect(findChild<QAction*>(QStringLiteral("Exit")), &QAction::triggered, this,
            &MainWindow::close);
    connect(findChild<QAction*>(QStringLiteral("topics")), &QAction::triggered, this,
            &MainWindow::showHelpTopics);
}

void MainWindow::connectGrid()
{
    connect(m_grid, &MovieGrid::currentCellChanged, this, &MainWindow::onGridCellChanged);
    connect(m_grid, &MovieGrid::deleteRowRequested, this, &MainWindow::deleteGridRow);
    // A refresh may hand out a new record set: follow its current row each time.
    const auto followCurrentRow = [this] {
        connect(&m_movies->recordset(), &data::RecordSet::currentRowChanged, this,
                &MainWindow::onMovieRowChanged, Qt::UniqueConnection);
        onMovieRowChanged(m_movies->recordset().currentRow());
    };
    connect(m_movies, &DataSource::refreshed, this, followCurrentRow);
    followCurrentRow();
}

void MainWindow::connectDetails()
{
    const DetailsControls& c = m_details->controls();
    auto* leaveWatcher = new FieldLeaveWatcher([this] { saveCurrentMovie(); }, this);
    for (QWidget* field : std::initializer_list<QWidget*>{c.Text1, c.Text3, c.Text4, c.Text11,
                                                          c.DBCombo1, c.DBCombo4, c.DBCombo5})
        leaveWatcher->watch(field);

    connect(c.Check2, &QCheckBox::clicked, this, [this] { Functions::ApplySeenItState(*this); });
    connect(c.Check1, &QCheckBox::clicked, this, [this] { Functions::ApplyLentOutState(*this); });
    connect(c.Slider1, &QSlider::valueChanged, this,
            [this](int stars) { Functions::ApplySliderRating(*this, stars); });
    const auto stepOnClick = [this](UpDownButtons* spinner, QLineEdit* field) {
        connect(spinner, &UpDownButtons::up, this,
                [this, field] { Functions::StepSpinnerField(*this, *field, +1); });
        connect(spinner, &UpDownButtons::down, this,
                [this, field] { Functions::StepSpinnerField(*this, *field, -1); });
    };
    stepOnClick(c.UpDown1, c.Text3);
    stepOnClick(c.UpDown2, c.Text10);
}

void MainWindow::bindDetails()
{
    const DetailsControls& c = m_details->controls();
    const std::initializer_list<std::pair<data::BoundControl*, const char*>> fields{
        {c.Text1, "Title"},
        {c.DBCombo4, "Rating"},
        {c.DBCombo1, "Genre"},
        {c.Text3, "Length"},
        {c.DBCombo5, "Media"},
        {c.Text12, "MyRating"},
        {c.Text4, "Location"},
        {c.Text11, "MovieNumber"},
        {c.Text2, "Director_Producer"},
        {c.Text5, "Staring"},
        {c.Text6, "Plot"},
        {c.Text7, "SpecialFeatures"},
        {c.DBCombo2, "PictureFormat"},
        {c.DBCombo3, "AudioFormat"},
        {c.Text10, "No Discs"},
        {c.Text8, "Purchase Cost"},
        {c.DTPicker1, "Purchase Date"},
        {c.Check2, "Rated"},
        {c.DTPicker2, "Last Viewed"},
        {c.Check1, "LentOut"},
        {c.Text9, "Lent To"},
        {c.DTPicker3, "Date Lent"},
        {c.CovLocTxt, "CoverLocation"},
    };
    for (const auto& [control, column] : fields)
        m_movies->bind(control, QString::fromUtf8(column));

    c.DBCombo4->setListSource(m_rating, QStringLiteral("Rating"));
    c.DBCombo1->setListSource(m_genre, QStringLiteral("Catagory"));
    c.DBCombo5->setListSource(m_media, QStringLiteral("Media"));
    c.DBCombo2->setListSource(m_picFormat, QStringLiteral("Format"));
    c.DBCombo3->setListSource(m_audioFormat, QStringLiteral("Format"));
}

bool MainWindow::saveCurrentMovie()
{
    if (!m_movies->isOpen() || m_movies->recordset().currentRow() < 0)
        return true;
    try {
        m_movies->saveCurrent();
    } catch (const DataError& error) {
        reportProblem(couldNotSave(error));
        return false;
    }
    m_statusPanels->clearProblem();
    return true;
}

void MainWindow::reportProblem(const QString& text)
{
    m_statusPanels->showProblem(text);
}

void MainWindow::showHelpTopics()
{
    const QString page =
        data::CataloguePaths::resolve(m_programFolder, ProgramSettings::helpContentsPage());
    if (!m_helpViewer)
        m_helpViewer = new platform::HelpViewer(this);
    if (!m_helpViewer->showPage(page))
        MessageBox::information(
            this, QStringLiteral("The help file %1 is missing or cannot be read.\n\n"
                                 "Reinstall Reelhaus Movies to restore its help pages.")
                      .arg(QDir::toNativeSeparators(page)));
}

bool MainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        activate();
    return QMainWindow::event(event);
}

void MainWindow::activate()
{
    m_baseQuery = kAllMovies;
    if (!m_movies->isOpen())
        return;
    Functions::ApplySeenItState(*this);
    Functions::ApplyLentOutState(*this);
    // The count, the cover and the stars: the first failure ends the activation.
    Functions::ShowMovieCount(*this) && Functions::ShowCurrentCover(*this) &&
        Functions::LoadStarPictures(*this);
}

void MainWindow::onGridCellChanged(int row)
{
    data::RecordSet& movies = m_movies->recordset();
    if (row != movies.currentRow()) {
        try {
            movies.move(row);
        } catch (const DataError& error) {
            // The typed values stay on the movie they belong to.
            reportProblem(couldNotSave(error));
            onMovieRowChanged(movies.currentRow());
            return;
        }
        m_statusPanels->clearProblem();
    }
    Functions::ApplySeenItState(*this) && Functions::ApplyLentOutState(*this) &&
        Functions::ShowCurrentCover(*this);
}

void MainWindow::onMovieRowChanged(int row)
{
    if (row < 0 || !m_movieModel || row >= m_movieModel->rowCount())
        return;
    if (m_grid->currentIndex().row() == row)
        return;
    const int column = qMax(0, m_grid->currentColumn());
    m_grid->setCurrentIndex(m_movieModel->index(row, column));
}

void MainWindow::deleteGridRow()
{
    try {
        m_movies->recordset().deleteCurrent();
    } catch (const DataError& error) {
        reportProblem(QStringLiteral("The movie could not be deleted: %1").arg(error.message()));
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!mayClose()) {
        event->ignore();
        return;
    }
    if (m_helpViewer)
        m_helpViewer->close();
    event->accept();
}

bool MainWindow::mayClose()
{
    if (!m_movies->isOpen() || m_movies->recordset().currentRow() < 0)
        return true;
    try {
        m_movies->saveCurrent();
        return true;
    } catch (const DataError& error) {
        const QString question =
            QStringLiteral("%1\n\nQuit anyway and lose the changes to this movie?")
                .arg(couldNotSave(error));
        return MessageBox::question(this, question) == MessageBox::Answer::Yes;
    }
}

} // namespace catalogue::main
