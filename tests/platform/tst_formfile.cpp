/*
 * Tests that a form file, a JSON document listing control instances with their property entries,
 * survives writing and reading, and that damaged input is handled at the right level. Data that is
 * not a form at all is refused with an exception that gives the reason. Damage inside a form costs
 * at most the entry, entry list or instance concerned and leaves a warning. The helpers build
 * forms and raw JSON and compare the results down to the pixels of pictures.
 */
#include "platform/FormFile.h"
#include "platform/FormFileError.h"
#include "platform/PictureData.h"

#include <QTemporaryDir>
#include <QTest>

using platform::FormFile;
using platform::FormFileError;
using platform::FormInstance;
using platform::PropertyBag;
using platform::PropertyEntry;
using platform::com::Picture;
using platform::com::PictureRef;
using Kind = platform::com::DispatchValue::Type;

// Lets the value type be a column of the damaged-entry table.
Q_DECLARE_METATYPE(Kind)

namespace {

// Puts the given text unchecked where the control entries belong, so a test can pass a damaged
// list or something that is no list. The rest is a valid form with the single instance "Lanebar1".
QByteArray formWithControlEntries(const QByteArray& entries)
{
    return R"({"format": "Reelhaus form", "version": 1, "instances": [
              {"name": "Lanebar1", "class": "LanebarLib.Lanebar", "control": )" +
           entries + "}]}";
}

// Red follows x, green follows y and the alpha grows with x, so each pixel differs from the others
// and swapped axes or lost transparency show up in a comparison. Sides up to 128 keep the alpha
// within 255.
QImage gradient(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, qRgba(x * 255 / side, y * 255 / side, 90, 128 + x));
    }
    return image;
}

PictureRef twoSizeIcon()
{
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(gradient(16)));
    icon.addPixmap(QPixmap::fromImage(gradient(32)));
    return Picture::fromIcon(icon);
}

// The text goes between the quotes unescaped. That works because base64 uses neither quotes nor
// backslashes.
QByteArray pictureEntry(const QByteArray& base64)
{
    return R"([{"name": "e", "kind": "picture", "value": ")" + base64 + R"("}])";
}

// Compares the image and then each size the icon offers. Converting both sides to one format makes
// the comparison about pixels, not about how each image is stored.
void comparePictures(const PictureRef& actual, const PictureRef& expected)
{
    // A failed check leaves only this function, which is enough to keep the lines below from using
    // a null reference; the test is still marked as failed.
    QVERIFY(actual && expected);
    QCOMPARE(actual->kind(), expected->kind());
    QCOMPARE(actual->image().convertToFormat(QImage::Format_ARGB32),
             expected->image().convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(actual->icon().availableSizes(), expected->icon().availableSizes());
    for (const QSize& size : expected->icon().availableSizes()) {
        QCOMPARE(actual->icon().pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32),
                 expected->icon().pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32));
    }
}

// Builds a form with integer, float, flag, text, icon and bitmap entries, chosen for values that
// are easily lost: a caption with non-ASCII letters and a trailing space, a zero, and the smallest
// int32.
FormFile richForm()
{
    FormInstance instance{"Lanebar1", "LanebarLib.Lanebar", {}};
    instance.bag.writeContainerProperty("_extentx", 1931);
    instance.bag.writeContainerProperty("_extenty", 5318);
    instance.bag.restoreControlEntry("MenuGroupCaption1", QString::fromUtf8("Médias – Filter "));
    instance.bag.restoreControlEntry("MenuItemCount1", 0);
    // The cast gives the negative number -2147483633, so the sign has to survive the JSON number.
    instance.bag.restoreControlEntry("MenuGroupColor", qint32(0x8000000F));
    // 0.1 has no exact binary form, so the number written must lead back to the same float.
    instance.bag.restoreControlEntry("MenuGroupFontSize", 0.1f);
    instance.bag.restoreControlEntry("MenuItemFontSize", 8.25f);
    instance.bag.restoreControlEntry("MenuGroupFontBold", true);
    instance.bag.restoreControlEntry("MenuGroupIndex", std::numeric_limits<int32_t>::min());
    instance.bag.restoreControlEntry("MenuItemImage11", twoSizeIcon());
    instance.bag.restoreControlEntry("BackgroundImage", Picture::fromImage(gradient(40)));
    FormFile form;
    form.instances().append(instance);
    // An instance without entries must be written and read back too.
    form.instances().append(FormInstance{"Lanebar2", "LanebarLib.Lanebar", {}});
    return form;
}

