#pragma once

class QMenuBar;

namespace catalogue::main {

// The menus of the main window. Each menu and entry carries its own short
// name as object name ("File", "pbt", "addnew", "mnuGenre"), by which the
// window and later commands find the entry to attach to.
class MainMenus
{
public:
    static void build(QMenuBar& bar);
};

} // namespace catalogue::main
