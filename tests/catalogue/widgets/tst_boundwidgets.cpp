// The bound widgets: what they show for stored values, what typing and
// clicking give back, their limits, and the date picker's empty state.

#include "catalogue/data/DataSource.h"
#include "catalogue/data/RecordSet.h"
#include "catalogue/widgets/BoundCheckBox.h"
#include "catalogue/widgets/BoundComboBox.h"
#include "catalogue/widgets/BoundDatePicker.h"
#include "catalogue/widgets/BoundLineEdit.h"
#include "catalogue/widgets/BoundPlainTextEdit.h"
#include "tests/catalogue/support/CatalogueCopy.h"

#include <QLineEdit>
#include <QTest>

using catalogue::data::DataSource;
using namespace catalogue::widgets;

namespace {

// Opens a data source on one table of the copy. The file and the record source are set first, as
// refresh() is what loads from them. The caller owns the result.
std::unique_ptr<DataSource> openOn(const CatalogueCopy& copy, const QString& caption,
                                   const QString& source)
{
    auto ds = std::make_unique<DataSource>(caption);
    ds->setDatabaseName(copy.path());
    ds->setRecordSource(source);
    ds->refresh();
    return ds;
}

QString shownText(const DatePicker& picker)
{
    // The picker's text is read from the line edit inside it. Trimming lets a display made of
    // blanks count as empty.
    return picker.findChild<QLineEdit*>()->text().trimmed();
}

// A click where the user would click: on the shown box.
void clickBox(QCheckBox& box)
{
    // The box is shown only once, and the click waits until its window is really on screen.
    if (!box.isVisible()) {
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
    }
    QTest::mouseClick(&box, Qt::LeftButton, {}, box.rect().center());
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the test of
// the same name, which then runs once per row.
class TestBoundWidgets : public QObject
{
    Q_OBJECT

private slots:
    void lineEditShowsStoredValues_data();
    void lineEditShowsStoredValues();
    void lineEditTypingAndClearing();
    void lineEditLimitNeverCutsStoredText();
    void plainTextEditKeepsItsLimit();
    void limitsKeepCharactersWhole_data();
    void limitsKeepCharactersWhole();
    void checkBoxThreeStates_data();
    void checkBoxThreeStates();
    void datePickerEmptyState();
    void datePickerClearedByKeyboard_data();
    void datePickerClearedByKeyboard();
    void boundDatePickerValues();
    void comboListComesFromSecondSource();
    void comboAcceptsTextNotInList();
    void boundWidgetsWriteThroughTheDataSource();
};

void TestBoundWidgets::lineEditShowsStoredValues_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("text");

    QTest::newRow("text") << QVariant("Heat") << "Heat";
    QTest::newRow("whole number") << QVariant(qlonglong(136)) << "136";
    QTest::newRow("money") << QVariant(19.99) << "19.99";
    // A whole amount is shown without decimals: 20.0 becomes "20", while 19.99 keeps both.
    QTest::newRow("money, whole dollars") << QVariant(20.0) << "20";
    QTest::newRow("empty") << QVariant() << "";
}

void TestBoundWidgets::lineEditShowsStoredValues()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, text);
    BoundLineEdit edit;

    edit.showValue(stored);

    QCOMPARE(edit.text(), text);
    QVERIFY(!edit.isModified());
    // Compares variants, not the shown text: an unedited field gives back what was stored, so 136
    // equals the stored number and an empty field stays null.
    QCOMPARE(edit.value(), stored);
}