// Compares in order, so entries that changed places fail as surely as changed values.
void compareEntries(const QList<PropertyEntry>& actual, const QList<PropertyEntry>& expected)
{
    // Returns on unequal lengths, before the loop can index past the end of the shorter list.
    QCOMPARE(actual.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(actual[i].name, expected[i].name);
        // Compared apart from the value, so an entry that came back as another type fails whatever
        // its content.
        QCOMPARE(actual[i].value.type(), expected[i].value.type());
        if (expected[i].value.type() == Kind::Picture) {
            comparePictures(*actual[i].value.toPicture(), *expected[i].value.toPicture());
            continue;
        }
        QVERIFY2(PropertyBag::sameValue(actual[i].value, expected[i].value),
                 qPrintable(expected[i].name));
        // The text is compared as well, in case the bag treats two values as the same although
        // they read differently.
        QCOMPARE(actual[i].value.toString(), expected[i].value.toString());
    }
}

void compareForms(FormFile& actual, FormFile& expected)
{
    QCOMPARE(actual.instances().size(), expected.instances().size());
    for (qsizetype i = 0; i < expected.instances().size(); ++i) {
        const FormInstance& got = actual.instances()[i];
        const FormInstance& want = expected.instances()[i];
        QCOMPARE(got.name, want.name);
        QCOMPARE(got.className, want.className);
        compareEntries(got.bag.containerEntries(), want.bag.containerEntries());
        compareEntries(got.bag.controlEntries(), want.bag.controlEntries());
    }
}

} // namespace

class FormFileTest : public QObject
{
    Q_OBJECT

private slots:
    void jsonKeepsEveryEntryWithItsKindAndOrder()
    {
        FormFile form = richForm();
        FormFile readBack = FormFile::fromJson(form.toJson());
        compareForms(readBack, form);
        // The writer's own output must not give the reader anything to warn about.
        QVERIFY(readBack.warnings().isEmpty());
    }

