/*
 * Takes movies out of one catalogue as CSV and into another, and judges the outcome by what SQLite
 * then stores. Export and import each open their own connection on a catalogue's path and work on
 * a buffer in memory, so a test passes nothing between them but bytes. The round trip chains the
 * two and compares both catalogues value by value; the other tests either pin the exported text or
 * feed hand-written CSV to the import. A refusal comes back in the Result as problems with a line
 * and a reason, and a count of the movies shows that none was added.
 */
#include "catalogue/cli/MovieCsvExport.h"
#include "catalogue/cli/MovieCsvImport.h"
#include "catalogue/data/CatalogueConnection.h"
#include "catalogue/data/CatalogueSchema.h"
#include "tests/catalogue/support/CatalogueCopy.h"

#include <QBuffer>
#include <QTest>

using catalogue::cli::MovieCsvExport;
using catalogue::cli::MovieCsvImport;
using catalogue::data::CatalogueConnection;

namespace {

// The export must begin with these bytes exactly. The order of the 23 names also fixes where each
// value and each empty place stands in the records below.
const QByteArray kHeader = "Title,Rating,Genre,Length,Media,MyRating,Location,MovieNumber,"
                           "Director_Producer,Staring,Plot,SpecialFeatures,PictureFormat,"
                           "AudioFormat,No Discs,Purchase Cost,Purchase Date,Rated,Last Viewed,"
                           "LentOut,Lent To,Date Lent,CoverLocation\r\n";

// Movies whose values a CSV file must carry exactly: quotes, commas and line
// breaks in texts, empty texts beside missing values, letters and emoji, the
// ends of the number ranges, money that binary fractions cannot hold, dates,
// yes and no.
QList<QVariantMap> hardMovies()
{
    // MovieNumber holds the four letters NULL, which must come back as text and not as a missing
    // value. Length and No Discs sit at the two ends of a signed 16-bit integer. The last map
    // names no column at all.
    return {
        {{"Title", "Say \"Cheese\", Gromit"},
         {"Plot", "Line one\nline two\r\nline three\rend"},
         {"Staring", "Amélie Poulain, Björk, Zoë, 北野武 🎬🍿"},
         {"Location", ""},
         {"Lent To", ","},
         {"Media", "DVD"},
         {"Length", 32767},
         {"No Discs", -32768},
         {"MyRating", 5},
         {"Purchase Cost", 19.99},
         {"Purchase Date", "2024-02-29"},
         {"Last Viewed", "1999-12-31"},
         {"Rated", 1},
         {"LentOut", 0}},
        {{"Title", ""},
         {"Genre", "\"\""},
         {"Rating", "  padded  "},
         {"MovieNumber", "NULL"},
         {"Length", 0},
         {"MyRating", 0},
         {"Purchase Cost", 0.1},
         {"Date Lent", "2000-01-01"},
         {"Rated", 0},
         {"LentOut", 1}},
        {{"Title", "Money"}, {"Purchase Cost", 1234567.89}},
        {{"Title", "Refund"}, {"Purchase Cost", -5.0}},
        {{"Title", "Whole"}, {"Purchase Cost", 20.0}},
        {{"Title", "Tiny"}, {"Purchase Cost", 0.00001}},
        {},
    };
}

// Every stored value of Movies with its storage class, reals to the last bit.
QStringList storedMovies(const CatalogueCopy& catalogue)
{
    // Each column becomes an expression that yields its type and its value: 120 gives integer:120,
    // an empty text gives text:'' and a missing value gives null:NULL. The type in front keeps an
    // integer 20 apart from a real 20.0.
    QStringList columns;
    for (const QString& column : catalogue::data::CatalogueSchema::columnNames("Movies"))
        columns << QStringLiteral("typeof(\"%1\") || ':' || CASE typeof(\"%1\") WHEN 'real' "
                                  "THEN printf('%.17g', \"%1\") ELSE quote(\"%1\") END")
                       .arg(column);
    QStringList rows;
    // The expressions of a row are joined into one text. In SQL a single NULL would turn the whole
    // concatenation into NULL; quote() prevents that by returning the word NULL instead. Sorting
    // by rowid lets two catalogues be compared row by row.
    for (const QVariant& row : catalogue.column(QStringLiteral("SELECT %1 FROM Movies ORDER BY "
                                                               "rowid")
                                                    .arg(columns.join(" || ' | ' || "))))
        rows << row.toString();
    return rows;
}

// With the default condition, which is empty, all movies are written; the round trip relies on
// that. Exporting has to work on a read-only connection.
QByteArray exported(const CatalogueCopy& catalogue, const catalogue::data::SqlCondition& where = {})
{
    CatalogueConnection connection(catalogue.path(), CatalogueConnection::DefaultBusyTimeoutMs,
                                   CatalogueConnection::Access::ReadOnly);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    MovieCsvExport::write(connection, buffer, where);
    return buffer.data();
}

// Runs the import on a connection with the default access, since it has to write, and returns its
// Result unjudged: some tests expect success and others a refusal.
MovieCsvImport::Result imported(const CatalogueCopy& catalogue, const QByteArray& csv)
{
    CatalogueConnection connection(catalogue.path());
    QBuffer buffer;
    // QBuffer ignores setData() once it is open, so the text has to go in first.
    buffer.setData(csv);
    buffer.open(QIODevice::ReadOnly);
    return MovieCsvImport(connection).run(buffer);
}

qlonglong movieCount(const CatalogueCopy& catalogue)
{
    return catalogue.value("SELECT count(*) FROM Movies").toLongLong();
}

} // namespace

