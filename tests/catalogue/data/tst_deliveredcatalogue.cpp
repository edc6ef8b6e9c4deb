/*
 * Checks the built catalogue database from several sides: its tables and columns, the seed rows of
 * its lookup lists, the CHECK constraints on movie values, and the triggers that keep sort keys
 * and counts. initTestCase() makes one writable copy, which the tests share through m_catalogue
 * and, where the sqlite3 program is installed, through a second process. Because the copy is
 * shared, a test that adds movies empties the table again, and others count on finding it empty.
 * Full table and column lists come from CatalogueSchema and MovieKeys, so the file is held against
 * what the program's own code declares.
 */
#include "catalogue/data/CatalogueSchema.h"
#include "catalogue/data/MovieKeys.h"
#include "SqliteCatalogue.h"

#include <limits>
#include <memory>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using catalogue::data::CatalogueSchema;
using catalogue::data::MovieKeys;

// The catalogue file the build puts into the program folder. Writes go to a
// copy, so the delivered file stays as built.
class DeliveredCatalogueTest : public QObject
{
    Q_OBJECT

private:
    QString m_delivered;
    // Declared before m_catalogue, so it is destroyed after it: the connection object goes first,
    // then the folder with the file it used.
    QTemporaryDir m_scratch;
    QString m_copy;
    std::unique_ptr<SqliteCatalogue> m_catalogue;

    // Takes the result column as text. A NULL becomes an empty string here, so use
    // m_catalogue->value() where NULL and '' must be told apart.
    QStringList texts(const QString& sql) const
    {
        QStringList result;
        for (const QVariant& v : m_catalogue->column(sql))
            result << v.toString();
        return result;
    }

    // Runs the SQL in a separate sqlite3 process. Error output is appended to normal output, so an
    // SQL error shows up in the failed comparison instead of vanishing. The result is empty when
    // the program is not installed, which is why callers look for it first.
    QString shell(const QString& file, const QString& sql) const
    {
        const QString program = QStandardPaths::findExecutable("sqlite3");
        if (program.isEmpty())
            return {};
        QProcess process;
        // With -bail the shell stops at the first failing statement, so later statements cannot
        // run on a half-finished state.
        process.start(program, {"-bail", file, sql});
        process.waitForFinished();
        return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())
            .trimmed();
    }

