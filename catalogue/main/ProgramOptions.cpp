/*
 * Reads the command line into the catalogue, report and PDF names, or decides that the run ends at
 * once. parse declares the options, rejects faulty combinations, answers help and version, and
 * only then stores the values, so the fields are untouched whenever it returns an exit code.
 */
#include "catalogue/main/ProgramOptions.h"

#include "catalogue/reports/CommandLineReport.h"

#include <cstdio>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

namespace catalogue::main {

namespace {

// Adds no newline, so the text must bring its own. The flush puts it out before the run goes on to
// end.
void print(FILE* stream, const QString& text)
{
    std::fputs(qPrintable(text), stream);
    std::fflush(stream);
}

} // namespace

std::optional<int> ProgramOptions::parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Reelhaus Movies, the catalogue of a movie collection.\n"
                       "Without --catalogue it opens the catalogue in the Data folder beside "
                       "the program when you may write there, else your own catalogue in "
                       "$XDG_DATA_HOME/reelhaus-movies."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption catalogue(QStringLiteral("catalogue"),
                                       QStringLiteral("Open the catalogue <file>."),
                                       QStringLiteral("file"));
    parser.addOption(catalogue);
    const QCommandLineOption report(
        QStringLiteral("report"),
        QStringLiteral("Write the report <name> as a PDF file (with --pdf) and end, without "
                       "opening a window or needing a display. Reports: %1.")
            .arg(reports::CommandLineReport::names().join(QStringLiteral(", "))),
        QStringLiteral("name"));
    parser.addOption(report);
    const QCommandLineOption pdf(QStringLiteral("pdf"),
                                 QStringLiteral("The PDF <file> the report is written to."),
                                 QStringLiteral("file"));
    parser.addOption(pdf);

    // Only the file name is used in messages: "/opt/bin/reelhaus-movies" becomes
    // "reelhaus-movies". An empty argument list falls back to the fixed name.
    const QString program =
        QFileInfo(arguments.value(0, QStringLiteral("reelhaus-movies"))).fileName();
    // Both texts go into one arg call, so a "%1" typed by the user is not taken for a place
    // marker.
    const auto wrong = [&](const QString& what) {
        print(stderr, QStringLiteral("%1: %2\nTry '%1 --help'.\n").arg(program, what));
        return kUsageExitCode;
    };
    // parse hands errors back, where QCommandLineParser::process would print them and exit by
    // itself, and it works before an application object exists.
    if (!parser.parse(arguments))
        return wrong(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return wrong(QStringLiteral("Unexpected argument '%1'.")
                         .arg(parser.positionalArguments().constFirst()));
    // "--catalogue=" counts as set but has an empty value, which the parser itself accepts.
    if (parser.isSet(catalogue) && parser.value(catalogue).isEmpty())
        return wrong(QStringLiteral("--catalogue needs the name of a catalogue file."));
    if (parser.isSet(report) && parser.value(report).isEmpty())
        return wrong(QStringLiteral("--report needs the name of a report."));
    // The value is empty both when --pdf is absent and when it names nothing, so one test covers
    // both.
    if (parser.isSet(report) && parser.value(pdf).isEmpty())
        return wrong(QStringLiteral("--report needs --pdf FILE: the PDF file to write it to."));
    if (parser.isSet(pdf) && !parser.isSet(report))
        return wrong(QStringLiteral("--pdf needs --report NAME: the report to write."));
    // Comes after the checks above, so "--help extra" is answered with the usage error and not
    // with the help.
    if (parser.isSet(help)) {
        // Read before the application exists, the parser knows no program name.
        print(stdout, parser.helpText().replace(QLatin1String("<executable_name>"), program));
        return 0;
    }
    if (parser.isSet(version)) {
        print(stdout, QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                    QCoreApplication::applicationVersion()));
        return 0;
    }
    // Options that were not given yield empty texts, which is what writesReport tests for.
    m_catalogueFile = parser.value(catalogue);
    m_reportName = parser.value(report);
    m_pdfFile = parser.value(pdf);
    return std::nullopt;
}

} // namespace catalogue::main