// Each slot makes its own catalogues, so the slots can run alone and in any order.
class MovieCsvTest : public QObject
{
    Q_OBJECT

private slots:
    void hardValuesSurviveTheRoundTrip()
    {
        const CatalogueCopy source(hardMovies());
        const QByteArray csv = exported(source);
        const CatalogueCopy target;
        const MovieCsvImport::Result result = imported(target, csv);
        QVERIFY(result.succeeded());
        QCOMPARE(result.added, hardMovies().size());
        // Both lists are in rowid order, so this also fails if export or import changes the order
        // of the seven movies.
        QCOMPARE(storedMovies(target), storedMovies(source));
    }

    // Pins the written form down: what other programs read.
    void writesOneRecordPerMovieInTheDocumentedForm()
    {
        const CatalogueCopy source({{{"Title", "Say \"Cheese\""},
                                     {"Rating", ""},
                                     {"Length", 120},
                                     {"Media", "DVD"},
                                     {"MyRating", 3},
                                     {"Location", "Shelf 1, left"},
                                     {"Plot", "two\nlines"},
                                     {"Purchase Cost", 19.99},
                                     {"Purchase Date", "2024-02-29"},
                                     {"Rated", 1},
                                     {"LentOut", 0}}});
        // Rating is an empty text and is written as two quotes; Genre is missing and leaves
        // nothing between its commas. Quotes appear where the value needs them: DVD stays bare,
        // while the comma in the location and the line break in the plot force them. That inner
        // break stays a plain \n although the record ends in \r\n. Rated 1 becomes Yes and LentOut
        // 0 becomes No.
        QCOMPARE(exported(source),
                 kHeader + "\"Say \"\"Cheese\"\"\",\"\",,120,DVD,3,\"Shelf 1, left\",,,,"
                           "\"two\nlines\",,,,,19.99,2024-02-29,Yes,,No,,,\r\n");
    }

    void theConditionChoosesTheMovies()
    {
        const CatalogueCopy source({{{"Title", "A"}, {"Media", "DVD"}},
                                    {{"Title", "B"}, {"Media", "VHS"}},
                                    {{"Title", "C"}, {"Media", "dvd"}}});
        // AND binds tighter than OR. A passes the first half, being a DVD whose title does not
        // begin with C. B fails on its medium and on its title. C fails the pattern but is let in
        // by the second half.
        const auto where = catalogue::data::JetTranslator::translateCriteria(
            "Media = 'DVD' AND Title LIKE '[!C]*' OR Title = 'C'", "Movies");
        const QList<QByteArray> lines = exported(source, where).split('\n');
        QCOMPARE(lines.size(), 4); // header, two movies, nothing after the last break
        QVERIFY(lines.at(1).startsWith("A,"));
        QVERIFY(lines.at(2).startsWith("C,"));
    }

    void anyColumnsInAnyOrderAndCase()
    {
        const CatalogueCopy target;
        // The names in the first line match whatever their case, and most columns of Movies are
        // left out.
        const auto result = imported(target, "title,LENGTH,lent to\r\nAlien,117,\"\"\r\n");
        QVERIFY(result.succeeded());
        // quote() makes the difference visible: the quoted empty value arrives as an empty text,
        // while Genre, absent from the file, stays NULL.
        QCOMPARE(target.value("SELECT Title || '/' || Length || '/' || quote(\"Lent To\") || '/' "
                              "|| quote(Genre) FROM Movies"),
                 QVariant("Alien/117/''/NULL"));
    }

