/*
 * Every box goes through ask(), which records the text and title and then either runs a modal box
 * or takes an answer from a queue. The recorded texts, the queue and the test switch are shared by
 * the whole program.
 */
#include "catalogue/main/MessageBox.h"

#include <QMessageBox>
#include <QQueue>

namespace catalogue::main {

namespace {

const QString kTitle = QStringLiteral("Reelhaus Movies");

// Nothing here sets this back, so once switched on it holds for the rest of the run.
bool answeringInTests = false;
QQueue<MessageBox::Answer> queuedTestAnswers;
QString lastShownText;
QString lastShownTitle;

} // namespace

void MessageBox::information(QWidget* parent, const QString& text)
{
    ask(parent, text, kTitle, false);
}

void MessageBox::information(QWidget* parent, const QString& text, const QString& title)
{
    ask(parent, text, title, false);
}

MessageBox::Answer MessageBox::question(QWidget* parent, const QString& text)
{
    return ask(parent, text, kTitle, true);
}

void MessageBox::answerBoxesInTests()
{
    answeringInTests = true;
}

void MessageBox::queueAnswer(Answer answer)
{
    queuedTestAnswers.enqueue(answer);
}

int MessageBox::queuedAnswers()
{
    return int(queuedTestAnswers.size());
}

QString MessageBox::lastText()
{
    return lastShownText;
}

QString MessageBox::lastTitle()
{
    return lastShownTitle;
}

void MessageBox::clearLastText()
{
    lastShownText.clear();
    lastShownTitle.clear();
}

MessageBox::Answer MessageBox::ask(QWidget* parent, const QString& text, const QString& title,
                                   bool yesNo)
{
    // Recorded before the branch, so both ways of answering leave the same trace.
    lastShownText = text;
    lastShownTitle = title;
    if (answeringInTests)
        return takeQueuedAnswer(text, yesNo);
    QMessageBox box(QMessageBox::NoIcon, title, text,
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    const int pressed = box.exec();
    if (!yesNo)
        return Answer::Ok;
    // Closing a question without pressing Yes, for instance with Escape, counts as No.
    return pressed == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

MessageBox::Answer MessageBox::takeQueuedAnswer(const QString& text, bool yesNo)
{
    // qFatal() ends the program, so dequeue() below never meets an empty queue.
    if (queuedTestAnswers.isEmpty())
        qFatal("A message box came up with no answer queued: %s", qPrintable(text));
    const Answer answer = queuedTestAnswers.dequeue();
    // Equal sides mean a mismatch: a question given Ok compares true with true, an OK box given
    // Yes false with false.
    if (yesNo == (answer == Answer::Ok))
        qFatal("A message box got an answer of the wrong kind: %s", qPrintable(text));
    return answer;
}

} // namespace catalogue::main
