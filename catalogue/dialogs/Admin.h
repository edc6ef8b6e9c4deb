#pragma once

#include <QDialog>
#include <QString>

namespace catalogue::data {
class DataSource;
class MovieTableModel;
} // namespace catalogue::data

namespace catalogue::dialogs {

class LookupGrid;

// `Admin`, the lookup list editor: one lookup table of the catalogue in an
// editable grid over a data source of its own, `Data1`. Entries are changed
// in place, appended in the blank last row and deleted with "Delete".
// "Close" stores an edit still open, asks for the main window's lists to be
// read again and closes; the title bar's close box only closes.
class Admin : public QDialog
{
    Q_OBJECT

public:
    // The editor on table `tableName` of the catalogue file.
    Admin(const QString& catalogueFile, const QString& tableName, QWidget* parent = nullptr);

    // Opens the table. When it cannot be read the user is told so and false
    // comes back; the editor is then not to be shown.
    bool load();

    LookupGrid& grid() const { return *m_grid; }
    data::MovieTableModel* model() const { return m_model; }

signals:
    // "Close" was pressed: the lists fed by the lookup tables are out of date.
    void listsChanged();

private:
    void deleteCurrentEntry();
    void closeAndRefresh();

    QString m_catalogueFile;
    QString m_tableName;
    data::DataSource* m_data;
    data::MovieTableModel* m_model = nullptr;
    LookupGrid* m_grid;
};

} // namespace catalogue::dialogs
