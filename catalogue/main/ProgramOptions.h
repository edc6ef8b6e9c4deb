#pragma once

#include <optional>
#include <QString>
#include <QStringList>

namespace catalogue::main {

// The program's command line, read by one parser:
//   reelhaus-movies [--catalogue FILE]
//   reelhaus-movies [--catalogue FILE] --report NAME --pdf FILE
// The second form writes a report as a PDF file and ends, without a window.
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
    // The report to write (--report) and its file (--pdf); empty when none.
    bool writesReport() const { return !m_reportName.isEmpty(); }
    QString reportName() const { return m_reportName; }
    QString pdfFile() const { return m_pdfFile; }

private:
    QString m_catalogueFile;
    QString m_reportName;
    QString m_pdfFile;
};

} // namespace catalogue::main
