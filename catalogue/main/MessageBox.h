#pragma once

#include <QString>

class QWidget;

namespace catalogue::main {

// The program's message boxes: title "Reelhaus Movies" unless a box names
// another, no icon.
//
// Tests answer boxes one at a time: after answerBoxesInTests() no box is
// shown; each box takes the next queued answer, and a box with no answer
// queued, or with an answer of the wrong kind (Yes or No for an OK box, OK
// for a question), stops the test program with the box's text, so a box
// nobody expected can never pass unnoticed.
class MessageBox
{
public:
    enum class Answer { Ok, Yes, No };

    static void information(QWidget* parent, const QString& text);
    // An OK box whose title bar shows `title` in place of the program's title.
    static void information(QWidget* parent, const QString& text, const QString& title);
    static Answer question(QWidget* parent, const QString& text);

    static void answerBoxesInTests();
    static void queueAnswer(Answer answer);
    // Answers queued and not yet taken by a box.
    static int queuedAnswers();
    // The text and the title of the last box, shown or answered.
    static QString lastText();
    static QString lastTitle();
    static void clearLastText();

private:
    static Answer ask(QWidget* parent, const QString& text, const QString& title, bool yesNo);
    static Answer takeQueuedAnswer(const QString& text, bool yesNo);
};

} // namespace catalogue::main
