/*
 * Runs one callback whenever a watched field loses the focus, working as an event filter that sees
 * the event before the field does and then lets it through.
 */
#include "catalogue/main/FieldLeaveWatcher.h"

#include <QFocusEvent>
#include <QWidget>

namespace catalogue::main {

FieldLeaveWatcher::FieldLeaveWatcher(std::function<void()> onLeave, QObject* parent)
    : QObject(parent), m_onLeave(std::move(onLeave))
{}

void FieldLeaveWatcher::watch(QWidget* field)
{
    field->installEventFilter(this);
}

bool FieldLeaveWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        m_onLeave();
    return QObject::eventFilter(watched, event);
}

} // namespace catalogue::main
