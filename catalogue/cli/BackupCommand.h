/*
 * Declares the command that writes a copy of the catalogue to one named file; run() does the work
 * and returns the exit code.
 */
#pragma once

#include "catalogue/cli/CompanionCommand.h"

namespace catalogue::cli {

// backup FILE
class BackupCommand : public CompanionCommand
{
public:
    QString name() const override { return QStringLiteral("backup"); }
    QString summary() const override;
    void describe(QCommandLineParser& parser) const override;
    int run(const QCommandLineParser& parser, const CompanionContext& context) const override;
};

} // namespace catalogue::cli
