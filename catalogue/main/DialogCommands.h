#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace catalogue::dialogs {
class Admin;
class Find;
class frmAbout;
} // namespace catalogue::dialogs

namespace catalogue::main {

class MainWindow;

// The main window's commands that open a dialog: Tools > Search and the
// toolbar's "Find" show the search dialog, the four entries under
// Tools > Admin and the details panel's four "..." buttons the lookup list
// editor on their table, Help > About the about box. It keeps what the
// program remembers across openings of the dialogs.
class DialogCommands : public QObject
{
    Q_OBJECT

public:
    explicit DialogCommands(MainWindow& main);

    // The search dialog, shown or brought to the front.
    dialogs::Find* showSearch();
    // The lookup list editor on `tableName`, modal; nullptr when the table
    // could not be read (the user has been told).
    dialogs::Admin* editLookupList(const QString& tableName);
    // The about box, shown or brought to the front.
    dialogs::frmAbout* showAbout();

    // The condition of the last search, kept while the program runs.
    QString searchCriteria() const { return m_searchCriteria; }

private:
    void connectAdminCommands();

    MainWindow& m_main;
    QString m_searchCriteria; // SearchCriteria
    QString m_adminTableName; // AdminTableName
    QPointer<dialogs::Find> m_find;
    QPointer<dialogs::frmAbout> m_about;
};

} // namespace catalogue::main
