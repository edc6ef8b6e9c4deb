// The main window as a whole: its frame, places, menus, grid, status bar,
// help, web link and star pictures, and starting on a missing catalogue.
#include "catalogue/data/CatalogueLocation.h"
#include "catalogue/data/DataSource.h"
#include "catalogue/main/LinkLabel.h"
#include "catalogue/main/MediaFilterBar.h"
#include "catalogue/main/MessageBox.h"
#include "catalogue/main/MovieBrowsing.h"
#include "catalogue/main/MovieGrid.h"
#include "catalogue/main/PictureFile.h"
#include "catalogue/main/ProgramStart.h"
#include "catalogue/main/StatusPanels.h"
#include "catalogue/widgets/BoundLineEdit.h"
#include "catalogue/widgets/RecordSelectorHeader.h"
#include "CatalogueFixture.h"
#include "platform/Twips.h"
#include "WindowDriver.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using catalogue::main::MessageBox;

// Receives the addresses the program hands to the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // The addresses stand in the order they came, so comparing the whole list also shows that
    // nothing was opened twice.
    QList<QUrl> urls;

public slots:
    // QDesktopServices finds this slot by its name as text and passes one QUrl. Renaming it or
    // changing its parameter still compiles, but the address no longer arrives.
    void open(const QUrl& url) { urls << url; }
};

// Most tests here build a CatalogueFixture, open the main window on its program folder through a
// WindowDriver, act on the window, and then check what it shows against what the fixture finds
// stored. The fixture is declared before the driver, so the window is destroyed first, while the
// fixture it works on still exists. Tests of a failing start call ProgramStart::run() instead and
// read its exit code and the last message. Message boxes are shared by the whole run, so init()
// and cleanup() keep one test's texts and answers away from the next.
class MainWindowTest : public QObject
{
    Q_OBJECT

private:
    // The order matters: rows 0, 1 and 2 in the tests below are Alien, Brazil and Casablanca.
    // Alien's MyRating of 4 is the number of stars expected while it is the current movie. Each
    // movie has a different medium, so a media filter leaves one row or none.
    static QList<QVariantMap> threeMovies()
    {
        return {{{"Title", "Alien"}, {"Media", "DVD"}, {"Rated", 1}, {"MyRating", 4}},
                {{"Title", "Brazil"}, {"Media", "VHS"}, {"Rated", 0}, {"MyRating", 0}},
                {{"Title", "Casablanca"}, {"Media", "Laser"}}};
    }

private slots:
    void initTestCase()
    {
        // At 96 dots per inch a pixel is 1440 / 96 = 15 twips. The pixel places in the tests rest
        // on this, whatever screen they run on, and it must be set before the first window is
        // built.
        platform::Twips::overrideDpi(96, 96);
        // No user is there to close a box, so the answers come from a queue that each test fills
        // beforehand.
        MessageBox::answerBoxesInTests();
    }

    // Without this, a check that no message appeared could fail on the text of an earlier test.
    void init() { MessageBox::clearLastText(); }
    // An answer left in the queue means that an expected message never came. It fails the test
    // here, before the next test could use it up.
    void cleanup() { QCOMPARE(MessageBox::queuedAnswers(), 0); }

