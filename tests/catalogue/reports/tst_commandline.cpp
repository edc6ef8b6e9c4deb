// The reports from the command line: the options read, the report written
// as PDF, and every failure told with a non-zero exit code.
#include "catalogue/main/ProgramOptions.h"
#include "catalogue/main/ProgramStart.h"
#include "catalogue/reports/CommandLineReport.h"
#include "PdfText.h"
#include "tests/catalogue/main/CatalogueFixture.h"

#include <QFile>
#include <QTest>
#include <QTextStream>

using catalogue::main::ProgramOptions;
using catalogue::reports::CommandLineReport;

class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void optionsAreRead_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("pdf");
        QTest::newRow("nothing: the window") << QStringList{} << ""
                                             << ""
                                             << "";
        QTest::newRow("report and file")
            << QStringList{"--report", "by-title", "--pdf", "out.pdf"} << ""
            << "by-title"
            << "out.pdf";
        QTest::newRow("with equals signs")
            << QStringList{"--pdf=a b.pdf", "--report=lent-out"} << ""
            << "lent-out"
            << "a b.pdf";
        QTest::newRow("report without file")
            << QStringList{"--report", "by-title"} << "--report needs --pdf FILE"
            << "by-title"
            << "";
        QTest::newRow("file without report")
            << QStringList{"--pdf", "out.pdf"} << "--pdf needs --report NAME"
            << ""
            << "out.pdf";
        QTest::newRow("report without its name")
            << QStringList{"--report"} << "Missing value after '--report'"
            << ""
            << "";
        QTest::newRow("unknown option") << QStringList{"--colour"} << "Unknown option 'colour'"
                                        << ""
                                        << "";
        QTest::newRow("stray argument")
            << QStringList{"data.mdb"} << "Unexpected argument \"data.mdb\""
            << ""
            << "";
    }

    void optionsAreRead()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        QFETCH(QString, report);
        QFETCH(QString, pdf);
        const ProgramOptions options =
            ProgramOptions::parse(QStringList{"reelhaus-movies"} + arguments);
        QCOMPARE(options.isValid(), error.isEmpty());
        if (!error.isEmpty())
            QVERIFY2(options.error().startsWith(error), qPrintable(options.error()));
        QCOMPARE(options.reportName(), report);
        QCOMPARE(options.pdfFile(), pdf);
    }

    void reportRunIsKnownBeforeTheApplicationStarts_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("report");
        QTest::newRow("window") << QStringList{} << false;
        QTest::newRow("report") << QStringList{"--pdf", "x.pdf", "--report", "by-title"} << true;
        QTest::newRow("report with equals") << QStringList{"--report=lent-out"} << true;
        QTest::newRow("after the end of options") << QStringList{"--", "--report"} << false;
        QTest::newRow("lookalike") << QStringList{"--reports"} << false;
    }

    void reportRunIsKnownBeforeTheApplicationStarts()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, report);
        QList<QByteArray> bytes{"reelhaus-movies"};
        for (const QString& argument : arguments)
            bytes << argument.toUtf8();
        QList<const char*> argv;
        for (const QByteArray& argument : bytes)
            argv << argument.constData();
        QCOMPARE(ProgramOptions::asksForReport(int(argv.size()), argv.constData()), report);
    }

    void reportIsWrittenAsPdf_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("by-title") << "by-title"
                                  << "Alien";
        QTest::newRow("by-movie-number") << "by-movie-number"
                                         << "Brazil";
        QTest::newRow("lent-out") << "lent-out"
                                  << "Casablanca";
    }

    void reportIsWrittenAsPdf()
    {
        QFETCH(QString, name);
        QFETCH(QString, firstLine);
        const CatalogueFixture fixture(
            {{{"Title", "Casablanca"}, {"MovieNumber", "3"}, {"LentOut", 1}},
             {{"Title", "Brazil"}, {"MovieNumber", "10"}},
             {{"Title", "Alien"}, {"MovieNumber", "2"}}});
        const QString file = fixture.programFolder() + QStringLiteral("/out.pdf");
        const int exitCode = catalogue::main::ProgramStart::run(
            fixture.programFolder(), {QStringLiteral("reelhaus-movies"), QStringLiteral("--report"),
                                      name, QStringLiteral("--pdf"), file});
        QCOMPARE(exitCode, 0);
        const PdfText pdf(file);
        QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));
        QCOMPARE(pdf.lines(0).value(0), QStringLiteral("Reelhaus Movie Collection"));
        QVERIFY2(pdf.lines(0).value(2).startsWith(firstLine), qPrintable(pdf.page(0)));
    }

    void failuresAreToldWithTheirExitCode_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QString>("pdf");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown report")
            << "by-plot"
            << "Data/data.mdb"
            << "out.pdf" << 2
            << "There is no report named \"by-plot\". The reports are: by-title, by-genre, "
               "by-location, by-rating, by-media, by-myrating, by-movie-number, lent-out.";
        QTest::newRow("menu entry is no report name")
            << "pbt"
            << "Data/data.mdb"
            << "out.pdf" << 2 << "There is no report named \"pbt\"";
        QTest::newRow("missing catalogue")
            << "by-title"
            << "Data/gone.mdb"
            << "out.pdf" << 1
            << "The report \"Reelhaus Movie Collection (By Title)\" was not written.\n"
               "Could not open the catalogue";
        QTest::newRow("folder of the file missing")
            << "lent-out"
            << "Data/data.mdb"
            << "none/out.pdf" << 1
            << "The report \"Reelhaus Movie Collection (Lent Out)\" was not written.\n"
               "Could not write the PDF file";
    }

    void failuresAreToldWithTheirExitCode()
    {
        QFETCH(QString, name);
        QFETCH(QString, catalogue);
        QFETCH(QString, pdf);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const CatalogueFixture fixture({{{"Title", "Alien"}}});
        const QString folder = fixture.programFolder() + QLatin1Char('/');
        QString errors;
        QTextStream stream(&errors);
        QCOMPARE(CommandLineReport::write(folder + catalogue, name, folder + pdf, stream),
                 exitCode);
        QVERIFY2(errors.startsWith(message), qPrintable(errors));
        QVERIFY(!QFile::exists(folder + pdf));
    }
};

QTEST_MAIN(CommandLineTest)
#include "tst_commandline.moc"
