#pragma once

#include "catalogue/main/ProgramOptions.h"

#include <QString>

namespace catalogue::data {
class CatalogueLocation;
}

namespace catalogue::main {

// Runs the program from its folder: opens the main window on the catalogue
// the options and the folder choose (see data::CatalogueLocation) and returns
// the exit code. A catalogue that cannot be opened or made is reported with
// its path and ends the run with a non-zero code. With --report it writes the
// report from the same catalogue instead, telling failures on standard error.
class ProgramStart
{
public:
    static int run(const QString& programFolder, const ProgramOptions& options = {});

private:
    static int writeReport(const data::CatalogueLocation& catalogue, const ProgramOptions& options);
};

} // namespace catalogue::main
