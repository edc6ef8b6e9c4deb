/*
 * Declares the command that checks a catalogue file and has no options or arguments of its own
 * beyond the shared --catalogue.
 */
#pragma once

#include "catalogue/cli/CompanionCommand.h"

namespace catalogue::cli {

// check
class CheckCommand : public CompanionCommand
{
public:
    QString name() const override { return QStringLiteral("check"); }
    QString summary() const override;
    void describe(QCommandLineParser& parser) const override;
    int run(const QCommandLineParser& parser, const CompanionContext& context) const override;
};

} // namespace catalogue::cli
