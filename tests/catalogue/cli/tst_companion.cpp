/*
 * Runs the command-line companion inside the test process and checks its exit codes, its messages
 * and what it leaves on disk. run() gives Companion two temporary streams for its output and
 * errors and returns their text with the exit code. Tests mostly make a CatalogueCopy of two
 * movies, name it with onCatalogue() and then look at the result, often through movieCount(),
 * which runs the check command itself. Some tests also start the sqlite3 command-line tool, which
 * has to be on the search path.
 */
#include "catalogue/cli/Companion.h"
#include "catalogue/cli/ExitCode.h"
#include "catalogue/data/MovieKeys.h"
#include "tests/catalogue/support/CatalogueCopy.h"

#include <cstdio>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using catalogue::cli::Companion;

namespace {

// One run of the companion, with what it printed.
struct Run
{
    int exitCode;
    QString out;
    QString err;
};

// Takes the stream over: it reads from the start what was written and then closes it, so a stream
// can be read back once only. Closing also removes the file, as it comes from std::tmpfile.
QString readBack(FILE* stream)
{
    std::fflush(stream);
    std::rewind(stream);
    QByteArray text;
    char block[4096];
    // The last block is usually shorter than the array, so only the n bytes just read are
    // appended; a read of 0 ends the loop.
    for (size_t n; (n = std::fread(block, 1, sizeof block, stream)) > 0;)
        text.append(block, qsizetype(n));
    std::fclose(stream);
    return QString::fromUtf8(text);
}

// reelhaus-catalogue run in this process, from a program folder of its own.
Run run(const QStringList& arguments, const QString& programFolder = QDir::tempPath())
{
    FILE* out = std::tmpfile();
    FILE* err = std::tmpfile();
    // The list begins with the program's name, as argv does. The run has to be over before the
    // streams are read back, because that closes them.
    const int exitCode =
        Companion(programFolder, out, err).run(QStringList{"reelhaus-catalogue"} + arguments);
    return {exitCode, readBack(out), readBack(err)};
}

// Puts the option in front of the arguments, so even an empty list names a catalogue and the run
// fails for want of a command alone.
QStringList onCatalogue(const CatalogueCopy& catalogue, const QStringList& arguments)
{
    return QStringList{"--catalogue", catalogue.path()} + arguments;
}

QList<QVariantMap> twoMovies()
{
    return {{{"Title", "Alien"}, {"Media", "DVD"}}, {{"Title", "Brazil"}, {"Media", "VHS"}}};
}

// The movies of a catalogue as `check` counts them; -1 when it is not sound.
qlonglong movieCount(const QString& file)
{
    const Run checked = run({"--catalogue", file, "check"});
    if (checked.exitCode != catalogue::cli::Success)
        return -1;
    // Takes what follows "sound: " up to the next space: "is sound: 2 movies" leaves "2 movies",
    // then "2".
    return checked.out.section(QStringLiteral("sound: "), 1).section(u' ', 0, 0).toLongLong();
}

} // namespace

class CompanionTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row is run on a fresh catalogue of two movies, named in front of these arguments. The
    // expected words are a fragment, so the rest of a message can change without breaking the row.
    void commandLinesAndTheirExitCodes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said"); // in what it printed, out or err
        using namespace catalogue::cli;
        QTest::newRow("no command") << QStringList{} << int(Usage) << "Name a command";
        QTest::newRow("unknown command")
            << QStringList{"frobnicate"} << int(Usage) << "'frobnicate' is not a command";
        QTest::newRow("unknown option of a command")
            << QStringList{"export-csv", "--bogus", "-"} << int(Usage) << "bogus";
        QTest::newRow("export without a file")
            << QStringList{"export-csv"} << int(Usage) << "one FILE";
        // The text after the semicolon must be refused as a usage error and not run; the count of
        // movies at the end of the test would fail if the table were gone.
        QTest::newRow("a second statement after the condition")
            << QStringList{"export-csv", "--where", "Title = 'x'; DROP TABLE Movies", "-"}
            << int(Usage) << "DROP TABLE Movies";
        // A condition that names another table counts as a wrong command line, and the message has
        // to repeat that name.
        QTest::newRow("a condition on another table")
            << QStringList{"export-csv", "--where", "sqlite_master.name = 'Movies'", "-"}
            << int(Usage) << "sqlite_master";
        QTest::newRow("check with an argument")
            << QStringList{"check", "x"} << int(Usage) << "no arguments";
        QTest::newRow("check of a sound catalogue")
            << QStringList{"check"} << int(Success) << "is sound: 2 movies";
        QTest::newRow("export to standard output")
            << QStringList{"export-csv", "--where", "Media = 'vhs'", "-"} << int(Success)
            << "Title,Rating,Genre";
        QTest::newRow("help lists the commands")
            << QStringList{"--help"} << int(Success) << "import-csv";
        QTest::newRow("help of a command")
            << QStringList{"import-csv", "--help"} << int(Success)
            << "Usage: reelhaus-catalogue [--catalogue FILE] import-csv [options] file";
    }

    void commandLinesAndTheirExitCodes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        const CatalogueCopy catalogue(twoMovies());
        const Run result = run(onCatalogue(catalogue, arguments));
        QCOMPARE(result.exitCode, exitCode);
        // Both streams are searched together, since the rows cover results and help as well as
        // errors.
        QVERIFY2((result.out + result.err).contains(said), qPrintable(result.out + result.err));
        // Holds for the refused command lines as well as the accepted ones: none may change the
        // number of movies.
        QCOMPARE(catalogue.value("SELECT count(*) FROM Movies"), QVariant(2));
    }

    // "%1" stands for the catalogue's path.
    void catalogueNamedBeforeOrAfterTheCommand_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");
        using namespace catalogue::cli;
        QTest::newRow("after the command")
            << QStringList{"check", "--catalogue", "%1"} << int(Success) << "is sound: 2 movies";
        QTest::newRow("before and after, the same")
            << QStringList{"--catalogue", "%1", "check", "--catalogue", "%1"} << int(Success)
            << "is sound: 2 movies";
        // Two differing names are a usage error, unlike a missing catalogue, which gives Failure.
        // So other.mdb does not have to exist for this row.
        QTest::newRow("before and after, two different")
            << QStringList{"--catalogue", "%1", "check", "--catalogue", "other.mdb"} << int(Usage)
            << "two different catalogues";
        QTest::newRow("after the command, empty")
            << QStringList{"check", "--catalogue", ""} << int(Usage) << "needs the name";
    }

    void catalogueNamedBeforeOrAfterTheCommand()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        const CatalogueCopy catalogue(twoMovies());
        // The path is known only once the copy exists, so the rows carry a placeholder that is
        // filled in here. Arguments without it, such as other.mdb or the empty name, stay as they
        // are.
        arguments.replaceInStrings(QStringLiteral("%1"), catalogue.path());
        const Run result = run(arguments);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2((result.out + result.err).contains(said), qPrintable(result.out + result.err));
    }

    void aFileThatIsNoCatalogueIsNamed_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<QString>("said");
        QTest::newRow("missing") << QByteArray() << "does not exist";
        // The file exists and has content, but does not start with the header of an SQLite
        // database.
        QTest::newRow("text") << QByteArray(4096, 'x') << "not a catalogue";
    }

    void aFileThatIsNoCatalogueIsNamed()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, said);
        const QTemporaryDir folder;
        const QString file = folder.filePath("movies.mdb");
        // With empty content nothing is created, so the path names no file and the row tests a
        // missing catalogue.
        if (!content.isEmpty()) {
            QFile text(file);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write(content);
        }
        // A readable CSV file with one movie, so that import-csv has nothing but the catalogue to
        // complain about.
        const QString csv = folder.filePath("movies.csv");
        QFile header(csv);
        QVERIFY(header.open(QIODevice::WriteOnly));
        header.write("Title\r\nAlien\r\n");
        header.close();
        for (const QString command : {"check", "export-csv", "import-csv", "backup"}) {
            QStringList arguments{"--catalogue", file, command};
            // check refuses arguments, so adding one would give a usage error in place of the
            // failure looked for. import-csv gets the file to read, the other two a target to
            // write.
            if (command != QLatin1String("check"))
                arguments << (command == QLatin1String("import-csv") ? csv
                                                                     : folder.filePath("out"));
            const Run result = run(arguments);
            QCOMPARE(result.exitCode, int(catalogue::cli::Failure));
            // The reason alone is not enough: the message must also name the file it is about.
            QVERIFY2(result.err.contains(file) && result.err.contains(said),
                     qPrintable(result.err));
        }
    }

    // Each row holds SQL that spoils a good catalogue and the words check has to report for it.
    void checkFindsWhatTheProgramCannotWorkWith_data()
    {
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("said");
        QTest::newRow("a column dropped") << "ALTER TABLE Movies DROP COLUMN Plot"
                                          << "the column Plot of the table Movies is missing";
        QTest::newRow("a lookup table dropped") << "DROP TABLE \"Audio Format\""
                                                << "the table Audio Format is missing";
        // One above the version the program knows, computed from it so that the row still means a
        // later layout when that version rises.
        const int later = catalogue::data::MovieKeys::layoutVersion() + 1;
        QTest::newRow("a later layout") << QString("PRAGMA user_version = %1").arg(later)
                                        << QString("layout version is %1").arg(later);
        // The constraint would refuse the text 'long', so the checks are switched off first, for
        // this connection. The update has no condition and spoils both movies, hence the 2 rows in
        // the message.
        QTest::newRow("a value past its check") << "PRAGMA ignore_check_constraints = 1; "
                                                   "UPDATE Movies SET Length = 'long'"
                                                << "2 rows of Movies hold a Length that is not "
                                                   "a whole number";
    }

    void checkFindsWhatTheProgramCannotWorkWith()
    {
        QFETCH(QString, spoil);
        QFETCH(QString, said);
        const CatalogueCopy catalogue(twoMovies());
        // execute() returns when sqlite3 has ended, so the change is in the file before check
        // opens it. A value other than 0 means that the tool did not start or reported an error.
        QVERIFY(QProcess::execute("sqlite3", {catalogue.path(), spoil}) == 0);
        const Run result = run(onCatalogue(catalogue, {"check"}));
        QCOMPARE(result.exitCode, int(catalogue::cli::Failure));
        QVERIFY2(result.out.contains(said), qPrintable(result.out));
    }

    // A file from before the sort keys is sound: the program brings it up to
    // date when it opens it, and the check leaves it as it is.
    void anEarlierLayoutIsSound()
    {
        const CatalogueCopy catalogue(twoMovies());
        catalogue.dropSortKeys();
        const Run result = run(onCatalogue(catalogue, {"check"}));
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(result.out.contains("is sound: 2 movies"), qPrintable(result.out));
        QCOMPARE(catalogue.value("PRAGMA user_version"), QVariant(1));
    }

    void neverWritesOverTheCatalogue_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("target"); // %1: the catalogue's folder
        for (const char* command : {"export-csv", "backup"}) {
            const QString name = QString::fromLatin1(command);
            QTest::addRow("%s onto the catalogue", command) << name << "%1/data.mdb";
            // %2 is the name of the folder itself, so the path leaves it and comes back:
            // /tmp/abc/../abc/data.mdb is /tmp/abc/data.mdb. Comparing the two paths as plain text
            // would miss this.
            QTest::addRow("%s onto it by a detour", command) << name << "%1/../%2/data.mdb";
            QTest::addRow("%s onto its write-ahead log", command) << name << "%1/data.mdb-wal";
            QTest::addRow("%s onto a link to it", command) << name << "%1/link.mdb";
        }
    }

    void neverWritesOverTheCatalogue()
    {
        QFETCH(QString, command);
        QFETCH(QString, target);
        const CatalogueCopy catalogue(twoMovies());
        // Made for each row, though only the link rows use it as their target.
        QVERIFY(QFile::link(catalogue.path(), catalogue.folder() + "/link.mdb"));
        const QString folder = catalogue.folder();
        const QString onto =
            QString(target).replace("%1", folder).replace("%2", QFileInfo(folder).fileName());
        const Run result = run(onCatalogue(catalogue, {command, onto}));
        QCOMPARE(result.exitCode, int(catalogue::cli::Failure));
        QVERIFY2(result.err.contains("one of its own files"), qPrintable(result.err));
        // Refusing is not enough: the catalogue must still pass the check, with both movies in it.
        QCOMPARE(movieCount(catalogue.path()), 2);
    }

    // A backup may take the place of an earlier backup, but a file of another kind must be refused
    // and keep its content.
    void backupReplacesAnEarlierOneOnly()
    {
        const CatalogueCopy catalogue(twoMovies());
        const QTemporaryDir folder;
        const QString backup = folder.filePath("movies-backup.mdb");
        QCOMPARE(run(onCatalogue(catalogue, {"backup", backup})).exitCode, 0);
        catalogue.exec("INSERT INTO Movies (Title) VALUES ('Casablanca')");
        QCOMPARE(run(onCatalogue(catalogue, {"backup", backup})).exitCode, 0);
        // The third movie was added between the two backups, so a count of 3 shows that the second
        // one replaced the first.
        QCOMPARE(movieCount(backup), 3);
        // The backup must be the only file in the folder, with no temporary or journal file left
        // beside it.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"movies-backup.mdb"});

        const QString notes = folder.filePath("notes.txt");
        QFile file(notes);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("my notes");
        file.close();
        const Run refused = run(onCatalogue(catalogue, {"backup", notes}));
        QCOMPARE(refused.exitCode, int(catalogue::cli::Failure));
        QVERIFY2(refused.err.contains("not a catalogue backup"), qPrintable(refused.err));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("my notes"));
    }

    // Another process keeps adding movies, each in a transaction of its own;
    // a backup is taken while each batch of them is being written. Every
    // backup is a sound catalogue holding no fewer movies than the one before.
    void backupWhileAnotherProcessWrites()
    {
        const CatalogueCopy catalogue(twoMovies());
        QProcess writer;
        writer.start("sqlite3", {catalogue.path()});
        QVERIFY(writer.waitForStarted());
        // The writer waits up to 10000 ms for a lock, so a short wait on the backup does not fail
        // its inserts. In write-ahead mode readers can go on while one process writes.
        writer.write(".timeout 10000\nPRAGMA journal_mode = WAL;\nPRAGMA synchronous = NORMAL;\n");
        const QTemporaryDir folder;
        constexpr int kBatches = 6;
        constexpr int kBatch = 400;
        // The copy starts with two movies, so the first backup may not hold fewer.
        qlonglong earlier = 2;
        for (int batch = 0; batch < kBatches; ++batch) {
            QByteArray inserts;
            // 100 random bytes become 200 hexadecimal digits, which gives each row some size.
            for (int i = 0; i < kBatch; ++i)
                inserts += "INSERT INTO Movies (Title, Plot) VALUES ('New', "
                           "hex(randomblob(100)));\n";
            // write() returns without waiting for the inserts to run, so how many of them a backup
            // holds is open. That is why the loop compares with the backup before and asks for no
            // exact count.
            writer.write(inserts);
            const QString backup = folder.filePath(QString("backup-%1.mdb").arg(batch));
            QCOMPARE(run(onCatalogue(catalogue, {"backup", backup})).exitCode, 0);
            const qlonglong movies = movieCount(backup);
            // An unsound backup counts as -1, which is below any earlier count, so this one
            // comparison covers soundness and number.
            QVERIFY2(movies >= earlier, qPrintable(run({"--catalogue", backup, "check"}).out));
            earlier = movies;
        }
        // The end of its input makes sqlite3 finish the statements it still has and exit; without
        // it the wait below would run into its 60 seconds.
        writer.closeWriteChannel();
        QVERIFY(writer.waitForFinished(60000));
        QCOMPARE(writer.exitCode(), 0);
        const QString last = folder.filePath("last.mdb");
        QCOMPARE(run(onCatalogue(catalogue, {"backup", last})).exitCode, 0);
        // With the writer gone the number is exact: 2 + 6 * 400 = 2402, so no insert was lost to a
        // backup.
        QCOMPARE(movieCount(last), 2 + kBatches * kBatch);
    }

    // Without --catalogue the companion works on the one the program opens.
    void worksOnTheProgramsCatalogue()
    {
        const CatalogueCopy catalogue(twoMovies());
        const QTemporaryDir program;
        QVERIFY(QDir(program.path()).mkdir("Data"));
        QVERIFY(QFile::copy(catalogue.path(), program.filePath("Data/data.mdb")));
        const Run result = run({"check"}, program.path());
        QCOMPARE(result.exitCode, 0);
        // The message must name this path, which shows that the file in the given program folder
        // was checked and not some other catalogue.
        QVERIFY2(result.out.contains(program.filePath("Data/data.mdb")), qPrintable(result.out));
    }
};

QTEST_GUILESS_MAIN(CompanionTest)
#include "tst_companion.moc"
