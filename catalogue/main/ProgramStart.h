#pragma once

#include <QString>
#include <QStringList>

namespace catalogue::main {

// Runs the program from its folder and returns the exit code. Without
// options it opens the main window on the catalogue; a catalogue that cannot
// be opened is reported with its path and ends the run with a non-zero code.
// With `--report NAME --pdf FILE` it writes the report and ends.
class ProgramStart
{
public:
    // Before the application object exists: a report run draws without a
    // screen, so that it works where there is no display.
    static void prepare(int argc, const char* const* argv);
    // `arguments` as the application has them, the program's name first.
    static int run(const QString& programFolder, const QStringList& arguments = {});

private:
    static int openMainWindow(const QString& programFolder);
};

} // namespace catalogue::main
