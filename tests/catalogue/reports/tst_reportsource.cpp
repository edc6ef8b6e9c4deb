// The reports' data source: its eight queries read the catalogue in their
// order, on a connection that never writes to the file.
#include "catalogue/data/DataError.h"
#include "catalogue/reports/ReportQuery.h"
#include "catalogue/reports/ReportSource.h"
#include "tests/catalogue/support/CatalogueCopy.h"

#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QTest>
#include <sqlite3.h>

using catalogue::data::DataError;
using catalogue::reports::ReportQuery;
using catalogue::reports::ReportSource;

namespace {

// Each movie sorts into another place by each key, so that every query's
// order shows. MovieNumber is text (10 before 9); MyRating a number (NULL
// first); titles compare without regard to case.
QList<QVariantMap> sortableMovies()
{
    // Dune leaves out LentOut, so the LentOut query has to pass it over just as it passes over
    // Brazil with 0. Alien has neither a MyRating nor a Purchase Cost; the sort by rating and the
    // test of column types both rely on those gaps.
    return {
        {{"Title", "casablanca"},
         {"Genre", "Drama"},
         {"Location", "Shelf 2"},
         {"Rating", "PG"},
         {"Media", "Laser"},
         {"MyRating", 5},
         {"MovieNumber", "9"},
         {"LentOut", 1},
         {"Lent To", "Ann"},
         {"Date Lent", "2003-03-05"},
         {"Purchase Cost", 1234.5}},
        {{"Title", "Brazil"},
         {"Genre", "Comedy"},
         {"Location", "Attic"},
         {"Rating", "R"},
         {"Media", "VHS"},
         {"MyRating", 0},
         {"MovieNumber", "10"},
         {"LentOut", 0}},
        {{"Title", "Alien"},
         {"Genre", "Horror"},
         {"Location", "Shelf 1"},
         {"Rating", "NR"},
         {"Media", "DVD"},
         {"MovieNumber", "100"},
         {"LentOut", 1},
         {"Lent To", "Bob"},
         {"Date Lent", "2001-12-24"}},
        // Neither lent out nor not: an empty yes/no field is no `= Yes`.
        {{"Title", "Dune"},
         {"Genre", "Action"},
         {"Location", "Box"},
         {"Rating", "PG-13"},
         {"Media", "VCD"},
         {"MyRating", 3},
         {"MovieNumber", "2"}},
    };
}

// Reads the titles in row order, so comparing the list checks the sorting and the row count at
// once. A movie without a title would show up as an empty string, not as a gap.
QStringList titles(const ReportQuery& rows)
{
    QStringList result;
    for (int row = 0; row < rows.rowCount(); ++row)
        result << rows.value(row, QStringLiteral("Title")).toString();
    return result;
}

// Hashes the file's whole content, so a changed byte anywhere, the database header included, gives
// another result.
QByteArray checksum(const QString& file)
{
    QFile in(file);
    in.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(in.readAll(), QCryptographicHash::Sha256);
}

} // namespace

