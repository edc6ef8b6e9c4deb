/*
 * Builds the menu tree on the bar it is given: File with a Print submenu, Edit, Tools with an
 * Admin submenu, and Help. Each menu is created under the bar or menu that holds it, then filled
 * and attached. Nothing is connected here; other code looks the entries up by object name, so
 * renaming one breaks that lookup.
 */
#include "catalogue/main/MainMenus.h"

#include <QMenu>
#include <QMenuBar>

namespace catalogue::main {

namespace {

struct Entry
{
    const char* name;
    // An & marks the letter that works as the entry's keyboard mnemonic.
    const char* caption;
};

QMenu* menu(QWidget& parent, const char* name, const char* caption)
{
    // Adding a menu to a bar or menu does not pass ownership, so this parent deletes it. It also
    // lets findChild on the window reach the entries.
    auto* result = new QMenu(QString::fromUtf8(caption), &parent);
    result->setObjectName(QString::fromLatin1(name));
    return result;
}

void addEntries(QMenu& target, std::initializer_list<Entry> entries)
{
    for (const Entry& entry : entries)
        target.addAction(QString::fromUtf8(entry.caption))
            ->setObjectName(QString::fromLatin1(entry.name));
}

} // namespace

void MainMenus::build(QMenuBar& bar)
{
    QMenu* file = menu(bar, "File", "&File");
    QMenu* print = menu(*file, "Print", "P&rint");
    addEntries(*print, {{"pbt", "By Title"},
                        {"pbg", "By Genre"},
                        {"pbl", "By Location"},
                        {"pgr", "By Rating"},
                        {"pbm", "By Media"},
                        {"pbmr", "By MyRating"},
                        {"bmn", "By Movie No."},
                        {"lo", "Lent Out"}});
    file->addMenu(print);
    addEntries(*file, {{"Exit", "E&xit"}});
    bar.addMenu(file);

    QMenu* edit = menu(bar, "edit", "E&dit");
    addEntries(*edit, {{"addnew", "&Add New"}, {"Delete", "&Delete"}});
    bar.addMenu(edit);

    QMenu* tools = menu(bar, "Tools", "Too&ls");
    addEntries(*tools, {{"Search", "&Search"}});
    QMenu* admin = menu(*tools, "mnuAdmin", "A&dmin");
    addEntries(*admin, {{"mnuRating", "Edit Ra&ting"},
                        {"mnuGenre", "Edit Genr&e"},
                        {"mnuPicFormat", "Edir &Picture Format"},
                        {"mnuAudioFormat", "Edit Au&dio Format"}});
    tools->addMenu(admin);
    bar.addMenu(tools);

    QMenu* help = menu(bar, "help", "&Help");
    addEntries(*help, {{"topics", "Help &Topics"}, {"about", "Abou&t"}});
    bar.addMenu(help);
}

} // namespace catalogue::main
