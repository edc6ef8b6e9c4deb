/*
 * Filters the events of the whole application and remembers which window was activated last, so
 * that activated() is emitted only when the watched window follows a different one.
 */
#include "catalogue/main/ActivationWatcher.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace catalogue::main {

ActivationWatcher::ActivationWatcher(QWidget& window) : QObject(&window), m_window(window)
{
    qApp->installEventFilter(this);
}

bool ActivationWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::WindowActivate || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* window = static_cast<QWidget*>(watched);
    // Menus, drop-down lists and tips are part of the window they open from.
    if (!window->isWindow() || window->windowType() == Qt::Popup ||
        window->windowType() == Qt::ToolTip)
        return QObject::eventFilter(watched, event);
    // Worked out before m_lastActive is overwritten. Two activations of the watched window in a
    // row give one signal, not two.
    const bool cameBack = window == &m_window && m_lastActive != window;
    m_lastActive = window;
    if (cameBack)
        emit activated();
    return QObject::eventFilter(watched, event);
}

} // namespace catalogue::main
