/*
 * Writes catalogues with the generator and inspects them through SQLite itself. generate() makes a
 * new file in a temporary folder from the delivered one, and column() runs one query on it and
 * returns the values as strings, which the tests compare or average. initTestCase() finds the
 * delivered file through an environment variable and has to run first, which Qt Test sees to.
 */
#include "bench/CatalogueGenerator.h"

#include <memory>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

// Catalogues made from the delivered file: the same seed gives the same
// movies, and every value passes the file's own checks.
class CatalogueGeneratorTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_delivered;

    // Gives the first column of the result as text. SQL that does not compile gives a list holding
    // just SQLite's message, so a failed comparison shows the reason.
    static QVariantList column(const QString& file, const char* sql)
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        // SQLite can hand back a handle even when opening fails, so it is owned from here on. The
        // statement has to be finalized before this closes the connection, as sqlite3_close
        // refuses while one is open.
        const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(db, &sqlite3_close);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
            return {QString::fromUtf8(sqlite3_errmsg(db))};
        QVariantList values;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            values << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
        sqlite3_finalize(statement);
        return values;
    }

    QString generate(const QString& name, int count, quint64 seed)
    {
        const QString file = m_folder.filePath(name);
        bench::CatalogueGenerator(seed).createFile(m_delivered, file, count);
        return file;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        m_delivered = qEnvironmentVariable("REELHAUS_APP_DIR") + "/Data/data.mdb";
    }

    void sameSeedSameMoviesOtherSeedOthers()
    {
        // Joined into one string per movie, so a difference in one of the three columns is enough
        // to show.
        const char* titles = "SELECT Title || Plot || \"Purchase Date\" FROM Movies";
        const QVariantList first = column(generate("a.mdb", 1000, 42), titles);
        QCOMPARE(first.size(), 1000);
        QCOMPARE(column(generate("b.mdb", 1000, 42), titles), first);
        QVERIFY(column(generate("c.mdb", 1000, 43), titles) != first);
    }

    void moviesLookLikeACollection()
    {
        const QString file = generate("look.mdb", 2000, 7);
        // A condition is 1 or 0 in SQLite, so its average is the share of movies that meet it:
        // 1400 of 2000 give 0.7. Rows where it is NULL are left out of the average.
        const auto share = [&](const char* condition) {
            return column(file, QByteArray("SELECT avg(") + condition + ") FROM Movies")
                .front()
                .toDouble();
        };
        QVERIFY(share("Title LIKE 'The %'") > 0.1);
        QVERIFY(share("Media = 'DVD'") > 0.7);
        QVERIFY(share("Media IN ('VHS', 'VCD', 'Laser')") > 0.05);
        QCOMPARE(share("length(Plot) <= 255"), 1.0);
        QCOMPARE(share("Rating IN (SELECT Rating FROM Rating)"), 1.0);
        QCOMPARE(share("Genre IN (SELECT Catagory FROM Catagories)"), 1.0);
        // Equality of two conditions holds when both are true or both false, so 1.0 demands the
        // rule in both directions.
        QCOMPARE(share("(Rated = 1) = (\"Last Viewed\" IS NOT NULL)"), 1.0);
        QCOMPARE(share("(LentOut = 1) = (\"Lent To\" <> 'Nobody')"), 1.0);
        QVERIFY(share("\"Purchase Cost\" > 0") == 1.0);
        QCOMPARE(column(file, "PRAGMA integrity_check"), QVariantList{"ok"});
    }

    void refusesCountsOutOfRangeAndKeepsNothing()
    {
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 bench::CatalogueGenerator(1).createFile(
                                     m_delivered, m_folder.filePath("big.mdb"), 1'000'001));
        QVERIFY(!QFile::exists(m_folder.filePath("big.mdb")));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, bench::CatalogueGenerator(1).createFile(
                                                         m_folder.filePath("missing.mdb"),
                                                         m_folder.filePath("none.mdb"), 10));
        QVERIFY(!QFile::exists(m_folder.filePath("none.mdb")));
    }
};

QTEST_GUILESS_MAIN(CatalogueGeneratorTest)
#include "tst_cataloguegenerator.moc"
