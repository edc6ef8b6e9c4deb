#pragma once

#include <cstdint>
#include <optional>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace platform {

// The common dialogs of design tools and pages: a file to open, a colour, a
// message with OK and a question. Each gives back what the person chose and
// reports a cancel on its own.
//
// Tests answer dialogs one at a time: after answerInTests() no dialog is
// shown; each takes the next queued answer, and a dialog with no answer
// queued, or with an answer of another kind, stops the test program, so a
// dialog nobody expected never passes unnoticed.
class CommonDialog
{
public:
    enum class Choice { Yes, No, Cancel };
    // A type of file an Open dialog offers: its description, shown as it is
    // written, and the patterns it lists; names match without regard to case.
    struct FileType
    {
        QString description;
        QStringList patterns;
    };
    // What the last Open dialog was asked to show, for tests to read.
    struct FileRequest
    {
        QString title;
        QString folder;
        QList<FileType> types;
    };

    // The file chosen to open, with no filter and no title of its own; empty
    // when cancelled.
    static QString openFileName(QWidget* parent);
    // The full path of the file chosen to open, from `folder`, offering the
    // types in their order; empty when cancelled.
    static QString openFileName(QWidget* parent, const QString& title, const QString& folder,
                                const QList<FileType>& types);
    static FileRequest lastFileRequest();
    // The file name to save under, starting at `suggested`; empty when cancelled.
    static QString saveFileName(QWidget* parent, const QString& title, const QString& suggested,
                                const QString& filter);
    // The chosen colour as an OLE colour (0x00BBGGRR), nothing when cancelled.
    static std::optional<uint32_t> chooseColor(QWidget* parent);
    // A message with an OK button only and no icon.
    static void message(QWidget* parent, const QString& title, const QString& text);
    // Yes, No and, when `withCancel`, Cancel.
    static Choice question(QWidget* parent, const QString& title, const QString& text,
                           bool withCancel);

    static void answerInTests();
    // An empty name answers a file dialog as cancelled.
    static void queueFileName(const QString& fileName);
    // Nothing answers a colour dialog as cancelled.
    static void queueColor(std::optional<uint32_t> color);
    static void queueOk();
    static void queueChoice(Choice choice);
    // Answers queued and not yet taken by a dialog.
    static int queuedAnswers();
    // The text of the last message or question, shown or answered.
    static QString lastText();
};

} // namespace platform
