#pragma once

#include <functional>
#include <QHash>
#include <QObject>

class QAction;
class QToolBar;

namespace catalogue::main {

// `Toolbar1`: nine buttons numbered 1 to 9 from the left, button 2 a
// separator, each of the others with its tooltip and a 16 x 16 picture. A
// click runs the command set for its number; a button without a command yet
// does nothing.
class MainToolbar : public QObject
{
    Q_OBJECT

public:
    static constexpr int kButtonCount = 9;

    explicit MainToolbar(QToolBar& bar, QObject* parent = nullptr);

    // Button `number` (1 to 9); nullptr for any other number.
    QAction* button(int number) const;
    void setCommand(int number, std::function<void()> command);
    // What a click on button `number` does: the numbers 1, 3, 4, 5, 6, 7, 8
    // and 9 each have their command, and no other number does anything.
    void dispatch(int number) const;

private:
    QList<QAction*> m_buttons;
    QHash<int, std::function<void()>> m_commands;
};

} // namespace catalogue::main
