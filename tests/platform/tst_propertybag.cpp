#include "platform/PropertyBag.h"

#include <QTest>

using platform::PropertyBag;
using platform::PropertyKind;
using platform::PropertyValue;

Q_DECLARE_METATYPE(PropertyValue)

namespace {

// A converted value for comparison: an invalid QVariant stands for "cannot be converted".
QVariant converted(const PropertyValue& value, PropertyKind target)
{
    auto wrap = [](const auto& optional) {
        return optional ? QVariant::fromValue(*optional) : QVariant();
    };
    switch (target) {
    case PropertyKind::String:
        return wrap(value.toString());
    case PropertyKind::Int32:
        return wrap(value.toInt32());
    case PropertyKind::Float32:
        return wrap(value.toFloat32());
    case PropertyKind::Bool:
        return wrap(value.toBool());
    }
    return {};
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
        QTest::newRow("text 9, integer default 9")
            << PropertyValue("9") << PropertyValue(9) << true;
        QTest::newRow("empty text, integer default 9")
            << PropertyValue("") << PropertyValue(9) << true;
        QTest::newRow("system colour, default 0")
            << PropertyValue(qint32(0x8000000F)) << PropertyValue(0) << true;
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
        bag.writeProperty("FIRST", 7, 0);
        QCOMPARE(bag.controlEntries().size(), 2);
        QCOMPARE(bag.controlEntries().at(0).name, QString("First"));
        QCOMPARE(bag.readProperty("first", 0).toInt32(), 7);
        bag.writeProperty("first", 0, 0);
        QVERIFY(!bag.contains("First"));
        QCOMPARE(bag.controlEntries().size(), 1);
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
        bag.restoreControlEntry("menuitemcount1", 0);
        QCOMPARE(bag.readProperty("MenuItemCount1", 1).toInt32(), 0);
    }

    void containerEntriesStayApartFromTheControls()
    {
        PropertyBag bag;
        bag.writeContainerProperty("_extentx", 1931);
        bag.writeContainerProperty("_extenty", 5318);
        bag.writeProperty("BackColor", 16777215, qint32(0x80000010));
        QVERIFY(!bag.contains("_extentx"));
        QCOMPARE(bag.readProperty("_extentx", 0).toInt32(), 0);
        bag.clearControlEntries();
        QVERIFY(bag.controlEntries().isEmpty());
        QCOMPARE(bag.containerEntries().size(), 2);
        QCOMPARE(bag.containerProperty("_EXTENTY")->toInt32(), 5318);
        QVERIFY(!bag.containerProperty("_extentz"));
    }

    void valuesConvertToTheFieldsType_data()
    {
        QTest::addColumn<PropertyValue>("value");
        QTest::addColumn<PropertyKind>("target");
        QTest::addColumn<QVariant>("expected");
        const QVariant cannot;
        QTest::newRow("float to integer, nearest")
            << PropertyValue(2.75f) << PropertyKind::Int32 << QVariant(3);
        QTest::newRow("float half to even")
            << PropertyValue(2.5f) << PropertyKind::Int32 << QVariant(2);
        QTest::newRow("float too large for integer")
            << PropertyValue(3e10f) << PropertyKind::Int32 << cannot;
        QTest::newRow("true to integer")
            << PropertyValue(true) << PropertyKind::Int32 << QVariant(-1);
        QTest::newRow("numeric text to integer")
            << PropertyValue(" 12 ") << PropertyKind::Int32 << QVariant(12);
        QTest::newRow("word to integer") << PropertyValue("Media") << PropertyKind::Int32 << cannot;
        QTest::newRow("empty text to integer")
            << PropertyValue("") << PropertyKind::Int32 << cannot;
        QTest::newRow("infinity text to float")
            << PropertyValue("inf") << PropertyKind::Float32 << cannot;
        QTest::newRow("integer to float")
            << PropertyValue(9) << PropertyKind::Float32 << QVariant(9.0f);
        QTest::newRow("text to float")
            << PropertyValue("8.25") << PropertyKind::Float32 << QVariant(8.25f);
        QTest::newRow("huge text to float")
            << PropertyValue("1e300") << PropertyKind::Float32 << cannot;
        QTest::newRow("integer to flag")
            << PropertyValue(2) << PropertyKind::Bool << QVariant(true);
        QTest::newRow("zero to flag")
            << PropertyValue(0.0f) << PropertyKind::Bool << QVariant(false);
        QTest::newRow("word True to flag")
            << PropertyValue("true") << PropertyKind::Bool << QVariant(true);
        QTest::newRow("word to flag") << PropertyValue("yes") << PropertyKind::Bool << cannot;
        QTest::newRow("integer to text") << PropertyValue(-2147483633) << PropertyKind::String
                                         << QVariant(QString("-2147483633"));
        QTest::newRow("float to text")
            << PropertyValue(8.25f) << PropertyKind::String << QVariant(QString("8.25"));
        QTest::newRow("flag to text")
            << PropertyValue(false) << PropertyKind::String << QVariant(QString("False"));
    }
    void valuesConvertToTheFieldsType()
    {
        QFETCH(PropertyValue, value);
        QFETCH(PropertyKind, target);
        QFETCH(QVariant, expected);
        QCOMPARE(converted(value, target), expected);
    }
};

QTEST_GUILESS_MAIN(PropertyBagTest)
#include "tst_propertybag.moc"
