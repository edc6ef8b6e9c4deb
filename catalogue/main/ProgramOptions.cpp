#include "catalogue/main/ProgramOptions.h"

#include "catalogue/reports/CommandLineReport.h"

#include <QCommandLineParser>

namespace catalogue::main {

namespace {

const QString kReport = QStringLiteral("report");
const QString kPdf = QStringLiteral("pdf");

void describe(QCommandLineParser& parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Reelhaus Movies, the catalogue of a movie collection.\n"
                       "Without options it opens the catalogue in its window."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({kReport,
                      QStringLiteral("Writes the report <name> as a PDF file (with --pdf) and "
                                     "ends, without opening a window. Reports: %1.")
                          .arg(reports::CommandLineReport::names().join(QStringLiteral(", "))),
                      QStringLiteral("name")});
    parser.addOption(
        {kPdf, QStringLiteral("The PDF file the report is written to."), QStringLiteral("file")});
}

} // namespace

ProgramOptions ProgramOptions::parse(const QStringList& arguments)
{
    ProgramOptions options;
    QCommandLineParser parser;
    describe(parser);
    if (!parser.parse(arguments)) {
        options.m_error = parser.errorText();
        return options;
    }
    options.m_help = parser.isSet(QStringLiteral("help"));
    options.m_version = parser.isSet(QStringLiteral("version"));
    options.m_reportName = parser.value(kReport);
    options.m_pdfFile = parser.value(kPdf);
    if (!parser.positionalArguments().isEmpty())
        options.m_error = QStringLiteral("Unexpected argument \"%1\".")
                              .arg(parser.positionalArguments().constFirst());
    else if (parser.isSet(kReport) && options.m_reportName.isEmpty())
        options.m_error = QStringLiteral("--report needs the name of a report.");
    else if (options.writesReport() && options.m_pdfFile.isEmpty())
        options.m_error =
            QStringLiteral("--report needs --pdf FILE: the PDF file to write the report to.");
    else if (parser.isSet(kPdf) && !options.writesReport())
        options.m_error = QStringLiteral("--pdf needs --report NAME: the report to write.");
    return options;
}

bool ProgramOptions::asksForReport(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView argument(argv[i]);
        if (argument == "--")
            return false;
        if (argument == "--report" || argument.startsWith("--report="))
            return true;
    }
    return false;
}

QString ProgramOptions::helpText()
{
    QCommandLineParser parser;
    describe(parser);
    return parser.helpText();
}

} // namespace catalogue::main
