#pragma once

#include <functional>
#include <QLocale>
#include <QString>

class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace catalogue::reports {

class ReportDocument;

// Puts the pages of a filled report on paper or into a PDF file, one page at
// a time, so that a report of any length takes the memory of one page.
class ReportOutput
{
public:
    // Told after each page; returning false stops the output.
    using Progress = std::function<bool(int pagesDone, int pageCount)>;

    // Writes every page to `file`. The file is replaced only when the whole
    // report is written: a failure or a stop leaves what was there. Returns
    // false when stopped; throws ReportError when the file cannot be written
    // and data::DataError when a row cannot be read.
    static bool writePdf(const ReportDocument& document, const QString& file, const QString& title,
                         const QLocale& locale = QLocale(), const Progress& progress = {});

    // Prints the pages the printer's range names (all when it names none),
    // laid out on the printer's paper. Returns false when stopped; throws as
    // writePdf does.
    static bool print(const ReportDocument& document, QPrinter& printer,
                      const QLocale& locale = QLocale(), const Progress& progress = {});

private:
    // Begins `painter` on `device` and paints pages `first` to `last`;
    // false when stopped. The caller ends the painter.
    static bool paintPages(const ReportDocument& document, QPagedPaintDevice& device,
                           QPainter& painter, int first, int last, const QLocale& locale,
                           const Progress& progress);
};

} // namespace catalogue::reports
