/*
 * Enforces the one-argument form of a command line; an empty argument counts as missing, so
 * callers receive a nonempty string.
 */
#include "catalogue/cli/CompanionCommand.h"

#include <QCommandLineParser>

namespace catalogue::cli {

QString CompanionCommand::onlyArgument(const QCommandLineParser& parser, const QString& what)
{
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 1 || arguments.constFirst().isEmpty())
        throw UsageError(what);
    return arguments.constFirst();
}

} // namespace catalogue::cli
