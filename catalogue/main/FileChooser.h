#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace catalogue::main {

// The program's Open dialogs. A file type is a description, shown as it is
// written, and the patterns it lists; names match without regard to case.
//
// Tests answer choosers one at a time, as they answer message boxes: after
// answerInTests() no dialog is shown; each takes the next queued answer (a
// path, or an empty string for Cancel), and a chooser with no answer queued
// stops the test program.
class FileChooser
{
public:
    struct FileType
    {
        QString description;
        QStringList patterns;
    };
    // What a chooser was asked to show, for tests to read.
    struct Request
    {
        QString title;
        QString folder;
        QList<FileType> types;
    };

    // The full path of the chosen file; empty when the user cancelled.
    static QString openFile(QWidget* parent, const QString& title, const QString& folder,
                            const QList<FileType>& types);

    static void answerInTests();
    static void queueAnswer(const QString& path);
    static int queuedAnswers();
    static Request lastRequest();
};

} // namespace catalogue::main