    void badInputAddsNothingAndNamesTheLine_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("reason");
        const QByteArray header = "Title,Length,MyRating,Purchase Cost,Purchase Date,Rated\r\n";
        const QByteArray good = "Good,120,3,19.99,2024-01-31,Yes\r\n";
        QTest::newRow("not a number") << header + good + "Bad,abc,,,,\r\n" + good << 3
                                      << "Length \"abc\" must be a whole number";
        // The number is well formed but lies above 32767, the largest Length that the round trip
        // stores.
        QTest::newRow("beyond the spinner's range") << header + "Bad,40000,,,,\r\n"
                                                    << 2 << "Length \"40000\"";
        QTest::newRow("six stars") << header + "Bad,,6,,,\r\n"
                                   << 2 << "MyRating \"6\" must be a whole number from 0 to 5";
        QTest::newRow("money in another notation") << header + "Bad,,,1e3,,\r\n"
                                                   << 2 << "Purchase Cost \"1e3\"";
        // 2023 is no leap year, so the text has the form of a date without being one.
        QTest::newRow("a day that never was") << header + "Bad,,,,2023-02-29,\r\n"
                                              << 2 << "Purchase Date \"2023-02-29\"";
        QTest::newRow("neither yes nor no") << header + "Bad,,,,,maybe\r\n"
                                            << 2 << "Rated \"maybe\" must be Yes or No";
        QTest::newRow("too few values") << header + good + good + "Bad,1\r\n"
                                        << 4 << "2 values where the first line names 6 columns";
        QTest::newRow("a column Movies lacks") << QByteArray("Title,Colour\r\nA,red\r\n") << 1
                                               << "\"Colour\" is not a column of Movies";
        QTest::newRow("a column named twice")
            << QByteArray("Title,title\r\nA,B\r\n") << 1 << "named twice";
        QTest::newRow("a quote never closed")
            << header + good + "\"Bad,1,2,3,4,Yes\r\n" + good << 3 << "never closed";
        // The byte E9 is é in Latin-1. In UTF-8 it opens a sequence of three bytes, and the letter
        // l cannot continue one.
        QTest::newRow("not UTF-8") << header + "Am\xE9lie,,,,,\r\n" << 2 << "UTF-8";
        QTest::newRow("an empty file") << QByteArray() << 1 << "empty";
    }

    void badInputAddsNothingAndNamesTheLine()
    {
        QFETCH(QByteArray, csv);
        QFETCH(int, line);
        QFETCH(QString, reason);
        const CatalogueCopy target;
        const MovieCsvImport::Result result = imported(target, csv);
        QVERIFY(!result.succeeded());
        QCOMPARE(result.added, 0);
        QCOMPARE(result.problems.first().line, line);
        // The reason is searched for a fragment, so the wording around it may change; on failure
        // the whole message is printed.
        QVERIFY2(result.problems.first().reason.contains(reason),
                 qPrintable(result.problems.first().reason));
        QCOMPARE(movieCount(target), 0);
    }

    // The good rows before the bad one were already written inside the
    // transaction: they must be gone with it, and come back once the file is mended.
    void oneBadRowAmongGoodOnesAddsNone()
    {
        QByteArray csv = "Title,Length\r\n";
        for (int i = 1; i <= 5; ++i)
            csv += "Movie " + QByteArray::number(i) + ",90\r\n";
        csv += "Broken,ninety\r\n";
        const CatalogueCopy target({{{"Title", "Already there"}}});
        MovieCsvImport::Result result = imported(target, csv);
        QCOMPARE(result.badRows, 1);
        QCOMPARE(result.problems.size(), 1);
        QCOMPARE(result.problems.first().line, 7);
        // The one movie left is the one that was there before the import.
        QCOMPARE(movieCount(target), 1);

        // The mended file adds the five movies and the repaired one, 6, beside the one already
        // there: 7 in all.
        csv.replace("ninety", "95");
        result = imported(target, csv);
        QVERIFY(result.succeeded());
        QCOMPARE(result.added, 6);
        QCOMPARE(movieCount(target), 7);
    }

    void everyBadRowIsCountedAndTheFirstAreListed()
    {
        QByteArray csv = "Length\r\n";
        for (int i = 0; i < 120; ++i)
            csv += "x\r\n";
        const CatalogueCopy target;
        const MovieCsvImport::Result result = imported(target, csv);
        QCOMPARE(result.badRows, 120);
        QCOMPARE(result.problems.size(), MovieCsvImport::kMostProblemsListed);
        QCOMPARE(result.problems.last().line, MovieCsvImport::kMostProblemsListed + 1);
    }
};

QTEST_GUILESS_MAIN(MovieCsvTest)
#include "tst_moviecsv.moc"
