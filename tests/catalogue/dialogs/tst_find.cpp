// The search dialog through real clicks and keys: opening it from the menu
// and the toolbar, its controls, finding and finding the next match on each
// field, and what it does when nothing (more) is found.
#include "catalogue/data/DataSource.h"
#include "catalogue/data/RecordSet.h"
#include "catalogue/dialogs/Find.h"
#include "catalogue/main/DialogCommands.h"
#include "catalogue/main/MainToolbar.h"
#include "catalogue/main/MessageBox.h"
#include "catalogue/main/MovieBrowsing.h"
#include "catalogue/main/MovieGrid.h"
#include "catalogue/main/StatusPanels.h"
#include "platform/Twips.h"
#include "tests/catalogue/main/CatalogueFixture.h"
#include "tests/catalogue/main/WindowDriver.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>

using catalogue::dialogs::Find;
using catalogue::main::MessageBox;

namespace {

// The record source that filterByMedia(2) sets. Two movies of collection() match it, so in the
// filtered list THE MUMMY is row 0 and Ocean's Twelve is row 1.
const QString kDvd = QStringLiteral("Select * From Movies Where Media = 'DVD'");

// Ten movies in the table's own order.
QList<QVariantMap> collection()
{
    // The tests name movies by their zero-based place in this list, so adding or moving one shifts
    // the expected rows. Row 6 has no title at all and row 7 has an empty genre; columns left out
    // stay null, which the searches for an empty text tell apart from an empty string.
    return {
        {{"Title", "Alien"},
         {"Genre", "Sci-Fi"},
         {"MyRating", 3},
         {"MovieNumber", "10"},
         {"Location", "Shelf A"}},
        {{"Title", "the Matrix"}, {"MyRating", 5}, {"MovieNumber", "2"}, {"Media", "VHS"}},
        {{"Title", "Ocean's Eleven"}, {"Genre", "Crime"}, {"MyRating", 3}, {"MovieNumber", "1"}},
        {{"Title", "Another The Movie"}, {"MovieNumber", "21"}, {"Location", "Box"}},
        {{"Title", "THE MUMMY"}, {"MyRating", 0}, {"MovieNumber", "12"}, {"Media", "DVD"}},
        {{"Title", "[REC]"}, {"MyRating", 1}, {"MovieNumber", "3"}},
        {{"Genre", "Drama"}, {"MyRating", 2}},
        {{"Title", "Ocean's Twelve"}, {"Genre", ""}, {"MovieNumber", "1"}, {"Media", "DVD"}},
        {{"Title", "12 Angry Men"}, {"MyRating", 4}, {"MovieNumber", "x1"}},
        {{"Title", "Brazil"}, {"MovieNumber", "9"}},
    };
}

// The main window over its own catalogue with the search dialog driven
// through its real widgets.
class Search
{
public:
    explicit Search(const QList<QVariantMap>& movies = collection())
        : fixture(movies), driver(fixture.programFolder())
    {}

    catalogue::main::MainWindow& window() const { return driver.window(); }

    // Tools > Search, with the keyboard.
    Find* open() const
    {
        driver.chooseFromMenu(Qt::Key_L, {Qt::Key_S});
        return dialog();
    }
    // Looked up afresh at every call, because closing the dialog deletes it and a later open()
    // makes another. Null while there is none.
    Find* dialog() const { return window().findChild<Find*>(QStringLiteral("Find")); }
    template <typename T> T* control(const char* name) const
    {
        return dialog() ? dialog()->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }

