// A host that knows only the type library creates the control from the
// program folder by class identifier and drives it by dispatch identifier.

#include "menubar/control/LanebarTypeLib.h"
#include "platform/com/ComponentRegistry.h"
#include "platform/com/IDispatch.h"

#include <QApplication>
#include <QDir>
#include <QTest>

using platform::com::ComponentRegistry;
using platform::com::DispatchValue;
using platform::com::IDispatch;
namespace Id = LanebarLib::DispId;

class LanebarHostTest : public QObject
{
    Q_OBJECT

private slots:
    // Points the registry at the components.json in the folder named by the environment variable,
    // so the variable must be set to the program folder before the test is run.
    void initTestCase()
    {
        ComponentRegistry::setLocation(
            QDir(qEnvironmentVariable("REELHAUS_APP_DIR")).filePath("components.json"));
    }

    // Creates the control as a host would and reaches it through IDispatch alone: class identifier
    // to object, object to interface, then numbered properties. The value variable is reused, each
    // get replacing what the one before left.
    void threeGroupsByDispatchIdentifier()
    {
        platform::com::ObjectRef control;
        QVERIFY(ComponentRegistry::createInstance(LanebarLib::kClassId, control));
        const auto bar = platform::com::queryInterface<IDispatch>(control);
        QVERIFY(bar);
        // Looks up which library the registry names for the class, so the test can't pass on a
        // control registered from some other file.
        platform::com::ComponentClass served;
        QVERIFY(ComponentRegistry::findClass(LanebarLib::kClassId, served));
        QCOMPARE(QFileInfo(served.libraryPath).fileName(), QStringLiteral("liblanebar.so"));

        QVERIFY(bar->put(Id::MenuGroupCount, 3));
        DispatchValue value;
        QVERIFY(bar->get(Id::MenuGroupCount, value));
        QCOMPARE(value, DispatchValue(3));
        // Every new group starts with one item that has an empty caption and no picture. The group
        // is opened first and the item chosen next, because the item properties are read for that
        // choice.
        for (int32_t group = 1; group <= 3; ++group) {
            QVERIFY(bar->put(Id::MenuGroupIndex, group));
            QVERIFY(bar->get(Id::MenuItemCount, value));
            QCOMPARE(value, DispatchValue(1));
            QVERIFY(bar->put(Id::MenuItemIndex, 1));
            QVERIFY(bar->get(Id::MenuItemCaption, value));
            QCOMPARE(value, DispatchValue(QString()));
            QVERIFY(bar->get(Id::MenuItemImage, value));
            // The conversion to a picture must succeed; it is the picture inside that is null.
            QVERIFY(!value.toPicture().value());
        }

        // Group 4 of three is refused through the returned status, which carries number, source
        // and description for the host to show.
        const platform::com::ComStatus refused = bar->put(Id::MenuGroupIndex, 4);
        QVERIFY(!refused);
        QCOMPARE(refused.error().number(), 1001);
        QCOMPARE(refused.error().source(), QStringLiteral("Lanebar"));
        QCOMPARE(refused.error().description(), QStringLiteral("Invalid Property Value"));
    }

    // What an object browser shows beside a member, from the type library.
    void typeLibraryCarriesTheHelpStrings_data()
    {
        QTest::addColumn<int32_t>("id");
        QTest::addColumn<QString>("helpString");
        QTest::newRow("BackColor")
            << Id::BackColor
            << "Returns/sets the background color used to display text and graphics in an object.";
        QTest::newRow("MenuItemFontItalic")
            << Id::MenuItemFontItalic << "Returns/sets italic font styles.";
        QTest::newRow("MenuItemFontName")
            << Id::MenuItemFontName
            << "Specifies the name of the font that appears in each row for the given level.";
        QTest::newRow("MenuItemFontSize") << Id::MenuItemFontSize
                                          << "Specifies the size (in points) of the font that "
                                             "appears in each row for the given level.";
        QTest::newRow("MenuItemFontUnderline")
            << Id::MenuItemFontUnderline << "Returns/sets underline font styles.";
        // A member without a help text must still give a string that compares equal to an empty
        // one.
        QTest::newRow("MenuGroupFontItalic has none") << Id::MenuGroupFontItalic << "";
    }
    // The texts are looked up by dispatch identifier through the type library header alone; no
    // control is created for it.
    void typeLibraryCarriesTheHelpStrings()
    {
        QFETCH(int32_t, id);
        QFETCH(QString, helpString);
        QCOMPARE(QString::fromLatin1(LanebarLib::helpString(id)), helpString);
    }
};

QTEST_MAIN(LanebarHostTest)
#include "tst_lanebarhost.moc"
