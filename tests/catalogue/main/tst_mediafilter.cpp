// Browsing the movie list through real clicks: the media filter bar, the
// grid's column headers and the toolbar, with the Lanebar control created from
// the program folder's component registry as the program does. Also what the
// window does without the control, without an icon, and when the catalogue
// cannot be read again.
#include "catalogue/data/DataSource.h"
#include "catalogue/main/MainToolbar.h"
#include "catalogue/main/MediaFilterBar.h"
#include "catalogue/main/MessageBox.h"
#include "catalogue/main/MovieBrowsing.h"
#include "catalogue/main/MovieGrid.h"
#include "CatalogueFixture.h"
#include "menubar/control/LanebarTypeLib.h"
#include "platform/com/ComponentRegistry.h"
#include "platform/FormFile.h"
#include "platform/Twips.h"
#include "WindowDriver.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <sqlite3.h>

using catalogue::main::MainWindow;
using catalogue::main::MessageBox;
using platform::com::ComponentRegistry;
using platform::com::DispatchValue;
namespace DispId = LanebarLib::DispId;

namespace {

// The tests compare record sources as literal text, so spacing and capitals must match what the
// program builds. A sort is expected as a suffix, for example kDvd followed by " Order By [Title]
// DESC".
const QString kAll = QStringLiteral("Select * From Movies");
const QString kDvd = QStringLiteral("Select * From Movies Where Media = 'DVD'");

// Seven movies in the table's own order; one has no medium, one an odd case.
QList<QVariantMap> collection()
{
    // The expected lists lean on details of these rows. The DVD filter must find alien, Zodiac and
    // Memento, although Memento is stored as "dvd", so the comparison ignores case. The lower-case
    // "alien" does the same for sorting: a plain byte order would put it after Zodiac. Akira has
    // no Media value and so appears only when no filter applies.
    return {{{"Title", "Casablanca"}, {"Media", "Laser"}, {"Length", 102}, {"MovieNumber", "C-3"}},
            {{"Title", "alien"}, {"Media", "DVD"}, {"Length", 117}, {"MovieNumber", "A-1"}},
            {{"Title", "Brazil"}, {"Media", "VHS"}, {"Length", 132}, {"MovieNumber", "B-7"}},
            {{"Title", "Zodiac"}, {"Media", "DVD"}, {"Length", 157}, {"MovieNumber", "Z-2"}},
            {{"Title", "Memento"}, {"Media", "dvd"}, {"Length", 113}, {"MovieNumber", "M-9"}},
            {{"Title", "Heat"}, {"Media", "VCD"}, {"Length", 170}, {"MovieNumber", "H-4"}},
            {{"Title", "Akira"}, {"Length", 124}, {"MovieNumber", "K-5"}}};
}

// Changes the catalogue over a connection of its own, as another program would, while the window
// may have the file open. The open flags lack the create flag, so a wrong path does not produce a
// new empty catalogue. It returns void because QFAIL leaves the function without a value.
void execute(const QString& catalogueFile, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(catalogueFile.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // If the program holds a lock at this moment, SQLite retries for up to two seconds instead of
    // reporting a busy database at once.
    sqlite3_busy_timeout(db, 2000);
    char* error = nullptr;
    const int result = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // The message is copied before sqlite3_free releases its buffer; SQLite leaves the pointer
    // null when the statement succeeds. The connection is closed before the result is tested,
    // because QFAIL returns from here.
    const QString message = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    if (result != SQLITE_OK)
        QFAIL(qPrintable(message));
}

QString appFile(const QString& name)
{
    return QDir(qEnvironmentVariable("REELHAUS_APP_DIR")).filePath(name);
}

// The main window over its own catalogue, with the filter bar clicked where
// the user sees its items.
class Browser
{
public:
    // Opens the window but does not judge the result, since a constructor cannot use QVERIFY to
    // stop the test. Each test therefore begins by checking driver.isOpen() before it touches the
    // window.
    explicit Browser(const QList<QVariantMap>& movies = collection())
        : fixture(movies), driver(fixture.programFolder())
    {}

    MainWindow& window() const { return driver.window(); }
    catalogue::main::MovieGrid& grid() const { return window().grid(); }
    catalogue::main::MediaFilterBar& bar() const { return window().browsing().filterBar(); }
    QString recordSource() const { return window().movies().recordSource(); }
    QString count() const { return driver.panelText(2); }

    // Reads column 0 of the grid's model from the first row to the last, so rows scrolled out of
    // sight are included and the order is the one the grid shows.
    QStringList titles() const
    {
        QStringList result;
        const QAbstractItemModel* model = grid().model();
        for (int row = 0; row < model->rowCount(); ++row)
            result << model->index(row, 0).data().toString();
        return result;
    }

    // Reads one property of the control through its dispatch interface. Without a control, or when
    // the read fails, it logs the property's number in hexadecimal and returns an empty value, so
    // the caller's comparison fails instead of the test crashing.
    DispatchValue barProperty(int32_t id) const
    {
        DispatchValue value;
        if (!bar().dispatch() || !bar().dispatch()->get(id, value))
            qWarning("the bar's property %x cannot be read", id);
        return value;
    }

    // Clicked at the middle of the place the bar reports for the item to
    // screen readers; an item out of view is scrolled in with the down arrow
    // at the bottom right first.
    void clickItem(int item) const
    {
        // The clicks go to this inner surface, while the accessible tree is asked of the control
        // around it, so positions have to be converted between the two below.
        QWidget* surface = bar().widget()->findChild<QWidget*>(QStringLiteral("picMenu"));
        QVERIFY(surface);
        QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(bar().widget());
        QVERIFY(tree);
        // The accessible children start with the group headers and the items follow. With one
        // group, item 2 is child 1 + 2 - 1 = 2, counted from zero. An unreadable group count
        // becomes 0 and would shift the choice by one.
        const int groupCount = barProperty(DispId::MenuGroupCount).toInt32().value_or(0);
        QAccessibleInterface* part = tree->child(groupCount + item - 1);
        QVERIFY(part && part->isValid());
        // The state is read again after every scroll click, because scrolling moves the items. At
        // most as many clicks as the item's number are allowed: item 5 may take five, and if it is
        // still out of view after them the check fails instead of looping forever.
        for (int scrolls = 0; part->state().offscreen; ++scrolls) {
            QVERIFY2(scrolls < item, "the item never came into view");
            click(surface, {surface->width() - 12, surface->height() - 14});
        }
        // Accessible rectangles are in screen coordinates, whereas the click needs a point
        // relative to the surface.
        click(surface, surface->mapFromGlobal(part->rect().center()));
    }

    // The section position already takes horizontal scrolling into account. The click lands in the
    // middle of the section because its edges serve to resize columns, and it goes to the viewport
    // because that is the widget of a header view that receives the mouse.
    void clickHeader(int column) const
    {
        QHeaderView* header = grid().horizontalHeader();
        const QPoint centre(header->sectionViewportPosition(column) +
                                header->sectionSize(column) / 2,
                            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
    }

    // Numbers count from 1. The click goes to the widget the toolbar made for the action instead
    // of triggering the action directly, so a disabled or hidden button would show up as a command
    // that does nothing.
    void clickButton(int number) const
    {
        QAction* button = window().browsing().toolbar().button(number);
        QWidget* widget = window().toolbar().widgetForAction(button);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    // The order of these two members matters. The driver is built from the fixture's program
    // folder, so the fixture must come first; on destruction the window goes before the fixture
    // whose catalogue it uses.
    CatalogueFixture fixture;
    WindowDriver driver;

private:
    // The bar finds what was clicked under the mouse cursor, as the user's
    // cursor stands where the click happens.
    static void click(QWidget* surface, QPoint at)
    {
        // The cursor has to be in place before the press arrives, since QTest sends the mouse
        // events to the widget without moving the real cursor.
        QCursor::setPos(surface->mapToGlobal(at));
        QTest::mouseClick(surface, Qt::LeftButton, {}, at);
    }
};

} // namespace

// Each test opens a window over a fresh catalogue, so tests share only process-wide state: the
// screen resolution, the registry location and the message box queue. The first is fixed once;
// init() and cleanup() look after the other two between tests and between data rows.
class MediaFilterTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A twip is 1/1440 inch, so 96 dots per inch make 15 twips one pixel. Without a fixed
        // value the pixel rectangles expected below would depend on the screen the tests run on.
        platform::Twips::overrideDpi(96, 96);
        MessageBox::answerBoxesInTests();
    }

    void init()
    {
        // Set anew for every test, because one test points the registry at a temporary folder that
        // is gone when it ends.
        ComponentRegistry::setLocation(appFile(QStringLiteral("components.json")));
        MessageBox::clearLastText();
    }
    // An answer still queued means that a message box the test counted on never appeared. It would
    // otherwise be taken by a box in a later test.
    void cleanup() { QCOMPARE(MessageBox::queuedAnswers(), 0); }

    void barShowsFiveItemsUnderItsHeader()
    {
        Browser b;
        QVERIFY(b.driver.isOpen());
        QVERIFY2(b.bar().isAvailable(), qPrintable(b.bar().problem()));
        QWidget* control = b.window().findChild<QWidget*>(QStringLiteral("Lanebar1"));
        // Finding the control by name among the window's children proves that it sits inside the
        // window; comparing the pointer proves that the filter bar drives this very widget.
        QCOMPARE(control, b.bar().widget());
        QVERIFY(control->isVisible());
        QCOMPARE(control->geometry(), QRect(0, 24, 73, 201));
        QCOMPARE(b.barProperty(DispId::MenuGroupCount).toInt32(), 1);
        QCOMPARE(b.barProperty(DispId::MenuGroupIndex).toInt32(), 1);
        QCOMPARE(b.barProperty(DispId::MenuGroupCaption).toString(),
                 QStringLiteral("Media Filter "));
        QCOMPARE(b.barProperty(DispId::BackColor).toInt32(), 0xFFFFFF);
        QCOMPARE(b.barProperty(DispId::MenuItemFontColor).toInt32(), 0x808080);
        QCOMPARE(b.barProperty(DispId::MenuItemCount).toInt32(), 5);
        const QStringList captions{"Show All", "Show DVD", "Show VHS", "Show VCD", "Show Laser"};
        for (int32_t item = 1; item <= 5; ++item) {
            // The item properties speak about one item at a time. Writing MenuItemIndex chooses
            // it, and the caption and image read next belong to it. Items count from 1 and the
            // list from 0, so item 5 is compared with captions[4].
            QVERIFY(b.bar().dispatch()->put(DispId::MenuItemIndex, item));
            QCOMPARE(b.barProperty(DispId::MenuItemCaption).toString(), captions[item - 1]);
            const auto picture = b.barProperty(DispId::MenuItemImage).toPicture();
            // Two things can be lacking: the value may not be a picture at all, or it may be a
            // picture value that holds null. Both are tested before the next line dereferences it.
            QVERIFY2(picture && *picture, qPrintable(captions[item - 1]));
            QCOMPARE((*picture)->kind(), platform::com::Picture::Kind::Icon);
        }
    }

    void filterItemListsItsMedium_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("Show DVD") << 2 << kDvd << QStringList{"alien", "Zodiac", "Memento"};
        QTest::newRow("Show VHS") << 3 << "Select * From Movies Where Media = 'VHS'"
                                  << QStringList{"Brazil"};
        QTest::newRow("Show VCD") << 4 << "Select * From Movies Where Media = 'VCD'"
                                  << QStringList{"Heat"};
        QTest::newRow("Show Laser")
            << 5 << "Select * From Movies Where Media = 'Laser'" << QStringList{"Casablanca"};
        // After another filter, so that the record source really changes.
        QTest::newRow("Show All") << 1 << kAll
                                  << QStringList{"Casablanca", "alien", "Brazil", "Zodiac",
                                                 "Memento",    "Heat",  "Akira"};
    }
    void filterItemListsItsMedium()
    {
        QFETCH(int, item);
        QFETCH(QString, query);
        QFETCH(QStringList, titles);
        Browser b;
        QVERIFY(b.driver.isOpen());
        // A newly opened window reads the bare table name, not a query. Even so, it lists the same
        // seven movies that kAll does.
        QCOMPARE(b.recordSource(), QStringLiteral("Movies"));
        if (item == 1)
            b.clickItem(2);
        b.clickItem(item);
        QCOMPARE(b.recordSource(), query);
        // The base query is the filter without any sort. Later sorts append their Order By to it,
        // so it must follow each filter.
        QCOMPARE(b.window().baseQuery(), query);
        QCOMPARE(b.titles(), titles);
        QCOMPARE(b.count(), QStringLiteral("# of Movies: %1").arg(titles.size()));
        // The first movie of the new list is current and shown.
        QCOMPARE(b.grid().currentIndex().row(), 0);
        // The text box is bound to the current movie, so this shows that the record itself moved
        // and not only the highlighted row in the grid.
        QCOMPARE(b.window().findChild<QLineEdit*>(QStringLiteral("Text1"))->text(), titles[0]);
    }

