// Sets up the form made in Qt Designer and prints the groups and items its
// bar shows, one group a line; fails when the bar has no control.
#include "ui_FilterWindow.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    Ui::FilterWindow ui;
    ui.setupUi(&window);
    QTextStream out(stdout);
    for (int group = 1; group <= ui.filterBar->groupCount(); ++group) {
        out << ui.filterBar->groupCaption(group) << ':';
        for (int item = 1; item <= ui.filterBar->itemCount(group); ++item)
            out << ' ' << ui.filterBar->itemCaption(group, item);
        out << '\n';
    }
    return ui.filterBar->isAvailable() ? 0 : 1;
}
