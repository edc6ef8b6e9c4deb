/*
 * Checks which writes a property bag keeps and how its entries are found again. A table of value
 * and default pairs runs through one write into a fresh bag, where equal pairs and values that
 * hold nothing must leave no entry. The other tests run sequences of writes, restores and reads on
 * a single bag, covering names in varying case, replacement in place, removal and the separate
 * list of container entries.
 */
#include "platform/PropertyBag.h"

#include <QTest>

using platform::PropertyBag;
using PropertyValue = platform::com::DispatchValue;
using platform::com::Picture;
using platform::com::PictureRef;

// QTest::addColumn and QFETCH carry table cells by meta-type, so the value type has to be declared
// to Qt.
Q_DECLARE_METATYPE(PropertyValue)

namespace {

PictureRef redSquare()
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return Picture::fromImage(image);
}

} // namespace

class PropertyBagTest : public QObject
{
    Q_OBJECT

private slots:
    void writeStoresOnlyWhatDiffersFromTheDefault_data()
    {
        QTest::addColumn<PropertyValue>("value");
        QTest::addColumn<PropertyValue>("defaultValue");
        QTest::addColumn<bool>("stored");
        QTest::newRow("float 9, integer default 9")
            << PropertyValue(9.0f) << PropertyValue(9) << false;
        QTest::newRow("integer 0, integer default 0")
            << PropertyValue(0) << PropertyValue(0) << false;
        QTest::newRow("integer 8, float default 8")
            << PropertyValue(8) << PropertyValue(8.0f) << false;
        QTest::newRow("false, integer default 0")
            << PropertyValue(false) << PropertyValue(0) << false;
        // True has to compare as -1; taken as 1 it would differ from the default and be stored.
        QTest::newRow("true, integer default -1")
            << PropertyValue(true) << PropertyValue(-1) << false;
        QTest::newRow("empty text, default empty")
            << PropertyValue("") << PropertyValue("") << false;
        QTest::newRow("float 8.5, integer default 8")
            << PropertyValue(8.5f) << PropertyValue(8) << true;
        QTest::newRow("integer 1, default 0") << PropertyValue(1) << PropertyValue(0) << true;
        QTest::newRow("text case differs")
            << PropertyValue("arial") << PropertyValue("Arial") << true;
        QTest::newRow("trailing space counts")
            << PropertyValue("Arial ") << PropertyValue("Arial") << true;
        // Text stays different from a number even when it spells that number.
        QTest::newRow("text 9, integer default 9")
            << PropertyValue("9") << PropertyValue(9) << true;
        QTest::newRow("empty text, integer default 9")
            << PropertyValue("") << PropertyValue(9) << true;
        QTest::newRow("int16 9, float default 9")
            << PropertyValue(int16_t(9)) << PropertyValue(9.0f) << false;
        // 16777217 is 2^24 + 1, which a float cannot hold: it rounds to 16777216. Comparing the
        // pair in single precision would call them equal and lose the entry.
        QTest::newRow("largest integer, float default next to it")
            << PropertyValue(16777217) << PropertyValue(16777216.0f) << true;
        QTest::newRow("picture, integer default 9")
            << PropertyValue(redSquare()) << PropertyValue(9) << true;
        // One reference serves as both value and default, so the row covers identity and says
        // nothing about two pictures with equal pixels.
        const PictureRef shared = redSquare();
        QTest::newRow("the very picture of the default")
            << PropertyValue(shared) << PropertyValue(shared) << false;
        // An empty reference leaves no entry even though the default is 9, so a later read falls
        // back to the default.
        QTest::newRow("no picture, integer default 9")
            << PropertyValue(PictureRef()) << PropertyValue(9) << false;
        QTest::newRow("no picture, default empty text")
            << PropertyValue(PictureRef()) << PropertyValue("") << false;
        QTest::newRow("nothing, default 1") << PropertyValue() << PropertyValue(1) << false;
        // As a signed 32-bit number 0x8000000F is -2147483633, so negative values must be kept
        // like others.
        QTest::newRow("system colour, default 0")
            << PropertyValue(int32_t(0x8000000F)) << PropertyValue(0) << true;
    }
    void writeStoresOnlyWhatDiffersFromTheDefault()
    {
        QFETCH(PropertyValue, value);
        QFETCH(PropertyValue, defaultValue);
        QFETCH(bool, stored);
        PropertyBag bag;
        bag.writeProperty("Entry", value, defaultValue);
        QCOMPARE(bag.contains("Entry"), stored);
        QCOMPARE(bag.controlEntries().size(), stored ? 1 : 0);
    }

