/*
 * Asks for a PDF file or a printer, either through the real dialogs or from a queue of prepared
 * answers. answerDialogsInTests() switches to the queue, and nothing here switches back. Switch
 * and queue are shared by the whole program. Answers are taken first in, first out, so they must
 * be queued in the order in which the dialogs come up.
 */
#include "catalogue/reports/ReportDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QQueue>

namespace catalogue::reports {

namespace {

enum class DialogKind { PdfFile, Print };

struct QueuedAnswer
{
    DialogKind kind;
    QString file;
};

bool answeringInTests = false;
QQueue<QueuedAnswer> queuedTestAnswers;

QString takeQueuedFile(DialogKind kind, const char* dialog)
{
    // qFatal ends the program, so an unexpected dialog stops a test instead of waiting for a
    // click.
    if (queuedTestAnswers.isEmpty())
        qFatal("The %s came up with no answer queued", dialog);
    const QueuedAnswer answer = queuedTestAnswers.dequeue();
    if (answer.kind != kind)
        qFatal("The %s got an answer meant for another dialog", dialog);
    return answer.file;
}

QString withPdfSuffix(const QString& file)
{
    // An empty name means Cancel and must stay empty. "films" becomes "films.pdf", but "films.txt"
    // keeps its suffix.
    if (file.isEmpty() || !QFileInfo(file).suffix().isEmpty())
        return file;
    return file + QStringLiteral(".pdf");
}

} // namespace

QString ReportDialogs::choosePdfFile(QWidget* parent, const QString& suggestedFile)
{
    if (answeringInTests)
        return withPdfSuffix(takeQueuedFile(DialogKind::PdfFile, "PDF file chooser"));
    return withPdfSuffix(QFileDialog::getSaveFileName(
        parent, QStringLiteral("Export PDF"), suggestedFile, QStringLiteral("PDF files (*.pdf)")));
}

bool ReportDialogs::choosePrinter(QWidget* parent, QPrinter& printer, int pageCount)
{
    if (answeringInTests) {
        const QString file = takeQueuedFile(DialogKind::Print, "print dialog");
        // The queued answer prints to a PDF file instead of a printer; an empty name counts as
        // Cancel.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return !file.isEmpty();
    }
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print"));
    dialog.setMinMax(1, pageCount);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    return dialog.exec() == QDialog::Accepted;
}

void ReportDialogs::answerDialogsInTests()
{
    answeringInTests = true;
}

void ReportDialogs::queuePdfFile(const QString& file)
{
    queuedTestAnswers.enqueue({DialogKind::PdfFile, file});
}

void ReportDialogs::queuePrintToFile(const QString& file)
{
    queuedTestAnswers.enqueue({DialogKind::Print, file});
}

int ReportDialogs::queuedAnswers()
{
    return int(queuedTestAnswers.size());
}

} // namespace catalogue::reports
