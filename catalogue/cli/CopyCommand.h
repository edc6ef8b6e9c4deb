#pragma once

#include "catalogue/cli/CompanionCommand.h"

namespace catalogue::cli {

// copy FROM TO: a whole catalogue between a file and a server, either way.
class CopyCommand : public CompanionCommand
{
public:
    QString name() const override { return QStringLiteral("copy"); }
    QString summary() const override;
    void describe(QCommandLineParser& parser) const override;
    int run(const QCommandLineParser& parser, const CompanionContext& context) const override;
};

} // namespace catalogue::cli
