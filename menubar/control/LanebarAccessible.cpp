/*
 * Presents the bar to assistive tools as one flat row of children, group headers first and then
 * the open group's items. The number of children is worked out from the bar's state at each call,
 * while child() makes a part on first request and keeps its id in m_parts. A part stands for a
 * position, not for a particular header or item.
 */
#include "menubar/control/LanebarAccessible.h"

#include "menubar/control/Lanebar.h"
#include "menubar/control/LanebarAccessiblePart.h"

namespace lanebar {

namespace {

// Null for other objects lets Qt go on to its other factories.
QAccessibleInterface* lanebarFactory(const QString&, QObject* object)
{
    auto* bar = qobject_cast<Lanebar*>(object);
    return bar ? new LanebarAccessible(*bar) : nullptr;
}

} // namespace

LanebarAccessible::LanebarAccessible(Lanebar& bar)
    : QAccessibleWidget(&bar, QAccessible::Pane), m_bar(bar)
{}

// The parts have no QObject whose end would make Qt drop them.
LanebarAccessible::~LanebarAccessible()
{
    for (const QAccessible::Id id : std::as_const(m_parts))
        QAccessible::deleteAccessibleInterface(id);
}

void LanebarAccessible::install()
{
    // A static local is initialised once, so repeated calls install one factory.
    static const bool installed = [] {
        QAccessible::installFactory(lanebarFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

int LanebarAccessible::childCount() const
{
    const MenuGroup* open = m_bar.state().openGroup();
    // With 3 groups and 4 items in the open one, children 0 to 2 are headers and 3 to 6 items.
    return m_bar.state().MenuGroupCount() + (open ? open->ItemCount() : 0);
}

QAccessibleInterface* LanebarAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    const auto known = m_parts.constFind(index);
    if (known != m_parts.constEnd())
        return QAccessible::accessibleInterface(*known);
    auto* part = new LanebarAccessiblePart(m_bar, const_cast<LanebarAccessible*>(this), index);
    m_parts.insert(index, QAccessible::registerAccessibleInterface(part));
    return part;
}

int LanebarAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    for (auto part = m_parts.constBegin(); part != m_parts.constEnd(); ++part) {
        // A part stays in m_parts after the bar shrinks, so one now past the end counts as no
        // child.
        if (QAccessible::accessibleInterface(part.value()) == child)
            return part.key() < childCount() ? part.key() : -1;
    }
    return -1;
}

QAccessibleInterface* LanebarAccessible::childAt(int x, int y) const
{
    for (int index = 0; index < childCount(); ++index) {
        QAccessibleInterface* part = child(index);
        if (part->rect().contains(x, y))
            return part;
    }
    return nullptr;
}

} // namespace lanebar