    void itemsOutsideTheFilterDoNothing_data()
    {
        QTest::addColumn<int>("item");
        QTest::newRow("0") << 0;
        QTest::newRow("6") << 6;
        QTest::newRow("-1") << -1;
    }
    void itemsOutsideTheFilterDoNothing()
    {
        QFETCH(int, item);
        Browser b;
        QVERIFY(b.driver.isOpen());
        b.clickItem(2);
        // No item with these numbers can be clicked, so the signal is emitted by hand. The DVD
        // filter is set first so that an unwanted change would be visible: the list must stay at
        // three movies instead of going back to seven.
        emit b.bar().itemSelected(item);
        QCOMPARE(b.recordSource(), kDvd);
        QCOMPARE(b.titles().size(), 3);
    }

    void headerClicksSortDescendingThenAscending()
    {
        Browser b;
        QVERIFY(b.driver.isOpen());
        b.clickItem(2);
        // The flag tells which way the next header click sorts, not how the list is sorted now. It
        // starts false, so the first click sorts descending and sets it; the second sorts
        // ascending and clears it again.
        QVERIFY(!b.window().headerSortAscending());

        b.clickHeader(0);
        // A header sort writes the column name in brackets, while a toolbar sort writes it bare.
        // The texts are compared literally, so the two forms must not be mixed up.
        QCOMPARE(b.recordSource(), kDvd + " Order By [Title] DESC");
        QCOMPARE(b.titles(), (QStringList{"Zodiac", "Memento", "alien"}));
        QVERIFY(b.window().headerSortAscending());

        b.clickHeader(0);
        QCOMPARE(b.recordSource(), kDvd + " Order By [Title] ASC");
        QCOMPARE(b.titles(), (QStringList{"alien", "Memento", "Zodiac"}));
        QVERIFY(!b.window().headerSortAscending());

        // One flag serves every column: the next click on another column sorts descending.
        b.clickHeader(3);
        QCOMPARE(b.recordSource(), kDvd + " Order By [Length] DESC");
        QCOMPARE(b.titles(), (QStringList{"Zodiac", "alien", "Memento"}));
        QCOMPARE(b.grid().model()->columnCount(), 8);
    }

