// The lookup list editor through real clicks and keys: opened by the four
// menu entries and the four "..." buttons, editing in place, appending,
// deleting, and what "Close" and the title bar's close box do to the main
// window's lists.
#include "catalogue/data/DataSource.h"
#include "catalogue/data/MovieTableModel.h"
#include "catalogue/data/RecordSet.h"
#include "catalogue/dialogs/Admin.h"
#include "catalogue/dialogs/LookupGrid.h"
#include "catalogue/main/MessageBox.h"
#include "catalogue/widgets/BoundComboBox.h"
#include "platform/Twips.h"
#include "tests/catalogue/main/CatalogueFixture.h"
#include "tests/catalogue/main/WindowDriver.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using catalogue::data::DataSource;
using catalogue::dialogs::Admin;
using catalogue::dialogs::LookupGrid;
using catalogue::main::MessageBox;

namespace {

const QString kGenres = QStringLiteral("SELECT Catagory FROM Catagories ORDER BY rowid");

// The main window over its own catalogue with the lookup list editor driven
// through its real widgets.
class Editor
{
public:
    Editor() : fixture({{{"Title", "Alien"}, {"Genre", "Horror"}}}), driver(fixture.programFolder())
    {}

    catalogue::main::MainWindow& window() const { return driver.window(); }

    // Tools > Admin > the entry with this access key.
    Admin* openFromMenu(Qt::Key entry) const
    {
        driver.chooseFromMenu(Qt::Key_L, {Qt::Key_D, entry});
        return editor();
    }
    Admin* openWithButton(const QString& name) const
    {
        auto* button = window().findChild<QPushButton*>(name);
        if (!button)
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        return editor();
    }
    Admin* editor() const { return window().findChild<Admin*>(QStringLiteral("Admin")); }
    // Where the editor's keyboard focus is.
    QWidget* focused() const { return editor()->focusWidget(); }
    LookupGrid& grid() const { return editor()->grid(); }
    QAbstractItemModel& model() const { return *grid().model(); }

    QPoint cellCentre(int row) const { return grid().visualRect(model().index(row, 0)).center(); }
    // Scrolls the row into view, as the user does, and clicks it.
    void clickCell(int row) const
    {
        grid().scrollTo(model().index(row, 0));
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellCentre(row));
        QCOMPARE(grid().currentIndex().row(), row);
    }
    // Types into the cell, each key where the focus is, as the keyboard
    // does: the first one opens the cell's editor. Enter ends the edit.
    void typeInto(int row, const QString& text, bool enter = true) const
    {
        clickCell(row);
        for (const QChar c : text)
            QTest::keyClicks(focused(), QString(c));
        if (!enter)
            return;
        QTest::keyClick(focused(), Qt::Key_Return);
        // The cell's editor hands over what was typed once the key is handled.
        QTRY_VERIFY(!grid().isEditing());
    }
    void press(const char* name) const
    {
        auto* button = editor()->findChild<QPushButton*>(QString::fromLatin1(name));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QStringList genresOffered() const
    {
        auto* genres = window().findChild<catalogue::widgets::BoundComboBox*>("DBCombo1");
        QStringList items;
        for (int i = 0; i < genres->count(); ++i)
            items << genres->itemText(i);
        return items;
    }
    QStringList storedGenres() const
    {
        QStringList genres;
        for (const QVariant& genre : fixture.column(kGenres))
            genres << genre.toString();
        return genres;
    }

    CatalogueFixture fixture;
    WindowDriver driver;
};

} // namespace

class AdminTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        platform::Twips::overrideDpi(96, 96);
        MessageBox::answerBoxesInTests();
    }
    void init() { MessageBox::clearLastText(); }
    void cleanup() { QCOMPARE(MessageBox::queuedAnswers(), 0); }

    void editorHasItsFrameAndControls()
    {
        Editor e;
        QVERIFY(e.driver.isOpen());
        Admin* admin = e.openFromMenu(Qt::Key_E);
        QVERIFY(admin);
        QCOMPARE(admin->windowTitle(), QStringLiteral("Admin"));
        QCOMPARE(admin->windowModality(), Qt::ApplicationModal);
        QCOMPARE(QApplication::activeModalWidget(), admin);
        QCOMPARE(admin->size(), QSize(137, 338));
        QCOMPARE(admin->minimumSize(), admin->maximumSize());
        QVERIFY(!(admin->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(admin->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY((admin->geometry().center() - e.window().geometry().center()).manhattanLength() <=
                2);
        QCOMPARE(e.grid().objectName(), QStringLiteral("DBGrid1"));
        QCOMPARE(e.grid().geometry(), QRect(0, 0, 137, 297));
        auto* erase = admin->findChild<QPushButton*>("Command2");
        auto* close = admin->findChild<QPushButton*>("Command1");
        QCOMPARE(erase->text(), QStringLiteral("Delete"));
        QCOMPARE(erase->geometry(), QRect(0, 312, 65, 21));
        QCOMPARE(close->text(), QStringLiteral("Close"));
        QCOMPARE(close->geometry(), QRect(72, 312, 65, 21));
        QVERIFY(e.grid().verticalHeader()->isVisible());
        QVERIFY(e.grid().horizontalHeader()->isVisible());
    }

    void eachCommandOpensItsTable_data()
    {
        QTest::addColumn<int>("menuKey");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("entries");

        const QList<
            std::tuple<const char*, int, const char*, const char*, const char*, const char*, int>>
            lists{{"ratings", Qt::Key_T, "Command5", "Edit Ratings", "Rating", "G", 15},
                  {"genres", Qt::Key_E, "Command6", "Edit Genre's", "Catagory", "Action", 29},
                  {"picture formats", Qt::Key_P, "Command3", "Edit Picture Formats", "Format",
                   "Widescreen", 12},
                  {"audio formats", Qt::Key_D, "Command4", "Edit Audio Formats", "Format",
                   "Dolby Digital 5.1", 11}};
        for (const auto& [name, key, button, toolTip, field, first, entries] : lists) {
            QTest::addRow("menu, %s", name) << key << ""
                                            << "" << field << first << entries;
            QTest::addRow("button, %s", name)
                << 0 << button << toolTip << field << first << entries;
        }
    }
    void eachCommandOpensItsTable()
    {
        QFETCH(int, menuKey);
        QFETCH(QString, button);
        QFETCH(QString, toolTip);
        QFETCH(QString, field);
        QFETCH(QString, first);
        QFETCH(int, entries);
        Editor e;
        QVERIFY(e.driver.isOpen());
        if (!button.isEmpty()) {
            auto* opener = e.window().findChild<QPushButton*>(button);
            QVERIFY(opener);
            QCOMPARE(opener->text(), QStringLiteral("..."));
            QCOMPARE(opener->toolTip(), toolTip);
        }
        Admin* admin = menuKey ? e.openFromMenu(Qt::Key(menuKey)) : e.openWithButton(button);
        QVERIFY(admin);
        QCOMPARE(admin->windowTitle(), QStringLiteral("Admin"));
        QCOMPARE(e.model().columnCount(), 1);
        QCOMPARE(e.model().headerData(0, Qt::Horizontal).toString(), field);
        QCOMPARE(e.model().rowCount(), entries + 1);
        QCOMPARE(e.model().index(0, 0).data().toString(), first);
        QVERIFY(e.model().index(entries, 0).data().isNull());
    }

    void typingEditsTheEntryInPlace()
    {
        Editor e;
        QVERIFY(e.driver.isOpen());
        QVERIFY(e.openFromMenu(Qt::Key_E));
        e.typeInto(1, QStringLiteral("Adventures"));
        QCOMPARE(e.storedGenres().at(1), QStringLiteral("Adventures"));
        QCOMPARE(e.storedGenres().size(), 29);
        // Arrow keys move between the cells.
        QTest::keyClick(e.grid().viewport(), Qt::Key_Down);
        QCOMPARE(e.grid().currentIndex().row(), 2);
        QTest::keyClick(e.grid().viewport(), Qt::Key_Up);
        QTest::keyClick(e.grid().viewport(), Qt::Key_Up);
        QCOMPARE(e.grid().currentIndex().row(), 0);
    }

    void closeOffersTheNewEntryAtOnceInListOrder()
    {
        Editor e;
        QVERIFY(e.driver.isOpen());
        QPointer<Admin> admin = e.openFromMenu(Qt::Key_E);
        QVERIFY(admin);
        e.typeInto(29, QStringLiteral("Giallo"));
        QCOMPARE(e.storedGenres().last(), QStringLiteral("Giallo"));
        QCOMPARE(e.model().rowCount(), 31);
        QVERIFY(!e.genresOffered().contains("Giallo"));
        QStringList refreshed;
        for (const char* list :
             {"Genre", "Rating", "PicFormat", "AudioFormat", "Media", "Movies"}) {
            auto* source = e.window().findChild<DataSource*>(list);
            QVERIFY(source);
            connect(source, &DataSource::refreshed, this,
                    [&refreshed, list] { refreshed << list; });
        }

        e.press("Command1");

        QTRY_VERIFY(!admin);
        QCOMPARE(refreshed, QStringList({"Genre", "Rating", "PicFormat", "AudioFormat"}));
        QVERIFY(e.genresOffered().contains("Giallo"));
    }

    void titleBarCloseLeavesTheListsAsTheyWere()
    {
        Editor e;
        QVERIFY(e.driver.isOpen());
        QPointer<Admin> admin = e.openFromMenu(Qt::Key_E);
        QVERIFY(admin);
        e.typeInto(29, QStringLiteral("Giallo"));
        QSignalSpy genreRefreshed(e.window().findChild<DataSource*>("Genre"),
                                  &DataSource::refreshed);

        QVERIFY(admin->close());

        QTRY_VERIFY(!admin);
        QCOMPARE(genreRefreshed.count(), 0);
        QVERIFY(!e.genresOffered().contains("Giallo"));
        QCOMPARE(e.storedGenres().last(), QStringLiteral("Giallo"));
    }

    void editStillOpenIsStoredByClose_data()
    {
        QTest::addColumn<bool>("mouse");
        QTest::newRow("clicked") << true;
        QTest::newRow("pressed by a screen reader") << false;
    }
    void editStillOpenIsStoredByClose()
    {
        QFETCH(bool, mouse);
        Editor e;
        QVERIFY(e.driver.isOpen());
        QPointer<Admin> admin = e.openFromMenu(Qt::Key_E);
        QVERIFY(admin);
        e.typeInto(29, QStringLiteral("Giallo"), false);
        QVERIFY(e.grid().isEditing());

        auto* close = admin->findChild<QPushButton*>("Command1");
        if (mouse)
            QTest::mouseClick(close, Qt::LeftButton);
        else
            close->click();

        QTRY_VERIFY(!admin);
        QCOMPARE(e.storedGenres().last(), QStringLiteral("Giallo"));
        QVERIFY(e.genresOffered().contains("Giallo"));
    }

    void refusedEntryStaysInItsCell()
    {
        Editor e;
        QVERIFY(e.driver.isOpen());
        QPointer<Admin> admin = e.openFromMenu(Qt::Key_E);
        QVERIFY(admin);
        e.fixture.exec("CREATE TRIGGER refuse BEFORE INSERT ON Catagories "
                       "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END");

        MessageBox::queueAnswer(MessageBox::Answer::Ok);
        e.typeInto(29, QStringLiteral("Giallo"));
        QTRY_COMPARE(MessageBox::queuedAnswers(), 0);
        QVERIFY(MessageBox::lastText().contains("Giallo"));
        QVERIFY(MessageBox::lastText().contains("the disk is full"));
        QTRY_VERIFY(e.grid().isEditing());
        auto* cell = qobject_cast<QLineEdit*>(e.focused());
        QVERIFY(cell);
        QCOMPARE(cell->text(), QStringLiteral("Giallo"));
        QCOMPARE(e.grid().currentIndex().row(), 29);

        // "Close" does not lose it either: the editor stays open with it.
        MessageBox::clearLastText();
        MessageBox::queueAnswer(MessageBox::Answer::Ok);
        e.press("Command1");
        QVERIFY(MessageBox::lastText().contains("Giallo"));
        QVERIFY(admin && admin->isVisible());
        QTRY_VERIFY(e.grid().isEditing());
        cell = qobject_cast<QLineEdit*>(e.focused());
        QVERIFY(cell);
        QCOMPARE(cell->text(), QStringLiteral("Giallo"));

        // Once the file takes it again, the same entry is stored.
        e.fixture.exec("DROP TRIGGER refuse");
        QTest::keyClick(cell, Qt::Key_Return);
        QTRY_COMPARE(e.storedGenres().last(), QStringLiteral("Giallo"));
    }

    void deleteRemovesTheCurrentEntry_data()
    {
        QTest::addColumn<bool>("key");
        QTest::newRow("Delete button") << false;
        QTest::newRow("Delete key") << true;
    }
    void deleteRemovesTheCurrentEntry()
    {
        QFETCH(bool, key);
        Editor e;
        QVERIFY(e.driver.isOpen());
        QVERIFY(e.openFromMenu(Qt::Key_E));
        e.clickCell(2);
        if (key)
            QTest::keyClick(e.grid().viewport(), Qt::Key_Delete);
        else
            e.press("Command2");
        QVERIFY(!e.storedGenres().contains("Animation"));
        QCOMPARE(e.storedGenres().size(), 28);
        QCOMPARE(e.model().rowCount(), 29);
        QCOMPARE(e.model().index(2, 0).data().toString(), QStringLiteral("Biography"));
        // The editor does not move on to another entry.
        QCOMPARE(e.grid().currentRow(), -1);
    }

    void nothingToDelete_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("empty table") << "empty";
        QTest::newRow("the blank row") << "blank";
        QTest::newRow("the row deleted already") << "twice";
        QTest::newRow("no row chosen") << "none";
    }
    void nothingToDelete()
    {
        QFETCH(QString, situation);
        Editor e;
        QVERIFY(e.driver.isOpen());
        if (situation == "empty")
            e.fixture.exec("DELETE FROM Catagories");
        QVERIFY(e.openFromMenu(Qt::Key_E));
        const int rows = e.model().rowCount();
        if (situation == "empty" || situation == "blank")
            e.clickCell(rows - 1);
        if (situation == "twice") {
            e.clickCell(2);
            e.press("Command2");
        }
        const QStringList before = e.storedGenres();

        MessageBox::queueAnswer(MessageBox::Answer::Ok);
        e.press("Command2");

        QCOMPARE(MessageBox::lastText(), QStringLiteral("Select a Record to Delete"));
        QCOMPARE(MessageBox::lastTitle(), catalogue::data::MovieTableModel::noCurrentRecord());
        QCOMPARE(e.storedGenres(), before);
    }
};

QTEST_MAIN(AdminTest)
#include "tst_admin.moc"
