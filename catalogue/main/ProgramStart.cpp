/*
 * Takes the program from its options to an exit code, through either the main window or a report
 * written without one. run chooses the catalogue once for both ways, and each calls prepare before
 * using it. A catalogue that cannot be prepared or opened ends the run with code 1, told in a
 * message box on the window's way and on standard error on the report's.
 */
#include "catalogue/main/ProgramStart.h"

#include "catalogue/data/CatalogueLocation.h"
#include "catalogue/data/DataError.h"
#include "catalogue/data/ServerAddress.h"
#include "catalogue/main/MainWindow.h"
#include "catalogue/main/MessageBox.h"
#include "catalogue/main/StatusPanels.h"
#include "catalogue/reports/CommandLineReport.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

namespace catalogue::main {

namespace {

// Has no parent window, because it is called before the main window is shown.
void reportCatalogueProblem(const data::DataError& error)
{
    MessageBox::information(
        nullptr,
        QStringLiteral("Reelhaus Movies cannot open its catalogue.\n\n%1").arg(error.message()));
}

} // namespace

int ProgramStart::run(const QString& programFolder, const ProgramOptions& options)
{
    const auto catalogue = data::CatalogueLocation::choose(programFolder, options.catalogueFile());
    if (options.writesReport())
        return writeReport(catalogue, options);
    // Remembered until the window exists, as the notice about a new catalogue needs its status
    // panels.
    bool madeNow = false;
    try {
        madeNow = catalogue.prepare();
    } catch (const data::DataError& error) {
        reportCatalogueProblem(error);
        return 1;
    }
    MainWindow window(programFolder, catalogue);
    try {
        // Done before show, so a failure leaves only the message box on screen and no empty
        // window.
        window.openCatalogue();
    } catch (const data::DataError& error) {
        reportCatalogueProblem(error);
        return 1;
    }
    if (madeNow)
        window.statusPanels().showNotice(QStringLiteral("Your catalogue was made in %1")
                                             .arg(QDir::toNativeSeparators(catalogue.file())));
    if (data::ServerAddress::isServer(catalogue.file()))
        window.statusPanels().showNotice(QStringLiteral("Catalogue on the server %1")
                                             .arg(data::ServerAddress::describe(catalogue.file())));
    window.show();
    // Asked for, not left to a window manager, which may be absent: the first
    // activation fills in the count, the panel's state and the stars.
    window.activateWindow();
    return QApplication::exec();
}

int ProgramStart::writeReport(const data::CatalogueLocation& catalogue,
                              const ProgramOptions& options)
{
    QTextStream errors(stderr);
    try {
        // The result is not used, since there is no status panel to tell of a new catalogue.
        catalogue.prepare();
    } catch (const data::DataError& error) {
        errors << error.message() << Qt::endl;
        return 1;
    }
    // The reports name the catalogue in their own form of the path.
    return reports::CommandLineReport::write(catalogue.file(QStringLiteral("/data/data.mdb")),
                                             options.reportName(), options.pdfFile(), errors);
}

} // namespace catalogue::main
