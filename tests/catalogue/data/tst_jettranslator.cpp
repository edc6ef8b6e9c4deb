/*
 * Feeds record sources and find criteria to JetTranslator and judges the translation mainly by the
 * rows it selects. The translator returns a table name, a condition with separate values and a
 * sort order; titles() joins these into one SELECT and runs it on the seven movies that
 * initTestCase() inserts. Refused texts must raise a DataError and never get as far as the
 * database. No test changes the movies, so the expected lists hold whatever the order of the
 * tests.
 */
#include "catalogue/data/DataError.h"
#include "catalogue/data/JetTranslator.h"
#include "SqliteCatalogue.h"

#include <QTest>

using catalogue::data::DataError;
using catalogue::data::JetTranslator;
using catalogue::data::SqlCondition;
using catalogue::data::SqlQuery;

// Each query form is run on real SQLite over a few movies chosen so that a
// case-sensitive comparison, a byte-order sort or a lost filter shows up as a
// wrong list of titles.
class JetTranslatorTest : public QObject
{
    Q_OBJECT

private:
    SqliteCatalogue m_catalogue;

    // The values are bound to the placeholders in the condition, so their number and order must
    // agree with it. An empty condition selects the whole table.
    QStringList titles(const QString& table, const QString& where, const QVariantList& values,
                       const QString& orderBy)
    {
        QString sql = QStringLiteral("SELECT \"Title\" FROM \"%1\"").arg(table);
        if (!where.isEmpty())
            sql += QStringLiteral(" WHERE ") + where;
        // Without a requested order the rows are sorted by rowid, which is the order of insertion,
        // so each expected list has one definite sequence.
        sql +=
            QStringLiteral(" ORDER BY ") + (orderBy.isEmpty() ? QStringLiteral("rowid") : orderBy);
        QStringList result;
        for (const QVariant& v : m_catalogue.column(sql, values))
            result << v.toString();
        return result;
    }

    // Must list the titles in the order of the INSERT in initTestCase().
    static QStringList allInTableOrder()
    {
        return {"The Matrix", "amélie", "Alien", "O'Brien's Story", "Zorro", "Édith", "Eclair"};
    }

    // Fits only a table whose single column is a QString, as in
    // unknownFormsAreRefusedNamingTheText_data().
    static void addRefusal(const char* name, const QString& text) { QTest::newRow(name) << text; }

private slots:
    // The rows differ where a translation can go wrong: 'DVD' beside 'dvd', 'PG-13' beside
    // 'pg-13', a rating of 0 beside NULL, and LentOut as 1, 0 and NULL. Adding or changing a movie
    // means going through the expected lists and the count of 7 in findCriteriaMatchLikeJet().
    void initTestCase()
    {
        m_catalogue.column(QStringLiteral(
            R"(INSERT INTO Movies (Title, Rating, Genre, Media, MyRating, Location, MovieNumber,
                                   LentOut, "Date Lent") VALUES
               ('The Matrix', 'R', 'Science Fiction', 'DVD', 5, 'Shelf A', '101', 1, '2024-03-01'),
               ('amélie', 'PG', 'comedy', 'dvd', 4, 'shelf B', '102', 0, NULL),
               ('Alien', 'R', 'Horror', 'VHS', 3, 'Box 1', '7', 1, '2023-12-24'),
               ('O''Brien''s Story', 'PG-13', 'Drama', NULL, NULL, NULL, '1x', NULL, NULL),
               ('Zorro', 'pg-13', 'Action', 'Laser', 0, 'Box 2', '99', 0, NULL),
               ('Édith', 'NR', 'Documentary', 'VCD', NULL, 'Shelf A', '12', NULL, NULL),
               ('Eclair', 'G', 'Animation', 'Betamax', NULL, NULL, '55', 1, '2024-01-15'))"));
    }

    void recordSourceSelectsAndOrdersRows_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("expected");

        // A byte-order sort would move "amélie" behind "Zorro" and "Édith" to the very end.
        const QStringList byTitle{"Alien",           "amélie",     "Eclair", "Édith",
                                  "O'Brien's Story", "The Matrix", "Zorro"};
        QStringList byTitleDescending = byTitle;
        // A plain reversal is right because no two titles are equal.
        std::reverse(byTitleDescending.begin(), byTitleDescending.end());

