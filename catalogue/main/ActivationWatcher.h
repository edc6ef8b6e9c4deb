#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace catalogue::main {

// Tells when a window becomes the program's active window: the first time,
// and whenever the user comes back to it from another window of the program
// (a dialog, the help window). Coming back from another program is not an
// activation: the program's last active window was this one all along.
class ActivationWatcher : public QObject
{
    Q_OBJECT

public:
    explicit ActivationWatcher(QWidget& window);

signals:
    void activated();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
    // The window of this program that was active last; while another program
    // is in front it stays what it was.
    QPointer<QWidget> m_lastActive;
};

} // namespace catalogue::main
