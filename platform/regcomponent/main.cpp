// regcomponent [--unregister] [--registry FILE] LIBRARY
// Loads a component library and has it write its classes into (or remove
// them from) the registry file, by default the one beside this program.

#include "platform/com/ComponentRegistry.h"

#include <cstdio>
#include <QCommandLineParser>
#include <QCoreApplication>

using platform::com::ComponentRegistry;

// Parses the command line, points the component registry at another file when --registry names
// one, then registers or unregisters the one library given. Failure text goes to stderr; the exit
// code is 0 on success, 1 when the registry call fails and 2 when the number of libraries is not
// one.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Registers the classes of a component library."));
    parser.addHelpOption();
    const QCommandLineOption unregister(QStringLiteral("unregister"),
                                        QStringLiteral("Remove the library's classes."));
    const QCommandLineOption registry(QStringLiteral("registry"),
                                      QStringLiteral("The registry file to change."),
                                      QStringLiteral("file"));
    parser.addOption(unregister);
    parser.addOption(registry);
    parser.addPositionalArgument(QStringLiteral("library"),
                                 QStringLiteral("The component library."));
    parser.process(app);
    // showHelp prints the usage and ends the program, so the code below runs with exactly one
    // library and constFirst has an element to return.
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    // The location has to be set before the call below, which works on the registry then in
    // effect.
    if (parser.isSet(registry))
        ComponentRegistry::setLocation(parser.value(registry));
    const QString library = parser.positionalArguments().constFirst();
    const platform::com::ComStatus status = parser.isSet(unregister)
                                                ? ComponentRegistry::unregisterServer(library)
                                                : ComponentRegistry::registerServer(library);
    if (!status) {
        std::fprintf(stderr, "regcomponent: %s\n", qPrintable(status.error().toString()));
        return 1;
    }
    return 0;
}