    void windowHasItsCaptionFrameAndPlace()
    {
        CatalogueFixture fixture(threeMovies());
        QVERIFY(fixture.isValid());
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        catalogue::main::MainWindow& window = driver.window();
        QCOMPARE(window.objectName(), QStringLiteral("Main"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Reelhaus Movie Collection"));
        // Equal smallest and largest sizes mean that the user cannot resize the window.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(window.pos(), QPoint(95, 140));
        QCOMPARE(window.centralWidget()->size(), QSize(738, 509));
    }

    // Each row gives an object name and its rectangle in pixels at the fixed 96 dpi. The
    // rectangles are relative to the widget's parent, not to the window: the title at (48, 16)
    // would otherwise lie under the toolbar strip, which covers y 0 to 23.
    void controlsStandInTheirPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("pixels");
        QTest::newRow("toolbar strip") << "Toolbar1" << QRect(0, 0, 738, 24);
        QTest::newRow("grid") << "DBGrid1" << QRect(72, 24, 665, 201);
        QTest::newRow("details frame") << "Frame1" << QRect(0, 224, 737, 273);
        QTest::newRow("title") << "Text1" << QRect(48, 16, 185, 19);
        QTest::newRow("minutes spinner") << "UpDown1" << QRect(592, 16, 16, 17);
        QTest::newRow("cover") << "CoverImg" << QRect(416, 48, 97, 125);
        QTest::newRow("fifth star") << "Image5" << QRect(704, 144, 31, 24);
        QTest::newRow("rating slider") << "Slider1" << QRect(584, 168, 145, 17);
        QTest::newRow("plot") << "Text6" << QRect(16, 112, 393, 41);
        QTest::newRow("IMDb button") << "Command1" << QRect(424, 216, 89, 25);
        QTest::newRow("web link") << "Label24" << QRect(424, 248, 97, 17);
        QTest::newRow("date lent") << "DTPicker3" << QRect(584, 248, 129, 17);
    }
    void controlsStandInTheirPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QRect, pixels);
        CatalogueFixture fixture(threeMovies());
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        // The search goes through nested widgets too, so a control is found by name whichever
        // frame holds it.
        auto* widget = driver.window().findChild<QWidget*>(name);
        QVERIFY2(widget, qPrintable(name));
        QCOMPARE(widget->geometry(), pixels);
    }

    // The free place is 72 pixels wide and runs from y 24 to 223. The grid starts at x 72 and the
    // details frame at y 3360 / 15 = 224, so both touch it without intersecting it.
    void filterBarPlaceStaysFree()
    {
        CatalogueFixture fixture(threeMovies());
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        QWidget* area = driver.window().centralWidget();
        // The frame below overlaps the bar's last pixel row (3360 < 3375 twips).
        const QRect freePlace(0, 24, 72, 200);
        // Only the media filter bar (or the notice standing in for it) is there.
        const QWidget* bar = driver.window().browsing().filterBar().widget();
        QVERIFY(bar);
        // Just the direct children are tested, because their geometry is in the coordinates of the
        // central widget. Widgets deeper down count from their own parents and could seem to lie
        // in the free place.
        for (QWidget* child : area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            QVERIFY2(child == bar || !child->geometry().intersects(freePlace),
                     qPrintable(child->objectName()));
    }

    // The first text is the action's object name, by which the test finds it, and the second its
    // caption. The ampersand before the shortcut letter belongs to the comparison.
    void menusCarryTheirCaptions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        const QList<std::pair<const char*, const char*>> entries{
            {"pbt", "By Title"},
            {"pbg", "By Genre"},
            {"pbl", "By Location"},
            {"pgr", "By Rating"},
            {"pbm", "By Media"},
            {"pbmr", "By MyRating"},
            {"bmn", "By Movie No."},
            {"lo", "Lent Out"},
            {"Exit", "E&xit"},
            {"addnew", "&Add New"},
            {"Delete", "&Delete"},
            {"Search", "&Search"},
            {"mnuRating", "Edit Ra&ting"},
            {"mnuGenre", "Edit Genr&e"},
            {"mnuPicFormat", "Edir &Picture Format"},
            {"mnuAudioFormat", "Edit Au&dio Format"},
            {"topics", "Help &Topics"},
            {"about", "Abou&t"}};
        // The name also serves as the label of the data row. Qt Test turns both plain C strings
        // into the QString values that the columns declare.
        for (const auto& [name, caption] : entries)
            QTest::newRow(name) << name << caption;
    }
    void menusCarryTheirCaptions()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        // The window is neither opened on a catalogue nor shown. The menus are made by its
        // constructor, so an arbitrary folder is enough.
        catalogue::main::MainWindow window(QDir::tempPath());
        auto* action = window.findChild<QAction*>(name);
        QVERIFY2(action, qPrintable(name));
        QCOMPARE(action->text(), caption);
    }

    void menuBarHoldsFourMenusInOrder()
    {
        catalogue::main::MainWindow window(QDir::tempPath());
        QStringList captions;
        // The actions come in the order of the menu bar, so the comparison below also catches a
        // menu that is added, missing or moved.
        for (QAction* action : window.menuBar()->actions())
            captions << action->text();
        QCOMPARE(captions, QStringList({"&File", "E&dit", "Too&ls", "&Help"}));
        // These two are not among the four top captions, so they are looked up by name among the
        // window's descendants.
        QCOMPARE(window.findChild<QMenu*>("Print")->title(), QStringLiteral("P&rint"));
        QCOMPARE(window.findChild<QMenu*>("mnuAdmin")->title(), QStringLiteral("A&dmin"));
    }

    void gridShowsEightColumnsWithTheirWidths()
    {
        CatalogueFixture fixture(threeMovies());
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        catalogue::main::MovieGrid& grid = driver.window().grid();
        const QStringList names{"Title", "Rating",   "Genre",    "Length",
                                "Media", "MyRating", "Location", "MovieNumber"};
        // The widths are in twips and are converted by the same function for every column. Title,
        // for example, has 3660 twips, which is 244 pixels at 15 twips a pixel.
        const QList<int> twips{3660, 810, 1095, 720, 645, 795, 1965, 1260};
        QCOMPARE(grid.model()->columnCount(), 8);
        for (int column = 0; column < 8; ++column) {
            QCOMPARE(grid.model()->headerData(column, Qt::Horizontal).toString(), names[column]);
            QCOMPARE(grid.columnWidth(column), platform::Twips::toPixelsX(twips[column]));
        }
        QCOMPARE(grid.model()->rowCount(), 3);
        // The last row shows that the movies stand in the order in which the fixture was given
        // them.
        QCOMPARE(grid.model()->index(2, 0).data().toString(), QStringLiteral("Casablanca"));
        // Cells cannot be edited in place, and the fixed section mode on the next line keeps the
        // user from dragging the row heights.
        QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(grid.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    }

    void recordSelectorMarksTheCurrentRow()
    {
        CatalogueFixture fixture(threeMovies());
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        // The first movie is current as soon as the window is open, before any click.
        QCOMPARE(driver.window().grid().recordSelectors()->currentRow(), 0);
        // The arguments are row and column: the marker must follow the row while the grid keeps
        // the clicked column.
        driver.clickCell(2, 3);
        QCOMPARE(driver.window().grid().recordSelectors()->currentRow(), 2);
        QCOMPARE(driver.window().grid().currentColumn(), 3);
    }

    // The grid deletes, without asking, only a row chosen with its record
    // selector; the Delete key in a cell deletes nothing.
    void deleteKeyDeletesOnlyARowChosenByItsRecordSelector()
    {
        CatalogueFixture fixture(threeMovies());
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        catalogue::main::MovieGrid& grid = driver.window().grid();
        // This makes Brazil's row current through one of its cells, without choosing the row by
        // its selector.
        driver.clickCell(1);
        QTest::keyClick(&grid, Qt::Key_Delete);
        // Brazil is still the second stored movie, so the key deleted nothing.
        QCOMPARE(fixture.stored(1, "Title").toString(), QStringLiteral("Brazil"));

        driver.clickRecordSelector(1);
        // This holds only if every cell of the row is selected, which tells the choice of a row
        // from a current cell.
        QVERIFY(grid.selectionModel()->isRowSelected(1, {}));
        QTest::keyClick(&grid, Qt::Key_Delete);
        // With Brazil gone, Casablanca moves up from index 2 to index 1 in the stored catalogue.
        QCOMPARE(fixture.stored(1, "Title").toString(), QStringLiteral("Casablanca"));
        QVERIFY(MessageBox::lastText().isEmpty());
        // Two movies are left, yet the panel is expected to keep the count of 3 that it showed
        // before the deletion.
        QCOMPARE(driver.panelText(2), QStringLiteral("# of Movies: 3"));
    }

    // A value that cannot be stored keeps the user on its movie: the
    // highlight, the record marker and the panel all stay there, and the
    // Delete key has no other row to act on.
    void refusedMoveKeepsTheHighlightOnTheEditedMovie()
    {
        CatalogueFixture fixture(threeMovies());
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        catalogue::main::MovieGrid& grid = driver.window().grid();
        const auto& c = driver.controls();
        driver.clickInto(c.minutes);
        QTest::keyClicks(c.minutes, "abc");
        // Tab leaves the field and so starts the attempt to store "abc". The problem must already
        // be in the panel before the moves are tried.
        QTest::keyClick(c.minutes, Qt::Key_Tab);
        QVERIFY(driver.window().statusPanels().showsProblem());

        // Three ways to leave the row are tried in turn: a click in a cell, a click on a record
        // selector and an arrow key. Each must be refused.
        driver.clickCell(2, 1);
        driver.clickRecordSelector(2);
        QTest::keyClick(&grid, Qt::Key_Down);
        QCOMPARE(grid.currentIndex().row(), 0);
        QCOMPARE(grid.recordSelectors()->currentRow(), 0);
        // Every selected cell must be in row 0. An empty selection passes as well, since no other
        // row is then open to the Delete key.
        for (const QModelIndex& selected : grid.selectionModel()->selectedIndexes())
            QCOMPARE(selected.row(), 0);
        QCOMPARE(c.title->text(), QStringLiteral("Alien"));
        // The refused text stays in the field, so the user can correct it instead of typing it
        // again.
        QCOMPARE(c.minutes->text(), QStringLiteral("abc"));

        QTest::keyClick(&grid, Qt::Key_Delete);
        // Casablanca at index 2 proves that nothing was deleted: with any of the three movies
        // gone, there would be no third one.
        QCOMPARE(fixture.stored(2, "Title").toString(), QStringLiteral("Casablanca"));
        QCOMPARE(fixture.stored(0, "Title").toString(), QStringLiteral("Alien"));
    }

    // Tab and Shift+Tab leave the grid for the next and the previous
    // control; the arrow keys move between its cells.
    void tabLeavesTheGridAndArrowsMoveBetweenCells()
    {
        CatalogueFixture fixture(threeMovies());
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        catalogue::main::MovieGrid& grid = driver.window().grid();
        driver.clickCell(0);
        grid.setFocus(Qt::MouseFocusReason);
        // The cell moves from (0, 0) by Right to (0, 1) and by Down to (1, 1), which is the
        // position that Tab must then leave alone.
        QTest::keyClick(&grid, Qt::Key_Right);
        QTest::keyClick(&grid, Qt::Key_Down);
        QCOMPARE(grid.currentIndex(), grid.model()->index(1, 1));

        QTest::keyClick(&grid, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), driver.controls().title);
        QCOMPARE(grid.currentIndex(), grid.model()->index(1, 1));
        // The way back is tested from the title field, so the two controls must follow each other
        // in both directions.
        QTest::keyClick(driver.controls().title, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), &grid);
        QTest::keyClick(&grid, Qt::Key_Backtab);
        // Which control comes before the grid is left open. It matters that the focus leaves while
        // the current cell stays.
        QVERIFY(QApplication::focusWidget() != &grid);
        QCOMPARE(grid.currentIndex(), grid.model()->index(1, 1));
    }

    void statusBarShowsNameCountAndDate()
    {
        CatalogueFixture fixture(threeMovies());
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        QCOMPARE(driver.panelText(1), QStringLiteral("Reelhaus Movie Collection  v 1.5.3"));
        QCOMPARE(driver.panelText(2), QStringLiteral("# of Movies: 3"));
        // The expected date is built with the locale of the running test, so no fixed date format
        // is assumed.
        QCOMPARE(driver.panelText(3),
                 QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
        QCOMPARE(driver.window().statusPanels().panel(1)->width(), 532);
    }

    void emptyCatalogueCountsNoMovies()
    {
        CatalogueFixture fixture({});
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        QCOMPARE(driver.panelText(2), QStringLiteral("# of Movies: 0"));
    }

    // On an empty list the borrower "Nobody" has no movie to go to: filters,
    // sorts and activations go on without a message.
    void emptyListTakesFiltersWithoutAMessage_data()
    {
        // The column emptyingFilter is the media filter that leaves no rows, and count is the
        // number of movies expected once filter 1 shows the whole list again: 0 for the empty
        // catalogue and 3 for the filled one.
        QTest::addColumn<bool>("filled");
        QTest::addColumn<int>("emptyingFilter");
        QTest::addColumn<int>("count");
        QTest::newRow("delivered empty catalogue") << false << 2 << 0;
        QTest::newRow("filter that matches nothing") << true << 4 << 3;
    }
    void emptyListTakesFiltersWithoutAMessage()
    {
        QFETCH(bool, filled);
        QFETCH(int, emptyingFilter);
        QFETCH(int, count);
        CatalogueFixture fixture(filled ? threeMovies() : QList<QVariantMap>{});
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        catalogue::main::MovieBrowsing& browsing = driver.window().browsing();
        browsing.filterByMedia(emptyingFilter);
        QCOMPARE(driver.panelText(2), QStringLiteral("# of Movies: 0"));
        // Help is opened and closed so that the following activation is a return from another
        // window of the program, made while the list is empty.
        driver.window().showHelpTopics();
        driver.window().helpViewer()->close();
        QVERIFY(driver.reactivate());
        // The filters and the sort follow each other without a check between them. The checks at
        // the end catch a message or a panel problem from any of these steps.
        browsing.filterByMedia(3);
        browsing.sortByCurrentColumn(Qt::AscendingOrder);
        browsing.filterByMedia(1);
        QCOMPARE(driver.panelText(2), QStringLiteral("# of Movies: %1").arg(count));
        QVERIFY2(MessageBox::lastText().isEmpty(), qPrintable(MessageBox::lastText()));
        QVERIFY(!driver.window().statusPanels().showsProblem());
    }

    // Activation is the return to the main window from another window of
    // the program; coming back from another program is none.
    void returningFromAnotherProgramIsNoActivation()
    {
        CatalogueFixture fixture(threeMovies());
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        driver.window().browsing().filterByMedia(2);
        // Alien has 4 stars, so 0 is a mark that a real activation would overwrite. Together with
        // the filter it shows whether activation code ran.
        driver.window().details().showStars(0);

        QVERIFY(driver.returnFromAnotherProgram());
        QCOMPARE(driver.window().baseQuery(), catalogue::main::MovieBrowsing::mediaFilterQuery(2));
        QCOMPARE(driver.window().details().starsShown(), 0);
        // Sorting must work on the filtered query: one row is still listed afterwards, not three.
        driver.window().browsing().sortByCurrentColumn(Qt::AscendingOrder);
        QCOMPARE(driver.window().grid().model()->rowCount(), 1);

        // The same window now gets a real activation, which drops the filter and brings back
        // Alien's 4 stars. This shows that the checks above could have failed.
        QVERIFY(driver.reactivate());
        QCOMPARE(driver.window().baseQuery(), QStringLiteral("Select * From Movies"));
        QCOMPARE(driver.window().details().starsShown(), 4);
    }

    // A value that cannot be stored stops a filter with the reason, in the
    // words of the panel; the catalogue file is not blamed.
    void filterAfterAValueThatCannotBeStoredSaysWhyTheMovieWasNotSaved()
    {
        CatalogueFixture fixture(threeMovies());
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        const auto& c = driver.controls();
        driver.clickInto(c.purchasePrice);
        QTest::keyClicks(c.purchasePrice, "abc");

        // The answer must be queued before the filter is called, because the message appears and
        // is answered within that call.
        MessageBox::queueAnswer(MessageBox::Answer::Ok);
        driver.window().browsing().filterByMedia(2);
        const QString said = MessageBox::lastText();
        QVERIFY2(said.contains("could not be saved") && said.contains("Purchase Price") &&
                     said.contains("abc"),
                 qPrintable(said));
        QVERIFY2(!said.contains("could not be read") && !said.contains("catalogue file"),
                 qPrintable(said));
        // The list still comes from the whole table with its three rows, so the filter was given
        // up before it changed anything.
        QCOMPARE(driver.window().movies().recordSource(), QStringLiteral("Movies"));
        QCOMPARE(driver.window().grid().model()->rowCount(), 3);
        QCOMPARE(c.purchasePrice->text(), QStringLiteral("abc"));
    }

    void activationLoadsTheStarFileAndKeepsTheBuiltInStarWithoutIt()
    {
        CatalogueFixture fixture(threeMovies());
        const QImage fromFile(QDir(fixture.programFolder()).filePath("ect/star.gif"));
        const QImage builtIn = catalogue::main::PictureFile::builtInStar().toImage();
        QVERIFY(!fromFile.isNull() && !builtIn.isNull());
        // The two pictures must differ, or the comparisons below could not tell which of them is
        // shown. Both are brought to one pixel format first, because QImage can count images of
        // different formats as unequal even when they look alike.
        QVERIFY(fromFile.convertToFormat(QImage::Format_ARGB32_Premultiplied) !=
                builtIn.convertToFormat(QImage::Format_ARGB32_Premultiplied));

        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        const auto starImage = [&] {
            return driver.controls().stars[0]->pixmap().toImage().convertToFormat(
                QImage::Format_ARGB32_Premultiplied);
        };
        QCOMPARE(starImage(), fromFile.convertToFormat(QImage::Format_ARGB32_Premultiplied));

        // This second window is built while the star file still exists, but it is never opened or
        // activated. That it shows the built-in star proves that the constructor does not read the
        // file.
        catalogue::main::MainWindow other(fixture.programFolder());
        fixture.removeFile("ect/star.gif");
        QVERIFY(!other.details().controls().stars[0]->pixmap().isNull());
        QCOMPARE(other.details().controls().stars[0]->pixmap().toImage().convertToFormat(
                     QImage::Format_ARGB32_Premultiplied),
                 builtIn.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }

    void everyActivationReadsTheStarFileAgain()
    {
        CatalogueFixture fixture(threeMovies());
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        // The size is that of a star control, 31 by 24 pixels, and the plain colour makes a single
        // pixel enough to recognise the new picture.
        QImage redStar(31, 24, QImage::Format_ARGB32_Premultiplied);
        redStar.fill(Qt::red);
        const QString starFile = QDir(fixture.programFolder()).filePath("ect/star.gif");
        fixture.removeFile("ect/star.gif");
        QVERIFY(redStar.save(starFile, "PNG")); // read by its content, whatever its name
        // The window already loaded the delivered star when it opened. The red one can appear only
        // if this activation reads the file again instead of keeping the earlier picture.
        QVERIFY(driver.reactivate());
        QCOMPARE(driver.controls().stars[0]->pixmap().toImage().pixelColor(5, 5), QColor(Qt::red));
    }

    void activationShowsTheStateOfTheCurrentMovie()
    {
        CatalogueFixture fixture(threeMovies());
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        QCOMPARE(driver.window().baseQuery(), QStringLiteral("Select * From Movies"));
        QVERIFY(!driver.window().headerSortAscending());
        const auto& c = driver.controls();
        // The stars and the rating control are put into a wrong state by hand. Activation must set
        // both again from the current movie, Alien.
        driver.window().details().showStars(0);
        c.myRating->setEnabled(false);
        QVERIFY(driver.reactivate());
        QCOMPARE(driver.window().details().starsShown(), 4);
        QVERIFY(c.myRating->isEnabled());
        QCOMPARE(driver.panelText(2), QStringLiteral("# of Movies: 3"));
    }

    void helpTopicsShowsTheContentsPage()
    {
        CatalogueFixture fixture(threeMovies());
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        driver.window().findChild<QAction*>("topics")->trigger();
        platform::HelpViewer* help = driver.window().helpViewer();
        QVERIFY(help && help->isVisible());
        QCOMPARE(help->pageTitle(), QStringLiteral("Reelhaus Movies Help"));
        // Only the end of the path is compared, because the program folder in front of it belongs
        // to the fixture.
        QVERIFY(help->currentPage().endsWith("help/index.html"));
        QVERIFY(MessageBox::lastText().isEmpty());
    }

    // The key goes to the main window itself, not to a menu action. The distance allowed between
    // the two centres is the sum of both offsets: 3 and 5 pixels pass, 5 and 4 do not.
    void f1OpensTheHelpOverTheMainWindow()
    {
        CatalogueFixture fixture(threeMovies());
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        QTest::keyClick(&driver.window(), Qt::Key_F1);
        platform::HelpViewer* help = driver.window().helpViewer();
        QVERIFY(help && help->isVisible());
        QVERIFY(help->currentPage().endsWith("help/index.html"));
        // Centred over it, give or take the window frames.
        QVERIFY(
            (help->geometry().center() - driver.window().geometry().center()).manhattanLength() <=
            8);
    }

    void helpGoesBackAndForwardAndEscapeCloses()
    {
        CatalogueFixture fixture(threeMovies());
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        driver.window().findChild<QAction*>("topics")->trigger();
        platform::HelpViewer* help = driver.window().helpViewer();
        QVERIFY(help);
        // The window system may activate a window a little after it is shown. The keys below need
        // the focus inside the help window, so the test waits for it.
        QTRY_VERIFY(help->isActiveWindow());
        QAction* back = help->backAction();
        QAction* forward = help->forwardAction();
        // The contents page is the first page, so there is no history in either direction yet.
        QVERIFY(!back->isEnabled());
        QVERIFY(!forward->isEnabled());

        // The first link of the contents page, followed with the keyboard.
        auto* browser = help->findChild<QWidget*>("HelpBrowser");
        browser->setFocus();
        QTest::keyClick(browser, Qt::Key_Tab);
        QTest::keyClick(browser, Qt::Key_Return);
        QTRY_VERIFY(help->currentPage().endsWith("help/main-window.html"));
        QVERIFY(back->isEnabled());

        // The click goes to the toolbar's own button for the action, not to trigger(), so the test
        // also covers that the button is there and connected.
        QTest::mouseClick(help->findChild<QToolBar*>()->widgetForAction(back), Qt::LeftButton);
        QVERIFY(help->currentPage().endsWith("help/index.html"));
        QVERIFY(forward->isEnabled());
        QTest::mouseClick(help->findChild<QToolBar*>()->widgetForAction(forward), Qt::LeftButton);
        QVERIFY(help->currentPage().endsWith("help/main-window.html"));

        // Escape is sent to the browser, which has the focus, and must still close the window
        // around it.
        QTest::keyClick(browser, Qt::Key_Escape);
        QTRY_VERIFY(!help->isVisible());
    }

    void missingHelpFileIsNamedInAMessage()
    {
        CatalogueFixture fixture(threeMovies());
        fixture.removeFile("help/index.html");
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        // The answer is queued first because trigger() runs the whole request, message included,
        // before it returns.
        MessageBox::queueAnswer(MessageBox::Answer::Ok);
        driver.window().findChild<QAction*>("topics")->trigger();
        QVERIFY(MessageBox::lastText().contains("help/index.html"));
        QVERIFY(MessageBox::lastText().contains("missing"));
        // The viewer object exists even though its page is missing, but it must not appear as an
        // empty window.
        QVERIFY(!driver.window().helpViewer()->isVisible());
    }

    void webLinkOpensTheProgramsAddress()
    {
        CatalogueFixture fixture(threeMovies());
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        catalogue::main::LinkLabel* link = driver.controls().webLink;
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 192));
        QVERIFY(link->font().underline());
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(!link->toolTip().isEmpty());

        UrlCatcher catcher;
        // From here on Qt passes https addresses to the catcher instead of starting a browser.
        // Other schemes are not affected.
        QDesktopServices::setUrlHandler("https", &catcher, "open");
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        // The handler is removed before the comparison, because a failing QCOMPARE leaves the
        // function at once and Qt would keep a handler that no longer exists.
        QDesktopServices::unsetUrlHandler("https");
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl("https://reelhaus.example/")});
    }

    void anOlderCatalogueOpensUpToDateWithoutAWord()
    {
        CatalogueFixture fixture({{{"Title", "Heat"}}, {{"Title", "Élan"}}});
        // The catalogue is made older before the window opens, since opening is the step that
        // brings it up to date.
        fixture.makeOlder();
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        // The panel shows the plain program caption, so the update left no notice behind.
        QCOMPARE(driver.panelText(1), catalogue::main::StatusPanels::programCaption());
        QCOMPARE(driver.panelText(2), QStringLiteral("# of Movies: 2"));
        // Both movies must have a filled key, including the title that begins with an accented
        // letter.
        QCOMPARE(fixture.column("SELECT count(*) FROM \"Movie Keys\" WHERE Title IS NOT NULL"),
                 QVariantList{qlonglong(2)});
    }

    void anOlderCatalogueThatStaysAsItIsSaysWhy()
    {
        CatalogueFixture fixture({{{"Title", "Heat"}}, {{"Title", "Élan"}}});
        fixture.makeOlder();
        // Without permission to write, the file cannot be brought up to date. The window must
        // still open and count both movies, with the reason in its first panel.
        QFile::setPermissions(fixture.catalogueFile(), QFile::ReadOwner);
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        QVERIFY2(driver.panelText(1).contains(QStringLiteral("read-only")),
                 qPrintable(driver.panelText(1)));
        QCOMPARE(driver.panelText(2), QStringLiteral("# of Movies: 2"));
    }

    // The program's first panel right after it started from the folder, the
    // run ended at once.
    static QString firstPanelAfterStarting(const QString& programFolder)
    {
        // Qt Test runs private slots that take no parameters and return nothing, so this helper is
        // not taken for a test.
        QString text;
        // The timer is set before run() and fires once its event loop turns. It then reads the
        // panel while the window still exists and ends the loop, without which run() would not
        // return.
        QTimer::singleShot(0, qApp, [&text] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* window = qobject_cast<catalogue::main::MainWindow*>(widget))
                    text = window->statusPanels().panel(1)->text();
            }
            QApplication::quit();
        });
        // An exit code other than 0 gives an empty text, so a failed start cannot match an
        // expected panel text.
        return catalogue::main::ProgramStart::run(programFolder) == 0 ? text : QString();
    }

    void anInstalledProgramMakesTheUsersCatalogueAndSaysWhereOnce()
    {
        CatalogueFixture fixture(threeMovies());
        const QDir program(fixture.programFolder());
        // Installed: the catalogue as delivered is the template, and no Data folder.
        QVERIFY(program.mkdir("Template"));
        QVERIFY(QFile::copy(fixture.catalogueFile(), program.filePath("Template/data.mdb")));
        // The file goes first, because rmdir() removes only an empty folder.
        QVERIFY(QFile::remove(fixture.catalogueFile()) && program.rmdir("Data"));
        const QTemporaryDir home;
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        // The user's data folder is moved into a temporary one before the first start, so the test
        // does not touch the real catalogue of whoever runs it.
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        // The guard puts the variable back even when a failing check leaves the function early.
        const auto restore = qScopeGuard([&] { qputenv("XDG_DATA_HOME", dataHome); });
        const QString made = home.path() + "/reelhaus-movies/Data/data.mdb";

        // The first start copies the template and names the new place. The second start below
        // finds the copy and shows just the program caption.
        QCOMPARE(firstPanelAfterStarting(program.path()), "Your catalogue was made in " + made);
        QVERIFY(QFile::exists(made));
        QCOMPARE(firstPanelAfterStarting(program.path()),
                 catalogue::main::StatusPanels::programCaption());
        // Neither start may put a catalogue folder back beside the installed program.
        QVERIFY(!program.exists("Data"));
    }

    void aCatalogueNamedOnTheCommandLineIsOpened()
    {
        CatalogueFixture fixture(threeMovies());
        // One movie here against three in the fixture's own catalogue makes it plain which of the
        // two was opened.
        const CatalogueCopy other({{{"Title", "Metropolis"}}});
        catalogue::main::ProgramOptions options;
        // A false result from parse() is what the test expects for arguments it accepts.
        QVERIFY(!options.parse({"reelhaus-movies", "--catalogue", other.path()}));
        const auto location = catalogue::data::CatalogueLocation::choose(fixture.programFolder(),
                                                                         options.catalogueFile());
        WindowDriver driver(fixture.programFolder(), location);
        QVERIFY(driver.isOpen());
        QCOMPARE(driver.window().movies().recordset().rowCount(), 1);
        QCOMPARE(driver.window().movies().recordset().value(0, "Title"), QVariant("Metropolis"));
    }

    void aFileNamedOnTheCommandLineThatIsNoCatalogueIsNamed()
    {
        CatalogueFixture fixture(threeMovies());
        QTemporaryDir folder;
        const QString notes = folder.filePath("notes.txt");
        QFile file(notes);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        // Closing writes out the buffered bytes, so the program finds the full file when it looks
        // at it.
        file.close();
        catalogue::main::ProgramOptions options;
        // The command line itself is accepted, although the file holds no catalogue. The refusal
        // comes later, from run().
        QVERIFY(!options.parse({"reelhaus-movies", "--catalogue", notes}));
        MessageBox::queueAnswer(MessageBox::Answer::Ok);
        QCOMPARE(catalogue::main::ProgramStart::run(fixture.programFolder(), options), 1);
        QVERIFY2(MessageBox::lastText().contains(notes), qPrintable(MessageBox::lastText()));
        // The catalogue in the program folder still has its first movie, so the wrong file name
        // did it no harm.
        QCOMPARE(fixture.stored(0, "Title"), QVariant("Alien"));
    }

    void missingCatalogueIsNamedAndTheRunEnds()
    {
        QTemporaryDir emptyFolder;
        MessageBox::queueAnswer(MessageBox::Answer::Ok);
        // Nothing here ends an event loop, so run() must return by itself after the message. A
        // start that went on regardless would hang the test.
        const int exitCode = catalogue::main::ProgramStart::run(emptyFolder.path());
        QVERIFY(exitCode != 0);
        QVERIFY2(MessageBox::lastText().contains("data.mdb"), qPrintable(MessageBox::lastText()));
        // The failed start must leave the folder as it was, creating neither an empty catalogue
        // nor the folder for one.
        QVERIFY(!QFile::exists(QDir(emptyFolder.path()).filePath("Data/data.mdb")));
        QVERIFY(!QFile::exists(QDir(emptyFolder.path()).filePath("Data")));
    }

    void unreadableCatalogueIsNamedAndTheRunEnds()
    {
        CatalogueFixture fixture({});
        QFile file(fixture.catalogueFile());
        // Truncating drops the valid catalogue that the fixture made. The file keeps its name and
        // place, so it is found but cannot be read as a catalogue.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("this is not a catalogue");
        file.close();
        MessageBox::queueAnswer(MessageBox::Answer::Ok);
        const int exitCode = catalogue::main::ProgramStart::run(fixture.programFolder());
        QVERIFY(exitCode != 0);
        QVERIFY2(MessageBox::lastText().contains("data.mdb"), qPrintable(MessageBox::lastText()));
    }
};

// This supplies main() with the QApplication that the widgets need and runs the private slots one
// after another. The moc file is included below because classes with Q_OBJECT are defined in this
// source file.
QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
