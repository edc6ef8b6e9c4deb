/*
 * Turns a report name into a PDF file and an exit code. The name is looked up first, so an unknown
 * one returns before the catalogue is opened. After that, every std::exception from opening,
 * filling or writing ends in the one handler.
 */
#include "catalogue/reports/CommandLineReport.h"

#include "catalogue/reports/ReportCommands.h"
#include "catalogue/reports/ReportDocument.h"
#include "catalogue/reports/ReportOutput.h"
#include "catalogue/reports/ReportSource.h"

#include <exception>
#include <QTextStream>

namespace catalogue::reports {

QStringList CommandLineReport::names()
{
    QStringList result;
    for (const PrintCommand& command : ReportCommands::printCommands())
        result << command.commandLineName;
    return result;
}

int CommandLineReport::write(const QString& catalogueFile, const QString& name,
                             const QString& pdfFile, QTextStream& errors)
{
    const PrintCommand* command = ReportCommands::commandNamed(name);
    // commandNamed also finds menu entry names such as pbt; the second test admits only
    // command-line names.
    if (!command || command->commandLineName != name) {
        errors << QStringLiteral("There is no report named \"%1\". The reports are: %2.")
                      .arg(name, names().join(QStringLiteral(", ")))
               << Qt::endl;
        return 2;
    }
    try {
        ReportSource source(catalogueFile);
        // The document is filled before writePdf is called, so a query that fails leaves the PDF
        // file untouched.
        const ReportDocument document =
            ReportCommands::fill(source, command->report, command->query);
        ReportOutput::writePdf(document, pdfFile, command->title);
    } catch (const std::exception& error) {
        errors << QStringLiteral("The report \"%1\" was not written.").arg(command->title)
               << Qt::endl
               << QString::fromUtf8(error.what()) << Qt::endl;
        return 1;
    }
    return 0;
}

} // namespace catalogue::reports