    // A failed QVERIFY in these helpers marks the test as failed but returns from the helper
    // alone; the calling test runs on.
    void choose(int option) const
    {
        auto* choice = control<QRadioButton>(qPrintable(QStringLiteral("Option%1").arg(option)));
        QVERIFY(choice);
        // Six pixels from the left edge is where the indicator sits. The centre of the widget can
        // lie beyond a short caption.
        QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(6, choice->height() / 2));
        QVERIFY(choice->isChecked());
    }
    void type(const QString& text) const
    {
        auto* box = control<QLineEdit>("Text1");
        QVERIFY(box);
        QTest::mouseClick(box, Qt::LeftButton);
        // Clearing first makes the text replace what was there. With an empty text no key follows
        // and the box stays empty.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    void press(const char* button) const
    {
        auto* pressed = control<QPushButton>(button);
        QVERIFY(pressed);
        // A click on a disabled button has no effect, so without this check the test would fail
        // later, on a row that did not move.
        QVERIFY(pressed->isEnabled());
        QTest::mouseClick(pressed, Qt::LeftButton);
    }
    // "Find" or "Find Next" when the search finds nothing: the box is answered.
    void pressFindingNothing(const char* button) const
    {
        // Queued before the click, because the box is shown and answered while the click is being
        // handled. If the search does find something, the answer stays in the queue and cleanup()
        // fails the test.
        MessageBox::queueAnswer(MessageBox::Answer::Ok);
        press(button);
    }

    // The record set's own position, while gridRow() is that of the grid. Comparing both shows
    // that a search moves the two together.
    int currentRow() const { return window().movies().recordset().currentRow(); }
    int gridRow() const { return window().grid().currentIndex().row(); }
    QString shownTitle() const
    {
        return window().findChild<QLineEdit*>(QStringLiteral("Text1"))->text();
    }

    // Declared before the driver, because members are built in this order and destroyed in
    // reverse: the folder exists before the window opens on it and outlives the window.
    CatalogueFixture fixture;
    WindowDriver driver;
};

} // namespace

