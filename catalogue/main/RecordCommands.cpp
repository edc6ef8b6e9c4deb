/*
 * Carries out the commands on single movies: adding and deleting them, changing or viewing a
 * cover, and searching IMDb. attach ties menu actions, toolbar buttons and panel controls to the
 * methods, which share the window's movies source and the details panel. Adding and deleting work
 * on the record set and then update the movie count, while the cover commands set the path field
 * and the picture as two separate steps.
 */
#include "catalogue/main/RecordCommands.h"

#include "catalogue/data/DataError.h"
#include "catalogue/data/DataSource.h"
#include "catalogue/data/RecordSet.h"
#include "catalogue/dialogs/CoverViewer.h"
#include "catalogue/main/CoverFile.h"
#include "catalogue/main/CoverPicture.h"
#include "catalogue/main/DetailsPanel.h"
#include "catalogue/main/Functions.h"
#include "catalogue/main/MainToolbar.h"
#include "catalogue/main/MainWindow.h"
#include "catalogue/main/MessageBox.h"
#include "catalogue/main/MovieBrowsing.h"
#include "catalogue/main/PictureFile.h"
#include "catalogue/main/ProgramSettings.h"
#include "catalogue/widgets/BoundLineEdit.h"
#include "catalogue/widgets/BoundText.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>

