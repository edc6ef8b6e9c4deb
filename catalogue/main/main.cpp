#include "catalogue/main/ProgramOptions.h"
#include "catalogue/main/ProgramStart.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("Reelhaus Movies"));
    QCoreApplication::setApplicationVersion(QStringLiteral(REELHAUS_VERSION));
    // Read before the application connects to the display, so that --help
    // and a wrong command line need none.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    catalogue::main::ProgramOptions options;
    if (const auto exitCode = options.parse(arguments))
        return *exitCode;
    // A report run opens no window: it draws offscreen, so that it works
    // where there is no display at all.
    if (options.writesReport())
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    // Desktops match the window to its menu entry and icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(REELHAUS_APP_ID));
    return catalogue::main::ProgramStart::run(QApplication::applicationDirPath(), options);
}
