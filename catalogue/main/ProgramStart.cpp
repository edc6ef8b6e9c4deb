#include "catalogue/main/ProgramStart.h"

#include "catalogue/data/DataError.h"
#include "catalogue/main/CatalogueLocation.h"
#include "catalogue/main/MainWindow.h"
#include "catalogue/main/MessageBox.h"
#include "catalogue/main/ProgramOptions.h"
#include "catalogue/reports/CommandLineReport.h"

#include <QApplication>
#include <QTextStream>

namespace catalogue::main {

void ProgramStart::prepare(int argc, const char* const* argv)
{
    if (ProgramOptions::asksForReport(argc, argv))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

int ProgramStart::run(const QString& programFolder, const QStringList& arguments)
{
    const ProgramOptions options =
        arguments.isEmpty() ? ProgramOptions() : ProgramOptions::parse(arguments);
    QTextStream out(stdout);
    QTextStream errors(stderr);
    if (!options.isValid()) {
        errors << options.error() << Qt::endl
               << QStringLiteral("Try \"reelhaus-movies --help\" for the options.") << Qt::endl;
        return 2;
    }
    if (options.helpRequested()) {
        out << ProgramOptions::helpText();
        return 0;
    }
    if (options.versionRequested()) {
        out << QApplication::applicationName() << ' ' << QApplication::applicationVersion()
            << Qt::endl;
        return 0;
    }
    if (options.writesReport())
        return reports::CommandLineReport::write(CatalogueLocation(programFolder).reportFile(),
                                                 options.reportName(), options.pdfFile(), errors);
    return openMainWindow(programFolder);
}

int ProgramStart::openMainWindow(const QString& programFolder)
{
    MainWindow window(programFolder);
    try {
        window.openCatalogue();
    } catch (const data::DataError& error) {
        MessageBox::information(nullptr,
                                QStringLiteral("Reelhaus Movies cannot open its catalogue.\n\n%1")
                                    .arg(error.message()));
        return 1;
    }
    window.show();
    // Asked for, not left to a window manager, which may be absent: the first
    // activation fills in the count, the panel's state and the stars.
    window.activateWindow();
    return QApplication::exec();
}

} // namespace catalogue::main
