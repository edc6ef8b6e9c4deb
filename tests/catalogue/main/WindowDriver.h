#pragma once

#include "catalogue/main/DetailsPanel.h"
#include "catalogue/main/MainWindow.h"

#include <memory>
#include <QString>

// Opens the main window on a program folder the way the program does, shows
// it, makes it the active window and drives it through its real widgets.
class WindowDriver
{
public:
    explicit WindowDriver(const QString& programFolder);
    WindowDriver(const QString& programFolder, const catalogue::data::CatalogueLocation& catalogue);
    ~WindowDriver();

    bool isOpen() const { return m_opened; }
    catalogue::main::MainWindow& window() const { return *m_window; }
    const catalogue::main::DetailsControls& controls() const;

    // A click on the grid's cell, as the user moves to another movie.
    void clickCell(int row, int column = 0) const;
    // A click on the record selector of a row: the whole row is selected.
    void clickRecordSelector(int row) const;
    // A click into a field, giving it the focus.
    void clickInto(QWidget* field) const;
    // Chooses a menu entry with the keyboard, as a user does: Alt and the
    // menu's access key, then the access key of each entry in turn.
    void chooseFromMenu(Qt::Key menu, std::initializer_list<Qt::Key> entries) const;
    // Leaves the window and comes back to it, as after closing a dialog.
    bool reactivate() const;
    // The user switches to another program and back: the program loses and
    // regains the focus without any other window of its own in between.
    bool returnFromAnotherProgram() const;
    // What a status panel says in full, also when its text is cut to fit.
    QString panelText(int panel) const;

private:
    std::unique_ptr<catalogue::main::MainWindow> m_window;
    bool m_opened = false;
};
