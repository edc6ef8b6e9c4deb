/*
 * Starts the form designer on the first file named on the command line, or on the main form when
 * none is given.
 */
#include "menubar/designer/FormDesigner.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(designer::FormDesigner::kTitle);

    QCommandLineParser options;
    options.setApplicationDescription(
        QStringLiteral("Shows the control instances of a stored form and edits them through "
                       "their property pages. Without FORM it opens the catalogue's main window "
                       "form."));
    options.addHelpOption();
    options.addPositionalArgument(QStringLiteral("FORM"), QStringLiteral("a form file to open"));
    // Ends the process itself for the help option or an unknown option, so no window is built
    // then.
    options.process(app);

    // Widgets need the application object, so the window comes after it.
    designer::FormDesigner window(QApplication::applicationDirPath());
    const QStringList files = options.positionalArguments();
    if (files.isEmpty())
        window.openMainForm();
    else
        window.open(files.first());
    window.show();
    return app.exec();
}
