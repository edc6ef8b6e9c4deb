#pragma once

#include <optional>
#include <QString>
#include <QStringList>

namespace catalogue::main {

// The program's command line, read by one parser:
//   reelhaus-movies [--catalogue FILE]
// --help and --version print their text and end the run; a command line the
// program does not understand is named on standard error and ends the run
// with exit code 2. Reading needs no display, so --help works anywhere.
class ProgramOptions
{
public:
    static constexpr int kUsageExitCode = 2;

    // `arguments` begins with the program's name. Returns the exit code when
    // the run ends here, nothing when the program goes on.
    std::optional<int> parse(const QStringList& arguments);

    // The catalogue named with --catalogue, as written; empty when none was.
    QString catalogueFile() const { return m_catalogueFile; }

private:
    QString m_catalogueFile;
};

} // namespace catalogue::main
