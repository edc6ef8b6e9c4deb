#pragma once

#include "catalogue/main/ProgramOptions.h"

#include <QString>

namespace catalogue::main {

// Runs the program from its folder: opens the main window on the catalogue
// the options and the folder choose (see data::CatalogueLocation) and returns
// the exit code. A catalogue that cannot be opened or made is reported with
// its path and ends the run with a non-zero code.
class ProgramStart
{
public:
    static int run(const QString& programFolder, const ProgramOptions& options = {});
};

} // namespace catalogue::main
