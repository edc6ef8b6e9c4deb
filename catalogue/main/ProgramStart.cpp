#include "catalogue/main/ProgramStart.h"

#include "catalogue/data/DataError.h"
#include "catalogue/main/MainWindow.h"
#include "catalogue/main/MessageBox.h"

#include <QApplication>

namespace catalogue::main {

int ProgramStart::run(const QString& programFolder)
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
