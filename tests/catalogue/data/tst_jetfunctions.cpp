/*
 * Calls jet_like() and the jet_nocase collation from SQL statements, so their registration with
 * SQLite is tested along with their logic. The pattern and equality tests bind one pair of values
 * per data row, while the other two fill a temporary table so that a single statement works
 * through many rows. The tests share one connection, and each temporary table has its own name, so
 * nothing has to be cleaned up between them.
 */
#include "SqliteCatalogue.h"

#include <QTest>

// jet_like() and COLLATE jet_nocase as SQLite runs them, on the values and
// patterns users type into the search dialog.
class JetFunctionsTest : public QObject
{
    Q_OBJECT

private:
    SqliteCatalogue m_catalogue;

    // Comparison results come back from SQLite as 64-bit integers. A NULL result is written as
    // QVariant() in the tables and is a third outcome, different from no().
    static QVariant yes() { return qlonglong(1); }
    static QVariant no() { return qlonglong(0); }

private slots:
    void likeKeepsJetPatternMeaning_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("pattern");
        QTest::addColumn<QVariant>("match");

        // Taking QVariant lets the rows mix text, numbers and NULL in the same column.
        auto row = [](const char* name, const QVariant& value, const QVariant& pattern,
                      const QVariant& match) {
            QTest::newRow(name) << value << pattern << match;
        };
        row("prefix", "The Matrix", "The*", yes());
        row("prefix, other case", "the matrix", "THE M*", yes());
        row("prefix needs its space", "Theater", "The *", no());
        row("star in the middle", "abXcdYef", "ab*cd*ef", yes());
        // The first "ab" is followed by "c", so the star has to give up that attempt and stretch
        // over "abc" before "abd" fits.
        row("star must backtrack", "abcabd", "*abd", yes());
        row("whole text without star", "Alien", "Alien", yes());
        row("whole text is not a prefix", "Aliens", "Alien", no());
        row("question mark is one character", "Alien", "A?ien", yes());
        row("question mark is not zero characters", "Aien", "A?ien", no());
        row("question mark takes an accented letter", "Café", "Caf?", yes());
        row("hash is a digit", "Rocky 4", "Rocky #", yes());
        row("hash is not a letter", "Rocky IV", "Rocky #*", no());
        row("range", "Batman", "[a-c]*", yes());
        row("range ignores case", "batman", "[A-C]*", yes());
        row("outside the range", "Zorro", "[a-c]*", no());
        row("range written backwards", "Batman", "[c-a]*", yes());
        // "b" lies after "a" and so outside the range, but its capital "B" lies between "0" and
        // "a". One case being inside is enough. "{" in the next row has no other case and stays
        // outside.
        row("range across the cases", "batman", "[0-a]*", yes());
        row("range across the cases, outside", "{batman}", "[0-a]*", no());
        row("list of characters", "Dune", "[xyzd]une", yes());
        row("negated range", "Zorro", "[!a-c]*", yes());
        row("negated range refuses", "Alien", "[!a-c]*", no());
        row("bracketed star is literal", "5*2", "5[*]2", yes());
        row("bracketed star matches only a star", "512", "5[*]2", no());
        row("bracketed question mark", "Who?", "Who[?]", yes());
        row("bracketed question mark is literal", "Whom", "Who[?]", no());
        row("bracketed hash", "#1 Fan", "[#]1*", yes());
        // The set "[[]" holds just the opening bracket; "REC]" after it is plain text.
        row("bracketed opening bracket", "[REC]", "[[]REC]", yes());
        row("closing bracket alone is literal", "a]b", "a]b", yes());
        // Empty brackets stand for zero characters, so "a[]b" is the same as "ab".
        row("empty brackets match nothing", "ab", "a[]b", yes());
        // Only the bracket turns literal. The star after it is still a wildcard and here matches
        // an empty rest.
        row("unclosed bracket is literal", "[abc", "[abc*", yes());
        row("dash at the end of a set", "a-b", "a[x-]b", yes());
        row("percent is literal", "100% Pure", "100%*", yes());
        row("percent is not a wildcard", "100 Pure", "100%*", no());
        row("lone percent", "abc", "%", no());
        row("underscore is literal", "a_b", "a_b", yes());
        row("underscore is not a wildcard", "axb", "a_b", no());
        row("apostrophe", "O'Brien", "O'Brien*", yes());
        row("accented capital finds small", "élan", "É*", yes());
        row("accented small finds capital", "Élan", "é*", yes());
        row("accent is not dropped", "Elan", "é*", no());
        row("Greek", "ΩMEGA", "ωmega", yes());
        row("Cyrillic", "Москва", "моск*", yes());
        // Case is compared letter by letter; full case folding would turn ß into "ss" and make
        // these two equal.
        row("German sharp s keeps its own letter", "Straße", "STRASSE", no());
        row("number value", qlonglong(5), "5*", yes());
        // A NULL on either side gives NULL, not 0, so negating the result does not select the row
        // either.
        row("null value never matches", QVariant(), "*", QVariant());
        row("null pattern", "x", QVariant(), QVariant());
        row("empty text matches star", "", "*", yes());
        row("empty text matches empty pattern", "", "", yes());
        row("empty pattern matches only empty text", "a", "", no());
        row("injection attempt is just text", "x' OR 1=1 --", "x' OR 1=1 --*", yes());
        row("injection attempt matches nothing else", "Alien", "x' OR 1=1 --*", no());
        row("very long text", QString(100000, u'a') + "b", "*ab", yes());
        // Trying each placement of the four "a" pieces would take about 5000^4/24, or 2.6e13,
        // attempts, so the matcher must not go back to earlier stars.
        row("many stars on a long text", QString(5000, u'a'), "*a*a*a*a*b", no());
        // No bracket here is ever closed. Searching the rest of the pattern anew for each one
        // would take about 2e10 steps.
        row("long pattern of open brackets", QString(200000, u'['), QString(200000, u'['), yes());
    }
    void likeKeepsJetPatternMeaning()
    {
        QFETCH(QVariant, value);
        QFETCH(QVariant, pattern);
        QFETCH(QVariant, match);
        // Both values are bound, so apostrophes in the rows need no escaping.
        QCOMPARE(m_catalogue.value("SELECT jet_like(?, ?)", {value, pattern}), match);
    }

    void patternIsReadOncePerStatement()
    {
        // A pattern kept for the statement must not leak into the next row's
        // result when the pattern changes from row to row.
        m_catalogue.column("CREATE TEMP TABLE pairs (v TEXT, p TEXT)");
        m_catalogue.column("INSERT INTO pairs VALUES ('abc', 'a*'), ('abc', 'b*'), ('bcd', 'b*'),"
                           " ('xyz', '*z'), ('xyz', NULL)");
        // The second and third rows share 'b*' but differ in result, and the NULL pattern must
        // give NULL, not the outcome of the '*z' before it.
        QCOMPARE(m_catalogue.column("SELECT jet_like(v, p) FROM pairs"),
                 (QVariantList{yes(), no(), yes(), yes(), QVariant()}));
    }

    // Accents and trailing spaces count as differences, although the sort order below places
    // accented letters beside their plain ones.
    void equalityIgnoresCaseOnly_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("equal");
        QTest::newRow("ASCII") << "DVD"
                               << "dvd" << true;
        QTest::newRow("accented capital") << "ÉLAN"
                                          << "élan" << true;
        QTest::newRow("accent differs") << "elan"
                                        << "élan" << false;
        QTest::newRow("longer") << "DVD"
                                << "DVD " << false;
        QTest::newRow("Greek") << "ΣΟΦΙΑ"
                               << "σοφια" << true;
    }
    void equalityIgnoresCaseOnly()
    {
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(bool, equal);
        // COLLATE belongs to the right operand but governs the whole comparison, as bound values
        // bring no collation of their own.
        QCOMPARE(m_catalogue.value("SELECT ? = ? COLLATE jet_nocase", {left, right}).toBool(),
                 equal);
    }

    void orderIgnoresCaseAndPutsAccentsBesideTheirLetter()
    {
        m_catalogue.column("CREATE TEMP TABLE names (n TEXT)");
        m_catalogue.column("INSERT INTO names VALUES ('zorro'), ('Édith'), ('eclair'), ('Eclair2'),"
                           " ('Alien'), ('alien'), ('Zoo'), ('Éclair'), ('Edge'), ('Ölberg'),"
                           " ('Olive'), (NULL), ('10 Things'), ('')");
        // The second key compares bytes and settles ties: 'Alien' and 'alien' are equal under
        // jet_nocase, and "A" has the lower byte.
        const QVariantList ordered =
            m_catalogue.column("SELECT n FROM names ORDER BY n COLLATE jet_nocase, n");
        // An accent decides only between otherwise equal words: "Éclair" follows "eclair" but
        // precedes "Eclair2", and "Édith" follows "Edge" because "i" comes after "g". SQLite puts
        // NULL first.
        QCOMPARE(ordered,
                 (QVariantList{QVariant(), "", "10 Things", "Alien", "alien", "eclair", "Éclair",
                               "Eclair2", "Edge", "Édith", "Ölberg", "Olive", "Zoo", "zorro"}));
    }
};

QTEST_GUILESS_MAIN(JetFunctionsTest)
#include "tst_jetfunctions.moc"