private slots:
    // Qt Test calls this once before the test functions and runs none of them if a check here
    // fails, so the tests may rely on m_catalogue being set.
    void initTestCase()
    {
        m_delivered = qEnvironmentVariable("REELHAUS_APP_DIR") + "/Data/data.mdb";
        QVERIFY2(QFile::exists(m_delivered), qPrintable(m_delivered));
        QVERIFY(m_scratch.isValid());
        m_copy = m_scratch.filePath("data.mdb");
        QVERIFY(QFile::copy(m_delivered, m_copy));
        // QFile::copy() carries the permissions over, so a read-only delivered file gives a
        // read-only copy. The owner's write permission has to be added before the database is
        // opened.
        QFile::setPermissions(m_copy, QFile::permissions(m_copy) | QFile::WriteOwner);
        m_catalogue = std::make_unique<SqliteCatalogue>(m_copy);
    }

    void holdsTheSixTablesWithTheirColumns()
    {
        // Ordering by rowid gives the order in which the tables were created, so the comparison
        // covers order as well as names.
        QStringList tables =
            texts("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY rowid");
        // Takes out the names that holdsTheSortKeysAndCounts() checks. Any other extra table stays
        // in the list and fails the comparison.
        tables.removeIf([](const QString& t) { return MovieKeys::objectNames().contains(t); });
        QCOMPARE(tables, CatalogueSchema::tableNames());
        for (const QString& table : tables) {
            QCOMPARE(texts(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table)),
                     CatalogueSchema::columnNames(table));
        }
    }

    // These names are literals on purpose of the check: a spelling changed in both CatalogueSchema
    // and the file would pass the previous test but fail here. "Catagory" and "Staring" must keep
    // this spelling.
    void namesAreSpelledAsTheProgramWritesThem_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::newRow("genres") << "Catagories"
                                << "Catagory";
        QTest::newRow("picture formats") << "Picture Format"
                                         << "Format";
        QTest::newRow("audio formats") << "Audio Format"
                                       << "Format";
        QTest::newRow("cast") << "Movies"
                              << "Staring";
        QTest::newRow("discs") << "Movies"
                               << "No Discs";
        QTest::newRow("price") << "Movies"
                               << "Purchase Cost";
        QTest::newRow("director") << "Movies"
                                  << "Director_Producer";
        QTest::newRow("borrower") << "Movies"
                                  << "Lent To";
        QTest::newRow("last viewed") << "Movies"
                                     << "Last Viewed";
    }
    void namesAreSpelledAsTheProgramWritesThem()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QVERIFY(texts(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table))
                    .contains(column));
    }

    void lookupListsAreFilledAndMoviesEmpty()
    {
        QCOMPARE(m_catalogue->value("SELECT count(*) FROM Movies").toInt(), 0);
        // Media must hold exactly these four values in this order. The other lists need only
        // contain the named entries, so they can grow without a change here.
        QCOMPARE(texts("SELECT Media FROM Media"), (QStringList{"DVD", "VHS", "VCD", "Laser"}));
        const QStringList ratings = texts("SELECT Rating FROM Rating");
        for (const char* rating : {"G", "PG", "PG-13", "R", "NC-17", "NR"})
            QVERIFY2(ratings.contains(rating), rating);
        QVERIFY(texts("SELECT Catagory FROM Catagories").size() >= 20);
        const QStringList pictures = texts("SELECT Format FROM \"Picture Format\"");
        for (const char* format : {"Widescreen", "Full Screen", "Anamorphic Widescreen"})
            QVERIFY2(pictures.contains(format), format);
        const QStringList sounds = texts("SELECT Format FROM \"Audio Format\"");
        for (const char* format : {"Dolby Digital 5.1", "DTS", "Stereo", "Mono"})
            QVERIFY2(sounds.contains(format), format);
    }

    // coalesce() over all columns is NULL only if each one is NULL, so a default value on a single
    // column would bring the count down to 0.
    void aNewMovieIsARowWithNoColumnSet()
    {
        QStringList columns;
        // The quotes are needed for names with a space, such as "No Discs".
        for (const QString& c : CatalogueSchema::columnNames("Movies"))
            columns << '"' + c + '"';
        m_catalogue->column("INSERT INTO Movies DEFAULT VALUES");
        QCOMPARE(m_catalogue->value("SELECT count(*) FROM Movies WHERE coalesce(" +
                                    columns.join(", ") + ") IS NULL"),
                 QVariant(qlonglong(1)));
        m_catalogue->column("DELETE FROM Movies");
    }

    // Covers the conversion on the way in: the text "19.99" is read back as the number 19.99 and
    // the text "120" as the integer 120, while dates stay text.
    void valuesComeBackAsWritten_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("written");
        QTest::addColumn<QVariant>("read");
        QTest::addColumn<QString>("shown"); // by the sqlite3 shell
        QTest::newRow("price as a number")
            << "Purchase Cost" << QVariant(19.99) << QVariant(19.99) << "19.99";
        QTest::newRow("price as typed")
            << "Purchase Cost" << QVariant("19.99") << QVariant(19.99) << "19.99";
        QTest::newRow("a cent") << "Purchase Cost" << QVariant("0.01") << QVariant(0.01) << "0.01";
        QTest::newRow("large price")
            << "Purchase Cost" << QVariant("123456.78") << QVariant(123456.78) << "123456.78";
        // The text "20" must be stored as a floating-point number. Stored as an integer, it would
        // be printed by the shell as 20, not 20.0.
        QTest::newRow("whole price")
            << "Purchase Cost" << QVariant("20") << QVariant(20.0) << "20.0";
        QTest::newRow("leap day") << "Purchase Date" << QVariant("2024-02-29")
                                  << QVariant("2024-02-29") << "2024-02-29";
        QTest::newRow("yes") << "Rated" << QVariant(true) << QVariant(qlonglong(1)) << "1";
        QTest::newRow("no") << "LentOut" << QVariant(false) << QVariant(qlonglong(0)) << "0";
        QTest::newRow("minutes as typed")
            << "Length" << QVariant("120") << QVariant(qlonglong(120)) << "120";
        // 32767 is the largest signed 16-bit value, the upper edge of what should be accepted.
        QTest::newRow("discs") << "No Discs" << QVariant(32767) << QVariant(qlonglong(32767))
                               << "32767";
        QTest::newRow("stars as the panel writes them")
            << "MyRating" << QVariant("3") << QVariant(qlonglong(3)) << "3";
        QTest::newRow("text keeps accents and quotes")
            << "Title" << QVariant("Amélie's \"Café\"") << QVariant("Amélie's \"Café\"")
            << "Amélie's \"Café\"";
        QTest::newRow("empty date") << "Date Lent" << QVariant() << QVariant() << "";
    }
    void valuesComeBackAsWritten()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, written);
        QFETCH(QVariant, read);
        QFETCH(QString, shown);
        m_catalogue->column(QStringLiteral("INSERT INTO Movies (\"%1\") VALUES (?)").arg(column),
                            {written});
        // There is no WHERE clause, so the read is right only while the table holds the one row
        // just inserted; the DELETE at the end restores that for the next data row.
        const QString select = QStringLiteral("SELECT \"%1\" FROM Movies").arg(column);
        QCOMPARE(m_catalogue->value(select), read);
        // The shell reads the file from another process, so a match also shows that the value was
        // committed to it.
        if (!QStandardPaths::findExecutable("sqlite3").isEmpty())
            QCOMPARE(shell(m_copy, select), shown);
        m_catalogue->column("DELETE FROM Movies");
    }

    // SQLite keeps a value its column type cannot convert, so "abc" would be stored in a price
    // column if no CHECK stopped it. Other rows have a fitting type but a bad value: 2023 has no
    // 29 February, and 40000 is above 32767.
    void valuesOfTheWrongKindAreRefused_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("written");
        QTest::newRow("price that is not a number") << "Purchase Cost" << QVariant("abc");
        QTest::newRow("price with a currency sign") << "Purchase Cost" << QVariant("$19.99");
        QTest::newRow("date that does not exist") << "Purchase Date" << QVariant("2023-02-29");
        QTest::newRow("date in another form") << "Last Viewed" << QVariant("29/02/2024");
        QTest::newRow("date and time") << "Date Lent" << QVariant("2024-02-29T10:00:00");
        QTest::newRow("yes as text") << "Rated" << QVariant("yes");
        QTest::newRow("yes as -1") << "LentOut" << QVariant(-1);
        QTest::newRow("minutes beyond 16 bits") << "Length" << QVariant(40000);
        QTest::newRow("minutes as text") << "Length" << QVariant("two hours");
        QTest::newRow("fractional discs") << "No Discs" << QVariant(1.5);
        QTest::newRow("six stars") << "MyRating" << QVariant(6);
        QTest::newRow("an infinite price")
            << "Purchase Cost" << QVariant(std::numeric_limits<double>::infinity());
        QTest::newRow("a price beyond the currency range") << "Purchase Cost" << QVariant(-1e15);
    }
    void valuesOfTheWrongKindAreRefused()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, written);
        const QString error = m_catalogue->errorOf(
            QStringLiteral("INSERT INTO Movies (\"%1\") VALUES (?)").arg(column), {written});
        // Asking for this message makes sure the constraint refused the value, not some other
        // error such as a misspelled column.
        QVERIFY2(error.contains("CHECK constraint failed"), qPrintable(error));
        QCOMPARE(m_catalogue->value("SELECT count(*) FROM Movies").toInt(), 0);
    }

    void holdsTheSortKeysAndCounts()
    {
        // The type is not filtered, so a name may belong to a table, an index or a trigger.
        QStringList names = texts("SELECT name FROM sqlite_schema");
        for (const QString& name : MovieKeys::objectNames())
            QVERIFY2(names.contains(name), qPrintable(name));
        QCOMPARE(m_catalogue->value("PRAGMA user_version"), QVariant(qlonglong(2)));
    }

    // The triggers keep the keys and counts with built-in SQL alone: a movie
    // added, changed, renumbered or deleted in the stock shell is counted
    // and keyed (ASCII text at once; other text awaits the program).
    void theShellKeepsTheKeysAndCounts()
    {
        if (QStandardPaths::findExecutable("sqlite3").isEmpty())
            QSKIP("the sqlite3 shell is not installed");
        // quote() keeps the cases apart: text appears in quotes, a bare NULL is a key still to be
        // filled in, and -Inf is the key of an empty value. SQLite sorts numbers before text, so
        // -Inf comes ahead of all text keys.
        const QString keys = QStringLiteral(
            "SELECT Movie, quote(Title), quote(Media), quote(Length) FROM \"Movie Keys\" "
            "ORDER BY Movie;");
        // Prints Media/null flag/block=count. The flag separates a NULL Media from an empty
        // string, and groups whose count is 0 are left out.
        const QString counts = QStringLiteral(
            "SELECT Media || '/' || \"Media Is Null\" || '/' || Block || '=' || Movies FROM "
            "\"Movie Counts\" WHERE Movies > 0 ORDER BY Block, Media, \"Media Is Null\";");
        // Movie 2 has a NULL title key because of its É. Media keys are lower case, yet DVD and
        // dvd are counted apart. Movies 1 to 3 fall into block 0 and movie 1500 into block 1.
        QCOMPARE(shell(m_copy, "INSERT INTO Movies (rowid, Title, Media, Length) VALUES "
                               "(1, 'Alien', 'DVD', 117), (2, 'Élan', 'dvd', NULL), "
                               "(3, NULL, NULL, 90), (1500, 'Heat', '', 170);" +
                                   keys + counts),
                 QStringLiteral("1|'alien'|'dvd'|117\n"
                                "2|NULL|'dvd'|-Inf\n"
                                "3|-Inf|-Inf|90\n"
                                "1500|'heat'|''|170\n"
                                "/1/0=1\nDVD/0/0=1\ndvd/0/0=1\n/0/1=1"));
        // Movie 1 moves from the DVD group to VHS, renumbering 1500 to 4000 moves its count from
        // block 1 to block 3, and deleting movie 3 removes the NULL group.
        QCOMPARE(shell(m_copy, "UPDATE Movies SET Media = 'VHS', Title = 'Aliens' WHERE rowid = 1;"
                               "UPDATE Movies SET rowid = 4000 WHERE rowid = 1500;"
                               "DELETE FROM Movies WHERE rowid = 3;" +
                                   keys + counts),
                 QStringLiteral("1|'aliens'|'vhs'|117\n"
                                "2|NULL|'dvd'|-Inf\n"
                                "4000|'heat'|''|170\n"
                                "VHS/0/0=1\ndvd/0/0=1\n/0/3=1"));
        QCOMPARE(shell(m_copy, "DELETE FROM Movies; PRAGMA integrity_check;"),
                 QStringLiteral("ok"));
    }

    void theStockShellReadsAndWritesTheFile()
    {
        if (QStandardPaths::findExecutable("sqlite3").isEmpty())
            QSKIP("the sqlite3 shell is not installed");
        QCOMPARE(shell(m_copy, "INSERT INTO Movies (Title, Media) VALUES ('Alien', 'VHS');"
                               " SELECT Title FROM Movies WHERE Media = 'VHS' ORDER BY Title;"
                               " DELETE FROM Movies;"),
                 QStringLiteral("Alien"));
        // The delivered file itself is only read here; the writes above went to the copy.
        QCOMPARE(shell(m_delivered, "PRAGMA integrity_check"), QStringLiteral("ok"));
    }
};

QTEST_GUILESS_MAIN(DeliveredCatalogueTest)
#include "tst_deliveredcatalogue.moc"
