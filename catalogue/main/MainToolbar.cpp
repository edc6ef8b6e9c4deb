/*
 * Fills the tool bar from a table and runs a replaceable command for each numbered button. A click
 * goes from the action's signal to dispatch(), which looks the command up at that moment, so
 * setCommand() may be called before or after, and a second call replaces the first.
 */
#include "catalogue/main/MainToolbar.h"

#include <QAction>
#include <QIcon>
#include <QToolBar>

// The pictures live in a static library, whose resources are registered only
// when asked for by name.
static void registerToolbarPictures()
{
    // The macro must be expanded outside any namespace, hence a global function.
    Q_INIT_RESOURCE(maintoolbar);
}

namespace catalogue::main {

namespace {

struct ButtonLook
{
    const char* toolTip; // nullptr for the separator
    const char* picture;
};

// Button n is entry n - 1, so the order here fixes the numbers used by setCommand().
constexpr ButtonLook kButtons[MainToolbar::kButtonCount] = {
    {"Print by Title", "print"},
    {nullptr, nullptr},
    {"Add New", "add"},
    {"Delete", "delete"},
    {"Find", "find"},
    {"Sort Ascending", "sort-ascending"},
    {"Sort Descending", "sort-descending"},
    {"IMDb", "lookup"},
    {"Help", "help"},
};

constexpr int kDispatched[] = {1, 3, 4, 5, 6, 7, 8, 9};

} // namespace

MainToolbar::MainToolbar(QToolBar& bar, QObject* parent) : QObject(parent)
{
    registerToolbarPictures();
    for (int number = 1; number <= kButtonCount; ++number) {
        const ButtonLook& look = kButtons[number - 1];
        if (!look.toolTip) {
            // The separator takes its place in the list too; without it button(3) would return the
            // action of button 4.
            m_buttons.append(bar.addSeparator());
            continue;
        }
        const QString toolTip = QString::fromUtf8(look.toolTip);
        QAction* button = bar.addAction(
            QIcon(QStringLiteral(":/toolbar/%1.png").arg(QLatin1String(look.picture))), toolTip);
        button->setToolTip(toolTip);
        connect(button, &QAction::triggered, this, [this, number] { dispatch(number); });
        m_buttons.append(button);
    }
}

QAction* MainToolbar::button(int number) const
{
    return number >= 1 && number <= kButtonCount ? m_buttons[number - 1] : nullptr;
}

void MainToolbar::setCommand(int number, std::function<void()> command)
{
    m_commands.insert(number, std::move(command));
}

void MainToolbar::dispatch(int number) const
{
    for (const int dispatched : kDispatched) {
        if (number != dispatched)
            continue;
        // A number without a command yields an empty function, which tests false.
        if (const auto command = m_commands.value(number))
            command();
        return;
    }
}

} // namespace catalogue::main
