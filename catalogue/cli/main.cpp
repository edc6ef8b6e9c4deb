/*
 * Starts the command-line program: the application object must exist before applicationDirPath()
 * and arguments() are called, and Companion's result becomes the exit code.
 */
#include "catalogue/cli/Companion.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("reelhaus-catalogue"));
    QCoreApplication::setApplicationVersion(QStringLiteral(REELHAUS_VERSION));
    const catalogue::cli::Companion companion(QCoreApplication::applicationDirPath());
    return companion.run(QCoreApplication::arguments());
}