    void toolbarSortKeepsTheFilter_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QStringList>("titles");
        // Button 6 sorts ascending and button 7 descending. The columns are grid positions: 0 is
        // Title, 3 is Length and 7 is MovieNumber. By length the three DVDs run 113, 117, 157,
        // hence Memento, alien, Zodiac; by number descending they run Z-2, M-9, A-1.
        QTest::newRow("ascending by Title")
            << 6 << 0 << " Order By Title ASC" << QStringList{"alien", "Memento", "Zodiac"};
        QTest::newRow("descending by Title")
            << 7 << 0 << " Order By Title DESC" << QStringList{"Zodiac", "Memento", "alien"};
        QTest::newRow("ascending by Length")
            << 6 << 3 << " Order By Length ASC" << QStringList{"Memento", "alien", "Zodiac"};
        QTest::newRow("descending by MovieNumber")
            << 7 << 7 << " Order By MovieNumber DESC" << QStringList{"Zodiac", "Memento", "alien"};
    }
    void toolbarSortKeepsTheFilter()
    {
        QFETCH(int, button);
        QFETCH(int, column);
        QFETCH(QString, sort);
        QFETCH(QStringList, titles);
        Browser b;
        QVERIFY(b.driver.isOpen());
        b.clickItem(2);
        // The toolbar sorts by the grid's current column, so a cell in that column has to be
        // clicked first. The row has no influence on the result.
        b.driver.clickCell(1, column);
        b.clickButton(button);
        QCOMPARE(b.recordSource(), kDvd + sort);
        QCOMPARE(b.titles(), titles);
        // Only header clicks turn the flag. After a toolbar sort in either direction the next
        // header click still sorts descending.
        QVERIFY(!b.window().headerSortAscending());
    }

    void toolbarSortWithoutCurrentColumnDoesNothing()
    {
        Browser b;
        QVERIFY(b.driver.isOpen());
        b.clickItem(2);
        // An invalid index leaves the grid without a current cell. The toolbar then has no column
        // name to sort by and must leave the query untouched.
        b.grid().setCurrentIndex({});
        QCOMPARE(b.grid().currentColumn(), -1);
        b.clickButton(6);
        QCOMPARE(b.recordSource(), kDvd);
    }

    void afterActivationTheSameSortListsAllMovies()
    {
        Browser b;
        QVERIFY(b.driver.isOpen());
        b.clickItem(2);
        QVERIFY(b.driver.reactivate());
        // Activating the window again resets the base query to all movies but does not read the
        // list anew, so the grid still shows the three DVDs. The next sort is built on the base
        // query and therefore lists all seven.
        QCOMPARE(b.window().baseQuery(), kAll);
        QCOMPARE(b.titles(), (QStringList{"alien", "Zodiac", "Memento"}));
        b.clickButton(6);
        QCOMPARE(b.recordSource(), QStringLiteral("Select * From Movies Order By Title ASC"));
        QCOMPARE(b.titles(), (QStringList{"Akira", "alien", "Brazil", "Casablanca", "Heat",
                                          "Memento", "Zodiac"}));
    }

    void countFollowsFiltersNotSorts()
    {
        Browser b;
        QVERIFY(b.driver.isOpen());
        QCOMPARE(b.count(), QStringLiteral("# of Movies: 7"));
        b.clickItem(2);
        QCOMPARE(b.count(), QStringLiteral("# of Movies: 3"));
        // The new DVD goes in behind the program's back, so nothing on screen changes until the
        // program next runs a query.
        execute(b.fixture.catalogueFile(),
                "INSERT INTO Movies (Title, Media) VALUES ('Up', 'DVD')");

        // Both kinds of sort read the catalogue again and so pick up the fourth DVD, yet the panel
        // keeps saying 3. Only choosing the filter again recounts, which is what the last
        // comparison checks.
        b.clickHeader(0);
        b.clickButton(7);
        QCOMPARE(b.titles().size(), 4);
        QCOMPARE(b.count(), QStringLiteral("# of Movies: 3"));

        b.clickItem(2);
        QCOMPARE(b.count(), QStringLiteral("# of Movies: 4"));
    }

    void toolbarButtonsCarryTheirTooltipsAndPictures_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("toolTip");
        // The empty text marks the separator, which takes up number 2. Leaving it out would shift
        // the number of each button after it.
        const QStringList tips{"Print by Title",  "",     "Add New",
                               "Delete",          "Find", "Sort Ascending",
                               "Sort Descending", "IMDb", "Help"};
        for (int number = 1; number <= 9; ++number)
            QTest::addRow("button %d", number) << number << tips[number - 1];
    }
    void toolbarButtonsCarryTheirTooltipsAndPictures()
    {
        QFETCH(int, number);
        QFETCH(QString, toolTip);
        Browser b;
        QVERIFY(b.driver.isOpen());
        const QList<QAction*> actions = b.window().toolbar().actions();
        QCOMPARE(actions.size(), 9);
        QAction* button = actions[number - 1];
        QCOMPARE(b.window().browsing().toolbar().button(number), button);
        if (toolTip.isEmpty()) {
            QVERIFY(button->isSeparator());
            return;
        }
        QCOMPARE(button->toolTip(), toolTip);
        QVERIFY(!button->icon().isNull());
        // For an icon without sizes, value(0) gives an invalid size, so the comparison fails
        // cleanly where an index into the empty list would not.
        QCOMPARE(button->icon().availableSizes().value(0), QSize(16, 16));
        QVERIFY(b.window().toolbar().widgetForAction(button)->isVisible());
    }

    void buttonsOfLaterCommandsLeaveTheListAlone()
    {
        Browser b;
        QVERIFY(b.driver.isOpen());
        b.clickItem(2);
        b.clickButton(1);
        QCOMPARE(b.recordSource(), kDvd);
        QCOMPARE(b.titles().size(), 3);
        QVERIFY(MessageBox::lastText().isEmpty());
    }

    void helpButtonShowsTheHelpTopics()
    {
        Browser b;
        QVERIFY(b.driver.isOpen());
        QVERIFY(!b.window().helpViewer());
        b.clickButton(9);
        QVERIFY(b.window().helpViewer());
        QVERIFY(b.window().helpViewer()->isVisible());
        b.window().helpViewer()->close();
    }

    void withoutTheControlAllMoviesAreListed_data()
    {
        QTest::addColumn<QString>("registry");
        QTest::addColumn<QString>("library");
        QTest::addColumn<QByteArray>("libraryContent");
        // The three rows fail at successive steps: the class is not in the registry, its library
        // file does not exist, or the file is there but cannot be loaded as code. An empty library
        // name means that no file is written.
        QTest::newRow("not registered") << "{ \"classes\": [] }"
                                        << "" << QByteArray();
        const QString registered =
            QStringLiteral(
                R"({ "classes": [ { "classId": "%1", "progId": "%2", "library": "liblanebar.so" } ] })")
                .arg(QLatin1String(LanebarLib::kClassId), QLatin1String(LanebarLib::kProgId));
        QTest::newRow("library missing") << registered << "" << QByteArray();
        QTest::newRow("not a library") << registered << "liblanebar.so" << QByteArray("not code");
    }
    void withoutTheControlAllMoviesAreListed()
    {
        QFETCH(QString, registry);
        QFETCH(QString, library);
        QFETCH(QByteArray, libraryContent);
        // Declared before the window so that it outlives it; the folder and its files are deleted
        // when this object goes out of scope.
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("components.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(registry.toUtf8());
        file.close();
        if (!library.isEmpty()) {
            QFile fake(folder.filePath(library));
            QVERIFY(fake.open(QIODevice::WriteOnly));
            fake.write(libraryContent);
        }
        // This has to happen before the window is built, since the control is created while the
        // window opens.
        ComponentRegistry::setLocation(file.fileName());

        Browser b;
        QVERIFY(b.driver.isOpen());
        QVERIFY(!b.bar().isAvailable());
        QVERIFY(!b.bar().problem().isEmpty());
        QVERIFY(!b.window().findChild<QWidget*>(QStringLiteral("Lanebar1")));
        // In the control's place the window puts a label with the same rectangle. Its text says
        // that the filter is unavailable and its tooltip gives the reason from problem().
        auto* notice = qobject_cast<QLabel*>(b.bar().widget());
        QVERIFY(notice);
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->geometry(), QRect(0, 24, 73, 201));
        QVERIFY(notice->text().contains(QStringLiteral("Media filter unavailable")));
        QVERIFY(notice->toolTip().contains(b.bar().problem()));
        QCOMPARE(b.titles().size(), 7);
        QCOMPARE(b.count(), QStringLiteral("# of Movies: 7"));
        // Sorting goes on without the bar.
        b.clickHeader(0);
        // No filter was ever chosen here, so the base query is the one for all movies, and the
        // sort is appended to that and not to the bare table name.
        QCOMPARE(b.recordSource(), kAll + " Order By [Title] DESC");
    }

    // A form designer's forms/Main.form.json in the program folder takes the
    // place of the built-in form; one that cannot be used is reported.
    void formInTheProgramFolder_data()
    {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QString>("message");
        platform::FormFile designed;
        platform::FormInstance bar{"Lanebar1", LanebarLib::kProgId, {}};
        // The form describes two groups with the first one current and holding no items. The
        // program must still add its five filter items to that group, which the end of the test
        // checks.
        const QList<std::pair<QString, DispatchValue>> entries{
            {"menugroupcount", int32_t(2)},         {"menugroupindex", int32_t(1)},
            {"menugroupcaption1", "Media Filter "}, {"menuitemcount1", int32_t(0)},
            {"menugroupcaption2", "Genres"},        {"menuitemcaption21", "Drama"},
            {"backcolor", int32_t(0xFFFFFF)}};
        for (const auto& [name, value] : entries)
            bar.bag.restoreControlEntry(name, value);
        designed.instances().append(bar);
        QTest::newRow("two groups")
            << designed.toJson() << QStringList{"Media Filter ", "Genres"} << QString();
        QTest::newRow("not a form") << QByteArray("{ \"instances\": [")
                                    << QStringList{"Media Filter "} << "is not valid JSON";
        // The first row has already turned the form into JSON, so renaming the instance now
        // affects only the last row.
        designed.instances().first().name = "Lanebar2";
        QTest::newRow("no filter bar")
            << designed.toJson() << QStringList{"Media Filter "} << "holds no Lanebar1";
    }
    void formInTheProgramFolder()
    {
        QFETCH(QByteArray, form);
        QFETCH(QStringList, headers);
        QFETCH(QString, message);
        // Browser would open the window at once. Here the form file has to be in the program
        // folder first, so fixture and driver are set up separately.
        CatalogueFixture fixture(collection());
        QVERIFY(fixture.isValid());
        QVERIFY(QDir(fixture.programFolder()).mkpath("forms"));
        QFile file(QDir(fixture.programFolder()).filePath("forms/Main.form.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(form);
        file.close();
        // The report comes up while the window is opening, so its answer must be queued before the
        // driver is built. An empty message means a usable form and no box.
        if (!message.isEmpty())
            MessageBox::queueAnswer(MessageBox::Answer::Ok);
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        if (!message.isEmpty()) {
            QVERIFY2(MessageBox::lastText().contains(message), qPrintable(MessageBox::lastText()));
            QVERIFY(MessageBox::lastText().contains("built-in form"));
        }
        catalogue::main::MediaFilterBar& bar = driver.window().browsing().filterBar();
        QVERIFY(bar.isAvailable());
        // The bar's headers as a screen reader finds them, each drawn in the bar.
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(bar.widget());
        QStringList drawn;
        for (int index = 0; index < control->childCount(); ++index) {
            QAccessibleInterface* part = control->child(index);
            // The children include items as well as headers, so only page tabs count. A header
            // with an empty rectangle, or one reaching outside the control, is not counted as
            // drawn.
            if (part->role() == QAccessible::PageTab && !part->rect().isEmpty() &&
                control->rect().contains(part->rect()))
                drawn << part->text(QAccessible::Name);
        }
        QCOMPARE(drawn, headers);
        DispatchValue items;
        QVERIFY(bar.dispatch()->get(DispId::MenuItemCount, items));
        QCOMPARE(items.toInt32(), 5);
    }

    void iconThatCannotBeLoadedLeavesItsItemBare_data()
    {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<int>("item");
        QTest::addColumn<QByteArray>("content"); // none: the file is removed
        QTest::newRow("missing") << "ect/vhs.ico" << 3 << QByteArray();
        QTest::newRow("not a picture") << "ect/dvd16.ico" << 2 << QByteArray("MZ no icon here");
        // A null QByteArray and an empty one mean different things here. The null one in the first
        // row leaves the file missing; the empty one in this row puts a file of zero bytes in its
        // place.
        QTest::newRow("empty") << "ect/laser.ico" << 5 << QByteArray("");
    }
    void iconThatCannotBeLoadedLeavesItsItemBare()
    {
        QFETCH(QString, icon);
        QFETCH(int, item);
        QFETCH(QByteArray, content);
        CatalogueFixture fixture(collection());
        QVERIFY(fixture.isValid());
        fixture.removeFile(icon);
        if (!content.isNull()) {
            QFile file(QDir(fixture.programFolder()).filePath(icon));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        catalogue::main::MediaFilterBar& bar = driver.window().browsing().filterBar();
        QVERIFY(bar.isAvailable());
        for (int32_t k = 1; k <= 5; ++k) {
            QVERIFY(bar.dispatch()->put(DispId::MenuItemIndex, k));
            DispatchValue caption, picture;
            QVERIFY(bar.dispatch()->get(DispId::MenuItemCaption, caption));
            QVERIFY(bar.dispatch()->get(DispId::MenuItemImage, picture));
            QVERIFY(caption.toString().value_or(QString()).startsWith(QStringLiteral("Show ")));
            // The picture must be absent for exactly the item whose file was spoiled and present
            // for the other four. With "ect/vhs.ico" missing, only k = 3 may hold a null picture.
            QCOMPARE(*picture.toPicture() == nullptr, k == item);
        }
    }

    void listSurvivesACatalogueThatCannotBeRead_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("filter") << "filter";
        QTest::newRow("header sort") << "header";
        QTest::newRow("toolbar sort") << "toolbar";
    }
    void listSurvivesACatalogueThatCannotBeRead()
    {
        QFETCH(QString, action);
        Browser b;
        QVERIFY(b.driver.isOpen());
        b.clickItem(2);
        // The titles are remembered before the table vanishes. Renaming it makes each later query
        // on Movies fail, while the rows already on screen can still be compared with this copy.
        const QStringList shown = b.titles();
        // Another program takes the table away.
        execute(b.fixture.catalogueFile(), "ALTER TABLE Movies RENAME TO Movies_gone");
        MessageBox::queueAnswer(MessageBox::Answer::Ok);

        if (action == "filter")
            b.clickItem(3);
        else if (action == "header")
            b.clickHeader(0);
        else
            b.clickButton(6);

        QVERIFY2(MessageBox::lastText().contains(QStringLiteral("could not be read")),
                 qPrintable(MessageBox::lastText()));
        // A failed read must leave the whole state as it was: query, base query, sort flag, rows
        // and count. If the flag had turned although nothing was sorted, the next header click
        // would sort ascending instead of descending.
        QCOMPARE(b.recordSource(), kDvd);
        QCOMPARE(b.window().baseQuery(), kDvd);
        QVERIFY(!b.window().headerSortAscending());
        QCOMPARE(b.titles(), shown);
        QCOMPARE(b.count(), QStringLiteral("# of Movies: 3"));
    }
};

// These tests need widgets, so the macro creates a full QApplication. The moc file is included
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(MediaFilterTest)
#include "tst_mediafilter.moc"
