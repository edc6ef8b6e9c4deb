#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace catalogue::reports {

// The system dialogs of the report window: the file chooser of "Export PDF…"
// and the print dialog of "Print…".
//
// Tests answer them one at a time: after answerDialogsInTests() no dialog is
// shown; each takes the next queued answer, and a dialog with no answer
// queued, or with an answer meant for the other dialog, stops the test
// program, so a dialog nobody expected never passes unnoticed.
class ReportDialogs
{
public:
    // The PDF file the user chose, or an empty text when cancelled.
    static QString choosePdfFile(QWidget* parent, const QString& suggestedFile);
    // Shows the print dialog for `printer` and a report of `pageCount`
    // pages; true when the user chose to print.
    static bool choosePrinter(QWidget* parent, QPrinter& printer, int pageCount);

    static void answerDialogsInTests();
    // The file the next file chooser returns; empty to cancel it.
    static void queuePdfFile(const QString& file);
    // The next print dialog prints into this PDF file (as printing to a file
    // does); empty to cancel it.
    static void queuePrintToFile(const QString& file);
    // Answers queued and not yet taken by a dialog.
    static int queuedAnswers();
};

} // namespace catalogue::reports
