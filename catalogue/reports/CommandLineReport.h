#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

namespace catalogue::reports {

// A report written as PDF without a window, for scripts and for printing
// elsewhere: `reelhaus-movies --report by-title --pdf FILE`. Needs a
// QGuiApplication (for fonts), which may run without a screen.
class CommandLineReport
{
public:
    // The names of the eight reports: by-title ... lent-out.
    static QStringList names();

    // Writes the report `name` from `catalogueFile` into `pdfFile` and
    // returns the program's exit code: 0 when written, 1 when the catalogue
    // or the file failed, 2 for an unknown report name. What failed goes to
    // `errors`.
    static int write(const QString& catalogueFile, const QString& name, const QString& pdfFile,
                     QTextStream& errors);
};

} // namespace catalogue::reports