    void writingTheDefaultAgainDropsTheEntry()
    {
        PropertyBag bag;
        bag.writeProperty("First", 5, 0);
        bag.writeProperty("Second", 6, 0);
        // Replaces the 5 in place: the entry keeps its position and the spelling of the first
        // write, "First".
        bag.writeProperty("FIRST", 7, 0);
        QCOMPARE(bag.controlEntries().size(), 2);
        QCOMPARE(bag.controlEntries().at(0).name, QString("First"));
        QCOMPARE(bag.readProperty("first", 0).toInt32(), 7);
        bag.writeProperty("first", 0, 0);
        QVERIFY(!bag.contains("First"));
        QCOMPARE(bag.controlEntries().size(), 1);
        // The entries after a dropped one are still found and replaced where they stand.
        bag.writeProperty("Third", 8, 0);
        // Second moved from position 1 to 0 when First was dropped; a lookup still using the old
        // position would overwrite Third.
        bag.writeProperty("second", 9, 0);
        QCOMPARE(bag.readProperty("SECOND", 0).toInt32(), 9);
        QCOMPARE(bag.readProperty("third", 0).toInt32(), 8);
        QCOMPARE(bag.controlEntries().at(0).name, QString("Second"));
        QCOMPARE(bag.controlEntries().size(), 2);
    }

    void readMatchesNamesWithoutCaseAndGivesTheDefaultWhenAbsent()
    {
        PropertyBag bag;
        bag.restoreControlEntry("menugroupcaption1", "Media Filter ");
        QCOMPARE(bag.readProperty("MenuGroupCaption1", "").toString(), QString("Media Filter "));
        QCOMPARE(bag.readProperty("MenuGroupCaption2", "none").toString(), QString("none"));
        QCOMPARE(bag.readProperty("MenuItemCount1", 1).toInt32(), 1);
    }

    void restoringKeepsAnEntryEqualToItsDefault()
    {
        PropertyBag bag;
        // Restoring takes no default to compare with, so the 0 is held and wins over the 1 passed
        // to the read.
        bag.restoreControlEntry("menuitemcount1", 0);
        QCOMPARE(bag.readProperty("MenuItemCount1", 1).toInt32(), 0);
    }

    void containerEntriesStayApartFromTheControls()
    {
        PropertyBag bag;
        bag.writeContainerProperty("_extentx", 1931);
        bag.writeContainerProperty("_extenty", 5318);
        // Gives the bag one control entry, so that the clearing below has something to remove
        // while both container entries survive.
        bag.writeProperty("BackColor", 16777215, int32_t(0x80000010));
        QVERIFY(!bag.contains("_extentx"));
        // The default comes back instead of 1931, because control reads do not look among the
        // container entries.
        QCOMPARE(bag.readProperty("_extentx", 0).toInt32(), 0);
        bag.clearControlEntries();
        QVERIFY(bag.controlEntries().isEmpty());
        QCOMPARE(bag.containerEntries().size(), 2);
        QCOMPARE(bag.containerProperty("_EXTENTY")->toInt32(), 5318);
        QVERIFY(!bag.containerProperty("_extentz"));
    }
};

QTEST_MAIN(PropertyBagTest)
#include "tst_propertybag.moc"