void TestBoundWidgets::lineEditTypingAndClearing()
{
    BoundLineEdit edit;
    edit.showValue(QStringLiteral("Heat"));

    // The keys are added at the end, so this relies on showValue leaving the cursor behind "Heat".
    QTest::keyClicks(&edit, QStringLiteral(" (1995)"));
    QVERIFY(edit.isModified());
    QCOMPARE(edit.value().toString(), QStringLiteral("Heat (1995)"));

    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    QVERIFY(edit.isModified());
    // A field emptied by the user gives null, not an empty text.
    QVERIFY(edit.value().isNull());

    // A change made by the program counts too ("Nobody" written by the panel's logic).
    edit.showValue(QStringLiteral("Bob"));
    edit.setText(QStringLiteral("Nobody"));
    QVERIFY(edit.isModified());
    QTest::keyClicks(&edit, QString());
    // Being modified is judged against the value last shown: "Nobody" differs from "Bob", and
    // writing "Bob" again brings the field back to unmodified.
    edit.setText(QStringLiteral("Bob"));
    QVERIFY(!edit.isModified());
}

void TestBoundWidgets::lineEditLimitNeverCutsStoredText()
{
    BoundLineEdit edit;
    edit.setLengthLimit(10);
    QTest::keyClicks(&edit, QStringLiteral("Borrowed by my neighbour"));
    // Eight letters, a blank and "b" make ten characters; the rest of the typing is dropped.
    QCOMPARE(edit.text(), QStringLiteral("Borrowed b"));

    const QString longer = QStringLiteral("Stored elsewhere with a longer text");
    // The limit of 10 still applies to typing, but this stored text has 35 characters. Cutting it
    // on display would lose its end at the next save.
    edit.showValue(longer);
    QVERIFY(!edit.isModified());
    QCOMPARE(edit.value().toString(), longer);
}

void TestBoundWidgets::plainTextEditKeepsItsLimit()
{
    BoundPlainTextEdit edit;
    edit.setMaxLength(20);
    // As in the line edit, a stored text of 35 characters passes the limit of 20 whole and
    // unmodified.
    edit.showValue(QStringLiteral("A plot stored longer than the limit"));
    QVERIFY(!edit.isModified());
    QCOMPARE(edit.value().toString(), QStringLiteral("A plot stored longer than the limit"));

    edit.showValue(QStringLiteral("Short plot"));
    // Showing a text does not leave the cursor at its end, so it is moved there before typing.
    edit.moveCursor(QTextCursor::End);
    QTest::keyClicks(&edit, QStringLiteral(" that goes on and on"));
    // "Short plot" uses 10 of the 20 characters, which leaves room for the 10 of " that goes".
    QCOMPARE(edit.toPlainText(), QStringLiteral("Short plot that goes"));

    edit.moveCursor(QTextCursor::Start);
    edit.insertPlainText(QStringLiteral("Pasted: "));
    // The field is full, so the insertion at the start is refused. It must not push the end of the
    // text out instead.
    QCOMPARE(edit.toPlainText(), QStringLiteral("Short plot that goes"));
    QVERIFY(edit.isModified());

    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    QVERIFY(edit.value().isNull());
}

