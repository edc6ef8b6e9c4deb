#include "catalogue/main/ProgramOptions.h"

#include <QTest>

using catalogue::main::ProgramOptions;

class ProgramOptionsTest : public QObject
{
    Q_OBJECT

private slots:
    void readsTheCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode"); // -1: the program goes on
        QTest::addColumn<QString>("catalogue");
        QTest::newRow("nothing") << QStringList{} << -1 << "";
        QTest::newRow("a catalogue")
            << QStringList{"--catalogue", "old/movies.mdb"} << -1 << "old/movies.mdb";
        QTest::newRow("a catalogue, one word")
            << QStringList{"--catalogue=movies.mdb"} << -1 << "movies.mdb";
        QTest::newRow("help") << QStringList{"--help"} << 0 << "";
        QTest::newRow("version") << QStringList{"--version"} << 0 << "";
        QTest::newRow("no file after --catalogue") << QStringList{"--catalogue"} << 2 << "";
        QTest::newRow("an empty file name") << QStringList{"--catalogue", ""} << 2 << "";
        QTest::newRow("an unknown option") << QStringList{"--colour", "red"} << 2 << "";
        QTest::newRow("a stray argument") << QStringList{"movies.mdb"} << 2 << "";
    }

    void readsTheCommandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, catalogue);
        ProgramOptions options;
        QCOMPARE(options.parse(QStringList{"reelhaus-movies"} + arguments).value_or(-1), exitCode);
        QCOMPARE(options.catalogueFile(), catalogue);
    }
};

QTEST_GUILESS_MAIN(ProgramOptionsTest)
#include "tst_programoptions.moc"
