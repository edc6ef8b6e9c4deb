#include "platform/FormFile.h"
#include "platform/FormFileError.h"

#include <QTemporaryDir>
#include <QTest>

using platform::FormFile;
using platform::FormFileError;
using platform::FormInstance;
using platform::PropertyEntry;
using platform::PropertyKind;
using platform::PropertyValue;

Q_DECLARE_METATYPE(PropertyKind)

namespace {

QByteArray formWithControlEntries(const QByteArray& entries)
{
    return R"({"format": "Reelhaus form", "version": 1, "instances": [
              {"name": "Lanebar1", "class": "LanebarLib.Lanebar", "control": )" +
           entries + "}]}";
}

FormFile richForm()
{
    FormInstance instance{"Lanebar1", "LanebarLib.Lanebar", {}};
    instance.bag.writeContainerProperty("_extentx", 1931);
    instance.bag.writeContainerProperty("_extenty", 5318);
    instance.bag.restoreControlEntry("MenuGroupCaption1", QString::fromUtf8("Médias – Filter "));
    instance.bag.restoreControlEntry("MenuItemCount1", 0);
    instance.bag.restoreControlEntry("MenuGroupColor", qint32(0x8000000F));
    instance.bag.restoreControlEntry("MenuGroupFontSize", 0.1f);
    instance.bag.restoreControlEntry("MenuItemFontSize", 8.25f);
    instance.bag.restoreControlEntry("MenuGroupFontBold", true);
    instance.bag.restoreControlEntry("MenuGroupIndex", std::numeric_limits<qint32>::min());
    FormFile form;
    form.instances().append(instance);
    form.instances().append(FormInstance{"Lanebar2", "LanebarLib.Lanebar", {}});
    return form;
}

void compareEntries(const QList<PropertyEntry>& actual, const QList<PropertyEntry>& expected)
{
    QCOMPARE(actual.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(actual[i].name, expected[i].name);
        QCOMPARE(actual[i].value.kind(), expected[i].value.kind());
        QVERIFY2(actual[i].value.sameValueAs(expected[i].value), qPrintable(expected[i].name));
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

    void unreadableDataIsRefusedWithItsReason_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("reason");
        QTest::newRow("garbage") << QByteArray("\x89PNG\r\n\x1a\n\0\0garbage", 16)
                                 << "not valid JSON";
        QTest::newRow("empty file") << QByteArray() << "not valid JSON";
        QTest::newRow("cut short") << formWithControlEntries("[").left(60) << "not valid JSON";
        QTest::newRow("a list, not a form") << QByteArray("[1, 2]") << "not a Reelhaus form";
        QTest::newRow("another format")
            << QByteArray(R"({"format": "Other", "version": 1, "instances": []})")
            << "not a Reelhaus form";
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
            QVERIFY(error.message().startsWith(
                QStringLiteral("The form file \"%1\" cannot be read: ").arg(garbage)));
        }
    }

    void damagedEntriesAreKeptConvertibleOrLeftOut_data()
    {
        QTest::addColumn<QByteArray>("entries");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<PropertyKind>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("warned");
        QTest::newRow("integer holding text")
            << QByteArray(R"([{"name": "e", "kind": "int32", "value": "Media"}])") << true
            << PropertyKind::String << "Media" << true;
        QTest::newRow("text holding a number")
            << QByteArray(R"([{"name": "e", "kind": "string", "value": 12}])") << true
            << PropertyKind::Int32 << "12" << true;
        QTest::newRow("integer holding a fraction")
            << QByteArray(R"([{"name": "e", "kind": "int32", "value": 2.5}])") << true
            << PropertyKind::Float32 << "2.5" << true;
        QTest::newRow("float given as a whole number")
            << QByteArray(R"([{"name": "e", "kind": "float32", "value": 9}])") << true
            << PropertyKind::Float32 << "9" << false;
        QTest::newRow("unknown kind")
            << QByteArray(R"([{"name": "e", "kind": "currency", "value": true}])") << true
            << PropertyKind::Bool << "True" << true;
        QTest::newRow("no kind") << QByteArray(R"([{"name": "e", "value": -1}])") << true
                                 << PropertyKind::Int32 << "-1" << true;
        QTest::newRow("number beyond every kind")
            << QByteArray(R"([{"name": "e", "kind": "int32", "value": 1e300}])") << false
            << PropertyKind::Int32 << "" << true;
        QTest::newRow("missing value") << QByteArray(R"([{"name": "e", "kind": "int32"}])") << false
                                       << PropertyKind::Int32 << "" << true;
        QTest::newRow("null value")
            << QByteArray(R"([{"name": "e", "kind": "string", "value": null}])") << false
            << PropertyKind::String << "" << true;
        QTest::newRow("list as value")
            << QByteArray(R"([{"name": "e", "kind": "string", "value": [1]}])") << false
            << PropertyKind::String << "" << true;
        QTest::newRow("entry without a name") << QByteArray(R"([{"kind": "int32", "value": 1}])")
                                              << false << PropertyKind::Int32 << "" << true;
        QTest::newRow("entry not an object")
            << QByteArray("[7]") << false << PropertyKind::Int32 << "" << true;
        QTest::newRow("entries not a list")
            << QByteArray(R"({"e": 1})") << false << PropertyKind::Int32 << "" << true;
    }
    void damagedEntriesAreKeptConvertibleOrLeftOut()
    {
        QFETCH(QByteArray, entries);
        QFETCH(bool, kept);
        QFETCH(PropertyKind, kind);
        QFETCH(QString, value);
        QFETCH(bool, warned);
        FormFile form = FormFile::fromJson(formWithControlEntries(entries));
        QCOMPARE(form.instances().size(), 1);
        const platform::PropertyBag& bag = form.instances().first().bag;
        QCOMPARE(bag.contains("E"), kept);
        if (kept) {
            QCOMPARE(bag.controlEntries().first().value.kind(), kind);
            QCOMPARE(bag.readProperty("e", "").toString(), value);
        }
        QCOMPARE(!form.warnings().isEmpty(), warned);
        if (warned)
            QVERIFY2(form.warnings().first().startsWith("Lanebar1: "),
                     qPrintable(form.warnings().first()));
    }

    void instanceWithoutANameIsLeftOut()
    {
        FormFile form = FormFile::fromJson(R"({"format": "Reelhaus form", "version": 1,
            "instances": [3, {"class": "LanebarLib.Lanebar"}, {"name": "Lanebar1"}]})");
        QCOMPARE(form.instances().size(), 1);
        QCOMPARE(form.instances().first().name, QString("Lanebar1"));
        QCOMPARE(form.warnings().size(), 2);
    }
};

QTEST_GUILESS_MAIN(FormFileTest)
#include "tst_formfile.moc"