// Limits count UTF-16 units, but the cut falls between characters as a reader sees them. Each row
// gives the limit, the text already there, the position, what is inserted and the text expected
// afterwards.
void TestBoundWidgets::limitsKeepCharactersWhole_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("after");

    const QString grin = QStringLiteral("\U0001F600");           // two UTF-16 units
    const QString flag = QStringLiteral("\U0001F1E9\U0001F1EA"); // four units, one character
    // Three emoji of two units each and two joiners of one unit make 8 units for a single
    // character.
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    // "a" leaves 3 units free. One emoji takes 2 and the next would need half of itself cut off,
    // so the text ends at 3 units, one below the limit.
    QTest::newRow("emoji after an odd start") << 4 << "a" << 1 << grin + grin + grin << "a" + grin;
    // 2 + 4 = 6 units exceed 5. The 3 free units could hold the first half of the flag, which
    // would show as something else.
    QTest::newRow("a flag fits whole or not at all") << 5 << "ab" << 2 << flag << "ab";
    // The family's 8 units exceed 7 even in an empty field, so nothing goes in.
    QTest::newRow("a joined family fits whole or not at all") << 7 << "" << 0 << family << "";
    // One unit is free and would hold the bare "e", but the accent belongs to it, so both stay
    // out.
    QTest::newRow("a letter keeps its accent") << 3 << "ab" << 2 << "e\u0301"
                                               << "ab";
    // 3 units are free: the accented letter takes 2 and the emoji would cross the limit. The "y"
    // would fit in the last unit but is dropped as well, since the insertion ends at the first
    // character that does not fit.
    QTest::newRow("cut before the character that crosses")
        << 4 << "x" << 1 << "e\u0301" + grin + "y"
        << "xe\u0301";
    // The 2 free units take one emoji, and "cd" behind the cursor is kept rather than pushed out.
    QTest::newRow("put in the middle") << 6 << "abcd" << 2 << grin + grin << "ab" + grin + "cd";
    // The accent would join the "b" without adding a visible character, yet it needs a unit of its
    // own and the field is full.
    QTest::newRow("an accent for a letter already there") << 2 << "ab" << 2 << "\u0301"
                                                          << "ab";
    QTest::newRow("within the limit") << 4 << "a" << 1 << grin << "a" + grin;
}

// Whatever the field, what is put in beyond the limit goes by whole
// characters, and the text before and after the insertion stays.
void TestBoundWidgets::limitsKeepCharactersWhole()
{
    QFETCH(int, limit);
    QFETCH(QString, before);
    QFETCH(int, at);
    QFETCH(QString, inserted);
    QFETCH(QString, after);

    BoundLineEdit line;
    line.setLengthLimit(limit);
    BoundComboBox combo;
    combo.setLengthLimit(limit);
    // The combo box is tested through its inner line edit, where its limit has to take effect. The
    // cast gives both list entries the same pointer type.
    for (QLineEdit* edit : {static_cast<QLineEdit*>(&line), combo.lineEdit()}) {
        // In every row this text is within the limit, so only the insertion below can meet it.
        edit->setText(before);
        edit->setCursorPosition(at);
        edit->insert(inserted);
        QCOMPARE(edit->text(), after);
    }

    BoundPlainTextEdit plain;
    plain.setMaxLength(limit);
    plain.setPlainText(before);
    // A cursor on the document changes the text without the widget's key or paste handling, so the
    // limit has to hold for edits made this way too.
    QTextCursor cursor(plain.document());
    cursor.setPosition(at);
    cursor.insertText(inserted);
    QCOMPARE(plain.toPlainText(), after);
}

void TestBoundWidgets::checkBoxThreeStates_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QVariant>("afterClick");

    // A stored null has a look of its own, so it can be told apart from a stored "no".
    QTest::newRow("empty shows partly checked, a click checks")
        << QVariant() << int(Qt::PartiallyChecked) << QVariant(true);
    QTest::newRow("yes, a click clears") << QVariant(true) << int(Qt::Checked) << QVariant(false);
    QTest::newRow("no, a click checks") << QVariant(false) << int(Qt::Unchecked) << QVariant(true);
}

void TestBoundWidgets::checkBoxThreeStates()
{
    QFETCH(QVariant, stored);
    QFETCH(int, shown);
    QFETCH(QVariant, afterClick);
    BoundCheckBox box;
    box.setText(QStringLiteral("Seen It"));
    box.showValue(stored);
    QCOMPARE(int(box.checkState()), shown);
    QVERIFY(!box.isModified());

    clickBox(box);
    QCOMPARE(box.value(), afterClick);
    QVERIFY(box.isModified());
    clickBox(box);
    // Clicking never leads back to empty. Qt's own three-state cycle would go from unchecked to
    // partly checked, which the row starting from "yes" would show here: its first click leaves
    // the box unchecked.
    QVERIFY(box.checkState() != Qt::PartiallyChecked);
}