// Each test works on a catalogue copy of its own, so a test may change permissions, columns or
// rows without disturbing the next one.
class ReportSourceTest : public QObject
{
    Q_OBJECT

private slots:
    void queriesReadTheirRowsInTheirOrder_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("ByTitle") << "ByTitle"
                                 << QStringList{"Alien", "Brazil", "casablanca", "Dune"};
        // The genres in order are Action, Comedy, Drama and Horror, which gives Dune, Brazil,
        // casablanca, Alien.
        QTest::newRow("ByGenre") << "ByGenre"
                                 << QStringList{"Dune", "Brazil", "casablanca", "Alien"};
        QTest::newRow("ByLocation")
            << "ByLocation" << QStringList{"Brazil", "Dune", "Alien", "casablanca"};
        // The ratings sort as text: NR, PG, PG-13, R. PG comes before PG-13 because it is the
        // shorter of two texts that begin alike.
        QTest::newRow("ByRating") << "ByRating"
                                  << QStringList{"Alien", "casablanca", "Dune", "Brazil"};
        QTest::newRow("ByMedia") << "ByMedia"
                                 << QStringList{"Alien", "casablanca", "Dune", "Brazil"};
        QTest::newRow("ByMyRating, numbers, empty first")
            << "ByMyRating" << QStringList{"Alien", "Brazil", "Dune", "casablanca"};
        // As text the numbers run "10", "100", "2", "9". Sorted as numbers they would run 2, 9,
        // 10, 100 and put Dune first.
        QTest::newRow("ByMovieNo, as text")
            << "ByMovieNo" << QStringList{"Brazil", "Alien", "Dune", "casablanca"};
        // Alien was lent on 2001-12-24 and casablanca on 2003-03-05. Brazil holds 0 and Dune
        // nothing in LentOut, so neither appears.
        QTest::newRow("LentOut, by the day lent")
            << "LentOut" << QStringList{"Alien", "casablanca"};
    }

    void queriesReadTheirRowsInTheirOrder()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, titles);
        // The copy is declared before the source, so the source is destroyed first and does not
        // outlive the catalogue it reads.
        const CatalogueCopy catalogue(sortableMovies());
        ReportSource source(catalogue.path());
        // The fetched variable `titles` hides the helper function of the same name, hence the
        // leading `::`.
        QCOMPARE(::titles(*source.run(query)), titles);
    }

    void eightQueriesAreOffered()
    {
        // The comparison covers the order of the names as well, so moving a query within the list
        // fails here too.
        QCOMPARE(ReportSource::queryNames(),
                 (QStringList{"ByTitle", "ByGenre", "ByLocation", "ByRating", "ByMedia",
                              "ByMyRating", "ByMovieNo", "LentOut"}));
    }

    void valuesComeInTheirColumnsTypes()
    {
        const CatalogueCopy catalogue(sortableMovies());
        ReportSource source(catalogue.path());
        const auto lent = source.run(QStringLiteral("LentOut"));
        // Row 1 is casablanca, because Alien was lent earlier and takes row 0. The expected value
        // is a date in a QVariant, not its text.
        QCOMPARE(lent->value(1, QStringLiteral("Date Lent")), QVariant(QDate(2003, 3, 5)));
        QCOMPARE(lent->value(1, QStringLiteral("Purchase Cost")).toDouble(), 1234.5);
        QCOMPARE(lent->value(1, QStringLiteral("Lent To")), QVariant(QStringLiteral("Ann")));
        // Row 0 is Alien, which has no Purchase Cost. The empty field must arrive as null, so that
        // a report can tell it from a cost of zero.
        QVERIFY(lent->value(0, QStringLiteral("Purchase Cost")).isNull());
    }

    void connectionOpensOnFirstRunAndNeverWrites()
    {
        const CatalogueCopy catalogue(sortableMovies());
        // Checksum and journal mode are both taken before the source exists, so that whatever it
        // does to the file shows in the comparison at the end.
        const QByteArray before = checksum(catalogue.path());
        // SQLite keeps the WAL journal mode in the file itself, so a connection that switched to
        // it would leave a lasting trace.
        const QVariant journal = catalogue.value(QStringLiteral("PRAGMA journal_mode"));
        // Read-only for everybody: a reading connection still opens it.
        QVERIFY(QFile::setPermissions(catalogue.path(), QFile::ReadOwner | QFile::ReadGroup));
        ReportSource source(catalogue.path());
        QCOMPARE(source.objectName(), QStringLiteral("Source"));
        // Building the source does not touch the catalogue yet; the connection is made by the
        // first run() and is still open after the last one.
        QVERIFY(!source.isConnected());
        // Each query has to return rows, since an empty result could pass the later checks without
        // the file having been read.
        for (const QString& query : ReportSource::queryNames())
            QVERIFY(source.run(query)->rowCount() > 0);
        QVERIFY(source.isConnected());
        QCOMPARE(checksum(catalogue.path()), before);
        QCOMPARE(catalogue.value(QStringLiteral("PRAGMA journal_mode")), journal);
    }

    void eachRunReadsTheCatalogueAsItIsNow()
    {
        const CatalogueCopy catalogue(sortableMovies());
        ReportSource source(catalogue.path());
        // This result is kept across the update below. It must go on showing two rows, so a result
        // may not fetch its rows late from the live table.
        const auto before = source.run(QStringLiteral("LentOut"));
        catalogue.exec(QStringLiteral("UPDATE Movies SET LentOut = 1, \"Date Lent\" = "
                                      "'2024-01-01' WHERE Title = 'Dune'"));
        // Dune's new date, 2024-01-01, is the latest of the three. It therefore comes last in the
        // second run, while the earlier result still lacks it.
        QCOMPARE(titles(*before), (QStringList{"Alien", "casablanca"}));
        QCOMPARE(titles(*source.run(QStringLiteral("LentOut"))),
                 (QStringList{"Alien", "casablanca", "Dune"}));
    }

    void failuresSayWhatFailed_data()
    {
        // The `file` column is a keyword that failuresSayWhatFailed() turns into a prepared file;
        // "catalogue" matches no branch there and leaves the copy as it is. `message` need only be
        // a part of the error's text.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing catalogue") << "missing"
                                           << "ByTitle"
                                           << "the file does not exist";
        QTest::newRow("not a catalogue") << "foreign"
                                         << "ByTitle"
                                         << "not a movie catalogue";
        QTest::newRow("unknown query") << "catalogue"
                                       << "ByPlot"
                                       << "The reports have no query named \"ByPlot\"";
        // The message quotes the query in the record source's own notation, with backquotes and `=
        // Yes`, so a maintainer can find the failing query from the message alone.
        QTest::newRow("query fails") << "no Date Lent column"
                                     << "LentOut"
                                     << "Could not read the record source \"SELECT * FROM "
                                        "`Movies` WHERE `LentOut` = Yes ORDER BY `Date Lent`\"";
    }

    void failuresSayWhatFailed()
    {
        QFETCH(QString, file);
        QFETCH(QString, query);
        QFETCH(QString, message);
        const CatalogueCopy catalogue;
        QString path = catalogue.path();
        if (file == QLatin1String("missing")) {
            path = catalogue.folder() + QStringLiteral("/gone/data.mdb");
        } else if (file == QLatin1String("foreign")) {
            // A database of another program: no Movies table.
            path = catalogue.folder() + QStringLiteral("/notes.mdb");
            // sqlite3_open creates the file when there is none, so the result is a valid database
            // that merely lacks the expected table.
            sqlite3* notes = nullptr;
            QCOMPARE(sqlite3_open(path.toUtf8().constData(), &notes), SQLITE_OK);
            sqlite3_exec(notes, "CREATE TABLE Notes (Text)", nullptr, nullptr, nullptr);
            // The handle is closed before the source opens the same file, so no lock can be the
            // reason for the failure.
            sqlite3_close(notes);
        }
        // Without this column the file still opens as a catalogue, and the failure comes later,
        // when the query sorts by the missing column.
        if (file == QLatin1String("no Date Lent column"))
            catalogue.exec(QStringLiteral("ALTER TABLE Movies DROP COLUMN \"Date Lent\""));
        ReportSource source(path);
        try {
            source.run(query);
            QFAIL("the run did not fail");
        } catch (const DataError& error) {
            QVERIFY2(error.message().contains(message), qPrintable(error.message()));
        }
        // An unknown query name leaves the source unconnected even on a good file, so the name is
        // checked before the file is opened. With the dropped column the file did open, and the
        // connection survives the failed query.
        QCOMPARE(source.isConnected(), file == QLatin1String("no Date Lent column"));
    }

    void fileThatCouldNotBeOpenedIsTriedAgain()
    {
        const CatalogueCopy catalogue(sortableMovies());
        const QString later = catalogue.folder() + QStringLiteral("/later.mdb");
        // The path does not exist yet when the source is built. The same source object must open
        // it once the copy is there, so a failed attempt may not be remembered as final.
        ReportSource source(later);
        QVERIFY_THROWS_EXCEPTION(DataError, source.run(QStringLiteral("ByTitle")));
        QVERIFY(QFile::copy(catalogue.path(), later));
        QCOMPARE(source.run(QStringLiteral("ByTitle"))->rowCount(), 4);
    }
};

// The data source needs no windows, so the test runs with a QCoreApplication and no display.
QTEST_GUILESS_MAIN(ReportSourceTest)
#include "tst_reportsource.moc"
