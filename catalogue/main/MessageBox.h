#pragma once

#include <optional>
#include <QString>

class QWidget;

namespace catalogue::main {

// The program's message boxes: title "Reelhaus Movies", no icon. Tests set an
// automatic answer so that no box ever waits for a person; the text of the
// last box is kept for them to check.
class MessageBox
{
public:
    enum class Answer { Ok, Yes, No };

    static void information(QWidget* parent, const QString& text);
    static Answer question(QWidget* parent, const QString& text);

    // While set, boxes are not shown and return this answer at once.
    static void setAutoAnswer(std::optional<Answer> answer);
    static QString lastText();
    static void clearLastText();

private:
    static Answer ask(QWidget* parent, const QString& text, bool yesNo);
};

} // namespace catalogue::main
