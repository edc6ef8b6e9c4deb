#include "catalogue/main/MessageBox.h"

#include <QMessageBox>

namespace catalogue::main {

namespace {

const QString kTitle = QStringLiteral("Reelhaus Movies");

std::optional<MessageBox::Answer> autoAnswer;
QString lastShownText;

} // namespace

void MessageBox::information(QWidget* parent, const QString& text)
{
    ask(parent, text, false);
}

MessageBox::Answer MessageBox::question(QWidget* parent, const QString& text)
{
    return ask(parent, text, true);
}

void MessageBox::setAutoAnswer(std::optional<Answer> answer)
{
    autoAnswer = answer;
}

QString MessageBox::lastText()
{
    return lastShownText;
}

void MessageBox::clearLastText()
{
    lastShownText.clear();
}

MessageBox::Answer MessageBox::ask(QWidget* parent, const QString& text, bool yesNo)
{
    lastShownText = text;
    if (autoAnswer)
        return *autoAnswer;
    QMessageBox box(QMessageBox::NoIcon, kTitle, text,
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    const int pressed = box.exec();
    if (!yesNo)
        return Answer::Ok;
    return pressed == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

} // namespace catalogue::main
