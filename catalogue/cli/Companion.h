#pragma once

#include "catalogue/cli/CompanionCommand.h"

#include <cstdio>
#include <memory>
#include <QStringList>
#include <vector>

namespace catalogue::cli {

// reelhaus-catalogue [--catalogue FILE] COMMAND [ARGUMENTS]: reads the
// options before the command, hands the rest to the command named, and turns
// failures into messages and exit codes. A command is added by adding its
// class to the list in the constructor.
class Companion
{
public:
    Companion(const QString& programFolder, FILE* out = stdout, FILE* err = stderr);

    // `arguments` begins with the program's name. Returns the exit code.
    int run(const QStringList& arguments) const;

private:
    const CompanionCommand* command(const QString& name) const;
    QString commandList() const;
    int wrongUsage(const QString& program, const QString& what, const QString& helpOn) const;
    int runCommand(const QString& program, const CompanionCommand& command,
                   const QStringList& arguments, const QString& catalogueFile) const;

    QString m_programFolder;
    FILE* m_out;
    FILE* m_err;
    std::vector<std::unique_ptr<CompanionCommand>> m_commands;
};

} // namespace catalogue::cli
