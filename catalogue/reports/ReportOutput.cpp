/*
 * Sends a document's pages to a PDF file or a printer through one shared loop, paintPages. Both
 * callers own the painter and pass it in, so that each can undo its output in the right order when
 * the progress callback asks to stop. Layout units are twips throughout, and the loop scales them
 * to the device's resolution.
 */
#include "catalogue/reports/ReportOutput.h"

#include "catalogue/reports/ReportDocument.h"
#include "catalogue/reports/ReportError.h"
#include "catalogue/reports/ReportLayout.h"
#include "catalogue/reports/ReportPainter.h"
#include "catalogue/reports/ReportPaper.h"

#include <algorithm>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace catalogue::reports {

namespace {

// One device unit is one twip: the layouts' unit.
constexpr int kTwipsPerInch = 1440;

QString couldNotWrite(const QString& file, const QString& reason)
{
    return QStringLiteral("Could not write the PDF file \"%1\": %2")
        .arg(QDir::toNativeSeparators(file), reason);
}

} // namespace

bool ReportOutput::writePdf(const ReportDocument& document, const QString& file,
                            const QString& title, const QLocale& locale, const Progress& progress)
{
    // Writes to a temporary file that takes the place of `file` only on commit(); leaving by an
    // exception drops it.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        throw ReportError(couldNotWrite(
            file, out.errorString() + QStringLiteral(". Choose a folder you may write to.")));
    {
        // The inner block ends the painter and then the writer before commit(), because the end of
        // the PDF is written only when painting finishes.
        QPdfWriter pdf(&out);
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("Reelhaus Movies"));
        pdf.setResolution(kTwipsPerInch);
        pdf.setPageLayout(document.pageLayout());
        QPainter painter;
        if (!paintPages(document, pdf, painter, 0, document.pageCount() - 1, locale, progress)) {
            // Ended first, so that the writer has finished with `out` when the writing is
            // cancelled.
            painter.end();
            out.cancelWriting();
            return false;
        }
    }
    if (!out.commit())
        throw ReportError(couldNotWrite(
            file, out.errorString() + QStringLiteral(". Check that the disk has room.")));
    return true;
}

bool ReportOutput::print(const ReportDocument& shown, QPrinter& printer, const QLocale& locale,
                         const Progress& progress)
{
    // The printer's paper may differ from the paper shown, so the pages are broken anew and their
    // count can change.
    const ReportDocument document =
        shown.laidOutOn(ReportPaper::layout(printer.pageLayout().pageSize(), shown.layout().width));
    if (!printer.setPageLayout(document.pageLayout()))
        throw ReportError(QStringLiteral("The printer \"%1\" does not take the report's page "
                                         "margins of one inch. Choose another printer or paper.")
                              .arg(printer.printerName()));
    int first = 0;
    int last = document.pageCount() - 1;
    // Printer pages count from 1, indexes from 0, and a fromPage() of 0 means that no range was
    // set. Pages 3 to 5 of a report of 4 give first = 2 and last = 3, so two pages are printed.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::min(printer.fromPage() - 1, last);
        last = std::clamp(printer.toPage() - 1, first, last);
    }
    QPainter painter;
    if (!paintPages(document, printer, painter, first, last, locale, progress)) {
        // Before the painter ends, while the job can still be called back.
        printer.abort();
        return false;
    }
    return true;
}

bool ReportOutput::paintPages(const ReportDocument& document, QPagedPaintDevice& device,
                              QPainter& painter, int first, int last, const QLocale& locale,
                              const Progress& progress)
{
    if (!painter.begin(&device))
        throw ReportError(QStringLiteral("The report could not be started on the printer or "
                                         "file. Check the printer, or the folder of the file."));
    ReportPainter pages(locale);
    const int count = last - first + 1;
    for (int index = first; index <= last; ++index) {
        // begin() has already opened the first sheet, so a new one is needed only from the second
        // page on.
        if (index > first)
            device.newPage();
        // The origin is the top-left corner inside the margins.
        painter.resetTransform();
        // At 600 dots per inch the factor is 600 / 1440, so 1440 twips cover 600 dots. Without the
        // reset above, the factors would multiply from page to page.
        painter.scale(device.logicalDpiX() / double(kTwipsPerInch),
                      device.logicalDpiY() / double(kTwipsPerInch));
        pages.paintPage(painter, document, index);
        // Counts within the printed range: for pages 3 to 4 it reports 1 of 2, then 2 of 2. A
        // false after the last page still counts as a stop.
        if (progress && !progress(index - first + 1, count))
            return false;
    }
    return true;
}

} // namespace catalogue::reports
