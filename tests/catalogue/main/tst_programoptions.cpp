/*
 * Checks how command line arguments become program options, without opening a window. Each data
 * row gives the arguments after the program name, the exit code expected from parsing and the
 * values the options must then hold. Help and version end the program with 0, wrong usage ends it
 * with 2, and -1 in the table means that parsing returned no exit code. Each row parses into a
 * fresh object, so nothing carries over from one row to the next.
 */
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
        // An empty name counts as wrong usage, just like a missing one, so it is not taken to mean
        // the default catalogue.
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
        // Parsing expects the program name as the first argument, as in a real argument list.
        QCOMPARE(options.parse(QStringList{"reelhaus-movies"} + arguments).value_or(-1), exitCode);
        QCOMPARE(options.catalogueFile(), catalogue);
    }

    void readsTheReportOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode"); // -1: the program goes on
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("pdf");
        QTest::newRow("report and file")
            << QStringList{"--report", "by-title", "--pdf", "out.pdf"} << -1 << "by-title"
            << "out.pdf";
        QTest::newRow("one word each, any order")
            << QStringList{"--pdf=a b.pdf", "--report=lent-out"} << -1 << "lent-out"
            << "a b.pdf";
        QTest::newRow("with another catalogue")
            << QStringList{"--catalogue", "old.mdb", "--report", "by-genre", "--pdf", "g.pdf"} << -1
            << "by-genre"
            << "g.pdf";
        // The report name and the PDF file are accepted only together. When one is missing,
        // parsing ends with 2 and both values read as empty, even the one that was given.
        QTest::newRow("report without file") << QStringList{"--report", "by-title"} << 2 << ""
                                             << "";
        QTest::newRow("file without report") << QStringList{"--pdf", "out.pdf"} << 2 << ""
                                             << "";
        QTest::newRow("no name after --report") << QStringList{"--report"} << 2 << ""
                                                << "";
        QTest::newRow("an empty report name")
            << QStringList{"--report", "", "--pdf", "out.pdf"} << 2 << ""
            << "";
    }

    void readsTheReportOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, report);
        QFETCH(QString, pdf);
        ProgramOptions options;
        QCOMPARE(options.parse(QStringList{"reelhaus-movies"} + arguments).value_or(-1), exitCode);
        // There is no separate expectation for this: a report is to be written exactly when the
        // row expects a report name.
        QCOMPARE(options.writesReport(), !report.isEmpty());
        QCOMPARE(options.reportName(), report);
        QCOMPARE(options.pdfFile(), pdf);
    }
};

// No widgets are used, so the tests run without a graphical display.
QTEST_GUILESS_MAIN(ProgramOptionsTest)
#include "tst_programoptions.moc"