namespace catalogue::main {

using data::DataError;

namespace {

// MovieBrowsing gives commands to buttons 6, 7 and 9 of the same toolbar, so these numbers must
// differ from those.
constexpr int kAddNewButton = 3;
constexpr int kDeleteButton = 4;
constexpr int kImdbButton = 8;

} // namespace

RecordCommands::RecordCommands(MainWindow& main) : QObject(&main), m_main(main)
{
    attach();
}

// Runs from the constructor, so the window must already have its actions, browsing object and
// details panel.
void RecordCommands::attach()
{
    // Actions are found by object name, case included; a renamed one would leave its menu command
    // unconnected.
    connect(m_main.findChild<QAction*>(QStringLiteral("addnew")), &QAction::triggered, this,
            &RecordCommands::addNewMovie);
    connect(m_main.findChild<QAction*>(QStringLiteral("Delete")), &QAction::triggered, this,
            &RecordCommands::deleteMovie);
    MainToolbar& toolbar = m_main.browsing().toolbar();
    toolbar.setCommand(kAddNewButton, [this] { addNewMovie(); });
    toolbar.setCommand(kDeleteButton, [this] { deleteMovie(); });
    toolbar.setCommand(kImdbButton, [this] { lookupOnImdb(); });
    const DetailsControls& c = m_main.details().controls();
    connect(c.addCover, &QPushButton::clicked, this, &RecordCommands::addCover);
    connect(c.deleteCover, &QPushButton::clicked, this, &RecordCommands::deleteCover);
    connect(c.cover, &CoverPicture::clicked, this, &RecordCommands::viewCover);
    connect(c.lookupOnImdb, &QPushButton::clicked, this, &RecordCommands::lookupOnImdb);
}

bool RecordCommands::hasCurrentMovie() const
{
    // The open test comes first, so the record set is not asked for on a closed source. A negative
    // row means no movie is current.
    return m_main.movies().isOpen() && m_main.movies().recordset().currentRow() >= 0;
}

void RecordCommands::addNewMovie()
{
    data::DataSource& movies = m_main.movies();
    if (!movies.isOpen() || !m_main.saveChangesBeforeCommand())
        return;
    const QString previous = movies.recordSource();
    // The plain source drops filter and order, under which a blank movie could be hidden or sorted
    // away from the end: with Media = 'DVD' it would not match. The base query is not changed
    // here, so a later sort builds on it again.
    movies.setRecordSource(QStringLiteral("Select * From ") + movies.caption());
    try {
        movies.refresh();
    } catch (const DataError& error) {
        movies.setRecordSource(previous);
        MessageBox::information(
            &m_main, QStringLiteral("No movie could be added: the movie list could not be read "
                                    "from the catalogue.\n\n%1")
                         .arg(error.message()));
        return;
    }
    // The unfiltered list has been read by now, so a failure from here on does not restore the
    // previous source; the count is updated to fit the list on show.
    try {
        movies.showCurrent();
        movies.recordset().moveLast();
        movies.recordset().addNew();
        // Repeated after addNew, so that the move is made with the new row already in the set.
        movies.recordset().moveLast();
    } catch (const DataError& error) {
        MessageBox::information(
            &m_main, QStringLiteral("The new movie could not be stored in the catalogue.\n\n%1")
                         .arg(error.message()));
        Functions::ShowMovieCount(m_main);
        return;
    }
    m_main.details().controls().title->setFocus(Qt::OtherFocusReason);
    Functions::ShowMovieCount(m_main);
}

void RecordCommands::deleteMovie()
{
    data::DataSource& movies = m_main.movies();
    // Tested before the question, so the user is not asked about a movie that is not there.
    if (!hasCurrentMovie())
        return;
    if (MessageBox::question(&m_main, QStringLiteral("Are you sure you want to Delete this "
                                                     "Movie?")) != MessageBox::Answer::Yes)
        return;
    data::RecordSet& rows = movies.recordset();
    try {
        // What was typed into the movie goes with it.
        movies.showCurrent();
        // Must be read before the delete, which changes the number of rows.
        const bool onlyMovieShown = rows.rowCount() == 1;
        rows.deleteCurrent();
        // A view of one movie leaves a blank movie in its place: the catalogue
        // is not emptied this way. It is added after the delete, so that the
        // movie deleted is the one the user chose, wherever a blank sorts.
        if (onlyMovieShown)
            rows.addNew();
        movies.refresh();
    } catch (const DataError& error) {
        MessageBox::information(
            &m_main, QStringLiteral("The movie could not be deleted.\n\n%1").arg(error.message()));
    }
    // Also reached after a failure, since the delete may have gone through before a later step
    // threw.
    Functions::ShowMovieCount(m_main);
}

QList<platform::CommonDialog::FileType> RecordCommands::coverTypes()
{
    // Each entry pairs the text shown with the patterns that match, so a new ending has to be
    // added to both.
    return {{QStringLiteral("JPEG Images (*.jpg)"), {QStringLiteral("*.jpg")}},
            {QStringLiteral("Bitmaps (*.bmp, *.dib)"),
             {QStringLiteral("*.bmp"), QStringLiteral("*.dib")}},
            {QStringLiteral("Gif Images (*.gif)"), {QStringLiteral("*.gif")}},
            {QStringLiteral("Metafiles (*.wmf, *.emf)"),
             {QStringLiteral("*.wmf"), QStringLiteral("*.emf")}},
            {QStringLiteral("All Files (*.*)"), {QStringLiteral("*.*")}}};
}

void RecordCommands::addCover()
{
    if (!hasCurrentMovie())
        return;
    const QString chosen = platform::CommonDialog::openFileName(
        &m_main, QStringLiteral("Select Cover Image"),
        CoverFile::coversFolder(m_main.programFolder()), coverTypes());
    if (chosen.isEmpty())
        return; // cancelled: the cover stays as it was
    // Loaded before anything is changed, so an unreadable file leaves both the path and the
    // picture alone.
    const std::optional<QPixmap> picture = PictureFile::load(chosen);
    if (!picture) {
        m_main.reportProblem(QStringLiteral("%1 is not a picture that can be shown as a cover; the "
                                            "cover stays as it was. Choose a JPEG, bitmap, GIF or "
                                            "metafile picture.")
                                 .arg(QFileInfo(chosen).fileName()));
        return;
    }
    // Unlike deleteCover, this does not save the movie itself; the new path stands in the field as
    // an edit.
    m_main.details().controls().coverLocation->setText(QDir::toNativeSeparators(chosen));
    m_main.details().setCoverPicture(*picture);
}

void RecordCommands::deleteCover()
{
    if (!hasCurrentMovie())
        return;
    // Removing a cover stores the placeholder's path in the field and does not empty it.
    const QString placeholder = CoverFile::placeholder(m_main.programFolder());
    m_main.details().controls().coverLocation->setText(placeholder);
    showStoredCover(placeholder);
    // Comes after the field is set, or the old cover's path would be saved again.
    m_main.saveCurrentMovie();
}

void RecordCommands::showStoredCover(const QString& storedPath)
{
    const std::optional<QPixmap> picture =
        PictureFile::load(CoverFile::locate(m_main.programFolder(), storedPath));
    // When the file cannot be loaded an empty picture is set, so the cover of the movie shown
    // before does not stay on screen.
    m_main.details().setCoverPicture(picture.value_or(QPixmap()));
}

void RecordCommands::viewCover()
{
    // An open viewer is used again. WA_DeleteOnClose destroys it on closing, so this test needs a
    // member that turns null by itself then, as a QPointer does.
    if (!m_coverViewer) {
        m_coverViewer = new dialogs::CoverViewer(&m_main);
        m_coverViewer->setAttribute(Qt::WA_DeleteOnClose);
    }
    // Read from the field, so a cover just chosen is shown even before the movie is saved.
    const QString stored = m_main.details().controls().coverLocation->text();
    m_coverViewer->showCover(CoverFile::locate(m_main.programFolder(), stored));
    m_coverViewer->show();
    // A viewer that is already open may lie behind other windows, where show alone would not bring
    // it forward.
    m_coverViewer->raise();
    m_coverViewer->activateWindow();
}

// For the title "Tom & Jerry" the query becomes "title=Tom%20%26%20Jerry"; left bare, the "&"
// would end the value after "Tom ".
QUrl RecordCommands::imdbSearch(const QString& title)
{
    QUrl address(ProgramSettings::imdbSearchAddress());
    // Every character but the unreserved ones is encoded, "&", "#" and "+"
    // among them, so the whole title arrives as the one value of `title`.
    address.setQuery(QStringLiteral("title=") + QString::fromLatin1(QUrl::toPercentEncoding(title)),
                     QUrl::StrictMode);
    return address;
}

void RecordCommands::lookupOnImdb()
{
    // Taken from the field as typed, saved or not, so no current movie is required; an empty field
    // searches for an empty title.
    const QString title = m_main.details().controls().title->text();
    if (!QDesktopServices::openUrl(imdbSearch(title)))
        m_main.reportProblem(QStringLiteral("The IMDb search could not be opened: this desktop "
                                            "has no web browser set up to open addresses."));
}

} // namespace catalogue::main