// Each test builds its own Search and so starts with a new folder, window and dialog. What the
// tests share is the message box's queue of answers and its last text, which init() and cleanup()
// look after.
class FindTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The pixel sizes and places expected below are those at 96 dpi, so the resolution is
        // fixed before the first window is built.
        platform::Twips::overrideDpi(96, 96);
        MessageBox::answerBoxesInTests();
    }
    // An empty last text is how a test sees that no box appeared, so a text left by the test
    // before has to go.
    void init() { MessageBox::clearLastText(); }
    // An answer still queued means that an expected box did not come. Left there, it would answer
    // a box of the next test.
    void cleanup() { QCOMPARE(MessageBox::queuedAnswers(), 0); }

    void searchMenuOpensTheDialogNotModal()
    {
        Search s;
        QVERIFY(s.driver.isOpen());
        Find* find = s.open();
        QVERIFY(find);
        QVERIFY(find->isVisible());
        QCOMPARE(find->windowTitle(), QStringLiteral("Search"));
        QVERIFY(!find->isModal());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(find->size(), QSize(439, 137));
        // Equal smallest and largest sizes mean that the user cannot resize the dialog.
        QCOMPARE(find->minimumSize(), find->maximumSize());
        QVERIFY(!(find->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(find->windowFlags() & Qt::WindowMaximizeButtonHint));
        // Centred on the main window.
        QVERIFY((find->geometry().center() - s.window().geometry().center()).manhattanLength() <=
                2);
        // The main window stays usable while the dialog is open.
        s.driver.clickCell(3);
        // The click reaches the grid and moves the record set, which a modal dialog would have
        // prevented.
        QCOMPARE(s.currentRow(), 3);
    }

    void secondOpeningBringsTheSameDialogToTheFront()
    {
        Search s;
        QVERIFY(s.driver.isOpen());
        // A QPointer turns null when the dialog is deleted, so the comparison below cannot be
        // fooled by a new dialog at the same address.
        QPointer<Find> first = s.open();
        QVERIFY(first);
        // Puts the dialog behind the main window first; otherwise it would still be active from
        // its opening and the last check would prove nothing.
        s.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s.window()));
        // The toolbar's "Find" button.
        QAction* button = s.window().browsing().toolbar().button(5);
        QWidget* widget = s.window().toolbar().widgetForAction(button);
        QTest::mouseClick(widget, Qt::LeftButton);
        QCOMPARE(s.dialog(), first.data());
        // One Find among the window's children shows that the button raised the existing dialog
        // instead of making a second one.
        QCOMPARE(s.window().findChildren<Find*>().size(), 1);
        QVERIFY(QTest::qWaitForWindowActive(first));
    }

    // The rectangles are in the coordinates of each widget's own parent, as geometry() gives them,
    // so a control inside a frame counts from that frame's corner.
    void controlsStandInTheirPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("pixels");
        QTest::newRow("search by") << "Frame1"
                                   << "Search By:" << QRect(8, 8, 89, 121);
        QTest::newRow("title") << "Option1"
                               << "Title" << QRect(16, 24, 65, 17);
        QTest::newRow("rating") << "Option2"
                                << "Rating" << QRect(16, 40, 65, 17);
        QTest::newRow("genre") << "Option3"
                               << "Genre" << QRect(16, 56, 57, 17);
        QTest::newRow("location") << "Option4"
                                  << "Location" << QRect(16, 72, 65, 17);
        QTest::newRow("my rating") << "Option5"
                                   << "My Rating" << QRect(16, 88, 73, 13);
        QTest::newRow("movie number") << "Option6"
                                      << "Movie #" << QRect(16, 104, 65, 17);
        QTest::newRow("search for") << "Frame2"
                                    << "Search For:" << QRect(104, 16, 321, 49);
        QTest::newRow("search text") << "Text1"
                                     << "" << QRect(16, 16, 297, 19);
        QTest::newRow("find") << "Command1"
                              << "Find" << QRect(192, 112, 73, 25);
        QTest::newRow("find next") << "Command2"
                                   << "Find Next" << QRect(272, 112, 73, 25);
        QTest::newRow("close") << "Command3"
                               << "Close" << QRect(360, 112, 73, 25);
        QTest::newRow("tip")
            << "Label1"
            << "Tip: You can search using partial search criteria; i.e.  searching for \"The M\" "
               "will find movies containing \"The M\""
            << QRect(112, 72, 305, 33);
    }
    void controlsStandInTheirPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, pixels);
        Search s;
        QVERIFY(s.driver.isOpen());
        QVERIFY(s.open());
        // Asked for as a plain QWidget, since the rows mix frames, buttons, labels and the text
        // box. The casts below then find where each kind keeps its caption; both radio and push
        // buttons go through QAbstractButton.
        auto* widget = s.control<QWidget>(qPrintable(name));
        QVERIFY2(widget, qPrintable(name));
        QCOMPARE(widget->geometry(), pixels);
        QString text;
        if (auto* box = qobject_cast<QGroupBox*>(widget))
            text = box->title();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            text = button->text();
        else if (auto* label = qobject_cast<QLabel*>(widget))
            text = label->text();
        else if (auto* line = qobject_cast<QLineEdit*>(widget))
            text = line->text();
        QCOMPARE(text, caption);
    }

    void tipIsDarkRed()
    {
        Search s;
        QVERIFY(s.driver.isOpen());
        QVERIFY(s.open());
        auto* tip = s.control<QLabel>("Label1");
        QVERIFY(tip);
        QCOMPARE(tip->palette().color(QPalette::WindowText), QColor(0x80, 0, 0));
        QVERIFY(tip->wordWrap());
    }

    void openingListsAllMoviesAndFocusesTheText()
    {
        Search s;
        QVERIFY(s.driver.isOpen());
        // Starts from a filtered list of two movies, so that the reset to ten by opening the
        // dialog can be seen.
        s.window().browsing().filterByMedia(2);
        QCOMPARE(s.window().movies().recordSource(), kDvd);
        QCOMPARE(s.driver.panelText(2), QStringLiteral("# of Movies: 2"));

        Find* find = s.open();
        QVERIFY(find);
        // Opening replaces the list alone: the record source loses its condition and the first
        // movie becomes current, while the count in the status panel and the base query below
        // still speak of the DVD filter.
        QCOMPARE(s.window().movies().recordSource(), QStringLiteral("Select * From Movies"));
        QCOMPARE(s.window().movies().recordset().rowCount(), 10);
        QCOMPARE(s.window().grid().model()->rowCount(), 10);
        QCOMPARE(s.currentRow(), 0);
        QCOMPARE(s.shownTitle(), QStringLiteral("Alien"));
        // The count, the filter's base query and the search's own state.
        QCOMPARE(s.driver.panelText(2), QStringLiteral("# of Movies: 2"));
        QCOMPARE(s.window().baseQuery(), kDvd);
        QVERIFY(s.control<QRadioButton>("Option1")->isChecked());
        QVERIFY(s.control<QLineEdit>("Text1")->text().isEmpty());
        // There is no condition to repeat until a first search has run.
        QVERIFY(!s.control<QPushButton>("Command2")->isEnabled());
        // The focus arrives through the event loop, so the check is repeated for a while instead
        // of being made once.
        QTRY_COMPARE(QApplication::focusWidget(), s.control<QWidget>("Text1"));
    }

    void everyActivationPutsTheFocusInTheText()
    {
        Search s;
        QVERIFY(s.driver.isOpen());
        Find* find = s.open();
        QVERIFY(find);
        QTRY_VERIFY(find->isActiveWindow());
        s.choose(3);
        // The dialog's own focusWidget() is asked, not the application's, because it is also kept
        // while the dialog is not the active window.
        QCOMPARE(find->focusWidget(), s.control<QWidget>("Option3"));
        s.window().activateWindow();
        QTRY_VERIFY(s.window().isActiveWindow());
        // Coming back would normally restore the focus to Option3, where it was left. The check
        // below shows that activation moves it to the text instead.
        find->activateWindow();
        QTRY_VERIFY(find->isActiveWindow());
        QCOMPARE(find->focusWidget(), s.control<QWidget>("Text1"));
    }

    void findsEveryMatchInTurn_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("rows");

        // The text has to stand at the start of the field, in any case of letters: "the Matrix"
        // and "THE MUMMY" match, while "Another The Movie" in row 3 does not.
        QTest::newRow("title The M") << 1 << "The M" << QList<int>{1, 4};
        QTest::newRow("title the m, any case") << 1 << "the m" << QList<int>{1, 4};
        // The apostrophe is part of the text looked for and must not end the quoted pattern.
        QTest::newRow("title with an apostrophe") << 1 << "Ocean's" << QList<int>{2, 7};
        // A bracket without its partner stands for itself and finds "[REC]"; the closed pair in
        // "[AB]" below is a set of letters that finds Alien, Another The Movie and Brazil.
        QTest::newRow("title with a lone bracket") << 1 << "[R" << QList<int>{5};
        QTest::newRow("? stands for one letter") << 1 << "?HE M" << QList<int>{1, 4};
        QTest::newRow("# stands for a digit") << 1 << "#" << QList<int>{8};
        // "Ocean's Eleven" also begins with O but has no "Tw" further on, so row 7 is the one
        // match.
        QTest::newRow("* inside the text") << 1 << "O*Tw" << QList<int>{7};
        QTest::newRow("a bracket set") << 1 << "[AB]" << QList<int>{0, 3, 9};
        // An empty text leaves a pattern that any title fits, but null fits no pattern: row 6,
        // without a title, is missing from the list.
        QTest::newRow("empty text finds every title there is")
            << 1 << "" << QList<int>{0, 1, 2, 3, 4, 5, 7, 8, 9};
        QTest::newRow("rating, empty and null") << 2 << "" << QList<int>{};
        // Row 7 matches because its genre is an empty string. The movies whose genre was left out
        // hold null and are passed over.
        QTest::newRow("genre, an empty text is a value") << 3 << "" << QList<int>{0, 2, 6, 7};
        QTest::newRow("location") << 4 << "box" << QList<int>{3};
        QTest::newRow("my rating 3, read as text") << 5 << "3" << QList<int>{0, 2};
        // The number is compared as text from its start: "10", "1", "12" and "1" match, while "21"
        // and "x1" do not.
        QTest::newRow("movie number 1") << 6 << "1" << QList<int>{0, 2, 4, 7};
        // If the quote ended the pattern, the rest would become a second condition that fits every
        // title. Taken as text, it fits none.
        QTest::newRow("a quote cannot end the pattern")
            << 1 << "x' OR Title LIKE '*" << QList<int>{};
        QTest::newRow("nothing begins with it") << 1 << "Matrix" << QList<int>{};
    }
    void findsEveryMatchInTurn()
    {
        QFETCH(int, option);
        QFETCH(QString, text);
        QFETCH(QList<int>, rows);
        Search s;
        QVERIFY(s.driver.isOpen());
        QPointer<Find> find = s.open();
        QVERIFY(find);
        s.choose(option);
        s.type(text);

        // A first search without a match shows its box and closes the dialog, and the current
        // movie stays the first one.
        if (rows.isEmpty()) {
            s.pressFindingNothing("Command1");
            QCOMPARE(MessageBox::lastText(), QStringLiteral("No Match Found"));
            QCOMPARE(MessageBox::lastTitle(), QStringLiteral("Reelhaus Movies"));
            // The dialog is deleted by way of the event loop, some time after the box is answered.
            QTRY_VERIFY(!find);
            QCOMPARE(s.currentRow(), 0);
            return;
        }
        s.press("Command1");
        QCOMPARE(s.currentRow(), rows.first());
        // For the rows {1, 4}, "Find" goes to 1 and one "Find Next" to 4. With a single match
        // mid(1) is empty and the loop is skipped.
        for (const int row : rows.mid(1)) {
            s.press("Command2");
            QCOMPARE(s.currentRow(), row);
            QCOMPARE(s.gridRow(), row);
        }
        // No box may have appeared so far; the next press, past the last match, is the one that
        // brings it.
        QVERIFY(MessageBox::lastText().isEmpty());
        s.pressFindingNothing("Command2");
        QCOMPARE(MessageBox::lastText(), QStringLiteral("No More Matches Found"));
        QTRY_VERIFY(!find);
        // A search that runs out leaves the last match current, in the record set and in the grid.
        QCOMPARE(s.currentRow(), rows.last());
        QCOMPARE(s.gridRow(), rows.last());
    }

    void foundMovieIsShownInGridAndPanel()
    {
        Search s;
        QVERIFY(s.driver.isOpen());
        QVERIFY(s.open());
        s.type(QStringLiteral("the m"));
        s.press("Command1");
        QCOMPARE(s.gridRow(), 1);
        QCOMPARE(s.shownTitle(), QStringLiteral("the Matrix"));
        QVERIFY(s.control<QPushButton>("Command2")->isEnabled());
        // A successful search leaves the dialog open for the next one.
        QVERIFY(s.dialog()->isVisible());
    }

    void findNextGoesOnFromTheCurrentMovieWithoutWrapping()
    {
        Search s;
        QVERIFY(s.driver.isOpen());
        QVERIFY(s.open());
        s.type(QStringLiteral("The M"));
        s.press("Command1");
        QCOMPARE(s.currentRow(), 1);
        // The user moves on in the main window: the search goes on from there.
        s.driver.clickCell(3);
        // Row 3 is "Another The Movie", no match itself. The search starts behind it and reaches
        // row 4.
        s.press("Command2");
        QCOMPARE(s.currentRow(), 4);
        s.driver.clickCell(6);
        // Nothing after row 6 begins with "The M". Rows 1 and 4 do, so a search that started again
        // at the top would have found them.
        s.pressFindingNothing("Command2");
        QCOMPARE(MessageBox::lastText(), QStringLiteral("No More Matches Found"));
        QCOMPARE(s.currentRow(), 6);
    }

    void changedTextOrChoiceKeepsTheLastCondition()
    {
        Search s;
        QVERIFY(s.driver.isOpen());
        QVERIFY(s.open());
        s.type(QStringLiteral("The M"));
        s.press("Command1");
        QCOMPARE(s.currentRow(), 1);
        s.choose(3);
        s.type(QStringLiteral("Alien"));
        QVERIFY(s.control<QPushButton>("Command2")->isEnabled());
        // The dialog now says genre "Alien", but "Find Next" repeats the condition of the last
        // "Find" and goes from row 1 to row 4. The new entries count from the next "Find" on.
        s.press("Command2");
        QCOMPARE(s.currentRow(), 4);
        QCOMPARE(s.window().dialogCommands().searchCriteria(),
                 QStringLiteral("Title LIKE 'The M*'"));
    }

    void nothingFoundThenReopenedStartsAfresh()
    {
        Search s;
        QVERIFY(s.driver.isOpen());
        QPointer<Find> find = s.open();
        QVERIFY(find);
        s.type(QStringLiteral("The M"));
        s.press("Command1");
        s.choose(3);
        s.type(QStringLiteral("Western"));
        s.pressFindingNothing("Command1");
        QCOMPARE(MessageBox::lastText(), QStringLiteral("No Match Found"));
        QTRY_VERIFY(!find);
        // The failed search for a genre leaves the movie found before it current, not the first
        // one.
        QCOMPARE(s.currentRow(), 1);

        // The old dialog is gone, so this is a new one: the choice, the text and the remembered
        // condition do not carry over.
        find = s.open();
        QVERIFY(find);
        QVERIFY(s.control<QRadioButton>("Option1")->isChecked());
        QVERIFY(s.control<QLineEdit>("Text1")->text().isEmpty());
        QVERIFY(!s.control<QPushButton>("Command2")->isEnabled());
    }

    void searchesTheListTheMainWindowShowsNow()
    {
        Search s;
        QVERIFY(s.driver.isOpen());
        QVERIFY(s.open());
        // Filtered after the opening, because opening puts back the list of all movies.
        s.window().browsing().filterByMedia(2);
        s.type(QStringLiteral("O"));
        s.press("Command1");
        QCOMPARE(s.window().movies().recordSource(), kDvd);
        // In the DVD list "O" first fits row 1. In the full list it would have been row 2,
        // "Ocean's Eleven".
        QCOMPARE(s.currentRow(), 1);
        QCOMPARE(s.shownTitle(), QStringLiteral("Ocean's Twelve"));
    }

    void enterInTheTextFindsAndCloseButtonCloses()
    {
        Search s;
        QVERIFY(s.driver.isOpen());
        QPointer<Find> find = s.open();
        QVERIFY(find);
        s.type(QStringLiteral("ocean"));
        // Return, pressed in the text box, has to act as the "Find" button would.
        QTest::keyClick(s.control<QLineEdit>("Text1"), Qt::Key_Return);
        QCOMPARE(s.currentRow(), 2);
        s.press("Command3");
        QTRY_VERIFY(!find);
        QCOMPARE(s.currentRow(), 2);
    }

    void emptyCatalogueFindsNothing()
    {
        // The list is passed explicitly, since the default argument would supply the ten movies.
        Search s(QList<QVariantMap>{});
        QVERIFY(s.driver.isOpen());
        QPointer<Find> find = s.open();
        QVERIFY(find);
        s.pressFindingNothing("Command1");
        QCOMPARE(MessageBox::lastText(), QStringLiteral("No Match Found"));
        QTRY_VERIFY(!find);
        // With no rows there is no current one, which the record set reports as -1.
        QCOMPARE(s.currentRow(), -1);
    }
};

QTEST_MAIN(FindTest)
#include "tst_find.moc"
