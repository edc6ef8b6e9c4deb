/*
 * Declares the export-csv command, which has no data members: run() gets all it works on, the
 * parsed options and the context, as arguments.
 */
#pragma once

#include "catalogue/cli/CompanionCommand.h"

namespace catalogue::cli {

// export-csv [--where CONDITION] FILE|-
class ExportCsvCommand : public CompanionCommand
{
public:
    QString name() const override { return QStringLiteral("export-csv"); }
    QString summary() const override;
    void describe(QCommandLineParser& parser) const override;
    int run(const QCommandLineParser& parser, const CompanionContext& context) const override;
};

} // namespace catalogue::cli
