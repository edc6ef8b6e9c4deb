// The record commands against a real catalogue file: adding and deleting
// movies, adding and deleting covers, the cover viewer and the IMDb search,
// started from the menu, the toolbar and the details panel as a user would.
#include "catalogue/data/DataSource.h"
#include "catalogue/dialogs/CoverViewer.h"
#include "catalogue/main/CoverPicture.h"
#include "catalogue/main/MainToolbar.h"
#include "catalogue/main/MessageBox.h"
#include "catalogue/main/MovieBrowsing.h"
#include "catalogue/main/MovieGrid.h"
#include "catalogue/main/RecordCommands.h"
#include "catalogue/main/StatusPanels.h"
#include "catalogue/widgets/BoundLineEdit.h"
#include "catalogue/widgets/BoundText.h"
#include "catalogue/widgets/RecordSelectorHeader.h"
#include "CatalogueFixture.h"
#include "platform/PictureLoader.h"
#include "platform/Twips.h"
#include "platform/widgets/CommonDialog.h"
#include "WindowDriver.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QUrlQuery>

using catalogue::main::MessageBox;
using catalogue::main::RecordCommands;
using platform::CommonDialog;

// Receives the addresses the program hands to the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // Kept in order of arrival, so a test can check both how many addresses were opened and what
    // they were.
    QList<QUrl> urls;

public slots:
    // QDesktopServices calls this slot by its name with the address as the argument, so the name
    // and the parameter must match the registration in the IMDb test.
    void open(const QUrl& url) { urls << url; }
};

namespace {

const QString kAll = QStringLiteral("Select * From Movies");

QList<QVariantMap> threeMovies()
{
    // Each movie has a different medium, so the DVD, VHS and Laser filters list one movie each and
    // the VCD filter lists none. Brazil and Casablanca leave the rating columns unset.
    return {{{"Title", "Alien"}, {"Media", "DVD"}, {"Rated", 1}, {"MyRating", 4}},
            {{"Title", "Brazil"}, {"Media", "VHS"}},
            {{"Title", "Casablanca"}, {"Media", "Laser"}}};
}

QString fixturePicture(const QString& name)
{
    return QDir(QStringLiteral(REELHAUS_PICTURE_FIXTURES)).filePath(name);
}

// A JPEG cover of the given size and colour, written where the test says.
QString writtenCover(const QString& path, QSize size, Qt::GlobalColor colour)
{
    QImage cover(size, QImage::Format_RGB32);
    cover.fill(colour);
    // A failed setup ends the whole program through qFatal, because QVERIFY cannot be used in a
    // function that returns a value. The format is given explicitly, so it does not depend on the
    // file's extension.
    if (!QDir().mkpath(QFileInfo(path).path()) || !cover.save(path, "JPG"))
        qFatal("cannot write the test cover %s", qPrintable(path));
    return path;
}

QStringList gridTitles(catalogue::main::MainWindow& window)
{
    QStringList titles;
    const QAbstractItemModel* model = window.grid().model();
    for (int row = 0; row < model->rowCount(); ++row)
        titles << model->index(row, 0).data().toString();
    return titles;
}

// A database null becomes an empty string here. An "" in an expected list of stored titles
// therefore stands for a movie without a title.
QStringList toStrings(const QVariantList& values)
{
    QStringList result;
    for (const QVariant& value : values)
        result << value.toString();
    return result;
}

void clickButton(catalogue::main::MainWindow& window, int number)
{
    QAction* button = window.browsing().toolbar().button(number);
    QWidget* widget = window.toolbar().widgetForAction(button);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void clickWidget(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// "menu" triggers the Edit menu's entry, "toolbar" clicks the toolbar button.
void runCommand(catalogue::main::MainWindow& window, const QString& how, const char* entry,
                int button)
{
    // Menu entries are found by object name, so capitals count: the tests pass "addnew" but
    // "Delete". Both ways must lead to the same command, and so the same expectations serve for
    // either.
    if (how == QLatin1String("menu"))
        window.findChild<QAction*>(QString::fromLatin1(entry))->trigger();
    else
        clickButton(window, button);
}

} // namespace

// Every test works on catalogue files of its own and then checks both sides: what the window shows
// and what is stored in the file. Message boxes and file choosers are answered from queues filled
// beforehand, so a test must queue its answer before it starts the command.
class RecordCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        platform::Twips::overrideDpi(96, 96);
        MessageBox::answerBoxesInTests();
        CommonDialog::answerInTests();
    }

