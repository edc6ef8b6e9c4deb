/*
 * Checks how CataloguePaths turns a written path, with either kind of slash and in differing case,
 * into the path of the entry on disk. The program folder is a static setting: initTestCase() fills
 * one temporary folder and registers it, and the tests then look paths up in it. A test that
 * changes the setting has to put it back for those that follow.
 */
#include "catalogue/data/CataloguePaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using catalogue::data::CataloguePaths;

// A program folder in a temporary folder, with the catalogue where the build
// puts it, and a second pair of entries that differ only in case.
class CataloguePathsTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;

    // Plain joining, without tidying the path; a caller that needs a normal form applies
    // QDir::cleanPath itself.
    QString inFolder(const QString& relative) const { return m_folder.path() + u'/' + relative; }

    // Opening for writing is enough to create the file. It stays empty, since only names matter
    // here.
    void makeFile(const QString& relative) const
    {
        QVERIFY(QDir().mkpath(QFileInfo(inFolder(relative)).path()));
        QFile file(inFolder(relative));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        makeFile("Data/data.mdb");
        makeFile("Covers/None.jpg");
        // Needs a case-sensitive file system; elsewhere this would land in Covers and the rows
        // about two spellings would lose their meaning.
        makeFile("covers/Mine.jpg");
        CataloguePaths::setProgramFolder(m_folder.path());
    }
    void cleanupTestCase() { CataloguePaths::setProgramFolder({}); }

    void writtenFormsFindTheExistingFile_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("expected");
        QTest::newRow("main window form") << "\\Data\\data.mdb"
                                          << "Data/data.mdb";
        QTest::newRow("one data source's form") << "\\data\\Data.mdb"
                                                << "Data/data.mdb";
        QTest::newRow("report form") << "/data/data.mdb"
                                     << "Data/data.mdb";
        QTest::newRow("all capitals") << "DATA/DATA.MDB"
                                      << "Data/data.mdb";
        QTest::newRow("mixed slashes") << "\\data/DATA.mdb"
                                       << "Data/data.mdb";
        QTest::newRow("doubled slashes") << "\\\\Data//data.mdb"
                                         << "Data/data.mdb";
        QTest::newRow("a folder alone") << "\\DATA\\"
                                        << "Data";
        // The dot-dot cancels covers, which leaves DATA/data.mdb to be matched regardless of case.
        QTest::newRow("dot and dot-dot") << "./covers/../DATA/data.mdb"
                                         << "Data/data.mdb";
        QTest::newRow("exact spelling wins") << "covers\\Mine.jpg"
                                             << "covers/Mine.jpg";
        // COVERS fits both folders when case is ignored, but only Covers holds None.jpg, so the
        // choice of folder depends on what lies inside.
        QTest::newRow("the other spelling holds the file") << "COVERS\\none.JPG"
                                                           << "Covers/None.jpg";
        // An exactly spelt folder does not end the search: Covers exists but has no Mine.jpg, so
        // covers is used.
        QTest::newRow("the file only in the second spelling") << "Covers\\mine.jpg"
                                                              << "covers/Mine.jpg";
        // The part that exists takes its spelling from the disk, data becoming Data, and only the
        // missing name stays as written.
        QTest::newRow("missing file keeps its written name") << "\\data\\Missing.MDB"
                                                             << "Data/Missing.MDB";
        QTest::newRow("missing folder keeps the rest as written") << "\\Nothing\\data.mdb"
                                                                  << "Nothing/data.mdb";
    }
    void writtenFormsFindTheExistingFile()
    {
        QFETCH(QString, written);
        QFETCH(QString, expected);
        QCOMPARE(CataloguePaths::inProgramFolder(written), QDir::cleanPath(inFolder(expected)));
    }

    void catalogueFileIsInTheDataFolder()
    {
        QCOMPARE(CataloguePaths::catalogueFile(), inFolder("Data/data.mdb"));
        QVERIFY(QFile::exists(CataloguePaths::catalogueFile()));
    }

    void programFolderDefaultsToTheExecutablesFolder()
    {
        CataloguePaths::setProgramFolder({});
        QCOMPARE(CataloguePaths::programFolder(), QCoreApplication::applicationDirPath());
        // Restores the shared folder, as an empty setting means the executable's folder.
        CataloguePaths::setProgramFolder(m_folder.path());
    }
};

QTEST_GUILESS_MAIN(CataloguePathsTest)
#include "tst_cataloguepaths.moc"