        QTest::newRow("bare table name") << "Movies" << allInTableOrder();
        QTest::newRow("bare table name in another case") << "mOVIES" << allInTableOrder();
        QTest::newRow("all rows") << "Select * From Movies" << allInTableOrder();
        QTest::newRow("all rows, upper case") << "SELECT * FROM MOVIES" << allInTableOrder();
        QTest::newRow("all rows, closing semicolon")
            << "Select * from Movies;" << allInTableOrder();
        QTest::newRow("DVD filter matches any case")
            << "Select * From Movies Where Media = 'DVD'" << QStringList{"The Matrix", "amélie"};
        QTest::newRow("VHS filter")
            << "Select * From Movies Where Media = 'VHS'" << QStringList{"Alien"};
        QTest::newRow("VCD filter")
            << "Select * From Movies Where Media = 'VCD'" << QStringList{"Édith"};
        QTest::newRow("Laser filter")
            << "Select * From Movies Where Media = 'Laser'" << QStringList{"Zorro"};
        QTest::newRow("header sort ascending")
            << "Select * From Movies Order By [Title] ASC" << byTitle;
        QTest::newRow("header sort descending")
            << "Select * From Movies Order By [Title] DESC" << byTitleDescending;
        // The filter leaves ratings 5 and 4, so descending order puts "The Matrix" first.
        QTest::newRow("header sort after a filter")
            << "Select * From Movies Where Media = 'DVD' Order By [MyRating] DESC"
            << QStringList{"The Matrix", "amélie"};
        QTest::newRow("toolbar sort on a plain column")
            << "Select * From Movies Order By Title ASC" << byTitle;
        // "comedy" is in lower case but still sorts between Animation and Documentary.
        QTest::newRow("bracketed table and column")
            << "SELECT * FROM [Movies] ORDER BY [Genre]"
            << QStringList{"Zorro",           "Eclair", "amélie",    "Édith",
                           "O'Brien's Story", "Alien",  "The Matrix"};
        // Yes has to match the stored 1. The three lent movies then follow by date: 2023-12-24,
        // 2024-01-15, 2024-03-01.
        QTest::newRow("backquoted names and Yes")
            << "SELECT * FROM `Movies` WHERE `LentOut` = Yes ORDER BY `Date Lent`"
            << QStringList{"Alien", "Eclair", "The Matrix"};
        // No matches the stored 0 only. "O'Brien's Story" and "Édith" have NULL there and are left
        // out.
        QTest::newRow("No excludes empty yes/no values")
            << "Select * From Movies Where LentOut = No" << QStringList{"amélie", "Zorro"};
        // Two movies have no location and come first, in descending title order. Within 'Shelf A',
        // "The Matrix" comes before "Édith" for the same reason.
        QTest::newRow("empty values sort first, then by the second key")
            << "Select * From Movies Order By Location, Title DESC"
            << QStringList{"O'Brien's Story", "Eclair", "Alien", "Zorro",
                           "The Matrix",      "Édith",  "amélie"};
        // The parentheses matter, as And binds more tightly than Or: without them "O'Brien's
        // Story", a PG-13 movie with NULL Media, would be let through. 'g' finds the 'G' of
        // "Eclair".
        QTest::newRow("and, or, parentheses, is not null")
            << "Select * From Movies Where (Rating = 'PG-13' Or Rating = 'g') And Media Is Not Null"
            << QStringList{"Zorro", "Eclair"};
        // Ratings 4 and 3 remain. 5 and 0 fail a comparison, and the NULL ratings satisfy neither.
        QTest::newRow("number and not equal")
            << "Select * From Movies Where MyRating <> 5 And MyRating >= 3"
            << QStringList{"amélie", "Alien"};
    }
    void recordSourceSelectsAndOrdersRows()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, expected);
        const SqlQuery query = JetTranslator::translateRecordSource(source);
        // Sources such as "mOVIES" must still come back with the stored spelling of the table.
        QCOMPARE(query.table, QStringLiteral("Movies"));
        QCOMPARE(titles(query.table, query.where, query.whereValues, query.orderBy), expected);
    }

    // A name may be bare, bracketed or in backquotes, in any case and with spaces around it. A
    // bare name containing a space is taken as one table name, not as two words.
    void bareNamesOfLookupTablesGiveTheStoredName_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("table");
        QTest::newRow("with a space") << "Picture Format"
                                      << "Picture Format";
        QTest::newRow("other case and spaces around") << "  audio format "
                                                      << "Audio Format";
        QTest::newRow("bracketed") << "[Catagories]"
                                   << "Catagories";
        QTest::newRow("backquoted") << "`Rating`"
                                    << "Rating";
        QTest::newRow("select from a lookup table") << "Select * From [Media]"
                                                    << "Media";
    }
    void bareNamesOfLookupTablesGiveTheStoredName()
    {
        QFETCH(QString, source);
        QFETCH(QString, table);
        const SqlQuery query = JetTranslator::translateRecordSource(source);
        QCOMPARE(query.table, table);
        // A bare name or a plain select must bring no condition and no sort order with it.
        QVERIFY(query.where.isEmpty());
        QVERIFY(query.orderBy.isEmpty());
    }

    // Marks the border of the accepted language: one known table, all its columns, then an
    // optional condition and sort order. Several rows are valid SQL that SQLite itself would run,
    // such as the union and the limit, so the refusal has to come from the translator.
    void unknownFormsAreRefusedNamingTheText_data()
    {
        QTest::addColumn<QString>("text");
        addRefusal("empty", "");
        addRefusal("only spaces", "   ");
        addRefusal("unknown table", "Select * From Users");
        addRefusal("unknown bare table", "Movies2");
        addRefusal("system table", "Select * From sqlite_master");
        addRefusal("column list", "Select Title From Movies");
        addRefusal("unknown column", "Select * From Movies Where Password = 'x'");
        // Columns are looked up in the table of the query. Title is known in Movies but not in
        // Rating.
        addRefusal("column of another table", "Select * From Rating Where Title = 'x'");
        addRefusal("second statement", "Select * From Movies; DROP TABLE Movies");
        addRefusal("comment", "Select * From Movies -- all");
        addRefusal("open string", "Select * From Movies Where Media = 'DVD");
        addRefusal("open bracket", "SELECT * FROM [Movies] ORDER BY [Genre");
        addRefusal("unquoted value", "Select * From Movies Where Media = DVD");
        addRefusal("always true", "Select * From Movies Where Title = 'x' OR 1=1");
        addRefusal("limit", "Select * From Movies Order By Title Limit 1");
        addRefusal("union", "Select * From Movies Union Select * From Rating");
        addRefusal("sort without column", "Select * From Movies Order By");
        addRefusal("subquery", "Select * From (Select * From Movies)");
        addRefusal("empty brackets", "Select * From [ ]");
        // The stray x after the closing quote makes the text invalid; its length of over 5000
        // characters is for the limit on the message size.
        addRefusal("long text",
                   "Select * From Movies Where Title = '" + QString(5000, u'x') + "' x");
    }
    void unknownFormsAreRefusedNamingTheText()
    {
        QFETCH(QString, text);
        try {
            JetTranslator::translateRecordSource(text);
            // Reached only if the translator returns normally. Exceptions other than DataError are
            // not caught here, so they do not count as a refusal.
            QFAIL("the text was accepted");
        } catch (const DataError& error) {
            // The message must quote at least the first 100 characters of the trimmed text, while
            // the size check below keeps it from quoting a long text in full.
            QVERIFY2(error.message().contains(text.trimmed().left(100)),
                     qPrintable(error.message()));
            QVERIFY2(error.message().size() < 400, "a long text is shortened in the message");
        }
    }

    // Criteria are a condition alone, without Select or Where. The patterns use the Jet star, and
    // the expected titles are in table order.
    void findCriteriaMatchLikeJet_data()
    {
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("title prefix") << "Title LIKE 'The*'" << QStringList{"The Matrix"};
        QTest::newRow("title prefix in another case")
            << "Title LIKE 'the m*'" << QStringList{"The Matrix"};
        QTest::newRow("doubled apostrophe")
            << "Title LIKE 'O''Brien*'" << QStringList{"O'Brien's Story"};
        QTest::newRow("accented letter in another case")
            << "Title LIKE 'é*'" << QStringList{"Édith"};
        QTest::newRow("rating") << "Rating LIKE 'PG*'"
                                << QStringList{"amélie", "O'Brien's Story", "Zorro"};
        QTest::newRow("genre") << "Genre LIKE 'action*'" << QStringList{"Zorro"};
        QTest::newRow("location") << "Location LIKE 'Shelf*'"
                                  << QStringList{"The Matrix", "amélie", "Édith"};
        // The rating is a number in the table and is matched by its text, so 3 fits '3*'.
        QTest::newRow("personal rating held as a number")
            << "MyRating LIKE '3*'" << QStringList{"Alien"};
        // Finds 101, 102, 1x and 12, but not 7, 99 or 55.
        QTest::newRow("movie number")
            << "MovieNumber LIKE '1*'"
            << QStringList{"The Matrix", "amélie", "O'Brien's Story", "Édith"};
        QTest::newRow("bracketed column") << "[Title] LIKE 'z*'" << QStringList{"Zorro"};
        // The doubled apostrophe stays inside the string, so the pattern is x' OR 1=1 --* and fits
        // no title. Had the OR taken effect, all seven titles would be listed.
        QTest::newRow("injection attempt stays a pattern")
            << "Title LIKE 'x'' OR 1=1 --*'" << QStringList{};
        QTest::newRow("empty values never match")
            << "Location LIKE '*'"
            << QStringList{"The Matrix", "amélie", "Alien", "Zorro", "Édith"};
        // LIKE on a NULL location gives NULL, and NOT leaves it NULL, so "O'Brien's Story" and
        // "Eclair" appear in neither this list nor the one above.
        QTest::newRow("not like leaves empty values out")
            << "Location NOT LIKE 'Shelf*'" << QStringList{"Alien", "Zorro"};
    }
    void findCriteriaMatchLikeJet()
    {
        QFETCH(QString, criteria);
        QFETCH(QStringList, expected);
        const SqlCondition condition = JetTranslator::translateCriteria(criteria, "Movies");
        QCOMPARE(titles("Movies", condition.where, condition.values, {}), expected);
        // Running the condition must leave all seven movies in place.
        QCOMPARE(m_catalogue.value("SELECT count(*) FROM Movies").toInt(), 7);
    }

    void criteriaNamingUnknownThingsAreRefused_data()
    {
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<QString>("table");
        QTest::newRow("empty") << ""
                               << "Movies";
        QTest::newRow("unquoted pattern") << "Title LIKE The*"
                                          << "Movies";
        QTest::newRow("second statement") << "Title LIKE 'a*'; DELETE FROM Movies"
                                          << "Movies";
        QTest::newRow("unknown column") << "Password LIKE 'x*'"
                                        << "Movies";
        // The same criteria are accepted for Movies; only the table passed along makes the column
        // unknown.
        QTest::newRow("column of another table") << "Title LIKE 'a*'"
                                                 << "Rating";
        QTest::newRow("dangling OR") << "Title LIKE 'a*' OR"
                                     << "Movies";
        QTest::newRow("percent outside quotes") << "Title LIKE 'a' % 2"
                                                << "Movies";
        QTest::newRow("unknown table") << "Title LIKE 'a*'"
                                       << "Users";
        // A parser that calls itself for each parenthesis would run out of stack at this depth, so
        // nesting needs a limit that ends in a DataError. The NOT row asks the same for negation.
        QTest::newRow("nested beyond reason")
            << QString(100000, u'(') + "Title LIKE 'a*'" + QString(100000, u')') << "Movies";
        QTest::newRow("endless negation") << QString("NOT ").repeated(100000) + "Title LIKE 'a*'"
                                          << "Movies";
    }
    void criteriaNamingUnknownThingsAreRefused()
    {
        QFETCH(QString, criteria);
        QFETCH(QString, table);
        try {
            JetTranslator::translateCriteria(criteria, table);
            QFAIL("the criteria were accepted");
        } catch (const DataError& error) {
            // The text at fault may be the criteria or, for an unknown table, the table name, so
            // either one in the message will do. Empty criteria have nothing to quote and are
            // reported with the word "empty".
            QVERIFY2(error.message().contains(criteria.isEmpty() ? "empty" : criteria.left(100)) ||
                         error.message().contains(table),
                     qPrintable(error.message()));
        }
    }

    // Without a table argument a column need only exist in some table, but a name found in none is
    // still refused.
    void criteriaWithoutTableAcceptColumnsOfAnyTable()
    {
        // The value is still "Dr*": the star is not rewritten for SQL LIKE but keeps its Jet form
        // until the statement runs.
        QCOMPARE(JetTranslator::translateCriteria("Catagory LIKE 'Dr*'").values,
                 QVariantList{"Dr*"});
        QVERIFY_THROWS_EXCEPTION(DataError, JetTranslator::translateCriteria("Nothing LIKE 'x'"));
    }
};

QTEST_GUILESS_MAIN(JetTranslatorTest)
#include "tst_jettranslator.moc"
