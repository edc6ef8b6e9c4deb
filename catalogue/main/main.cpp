#include "catalogue/main/ProgramStart.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    catalogue::main::ProgramStart::prepare(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Reelhaus Movies"));
    QApplication::setApplicationVersion(QStringLiteral(REELHAUS_VERSION));
    return catalogue::main::ProgramStart::run(QApplication::applicationDirPath(),
                                              QApplication::arguments());
}
