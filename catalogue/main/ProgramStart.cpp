#include "catalogue/main/ProgramStart.h"

#include "catalogue/data/CatalogueLocation.h"
#include "catalogue/data/DataError.h"
#include "catalogue/main/MainWindow.h"
#include "catalogue/main/MessageBox.h"
#include "catalogue/main/StatusPanels.h"

#include <QApplication>
#include <QDir>

namespace catalogue::main {

namespace {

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
    bool madeNow = false;
    try {
        madeNow = catalogue.prepare();
    } catch (const data::DataError& error) {
        reportCatalogueProblem(error);
        return 1;
    }
    MainWindow window(programFolder, catalogue);
    try {
        window.openCatalogue();
    } catch (const data::DataError& error) {
        reportCatalogueProblem(error);
        return 1;
    }
    if (madeNow)
        window.statusPanels().showNotice(QStringLiteral("Your catalogue was made in %1")
                                             .arg(QDir::toNativeSeparators(catalogue.file())));
    window.show();
    // Asked for, not left to a window manager, which may be absent: the first
    // activation fills in the count, the panel's state and the stars.
    window.activateWindow();
    return QApplication::exec();
}

} // namespace catalogue::main