    void init() { MessageBox::clearLastText(); }
    void cleanup()
    {
        // Leftover answers mean that a question or a chooser the test expected did not open. Both
        // queues are checked because they would carry over into the next test.
        QCOMPARE(MessageBox::queuedAnswers(), 0);
        QCOMPARE(CommonDialog::queuedAnswers(), 0);
    }

    // Add New lists all movies in the table's own order with a blank movie
    // stored at their end and current, whatever the view showed before.
    void addNewListsAllMoviesWithTheBlankOneCurrent_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("how");
        QTest::newRow("all movies, from the menu") << "all"
                                                   << "menu";
        QTest::newRow("DVDs only, from the toolbar") << "dvd"
                                                     << "toolbar";
        QTest::newRow("sorted by title descending") << "sorted"
                                                    << "menu";
    }
    void addNewListsAllMoviesWithTheBlankOneCurrent()
    {
        QFETCH(QString, view);
        QFETCH(QString, how);
        CatalogueFixture fixture(threeMovies());
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        catalogue::main::MainWindow& window = driver.window();
        // The views are set up by calling the browsing object directly, since the clicks are not
        // the subject here. Filter 2 is DVD; header 0 sorts by title, descending on the first use.
        if (view == "dvd")
            window.browsing().filterByMedia(2);
        if (view == "sorted")
            window.browsing().sortByHeader(0);
        // Add New switches the list to all movies but leaves the base query alone. Starting from
        // the DVD view, the record source becomes kAll while the base query still names the DVD
        // filter.
        const QString baseQuery = window.baseQuery();

        runCommand(window, how, "addnew", 3);

        QCOMPARE(window.movies().recordSource(), kAll);
        QCOMPARE(window.baseQuery(), baseQuery);
        QCOMPARE(gridTitles(window), (QStringList{"Alien", "Brazil", "Casablanca", ""}));
        // Rows count from zero, so the blank fourth movie is row 3 in the grid, in the record
        // selectors and in the stored table.
        QCOMPARE(window.grid().currentIndex().row(), 3);
        QCOMPARE(window.grid().recordSelectors()->currentRow(), 3);
        QCOMPARE(driver.controls().title->text(), QString());
        // The title box has the keyboard focus, so the user can type the new title straight away.
        QCOMPARE(QApplication::focusWidget(), driver.controls().title);
        QCOMPARE(driver.panelText(2), QStringLiteral("# of Movies: 4"));
        // Stored at once, before anything is typed, with no value of its own.
        QCOMPARE(fixture.storedColumn("Title").size(), 4);
        // This asks for a database null, not merely an empty text, and also shows that nothing was
        // copied from the movie that was current before.
        QVERIFY(fixture.stored(3, "Title").isNull());
        QVERIFY(fixture.stored(3, "Media").isNull());
        QVERIFY(fixture.stored(3, "Rated").isNull());
        QVERIFY(MessageBox::lastText().isEmpty());
    }

    // The first movie of the delivered empty catalogue: added, titled, kept.
    void firstMovieOfAnEmptyCatalogue()
    {
        CatalogueFixture fixture({});
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        catalogue::main::MainWindow& window = driver.window();
        // Filtering an empty catalogue and going back to all movies must work without a current
        // movie. The details are disabled until there is a movie they could belong to.
        window.browsing().filterByMedia(2);
        window.browsing().filterByMedia(1);
        QCOMPARE(driver.panelText(2), QStringLiteral("# of Movies: 0"));
        QVERIFY(!driver.controls().title->isEnabled());

        window.findChild<QAction*>("addnew")->trigger();
        QCOMPARE(driver.panelText(2), QStringLiteral("# of Movies: 1"));
        QCOMPARE(QApplication::focusWidget(), driver.controls().title);
        QTest::keyClicks(driver.controls().title, "Metropolis");
        // Leaving the box with Tab is what brings the typed title into the catalogue. The single
        // stored row shows that it went into the blank movie and did not create a second one.
        QTest::keyClick(driver.controls().title, Qt::Key_Tab);
        QCOMPARE(toStrings(fixture.storedColumn("Title")), QStringList{"Metropolis"});
        QVERIFY(MessageBox::lastText().isEmpty());
        QVERIFY(!window.statusPanels().showsProblem());
    }

    void addNewThatCannotBeStoredSaysWhy()
    {
        CatalogueFixture fixture(threeMovies());
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        // From here on the catalogue rejects changes with this text. The message must carry both
        // the program's own sentence and this reason, and neither the table nor the count may
        // grow.
        fixture.refuseChanges("disk full");
        MessageBox::queueAnswer(MessageBox::Answer::Ok);
        driver.window().records().addNewMovie();
        QVERIFY2(MessageBox::lastText().contains("could not be stored") &&
                     MessageBox::lastText().contains("disk full"),
                 qPrintable(MessageBox::lastText()));
        QCOMPARE(fixture.storedColumn("Title").size(), 3);
        QCOMPARE(driver.panelText(2), QStringLiteral("# of Movies: 3"));
    }

    // Delete asks first; a view of one movie leaves a blank movie behind.
    void deleteMovie_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("second of three, from the menu")
            << "all" << 1 << "menu" << QStringList{"Alien", "Casablanca"}
            << QStringList{"Alien", "Casablanca"};
        // Once Brazil is deleted the VHS view is empty, so a blank movie is stored. That movie has
        // no medium and does not match the filter, which is why three titles are stored but none
        // is listed. Without a filter, as in the next row, the blank movie is listed.
        QTest::newRow("only movie of the VHS view, from the toolbar")
            << "vhs" << 0 << "toolbar" << QStringList{"Alien", "Casablanca", ""} << QStringList{};
        QTest::newRow("only movie of the catalogue")
            << "one" << 0 << "menu" << QStringList{""} << QStringList{""};
        // A blank title sorts first; the movie chosen is still the one deleted.
        QTest::newRow("only movie, sorted by title")
            << "one sorted" << 0 << "toolbar" << QStringList{""} << QStringList{""};
    }
    void deleteMovie()
    {
        QFETCH(QString, view);
        QFETCH(int, row);
        QFETCH(QString, how);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, listed);
        // The views starting with "one" hold a single movie, Brazil.
        CatalogueFixture fixture(view.startsWith("one") ? QList<QVariantMap>{threeMovies()[1]}
                                                        : threeMovies());
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        catalogue::main::MainWindow& window = driver.window();
        if (view == "vhs")
            window.browsing().filterByMedia(3);
        if (view == "one sorted") {
            // The first call sorts descending and the second ascending. SQLite puts nulls first in
            // ascending order, so the blank movie would land above Brazil. Deleting by row
            // position would then remove the wrong one.
            window.browsing().sortByHeader(0);
            window.browsing().sortByHeader(0);
        }
        // Remembered to show that deleting keeps the filter and sort in force, unlike Add New,
        // which goes back to all movies.
        const QString recordSource = window.movies().recordSource();
        driver.clickCell(row);

        MessageBox::queueAnswer(MessageBox::Answer::Yes);
        runCommand(window, how, "Delete", 4);

        QCOMPARE(MessageBox::lastText(),
                 QStringLiteral("Are you sure you want to Delete this Movie?"));
        QCOMPARE(toStrings(fixture.storedColumn("Title")), stored);
        QCOMPARE(window.movies().recordSource(), recordSource);
        QCOMPARE(gridTitles(window), listed);
        // After the deletion the first listed movie is current, even when the second one was
        // deleted. An empty list has no current cell, which is expressed as -1.
        QCOMPARE(window.grid().currentIndex().isValid() ? window.grid().currentIndex().row() : -1,
                 listed.isEmpty() ? -1 : 0);
        QCOMPARE(driver.panelText(2), QStringLiteral("# of Movies: %1").arg(listed.size()));
    }

    void deleteAnsweredNoChangesNothing()
    {
        CatalogueFixture fixture(threeMovies());
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        driver.clickCell(2);
        // A made-up text makes any recount visible. The right number would be 3 before and after,
        // so comparing with the real count could not tell whether the panel had been written
        // again.
        driver.window().statusPanels().setCount(QStringLiteral("# of Movies: as it was"));
        MessageBox::queueAnswer(MessageBox::Answer::No);
        driver.window().records().deleteMovie();
        QCOMPARE(fixture.storedColumn("Title").size(), 3);
        QCOMPARE(driver.window().grid().currentIndex().row(), 2);
        QCOMPARE(driver.panelText(2), QStringLiteral("# of Movies: as it was"));
    }

    // Nothing to delete: no question, no message, nothing stored.
    void deleteOnAnEmptyViewDoesNothing()
    {
        CatalogueFixture fixture(threeMovies());
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        // No movie in this catalogue is a VCD, so the view is empty. The command is tried both
        // directly and through its button. No answer is queued, and the last message must still be
        // empty afterwards.
        driver.window().browsing().filterByMedia(4);
        driver.window().records().deleteMovie();
        clickButton(driver.window(), 4);
        QVERIFY(MessageBox::lastText().isEmpty());
        QCOMPARE(fixture.storedColumn("Title").size(), 3);
    }

    // The chooser opens in Covers with the five file types in their order.
    void addCoverOffersTheFiveFileTypes()
    {
        CatalogueFixture fixture(threeMovies());
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        // An empty file name acts as Cancel. Only the request the program made is of interest
        // here.
        CommonDialog::queueFileName({});
        clickWidget(driver.controls().addCover);
        const CommonDialog::FileRequest asked = CommonDialog::lastFileRequest();
        QCOMPARE(asked.title, QStringLiteral("Select Cover Image"));
        // Canonical paths are compared because the temporary folder may be reached through a
        // symbolic link, which would make two spellings of the same folder differ.
        QCOMPARE(QDir(asked.folder).canonicalPath(),
                 QDir(QDir(fixture.programFolder()).filePath("Covers")).canonicalPath());
        QStringList described;
        QList<QStringList> patterns;
        for (const CommonDialog::FileType& type : asked.types) {
            described << type.description;
            patterns << type.patterns;
        }
        QCOMPARE(described,
                 (QStringList{"JPEG Images (*.jpg)", "Bitmaps (*.bmp, *.dib)", "Gif Images (*.gif)",
                              "Metafiles (*.wmf, *.emf)", "All Files (*.*)"}));
        QCOMPARE(patterns,
                 (QList<QStringList>{
                     {"*.jpg"}, {"*.bmp", "*.dib"}, {"*.gif"}, {"*.wmf", "*.emf"}, {"*.*"}}));
    }

    // A chosen cover shows at once and is stored with the movie it was
    // chosen for when the user moves on; every format the chooser offers.
    void chosenCoverIsShownAndStoredWithItsMovie_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::newRow("GIF") << fixturePicture("cover.gif");
        QTest::newRow("WMF") << fixturePicture("cover.wmf");
        QTest::newRow("EMF") << fixturePicture("cover.emf");
    }
    void chosenCoverIsShownAndStoredWithItsMovie()
    {
        QFETCH(QString, picture);
        CatalogueFixture fixture(threeMovies());
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        CommonDialog::queueFileName(picture);
        clickWidget(driver.controls().addCover);
        // The expected size comes from the same loader, so the check is that the picture is shown
        // at its own size, whatever the format.
        QCOMPARE(driver.controls().cover->pixmap().size(),
                 platform::PictureLoader::fromFile(picture)->size());
        // Choosing a cover changes only the details at first; the file still holds null. Moving to
        // the second movie writes the path, and it must go to row 0, which is being left, not to
        // row 1, which becomes current.
        QVERIFY(fixture.stored(0, "CoverLocation").isNull());

        driver.clickCell(1);
        QCOMPARE(fixture.stored(0, "CoverLocation").toString(), picture);
        QVERIFY(fixture.stored(1, "CoverLocation").isNull());
        QVERIFY(driver.controls().cover->pixmap().isNull());
    }

    // Cancel, or a file that is no picture, leaves the cover as it was.
    void coverStaysWhenNothingUsableIsChosen_data()
    {
        QTest::addColumn<QByteArray>("content"); // null: the chooser is cancelled
        QTest::newRow("cancelled") << QByteArray();
        QTest::newRow("not a picture") << QByteArray("just some text");
    }
    void coverStaysWhenNothingUsableIsChosen()
    {
        QFETCH(QByteArray, content);
        // The movie's cover path must be known before its catalogue is created. This first fixture
        // only provides a folder for the picture; the window runs on the second one, and both live
        // until the test ends.
        CatalogueFixture fixture({});
        const QString cover = writtenCover(
            QDir(fixture.programFolder()).filePath("Covers/alien.jpg"), {30, 40}, Qt::red);
        CatalogueFixture withCover({{{"Title", "Alien"}, {"CoverLocation", cover}}});
        WindowDriver driver(withCover.programFolder());
        QVERIFY(driver.isOpen());
        QString chosen;
        if (!content.isNull()) {
            // The name ends in .jpg although the content is text, so the file can be turned down
            // only for what it contains.
            chosen = QDir(withCover.programFolder()).filePath("notes.jpg");
            QFile file(chosen);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        CommonDialog::queueFileName(chosen);
        clickWidget(driver.controls().addCover);
        // The size tells the covers apart: 30 by 40 is the red cover the movie already had.
        QCOMPARE(driver.controls().cover->pixmap().size(), QSize(30, 40));
        QCOMPARE(driver.controls().coverLocation->text(), cover);
        if (!content.isNull()) {
            // The refusal is reported in the tooltip of the first status panel and not in a
            // message box, so no answer is queued for it.
            const QString said = driver.window().statusPanels().panel(1)->toolTip();
            QVERIFY2(said.contains("notes.jpg") && said.contains("not a picture"),
                     qPrintable(said));
        }
        // Another cell of the same movie is clicked. The rejected file name must not reach the
        // catalogue this way either.
        driver.clickCell(0, 1);
        QCOMPARE(withCover.stored(0, "CoverLocation").toString(), cover);
    }

    // Delete Cover stores the placeholder's full path at once.
    void deleteCoverStoresThePlaceholderAtOnce()
    {
        CatalogueFixture fixture(threeMovies());
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        clickWidget(driver.controls().deleteCover);
        const QString placeholder = QDir(fixture.programFolder()).filePath("Covers/None.jpg");
        // The file is read before any move to another movie: unlike a chosen cover, the deletion
        // does not wait for the user to move on.
        QCOMPARE(fixture.stored(0, "CoverLocation").toString(), placeholder);
        QCOMPARE(driver.controls().cover->pixmap().size(), QSize(186, 240));
        // Leaving the program is another moment at which pending details could be written, so the
        // stored path is checked once more afterwards.
        driver.window().findChild<QAction*>("Exit")->trigger();
        QCOMPARE(fixture.stored(0, "CoverLocation").toString(), placeholder);
    }

    // A catalogue from another machine names its covers by a path that does
    // not exist here; the Covers folder of this program folder has them.
    void coverFromAnotherMachineIsFoundInCovers()
    {
        // The stored path has backslashes and the name in capitals, while the file in Covers is
        // alien.jpg. Finding it takes splitting off the last part at the backslash and ignoring
        // case.
        const QString stored = QStringLiteral("C:\\Program Files\\Movies\\Covers\\ALIEN.jpg");
        CatalogueFixture fixture(
            {{{"Title", "Alien"}, {"CoverLocation", stored}},
             {{"Title", "Brazil"}, {"CoverLocation", "D:\\gone\\brazil.gif"}}});
        writtenCover(QDir(fixture.programFolder()).filePath("Covers/alien.jpg"), {32, 48},
                     Qt::green);
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        QCOMPARE(driver.controls().cover->pixmap().size(), QSize(32, 48));
        driver.window().records().viewCover();
        QCOMPARE(driver.window().records().coverViewer()->picture()->pixmap().size(),
                 QSize(32, 48));

        // Going to the next movie and back gives the program a chance to save. The path where the
        // cover was found is for display only, so the stored text must stay exactly as it came
        // from the other machine.
        driver.clickCell(1);
        driver.clickCell(0);
        QCOMPARE(fixture.stored(0, "CoverLocation").toString(), stored);
        driver.window().records().viewCover();
        QCOMPARE(driver.window().records().coverViewer()->picture()->pixmap().size(),
                 QSize(32, 48));
        driver.window().records().coverViewer()->close();
    }

    // One viewer, brought to the front; the picture at its own size from the
    // top left of its box, clipped; it does not follow later moves.
    void viewCoverShowsThePictureAtItsOwnSize()
    {
        // As above, this fixture only lends its folder for the large picture, because the path has
        // to go into the second catalogue.
        CatalogueFixture fixture({});
        const QString large = writtenCover(
            QDir(fixture.programFolder()).filePath("Covers/large.jpg"), {400, 500}, Qt::blue);
        CatalogueFixture movies(
            {{{"Title", "Alien"}, {"CoverLocation", large}},
             {{"Title", "Brazil"}, {"CoverLocation", fixturePicture("cover.gif")}}});
        WindowDriver driver(movies.programFolder());
        QVERIFY(driver.isOpen());
        // A click on the cover, as a screen reader's press does.
        QAccessibleInterface* cover =
            QAccessible::queryAccessibleInterface(driver.controls().cover);
        QCOMPARE(cover->text(QAccessible::Name), QStringLiteral("Cover"));
        cover->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The viewer may open only after the press has returned, so this waits with the event loop
        // running and does not look just once.
        QTRY_VERIFY(driver.window().records().coverViewer());
        catalogue::dialogs::CoverViewer* viewer = driver.window().records().coverViewer();
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->objectName(), QStringLiteral("MovieCover"));
        QCOMPARE(viewer->windowTitle(), QStringLiteral("View Cover"));
        // The title bar has no close button, so the two ways out tested here are the Close button
        // and Escape.
        QVERIFY(!(viewer->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!viewer->isModal());
        QLabel* picture = viewer->picture();
        // The box is smaller than the 400 by 500 picture. The pixmap keeps its full size and the
        // label cuts it off at the right and bottom, so nothing is scaled.
        QCOMPARE(picture->geometry(), QRect(8, 8, 233, 305));
        QCOMPARE(picture->pixmap().size(), QSize(400, 500));
        QCOMPARE(picture->alignment(), Qt::AlignLeft | Qt::AlignTop);
        QCOMPARE(viewer->closeButton()->text(), QStringLiteral("Close"));
        QCOMPARE(viewer->closeButton()->geometry(), QRect(160, 320, 73, 25));

        // Moving to Brazil leaves the blue picture in place. Only asking for the cover again loads
        // the new one, 60 by 80, and it goes into the viewer that is already open.
        driver.clickCell(1);
        QCOMPARE(picture->pixmap().size(), QSize(400, 500));
        clickWidget(driver.controls().cover);
        QCOMPARE(driver.window().records().coverViewer(), viewer);
        // The window system activates windows in its own time, so the comparison is repeated until
        // it holds or times out.
        QTRY_COMPARE(QApplication::activeWindow(), viewer);
        QCOMPARE(picture->pixmap().size(), QSize(60, 80));

        clickWidget(viewer->closeButton());
        // After closing, coverViewer() goes back to null. The old viewer and picture pointers must
        // not be used from here on, which is why the next step fetches the viewer again.
        QTRY_VERIFY(!driver.window().records().coverViewer());
        // Escape closes and releases it as well.
        driver.window().records().viewCover();
        viewer = driver.window().records().coverViewer();
        QTest::keyClick(viewer, Qt::Key_Escape);
        QTRY_VERIFY(!driver.window().records().coverViewer());
    }

    void viewerNamesACoverItCannotShow_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("said");
        QTest::newRow("missing") << "/nowhere/alien.jpg"
                                 << "does not exist";
        QTest::newRow("unreadable") << "notes.jpg"
                                    << "cannot be read";
        QTest::newRow("no cover") << ""
                                  << "no cover picture";
    }
    void viewerNamesACoverItCannotShow()
    {
        QFETCH(QString, stored);
        QFETCH(QString, said);
        CatalogueFixture fixture({});
        if (stored == "notes.jpg") {
            // The relative name in the data row becomes a full path in the fixture's folder, so
            // the viewer meets a file that exists but holds no picture.
            stored = QDir(fixture.programFolder()).filePath(stored);
            QFile file(stored);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a picture");
        }
        CatalogueFixture movies({{{"Title", "Alien"}, {"CoverLocation", stored}}});
        WindowDriver driver(movies.programFolder());
        QVERIFY(driver.isOpen());
        driver.window().records().viewCover();
        QLabel* picture = driver.window().records().coverViewer()->picture();
        QVERIFY(picture->pixmap().isNull());
        QVERIFY2(picture->text().contains(said), qPrintable(picture->text()));
        // When a path is stored, the text must also name the file, so the user knows which one is
        // meant. Without a path there is no name to give.
        if (!stored.isEmpty())
            QVERIFY(picture->text().contains(QFileInfo(stored).fileName()));
        driver.window().records().coverViewer()->close();
    }

    // The whole title, as it stands in the box, is the one value of `title`.
    void lookupOnImdbSendsTheWholeTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("how");
        QTest::newRow("plain") << "Alien"
                               << "button";
        QTest::newRow("blanks") << "The Good, the Bad and the Ugly"
                                << "toolbar";
        QTest::newRow("ampersand") << "Bill & Ted's Excellent Adventure"
                                   << "button";
        // These characters have a meaning of their own in an address: # starts a fragment and +
        // can be read as a blank. The title must arrive encoded, as
        // C%2B%2B%20%231%3A%20a%3Db%2Bc%3F.
        QTest::newRow("number sign and plus") << "C++ #1: a=b+c?"
                                              << "button";
        QTest::newRow("accented") << QStringLiteral("Amélie") << "toolbar";
        QTest::newRow("empty") << ""
                               << "button";
    }
    void lookupOnImdbSendsTheWholeTitle()
    {
        QFETCH(QString, title);
        QFETCH(QString, how);
        CatalogueFixture fixture(threeMovies());
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        // The search uses the text in the box. The comparison near the end shows that it does so
        // without storing that text: the first movie is still called Alien.
        driver.controls().title->setText(title); // typed, not saved: it counts

        UrlCatcher catcher;
        // The handler takes https addresses in place of the browser, so it has to be registered
        // before the click. It is removed again directly afterwards, because the catcher exists
        // only within this test.
        QDesktopServices::setUrlHandler("https", &catcher, "open");
        if (how == "button")
            clickWidget(driver.controls().lookupOnImdb);
        else
            clickButton(driver.window(), 8);
        QDesktopServices::unsetUrlHandler("https");

        QCOMPARE(catcher.urls.size(), 1);
        const QUrl url = catcher.urls.first();
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        QCOMPARE(url.host(), QStringLiteral("www.imdb.com"));
        QCOMPARE(url.path(), QStringLiteral("/Tsearch"));
        const QUrlQuery query(url);
        // A single query item proves that an ampersand in the title did not split it. The decoded
        // value is then compared with the title, and the encoded form with Qt's own percent
        // encoding.
        QCOMPARE(query.queryItems().size(), 1);
        QCOMPARE(query.queryItems().first().first, QStringLiteral("title"));
        QCOMPARE(query.queryItemValue("title", QUrl::FullyDecoded), title);
        QCOMPARE(url.query(QUrl::FullyEncoded),
                 QStringLiteral("title=") + QString::fromLatin1(QUrl::toPercentEncoding(title)));
        QCOMPARE(fixture.stored(0, "Title").toString(), QStringLiteral("Alien"));
        QCOMPARE(driver.controls().lookupOnImdb->toolTip(), QStringLiteral("Search on IMDb"));
    }
};

// Focus, activation and dialogs need a full QApplication, which this macro creates before it runs
// the tests.
QTEST_MAIN(RecordCommandsTest)
#include "tst_recordcommands.moc"
