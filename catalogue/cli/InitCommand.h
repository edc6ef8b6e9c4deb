#pragma once

#include "catalogue/cli/CompanionCommand.h"

namespace catalogue::cli {

// init: a new catalogue in the empty database --catalogue names on a server.
class InitCommand : public CompanionCommand
{
public:
    QString name() const override { return QStringLiteral("init"); }
    QString summary() const override;
    void describe(QCommandLineParser& parser) const override;
    int run(const QCommandLineParser& parser, const CompanionContext& context) const override;
};

} // namespace catalogue::cli
