/*
 * Checks which folder CatalogueLocation picks for the catalogue and what prepare() then creates
 * there. Before each test, init() replaces both temporary folders and points XDG_DATA_HOME at the
 * new home, so files made by one test are not seen by the next. A test first lays out files in the
 * program folder, then calls choose() on it. After that it compares the paths the location
 * reports, or calls prepare() and reads the resulting files back.
 */
#include "catalogue/data/CatalogueLocation.h"
#include "catalogue/data/DataError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using catalogue::data::CatalogueLocation;
using Place = CatalogueLocation::Place;
// Lets Place be a column type in the data tables and be read back with QFETCH.
Q_DECLARE_METATYPE(Place)

// Program folders as the build and an install lay them out, and a user's
// data folder of its own (XDG_DATA_HOME) for every test.
class CatalogueLocationTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QTemporaryDir> m_program;

    QString programPath(const QString& relative) const
    {
        return QDir(m_program->path()).filePath(relative);
    }

    // Creates the parent folders as needed and replaces an existing file's content. The file is
    // closed on return, so its content can be read at once. A failing QVERIFY returns only from
    // this helper; the calling test goes on, though it is marked as failed.
    void makeFile(const QString& path, const QByteArray& content)
    {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // A missing or unreadable file gives the same empty result as an empty one, so the tests
    // compare with non-empty text.
    static QByteArray contentOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // An installed program folder: a template and the placeholder cover, no Data.
    void layOutInstalledFolder()
    {
        makeFile(programPath("Template/data.mdb"), "template");
        makeFile(programPath("Covers/None.jpg"), "placeholder");
    }

    // Only the write permission goes for owner and group. The execute bit stays, because without
    // it the files inside the folder could not be reached.
    static void setReadOnly(const QString& folder)
    {
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    }

private slots:
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        m_program = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", m_home->path().toUtf8());
    }

    // Takes the permissions from the program folder itself, which the tests leave writable. In a
    // test that made no Data folder the call simply fails, and the result is ignored.
    void cleanup()
    {
        // Writable again, so the temporary folders can be removed.
        QFile::setPermissions(programPath("Data"), QFile::permissions(m_program->path()));
    }

    void theFolderDecidesWhereTheCatalogueLies_data()
    {
        QTest::addColumn<QString>("dataFolder"); // empty: none
        QTest::addColumn<bool>("writable");
        QTest::addColumn<Place>("place");
        QTest::newRow("run from its own folder") << "Data" << true << Place::ProgramFolder;
        QTest::newRow("folder spelt in another case") << "data" << true << Place::ProgramFolder;
        QTest::newRow("a Data folder the user may not write to")
            << "Data" << false << Place::UserFolder;
        // Writable has to be true here: with an empty name, setReadOnly() would be applied to the
        // program folder itself.
        QTest::newRow("installed, no Data folder") << "" << true << Place::UserFolder;
    }

    void theFolderDecidesWhereTheCatalogueLies()
    {
        QFETCH(QString, dataFolder);
        QFETCH(bool, writable);
        QFETCH(Place, place);
        if (!dataFolder.isEmpty())
            makeFile(programPath(dataFolder + "/data.mdb"), "catalogue");
        // Comes after makeFile(), which could no longer create the file in a read-only folder.
        if (!writable)
            setReadOnly(programPath(dataFolder));

        const auto location = CatalogueLocation::choose(m_program->path());
        QCOMPARE(location.place(), place);
        const QString home = m_home->path() + "/reelhaus-movies";
        if (place == Place::ProgramFolder) {
            QCOMPARE(location.file(), programPath(dataFolder + "/data.mdb"));
            QCOMPARE(location.coversFolder(), programPath("Covers"));
        } else {
            QCOMPARE(location.file(), home + "/Data/data.mdb");
            QCOMPARE(location.coversFolder(), home + "/Covers");
        }
    }

    void everySpellingNamesTheOneCatalogue_data()
    {
        QTest::addColumn<QString>("given"); // empty: none
        QTest::newRow("the program folder's") << "";
        QTest::newRow("named on the command line") << "elsewhere/mine.mdb";
    }

    void everySpellingNamesTheOneCatalogue()
    {
        QFETCH(QString, given);
        makeFile(programPath("Data/data.mdb"), "catalogue");
        const auto location = CatalogueLocation::choose(m_program->path(), given);
        // A relative name counts from the current directory, not from the program folder: started
        // in /work, elsewhere/mine.mdb becomes /work/elsewhere/mine.mdb.
        const QString expected =
            given.isEmpty() ? programPath("Data/data.mdb") : QFileInfo(given).absoluteFilePath();
        QCOMPARE(location.place(), given.isEmpty() ? Place::ProgramFolder : Place::GivenFile);
        // Whatever the slashes and case, these forms lead to the chosen catalogue, even when that
        // is a given file with a quite different name.
        for (const char* written : {"\\Data\\data.mdb", "\\data\\Data.mdb", "/data/data.mdb"})
            QCOMPARE(location.file(written), expected);
        // False means that no catalogue was made. The test does not create the given file either,
        // and prepare() still neither makes it nor throws.
        QVERIFY(!location.prepare());
    }

    void firstStartMakesTheUsersCatalogueAndTheNextReusesIt()
    {
        layOutInstalledFolder();
        const auto location = CatalogueLocation::choose(m_program->path());
        QVERIFY(location.prepare());
        QCOMPARE(contentOf(location.file()), QByteArray("template"));
        QVERIFY(QFileInfo(location.file()).isWritable());
        QCOMPARE(contentOf(location.coversFolder() + "/None.jpg"), QByteArray("placeholder"));
        QCOMPARE(QDir(QFileInfo(location.file()).path()).entryList(QDir::Files),
                 QStringList{"data.mdb"}); // no copy left behind under another name

        makeFile(location.file(), "the user's movies");
        // A new location stands for the second start of the program. The changed content above
        // would be lost if the template were copied again.
        QVERIFY(!CatalogueLocation::choose(m_program->path()).prepare());
        QCOMPARE(contentOf(location.file()), QByteArray("the user's movies"));
    }

    void aMissingPlaceholderIsPutBack()
    {
        layOutInstalledFolder();
        const auto location = CatalogueLocation::choose(m_program->path());
        location.prepare();
        QVERIFY(QFile::remove(location.coversFolder() + "/None.jpg"));
        makeFile(location.coversFolder() + "/mine.jpg", "the user's cover");
        // The result speaks of the catalogue file only: it is false although this call puts the
        // placeholder back.
        QVERIFY(!location.prepare());
        QVERIFY(QFile::exists(location.coversFolder() + "/None.jpg"));
        QCOMPARE(contentOf(location.coversFolder() + "/mine.jpg"), QByteArray("the user's cover"));
    }

    void aReadOnlyProgramFolderStartsTheUserWithACopyOfItsCatalogue()
    {
        // No template is laid out, so the copy can only come from the program's own Data folder.
        makeFile(programPath("Data/data.mdb"), "the shared movies");
        setReadOnly(programPath("Data"));
        const auto location = CatalogueLocation::choose(m_program->path());
        QVERIFY(location.prepare());
        QCOMPARE(contentOf(location.file()), QByteArray("the shared movies"));
    }

    void withoutATemplateNothingIsMadeAndTheFileIsNamed()
    {
        const auto location = CatalogueLocation::choose(m_program->path());
        try {
            location.prepare();
            QFAIL("made a catalogue from nothing");
        } catch (const catalogue::data::DataError& error) {
            QVERIFY2(error.message().contains(location.file()), qPrintable(error.message()));
            QVERIFY2(error.message().contains("Template"), qPrintable(error.message()));
        }
        // The failure has to come before any folder is made, so that no empty user folder stays
        // behind.
        QVERIFY(!QFile::exists(CatalogueLocation::userFolder()));
    }
};

QTEST_GUILESS_MAIN(CatalogueLocationTest)
#include "tst_cataloguelocation.moc"
