#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QStatusBar;
class QTimer;

namespace catalogue::main {

// The three panels of the main window's status bar: the program's name and
// version, the movie count, and today's date, which the panels keep current.
// A problem the user must know about (a movie that could not be saved) is
// shown in place of the first panel's text until the next all-clear; a
// notice, such as where a new catalogue was made or which server the
// catalogue is on, until a problem takes its place. The panel shows what
// fits, and its tooltip the whole text.
class StatusPanels : public QObject
{
    Q_OBJECT

public:
    explicit StatusPanels(QStatusBar& bar);

    static QString programCaption() { return QStringLiteral("Reelhaus Movie Collection  v 1.5.3"); }

    QLabel* panel(int number) const; // 1 to 3
    void setCount(const QString& text);
    void showProblem(const QString& text);
    void showNotice(const QString& text);
    void clearProblem();
    bool showsProblem() const { return m_showsProblem; }

private:
    void showToday();
    void showInFirstPanel(const QString& text);

    QLabel* m_panels[3] = {};
    QTimer* m_clock;
    bool m_showsProblem = false;
};

} // namespace catalogue::main
