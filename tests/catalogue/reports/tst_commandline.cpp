// The reports from the command line: the report written as PDF from the
// program's catalogue, and every failure told with a non-zero exit code.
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

// Drives the reporting command at two depths and checks what it leaves behind. The success test
// goes through argument parsing and the program start, then reads the PDF back as text; the
// failure test calls the report writer directly with a stream that collects its messages. Both
// build their own fixture inside the test function, so table rows share no catalogue or output
// file. Only the default locale is shared, and it is set before the first test.
class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // firstLine is what the third printed line must begin with: the first movie after the title
    // and the captions.
    void reportIsWrittenAsPdf_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<bool>("givenCatalogue");
        QTest::newRow("by-title") << "by-title"
                                  << "Alien" << false;
        // The movie numbers are text, so "10" sorts before "2" and "3". Numeric order would put
        // Alien first.
        QTest::newRow("by-movie-number") << "by-movie-number"
                                         << "Brazil" << false;
        QTest::newRow("lent-out") << "lent-out"
                                  << "Casablanca" << false;
        QTest::newRow("from a catalogue named with --catalogue") << "by-title"
                                                                 << "Zardoz" << true;
    }

    void reportIsWrittenAsPdf()
    {
        QFETCH(QString, name);
        QFETCH(QString, firstLine);
        QFETCH(bool, givenCatalogue);
        // Casablanca is stored first but leads neither sorted report, so a lost sort order shows.
        // It is also the only movie with LentOut set.
        const CatalogueFixture fixture(
            {{{"Title", "Casablanca"}, {"MovieNumber", "3"}, {"LentOut", 1}},
             {{"Title", "Brazil"}, {"MovieNumber", "10"}},
             {{"Title", "Alien"}, {"MovieNumber", "2"}}});
        // Built for the other rows too: Zardoz appearing there would mean that the wrong catalogue
        // was read.
        const CatalogueCopy other({{{"Title", "Zardoz"}}});
        const QString file = fixture.programFolder() + QStringLiteral("/out.pdf");
        QStringList arguments{QStringLiteral("reelhaus-movies"), QStringLiteral("--report"), name,
                              QStringLiteral("--pdf"), file};
        if (givenCatalogue)
            arguments << QStringLiteral("--catalogue") << other.path();
        ProgramOptions options;
        QVERIFY(!options.parse(arguments));
        // The run must be over before the PDF is read below, because it writes the file.
        QCOMPARE(catalogue::main::ProgramStart::run(fixture.programFolder(), options), 0);
        const PdfText pdf(file);
        QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));
        QCOMPARE(pdf.lines(0).value(0), QStringLiteral("Reelhaus Movie Collection"));
        // value(2) gives an empty string when the page is too short, so the check fails with the
        // page's text instead of going out of range.
        QVERIFY2(pdf.lines(0).value(2).startsWith(firstLine), qPrintable(pdf.page(0)));
    }

    // Exit code 2 stands for a name that is no report, 1 for a known report that could not be
    // written.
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
        // Only the beginning is compared, so details after the expected text may differ.
        QVERIFY2(errors.startsWith(message), qPrintable(errors));
        // A failed report must not leave a file behind, not even an empty one.
        QVERIFY(!QFile::exists(folder + pdf));
    }
};

// Writing a PDF needs fonts, and so the GUI application that QTEST_MAIN creates.
QTEST_MAIN(CommandLineTest)
#include "tst_commandline.moc"
