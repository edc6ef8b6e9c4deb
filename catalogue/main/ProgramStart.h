#pragma once

#include <QString>

namespace catalogue::main {

// Runs the program from its folder: opens the main window on the catalogue
// and returns the exit code. A catalogue that cannot be opened is reported
// with its path and ends the run with a non-zero code.
class ProgramStart
{
public:
    static int run(const QString& programFolder);
};

} // namespace catalogue::main
