#pragma once

#include <QString>
#include <QStringList>

namespace catalogue::main {

// The program's command line. Without options the program opens its main
// window on the catalogue; with `--report NAME --pdf FILE` it writes that
// report as a PDF file and ends, without opening a window.
class ProgramOptions
{
public:
    // Reads the arguments (the program's name first). A usage error is kept
    // in error(), never shown here.
    static ProgramOptions parse(const QStringList& arguments);
    // Whether the raw arguments ask for a report, before any application
    // object exists to read them: a report run needs no screen.
    static bool asksForReport(int argc, const char* const* argv);

    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    bool helpRequested() const { return m_help; }
    bool versionRequested() const { return m_version; }
    bool writesReport() const { return !m_reportName.isEmpty(); }
    QString reportName() const { return m_reportName; }
    QString pdfFile() const { return m_pdfFile; }

    // The usage text of --help.
    static QString helpText();

private:
    QString m_error;
    bool m_help = false;
    bool m_version = false;
    QString m_reportName;
    QString m_pdfFile;
};

} // namespace catalogue::main