void TestBoundWidgets::datePickerEmptyState()
{
    DatePicker picker;
    // A new picker starts empty, without any date having been set.
    QVERIFY(picker.isEmpty());
    QVERIFY(!picker.nullableDate().isValid());
    QCOMPARE(shownText(picker), QString());

    picker.setNullableDate(QDate(2024, 2, 29));
    QCOMPARE(picker.nullableDate(), QDate(2024, 2, 29));
    // Only the year is looked for, so the order of day and month in the display does not matter.
    QVERIFY(shownText(picker).contains(QStringLiteral("2024")));

    picker.setNullableDate(QDate());
    QVERIFY(picker.isEmpty());

    // Stepping an empty field starts from today, not from a placeholder year.
    picker.stepBy(1);
    // The first step gives today itself, not tomorrow.
    QCOMPARE(picker.nullableDate(), QDate::currentDate());

    // So does typing into it.
    picker.clear();
    QTest::keyClick(&picker, Qt::Key_1);
    QVERIFY(!picker.isEmpty());
    // The digit changes the day or the month, so only the year can be compared with today's.
    QCOMPARE(picker.nullableDate().year(), QDate::currentDate().year());
}

void TestBoundWidgets::datePickerClearedByKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Delete") << int(Qt::Key_Delete);
    QTest::newRow("Backspace") << int(Qt::Key_Backspace);
}

void TestBoundWidgets::datePickerClearedByKeyboard()
{
    QFETCH(int, key);
    DatePicker picker;
    picker.setNullableDate(QDate(2020, 6, 1));

    // One key press empties the whole field, not just the part of the date under the cursor.
    QTest::keyClick(&picker, Qt::Key(key));

    QVERIFY(picker.isEmpty());
    QCOMPARE(shownText(picker), QString());

    // The cleared date must be forgotten: stepping up gives today, not a date next to 1 June 2020.
    QTest::keyClick(&picker, Qt::Key_Up);
    QCOMPARE(picker.nullableDate(), QDate::currentDate());
}

void TestBoundWidgets::boundDatePickerValues()
{
    BoundDatePicker picker;
    picker.showValue(QDate(1999, 3, 31));
    QCOMPARE(picker.nullableDate(), QDate(1999, 3, 31));
    QVERIFY(!picker.isModified());

    QTest::keyClick(&picker, Qt::Key_Delete);
    // Clearing counts as a change, so that the null can replace the stored date.
    QVERIFY(picker.isModified());
    QVERIFY(picker.value().isNull());

    picker.showValue(QVariant());
    QVERIFY(picker.isEmpty());
    QVERIFY(!picker.isModified());
    // Stepping down from empty also lands on today, not on yesterday.
    QTest::keyClick(&picker, Qt::Key_Down);
    QCOMPARE(picker.value(), QVariant(QDate::currentDate()));
}

void TestBoundWidgets::comboListComesFromSecondSource()
{
    CatalogueCopy copy;
    auto ratings = openOn(copy, QStringLiteral("Rating"), QStringLiteral("Rating"));
    BoundComboBox combo;
    // The value is shown before the list exists. Filling the list afterwards must neither replace
    // it with the first entry nor mark it as edited.
    combo.showValue(QStringLiteral("PG-13"));

    combo.setListSource(ratings.get(), QStringLiteral("Rating"));

    // The expected entries are read straight from the file, so the test holds whatever ratings the
    // catalogue is delivered with.
    const QStringList delivered = [&] {
        QStringList list;
        for (const QVariant& v : copy.column("SELECT Rating FROM Rating"))
            list << v.toString();
        return list;
    }();
    QCOMPARE(combo.count(), delivered.size());
    QCOMPARE(combo.itemText(0), delivered.first());
    QCOMPARE(combo.currentText(), QStringLiteral("PG-13"));
    QVERIFY(!combo.isModified());

    // The doubled quote is SQL for one apostrophe. The row is written past the data source, so the
    // combo box learns of it only through the refresh.
    copy.exec("INSERT INTO Rating (Rating) VALUES ('Director''s Cut')");
    ratings->refresh();

    QCOMPARE(combo.count(), delivered.size() + 1);
    // The new entry comes last: its index equals the former number of entries.
    QCOMPARE(combo.findText(QStringLiteral("Director's Cut")), delivered.size());
    QCOMPARE(combo.currentText(), QStringLiteral("PG-13"));
    QVERIFY(!combo.isModified());
}

