/*
 * Connects the menu entries, the toolbar's find button and the "..." buttons of the details panel
 * to the search, lookup list and about dialogs. The search and about dialogs are kept in members
 * and brought forward again while they exist; a list editor is made anew for each call. All of
 * them are children of the main window.
 */
#include "catalogue/main/DialogCommands.h"

#include "catalogue/data/DataSource.h"
#include "catalogue/dialogs/Admin.h"
#include "catalogue/dialogs/Find.h"
#include "catalogue/dialogs/frmAbout.h"
#include "catalogue/main/MainToolbar.h"
#include "catalogue/main/MainWindow.h"
#include "catalogue/main/MovieBrowsing.h"

#include <QAction>
#include <QPushButton>

namespace catalogue::main {

namespace {

constexpr int kFindButton = 5;

// Each lookup table, with the menu entry and the details panel's button that
// open it in the editor.
struct LookupList
{
    const char* table;
    const char* menuEntry;
    const char* button;
};

constexpr LookupList kLookupLists[] = {
    {"Picture Format", "mnuPicFormat", "Command3"},
    {"Audio Format", "mnuAudioFormat", "Command4"},
    {"Rating", "mnuRating", "Command5"},
    {"Catagories", "mnuGenre", "Command6"},
};

// A dialog that is open already comes to the front.
template <typename Dialog> Dialog* showInFront(Dialog* dialog)
{
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

} // namespace

DialogCommands::DialogCommands(MainWindow& main) : QObject(&main), m_main(main)
{
    // The actions and buttons are found by object name, so the main window must have created them,
    // and its toolbar, before this object is constructed. A name that is not found leaves its
    // command unconnected.
    connect(main.findChild<QAction*>(QStringLiteral("Search")), &QAction::triggered, this,
            &DialogCommands::showSearch);
    main.browsing().toolbar().setCommand(kFindButton, [this] { showSearch(); });
    connect(main.findChild<QAction*>(QStringLiteral("about")), &QAction::triggered, this,
            &DialogCommands::showAbout);
    connectAdminCommands();
}

void DialogCommands::connectAdminCommands()
{
    for (const LookupList& list : kLookupLists) {
        const QString table = QString::fromLatin1(list.table);
        // The table name is captured by value, because the loop's variable is gone by the time the
        // command runs.
        const auto edit = [this, table] {
            editLookupList(table);
        };
        connect(m_main.findChild<QAction*>(QString::fromLatin1(list.menuEntry)),
                &QAction::triggered, this, edit);
        connect(m_main.findChild<QPushButton*>(QString::fromLatin1(list.button)),
                &QPushButton::clicked, this, edit);
    }
}

dialogs::Find* DialogCommands::showSearch()
{
    if (!m_find)
        m_find = new dialogs::Find(m_main.movies(), m_searchCriteria, &m_main);
    return showInFront(m_find.data());
}

dialogs::Admin* DialogCommands::editLookupList(const QString& tableName)
{
    m_adminTableName = tableName;
    auto* admin = new dialogs::Admin(m_main.movies().databaseName(), m_adminTableName, &m_main);
    // The lists are loaded before anything is shown. On failure the editor is deleted and the
    // caller gets null, so the result has to be checked before use.
    if (!admin->load()) {
        delete admin;
        return nullptr;
    }
    connect(admin, &dialogs::Admin::listsChanged, &m_main, &MainWindow::refreshLookupLists);
    // Modal to the whole program, without blocking the caller until it closes.
    admin->setWindowModality(Qt::ApplicationModal);
    return showInFront(admin);
}

dialogs::frmAbout* DialogCommands::showAbout()
{
    // The box is created only while m_about is null; otherwise the existing one is brought
    // forward.
    if (!m_about)
        m_about = new dialogs::frmAbout(&m_main);
    return showInFront(m_about.data());
}

} // namespace catalogue::main
