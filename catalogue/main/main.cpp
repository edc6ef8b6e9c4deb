#include "catalogue/main/ProgramStart.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Reelhaus Movies"));
    return catalogue::main::ProgramStart::run(QApplication::applicationDirPath());
}