    void savedFileLoadsBack()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("Main.form.json");
        FormFile form = richForm();
        form.save(path);
        FormFile loaded = FormFile::load(path);
        compareForms(loaded, form);
    }

    // Loads the form from the program's Qt resources and checks it entry by entry. A change to
    // that form, even to the order of its entries, needs the same change in the lists below. Their
    // names are in lower case because that is how the bag is expected to list them.
    void mainWindowFormIsCompiledIn()
    {
        FormFile form = FormFile::load(":/forms/Main.form.json");
        QVERIFY(form.warnings().isEmpty());
        QCOMPARE(form.instances().size(), 1);
        FormInstance* lanebar = form.instance("lanebar1");
        QVERIFY(lanebar);
        QCOMPARE(lanebar->className, QString("LanebarLib.Lanebar"));
        compareEntries(lanebar->bag.containerEntries(), {{"_extentx", 1931}, {"_extenty", 5318}});
        compareEntries(lanebar->bag.controlEntries(), {{"menugroupcount", 1},
                                                       {"menugroupindex", 1},
                                                       {"menugroupcaption1", "Media Filter "},
                                                       {"menuitemcount1", 0},
                                                       {"menuitemfontcolor", 8421504},
                                                       {"backcolor", 16777215}});
    }

    // Apart from the rows that are no JSON, each row gets one thing wrong at the top level, so the
    // reason shows which check refused it.
    void unreadableDataIsRefusedWithItsReason_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("reason");
        // The length is given because the bytes contain zeros, at which a plain C string would
        // end.
        QTest::newRow("garbage") << QByteArray("\x89PNG\r\n\x1a\n\0\0garbage", 16)
                                 << "not valid JSON";
        QTest::newRow("empty file") << QByteArray() << "not valid JSON";
        // 60 characters reach just inside the list of instances, so neither the list nor the
        // object around it is closed.
        QTest::newRow("cut short") << formWithControlEntries("[").left(60) << "not valid JSON";
        QTest::newRow("a list, not a form") << QByteArray("[1, 2]") << "not a Reelhaus form";
        QTest::newRow("another format")
            << QByteArray(R"({"format": "Other", "version": 1, "instances": []})")
            << "not a Reelhaus form";
        // Only version 1 is read; a later one is refused even though its list of instances is
        // sound.
        QTest::newRow("a later version")
            << QByteArray(R"({"format": "Reelhaus form", "version": 2, "instances": []})")
            << "version is not 1";
        QTest::newRow("no instances") << QByteArray(R"({"format": "Reelhaus form", "version": 1})")
                                      << "no list of control instances";
        QTest::newRow("instances not a list")
            << QByteArray(R"({"format": "Reelhaus form", "version": 1, "instances": {}})")
            << "no list of control instances";
    }
    void unreadableDataIsRefusedWithItsReason()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, reason);
        // Caught by hand because the message has to be examined, not just the type of the
        // exception. If nothing is thrown, QFAIL ends the test.
        try {
            FormFile::fromJson(data);
            QFAIL("the data was taken as a form");
        } catch (const FormFileError& error) {
            QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
        }
    }

    void unreadableFileIsReportedWithItsPath()
    {
        QTemporaryDir folder;
        const QString missing = folder.filePath("Missing.form.json");
        QVERIFY_THROWS_EXCEPTION(FormFileError, FormFile::load(missing));
        const QString garbage = folder.filePath("Garbage.form.json");
        QFile file(garbage);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\"format\": ");
        file.close();
        try {
            FormFile::load(garbage);
            QFAIL("garbage was taken as a form");
        } catch (const FormFileError& error) {
            // The message begins with the path and goes on with the reason, so a user can tell
            // which file is at fault.
            QVERIFY(error.message().startsWith(
                QStringLiteral("The form file \"%1\" cannot be read: ").arg(garbage)));
        }
    }

    // The JSON value outweighs the declared kind: where the two disagree, the entry is kept with
    // the type its value has and a warning is given. An entry is left out when its value is
    // missing, null, a list, too large a number or unreadable as a picture. For such rows the kind
    // and value columns are not checked.
    void damagedEntriesAreKeptConvertibleOrLeftOut_data()
    {
        QTest::addColumn<QByteArray>("entries");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("warned");
        QTest::newRow("integer holding text")
            << QByteArray(R"([{"name": "e", "kind": "int32", "value": "Media"}])") << true
            << Kind::String << "Media" << true;
        QTest::newRow("text holding a number")
            << QByteArray(R"([{"name": "e", "kind": "string", "value": 12}])") << true
            << Kind::Int32 << "12" << true;
        // Kept as the float 2.5, since rounding it to fit the declared integer would change the
        // value.
        QTest::newRow("integer holding a fraction")
            << QByteArray(R"([{"name": "e", "kind": "int32", "value": 2.5}])") << true
            << Kind::Float32 << "2.5" << true;
        // JSON does not tell 9 from 9.0, so a whole number is proper content for a float and is
        // the one case here without a warning.
        QTest::newRow("float given as a whole number")
            << QByteArray(R"([{"name": "e", "kind": "float32", "value": 9}])") << true
            << Kind::Float32 << "9" << false;
        QTest::newRow("unknown kind")
            << QByteArray(R"([{"name": "e", "kind": "currency", "value": true}])") << true
            << Kind::Bool << "True" << true;
        QTest::newRow("no kind") << QByteArray(R"([{"name": "e", "value": -1}])") << true
                                 << Kind::Int32 << "-1" << true;
        // 1e300 is far above the largest float32, about 3.4e38, so there is no numeric type left
        // to keep it in.
        QTest::newRow("number beyond every kind")
            << QByteArray(R"([{"name": "e", "kind": "int32", "value": 1e300}])") << false
            << Kind::Int32 << "" << true;
        QTest::newRow("missing value") << QByteArray(R"([{"name": "e", "kind": "int32"}])") << false
                                       << Kind::Int32 << "" << true;
        QTest::newRow("null value")
            << QByteArray(R"([{"name": "e", "kind": "string", "value": null}])") << false
            << Kind::String << "" << true;
        QTest::newRow("list as value")
            << QByteArray(R"([{"name": "e", "kind": "string", "value": [1]}])") << false
            << Kind::String << "" << true;
        QTest::newRow("entry without a name") << QByteArray(R"([{"kind": "int32", "value": 1}])")
                                              << false << Kind::Int32 << "" << true;
        QTest::newRow("entry not an object")
            << QByteArray("[7]") << false << Kind::Int32 << "" << true;
        const QByteArray png = platform::PictureData::encode(*Picture::fromImage(gradient(8)));
        // Half a picture still makes valid base64, so this row gets past the decoding of the text
        // and fails in reading the picture. The next row fails a step earlier, and the one after
        // it again holds valid base64.
        QTest::newRow("truncated picture") << pictureEntry(png.left(png.size() / 2).toBase64())
                                           << false << Kind::Picture << "" << true;
        QTest::newRow("picture not in base64")
            << pictureEntry("not*base64!") << false << Kind::Picture << "" << true;
        QTest::newRow("picture of text bytes") << pictureEntry(QByteArray("plain text").toBase64())
                                               << false << Kind::Picture << "" << true;
        QTest::newRow("picture holding a number")
            << QByteArray(R"([{"name": "e", "kind": "picture", "value": 9}])") << true
            << Kind::Int32 << "9" << true;
        // The whole set of entries is dropped with a warning, but the instance that owns it stays.
        QTest::newRow("entries not a list")
            << QByteArray(R"({"e": 1})") << false << Kind::Int32 << "" << true;
    }
    void damagedEntriesAreKeptConvertibleOrLeftOut()
    {
        QFETCH(QByteArray, entries);
        QFETCH(bool, kept);
        QFETCH(Kind, kind);
        QFETCH(QString, value);
        QFETCH(bool, warned);
        FormFile form = FormFile::fromJson(formWithControlEntries(entries));
        // The instance remains even when its only entry is left out.
        QCOMPARE(form.instances().size(), 1);
        const platform::PropertyBag& bag = form.instances().first().bag;
        // Asks for "E" although the entry is called "e", since names are found without regard to
        // case.
        QCOMPARE(bag.contains("E"), kept);
        if (kept) {
            QCOMPARE(bag.controlEntries().first().value.type(), kind);
            QCOMPARE(bag.readProperty("e", "").toString(), value);
        }
        QCOMPARE(!form.warnings().isEmpty(), warned);
        // Warnings start with the instance's name, so that the damaged control can be found.
        if (warned)
            QVERIFY2(form.warnings().first().startsWith("Lanebar1: "),
                     qPrintable(form.warnings().first()));
    }

    // The number 3 and the object without a name are left out. The last instance is kept although
    // it has neither a class nor entries.
    void instanceWithoutANameIsLeftOut()
    {
        FormFile form = FormFile::fromJson(R"({"format": "Reelhaus form", "version": 1,
            "instances": [3, {"class": "LanebarLib.Lanebar"}, {"name": "Lanebar1"}]})");
        QCOMPARE(form.instances().size(), 1);
        QCOMPARE(form.instances().first().name, QString("Lanebar1"));
        QCOMPARE(form.warnings().size(), 2);
    }
};

// The icons here are built from QPixmap, which needs a GUI application to exist.
QTEST_MAIN(FormFileTest)
#include "tst_formfile.moc"