void TestBoundWidgets::comboAcceptsTextNotInList()
{
    BoundComboBox combo;
    combo.addItems({QStringLiteral("DVD"), QStringLiteral("VHS")});

    combo.showValue(QStringLiteral("Betamax"));
    QCOMPARE(combo.currentText(), QStringLiteral("Betamax"));
    // The list offers values but does not restrict them: a stored text outside it is shown and
    // given back unchanged.
    QCOMPARE(combo.value().toString(), QStringLiteral("Betamax"));

    combo.showValue(QVariant());
    QCOMPARE(combo.currentText(), QString());
    QVERIFY(combo.value().isNull());

    QTest::keyClicks(&combo, QStringLiteral("UMD"));
    QVERIFY(combo.isModified());
    QCOMPARE(combo.value().toString(), QStringLiteral("UMD"));
    // Typing alone does not add the text to the list.
    QCOMPARE(combo.count(), 2);
}

void TestBoundWidgets::boundWidgetsWriteThroughTheDataSource()
{
    // The first movie has no purchase cost and the second has only a title, so the test meets
    // nulls both when writing and when showing.
    CatalogueCopy copy(
        {{{"Title", "Heat"}, {"Purchase Date", "1996-02-01"}, {"Rated", 0}}, {{"Title", "Ronin"}}});
    auto movies = openOn(copy, QStringLiteral("Movies"), QStringLiteral("Movies"));
    BoundLineEdit title, cost;
    BoundCheckBox rated;
    BoundDatePicker bought;
    movies->bind(&title, QStringLiteral("Title"));
    movies->bind(&cost, QStringLiteral("Purchase Cost"));
    movies->bind(&rated, QStringLiteral("Rated"));
    movies->bind(&bought, QStringLiteral("Purchase Date"));
    // Binding shows the current record at once, without another refresh.
    QCOMPARE(bought.nullableDate(), QDate(1996, 2, 1));

    QTest::keyClicks(&title, QStringLiteral(" (1995)"));
    QTest::keyClicks(&cost, QStringLiteral("19.99"));
    clickBox(rated);
    QTest::keyClick(&bought, Qt::Key_Delete);
    // Nothing saves explicitly: leaving the record writes the edits. Positions count from 0, so
    // this goes to "Ronin".
    movies->recordset().move(1);

    // quote() turns null into the word NULL; joined as it is, a null would make the whole result
    // null. It also puts text in quotes, so the bare 19.99 shows that the cost typed as text was
    // stored as a number.
    QCOMPARE(copy.value("SELECT Title || '|' || quote(\"Purchase Cost\") || '|' || Rated || '|' "
                        "|| quote(\"Purchase Date\") FROM Movies WHERE rowid = 1")
                 .toString(),
             QStringLiteral("Heat (1995)|19.99|1|NULL"));
    QCOMPARE(title.text(), QStringLiteral("Ronin"));
    // "Ronin" has no value for Rated, so the box must not keep the check mark of the movie before.
    QCOMPARE(rated.checkState(), Qt::PartiallyChecked);
    QVERIFY(bought.isEmpty());

    // Going back shows that the record set holds the saved cost too, not only the file.
    movies->recordset().move(0);
    QCOMPARE(cost.text(), QStringLiteral("19.99"));
}

// Supplies a main() with a QApplication, which widgets need. The moc file is included below
// because the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TestBoundWidgets)
#include "tst_boundwidgets.moc"
