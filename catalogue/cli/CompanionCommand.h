#pragma once

#include <QString>
#include <stdexcept>

class QCommandLineParser;

namespace catalogue::cli {

class CompanionContext;

// A command line the command cannot work with, and what is wrong with it.
class UsageError : public std::runtime_error
{
public:
    explicit UsageError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// One command of reelhaus-catalogue ("export-csv", "check", ...). The
// companion reads the options that come before the command; the command
// declares and reads its own, and does its work through the context.
class CompanionCommand
{
public:
    virtual ~CompanionCommand() = default;

    virtual QString name() const = 0;
    // One line for the list of commands.
    virtual QString summary() const = 0;
    // Declares the command's options and arguments for its parser and help.
    virtual void describe(QCommandLineParser& parser) const = 0;
    // Does the work and returns the exit code (see ExitCode). Throws
    // UsageError for a wrong command line and DataError when the work fails.
    virtual int run(const QCommandLineParser& parser, const CompanionContext& context) const = 0;

protected:
    // The one argument the command takes; UsageError saying `what` it must be
    // when there is none or more than one.
    static QString onlyArgument(const QCommandLineParser& parser, const QString& what);
};

} // namespace catalogue::cli
