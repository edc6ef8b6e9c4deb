/*
 * Parses the command line in two steps and runs the command it names. run() reads the options
 * standing before the command, finds the command by name and passes what follows to runCommand(),
 * which parses it with a second parser that the command has filled with its own options. Both
 * parsers know --catalogue, so runCommand() compares the two values. Usage errors and failed work
 * end as a message on the error stream and an exit code; help and version go to the output stream.
 */
#include "catalogue/cli/Companion.h"

#include "catalogue/cli/BackupCommand.h"
#include "catalogue/cli/CheckCommand.h"
#include "catalogue/cli/CompanionContext.h"
#include "catalogue/cli/CopyCommand.h"
#include "catalogue/cli/ExitCode.h"
#include "catalogue/cli/ExportCsvCommand.h"
#include "catalogue/cli/ImportCsvCommand.h"
#include "catalogue/cli/InitCommand.h"
#include "catalogue/data/DataError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

namespace catalogue::cli {

namespace {

const QString kCatalogue = QStringLiteral("catalogue");

// --catalogue may stand before the command or among its own options.
QCommandLineOption catalogueOption()
{
    return {kCatalogue,
            QStringLiteral("Work on the catalogue <file>, or on a server: "
                           "postgresql://HOST/DATABASE or service=NAME."),
            QStringLiteral("file")};
}

// Adds no line end, so callers put their own into the text.
void write(FILE* stream, const QString& text)
{
    std::fputs(text.toUtf8().constData(), stream);
    std::fflush(stream);
}

// The parser's help, its usage line beginning with `invocation`: the parser
// would name the program alone, without the command.
QString helpText(const QCommandLineParser& parser, const QString& invocation)
{
    const QString text = parser.helpText();
    // Keeps the parser's text from the space before its first '[', the start of "[options]", and
    // puts the invocation in front: "Usage: prog [options] file" becomes "Usage: prog [--catalogue
    // FILE] export-csv [options] file". The '[' is there because both parsers have options.
    QString help = QStringLiteral("Usage: ") + invocation + text.mid(text.indexOf(u'[') - 1);
    return help.endsWith(u'\n') ? help : help + u'\n';
}

} // namespace

Companion::Companion(const QString& programFolder, FILE* out, FILE* err)
    : m_programFolder(programFolder), m_out(out), m_err(err)
{
    // The order here is the order of the commands in the help.
    m_commands.push_back(std::make_unique<ExportCsvCommand>());
    m_commands.push_back(std::make_unique<ImportCsvCommand>());
    m_commands.push_back(std::make_unique<BackupCommand>());
    m_commands.push_back(std::make_unique<CheckCommand>());
    m_commands.push_back(std::make_unique<InitCommand>());
    m_commands.push_back(std::make_unique<CopyCommand>());
}

const CompanionCommand* Companion::command(const QString& name) const
{
    for (const auto& candidate : m_commands) {
        if (candidate->name() == name)
            return candidate.get();
    }
    return nullptr;
}

QString Companion::commandList() const
{
    QString list = QStringLiteral("\nCommands:\n");
    for (const auto& candidate : m_commands)
        list += QStringLiteral("  %1%2\n").arg(candidate->name(), -12).arg(candidate->summary());
    return list + QStringLiteral("\n'COMMAND --help' tells more of a command; the manual page "
                                 "reelhaus-catalogue(1) lists the exit codes.\n");
}

int Companion::wrongUsage(const QString& program, const QString& what, const QString& helpOn) const
{
    // The three texts go into one arg() call, so a percent sign typed by the user is not taken for
    // a placeholder. helpOn is empty or a command's name with a space after it, giving '--help' or
    // 'check --help'.
    write(m_err, QStringLiteral("%1: %2\nTry '%1 %3--help'.\n").arg(program, what, helpOn));
    return Usage;
}

int Companion::run(const QStringList& arguments) const
{
    const QString program =
        QFileInfo(arguments.value(0, QStringLiteral("reelhaus-catalogue"))).fileName();
    QCommandLineParser parser;
    // Option parsing stops at the first word that is no option: in "--catalogue a check --x", both
    // check and --x come back as positional, and --x is left for the command's parser instead of
    // failing here as unknown.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    parser.setApplicationDescription(
        QStringLiteral("Works on a Reelhaus Movies catalogue without a display: CSV export and "
                       "import, backup, check, and catalogues on a PostgreSQL server (init, "
                       "copy).\nWithout --catalogue it works on the catalogue the program would "
                       "open."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addOption(catalogueOption());
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("What to do, one of the commands below."),
                                 QStringLiteral("COMMAND [ARGUMENTS]"));
    if (!parser.parse(arguments))
        return wrongUsage(program, parser.errorText(), {});
    const QStringList rest = parser.positionalArguments();
    // --version wins over --help and needs no command.
    if (parser.isSet(version)) {
        write(m_out,
              QStringLiteral("%1 %2\n").arg(program, QCoreApplication::applicationVersion()));
        return Success;
    }
    if (rest.isEmpty() && parser.isSet(help)) {
        write(m_out, helpText(parser, program) + commandList());
        return Success;
    }
    if (rest.isEmpty())
        return wrongUsage(program, QStringLiteral("Name a command."), {});
    // An empty name must stop here, because an empty string passed on means that no catalogue was
    // named.
    if (parser.isSet(kCatalogue) && parser.value(kCatalogue).isEmpty())
        return wrongUsage(program,
                          QStringLiteral("--catalogue needs the name of a catalogue file."), {});
    const CompanionCommand* chosen = command(rest.constFirst());
    if (!chosen)
        return wrongUsage(program, QStringLiteral("'%1' is not a command.").arg(rest.constFirst()),
                          {});
    QStringList commandArguments = rest.mid(1);
    // Help asked for before the command is moved behind it, so "--help check" shows the same text
    // as "check --help".
    if (parser.isSet(help))
        commandArguments << QStringLiteral("--help");
    return runCommand(program, *chosen, commandArguments, parser.value(kCatalogue));
}

int Companion::runCommand(const QString& program, const CompanionCommand& command,
                          const QStringList& arguments, const QString& catalogueFile) const
{
    QCommandLineParser parser;
    parser.setApplicationDescription(command.summary());
    const QCommandLineOption help = parser.addHelpOption();
    parser.addOption(catalogueOption());
    command.describe(parser);
    const QString helpOn = command.name() + u' ';
    if (!parser.parse(QStringList{program} + arguments))
        return wrongUsage(program, parser.errorText(), helpOn);
    QString catalogue = catalogueFile;
    // A name after the command may repeat the one before it but not differ from it.
    if (parser.isSet(kCatalogue)) {
        // Not echoed: a server address may hold a password.
        if (!catalogue.isEmpty() && parser.value(kCatalogue) != catalogue)
            return wrongUsage(
                program, QStringLiteral("--catalogue names two different catalogues. Name one."),
                helpOn);
        catalogue = parser.value(kCatalogue);
        if (catalogue.isEmpty())
            return wrongUsage(
                program, QStringLiteral("--catalogue needs the name of a catalogue file."), helpOn);
    }
    if (parser.isSet(help)) {
        write(m_out,
              helpText(parser,
                       QStringLiteral("%1 [--catalogue FILE] %2").arg(program, command.name())));
        return Success;
    }
    CompanionContext context(m_programFolder, m_out, m_err);
    context.setCatalogueFile(catalogue);
    // Wrong usage found by the command gives Usage and a hint at its help; failed work gives
    // Failure and the message alone.
    try {
        return command.run(parser, context);
    } catch (const UsageError& error) {
        return wrongUsage(program, error.message(), helpOn);
    } catch (const data::DataError& error) {
        write(m_err, QStringLiteral("%1: %2\n").arg(program, error.message()));
        return Failure;
    }
}

} // namespace catalogue::cli
