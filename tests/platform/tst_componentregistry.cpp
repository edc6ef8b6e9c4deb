/*
 * Tests the registry of component classes, which is kept in a JSON file: registering, finding by
 * either identifier, listing, unregistering and creating, along with the errors each step reports.
 * The registry is reached through static functions and its location outlives a single test, so the
 * fixture points it at a file in a new temporary folder before each test and clears the location
 * afterwards. Most checks go through the registry's own functions; the test of stored paths and
 * the one of a damaged file also look at the file itself.
 */
#include "platform/com/ComponentRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using platform::com::ComponentClass;
using platform::com::ComponentRegistry;
using platform::com::ComStatus;

namespace {

const QString kClassId = QStringLiteral("{1bf1b821-0e39-454f-bb17-507b5754bf74}");
const QString kProgId = QStringLiteral("TestLib.Thing");

// Reads the path as it stands in the file, because a lookup gives back the full path even for a
// library that is stored relative. A file that cannot be opened, broken JSON or an empty class
// list all end in an empty string, since Qt's JSON accessors give empty values for missing parts.
QString storedLibraryOf(const QString& registryFile)
{
    QFile file(registryFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll())
        .object()
        .value(QLatin1String("classes"))
        .toArray()
        .at(0)
        .toObject()
        .value(QLatin1String("library"))
        .toString();
}

} // namespace

class ComponentRegistryTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Replacing the folder deletes the previous one with its files, so each test, and each
        // data row, starts without a registry file. The folder must exist before the location is
        // derived from it.
        m_folder.emplace();
        ComponentRegistry::setLocation(m_folder->filePath(QStringLiteral("components.json")));
    }
    void cleanup() { ComponentRegistry::setLocation({}); }

    void findsARegisteredClassByEitherIdentifier_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("class id") << kClassId;
        // Drops the first and last of the 38 characters, which leaves the 36 between the braces.
        QTest::newRow("class id, upper case, no braces")
            << kClassId.toUpper().mid(1, kClassId.size() - 2);
        QTest::newRow("program id") << kProgId;
        QTest::newRow("program id, other case") << kProgId.toLower();
    }
    void findsARegisteredClassByEitherIdentifier()
    {
        QFETCH(QString, id);
        const QString library = m_folder->filePath(QStringLiteral("libthing.so"));
        QVERIFY(ComponentRegistry::registerClass({kClassId, kProgId, library}));
        ComponentClass found;
        QVERIFY(ComponentRegistry::findClass(id, found));
        // Whichever form was asked for, the entry must carry the identifiers as they were
        // registered, not as they were typed in the lookup.
        QCOMPARE(found, (ComponentClass{kClassId, kProgId, library}));
    }

    void keepsLibrariesInItsFolderRelativeAndOthersAbsolute()
    {
        QVERIFY(ComponentRegistry::registerClass(
            {kClassId, kProgId, m_folder->filePath(QStringLiteral("sub/libthing.so"))}));
        // The registry file lies in the same folder, so only the part below that folder is stored.
        QCOMPARE(storedLibraryOf(ComponentRegistry::location()), QStringLiteral("sub/libthing.so"));

        // The same class is registered again, which replaces its entry; the first element of the
        // list is therefore still the one to look at.
        QVERIFY(ComponentRegistry::registerClass(
            {kClassId, kProgId, QStringLiteral("/opt/libthing.so")}));
        QCOMPARE(storedLibraryOf(ComponentRegistry::location()),
                 QStringLiteral("/opt/libthing.so"));
    }

    void registeringAgainReplacesAndUnregisteringRemoves()
    {
        const QString library = m_folder->filePath(QStringLiteral("libthing.so"));
        QVERIFY(ComponentRegistry::registerClass({kClassId, kProgId, library}));
        QVERIFY(ComponentRegistry::registerClass({kClassId, kProgId, library}));
        QList<ComponentClass> entries;
        QVERIFY(ComponentRegistry::classes(entries));
        QCOMPARE(entries.size(), 1);

        // Removal goes by the library's path, not by a class identifier.
        QVERIFY(ComponentRegistry::unregisterLibrary(library));
        QVERIFY(ComponentRegistry::classes(entries));
        QVERIFY(entries.isEmpty());
    }

    void unknownClassCannotBeCreated()
    {
        platform::com::ObjectRef instance;
        const ComStatus status = ComponentRegistry::createInstance(kProgId, instance);
        QVERIFY(!status);
        QCOMPARE(status.error().number(), ComponentRegistry::kCannotCreateObject);
        QVERIFY(status.error().description().contains(kProgId));
        QVERIFY(!instance);
    }

    void missingLibraryIsReportedByName()
    {
        // Registering does not need the library file to exist. Its absence only shows when an
        // instance is created, and the error must then name the path.
        const QString library = m_folder->filePath(QStringLiteral("libgone.so"));
        QVERIFY(ComponentRegistry::registerClass({kClassId, kProgId, library}));
        platform::com::ObjectRef instance;
        const ComStatus status = ComponentRegistry::createInstance(kClassId, instance);
        QVERIFY(!status);
        QCOMPARE(status.error().number(), ComponentRegistry::kCannotCreateObject);
        QVERIFY(status.error().description().contains(library));
    }

    void aLibraryWithoutEntryPointsIsNoComponent()
    {
        // REELHAUS_APP_DIR must name the folder that holds the platform library. The error has to
        // name the entry point that could not be found.
        const QString platformLibrary =
            QDir(qEnvironmentVariable("REELHAUS_APP_DIR")).filePath("libreelplatform.so");
        const ComStatus status = ComponentRegistry::registerServer(platformLibrary);
        QVERIFY(!status);
        QVERIFY(status.error().description().contains(QLatin1String("DllRegisterServer")));
    }

    void damagedRegistryFileIsReportedAndKept()
    {
        const QByteArray garbage("{\"classes\": [ oops");
        QFile file(ComponentRegistry::location());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(garbage);
        file.close();

        ComponentClass found;
        const ComStatus lookup = ComponentRegistry::findClass(kProgId, found);
        QVERIFY(!lookup);
        QCOMPARE(lookup.error().number(), ComponentRegistry::kRegistryFileError);
        QVERIFY(lookup.error().description().contains(ComponentRegistry::location()));

        // Registering must refuse as well: writing a new file over one that cannot be parsed would
        // lose whatever it held.
        QVERIFY(!ComponentRegistry::registerClass({kClassId, kProgId, QStringLiteral("/x.so")}));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), garbage);
    }

private:
    // Optional so that init can destroy the old folder and make a new one in place.
    std::optional<QTemporaryDir> m_folder;
};

QTEST_GUILESS_MAIN(ComponentRegistryTest)
#include "tst_componentregistry.moc"
