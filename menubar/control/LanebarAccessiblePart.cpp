/*
 * Describes one header or item of the bar to assistive tools and lets them press it. A part keeps
 * only its child index and looks everything else up in the bar's state at each call, so the same
 * part can turn from header to item, or become invalid, when groups or items change. Queries check
 * isValid() before they index into the groups or items.
 */
#include "menubar/control/LanebarAccessiblePart.h"

#include "menubar/control/Lanebar.h"
#include "menubar/control/LanebarGeometry.h"
#include "menubar/control/LanebarInteraction.h"
#include "menubar/control/LanebarSurface.h"
#include "platform/Twips.h"

#include <QWindow>

namespace lanebar {

namespace {

// Finds the surface by its object name, so that name must stay "picMenu"; the result is
// dereferenced without a test.
const LanebarSurface& surfaceOf(const Lanebar& bar)
{
    return *bar.findChild<LanebarSurface*>(QStringLiteral("picMenu"));
}

} // namespace

LanebarAccessiblePart::LanebarAccessiblePart(Lanebar& bar, QAccessibleInterface* parent,
                                             int childIndex)
    : m_bar(bar), m_parent(parent), m_childIndex(childIndex)
{}

bool LanebarAccessiblePart::isHeader() const
{
    return m_childIndex < m_bar.state().MenuGroupCount();
}

// Turns the zero-based child index into the one-based number the state uses, where slot 0 is the
// spare. With 3 groups, child 2 is header 3 and child 4 is item 4 - 3 + 1 = 2.
int LanebarAccessiblePart::number() const
{
    return isHeader() ? m_childIndex + 1 : m_childIndex - m_bar.state().MenuGroupCount() + 1;
}

// Means something for items only. With a ScrollOffset of 3, item 5 is at position 2 and item 3 at
// position 0, above the first visible slot.
int LanebarAccessiblePart::visiblePosition() const
{
    const MenuGroup* open = m_bar.state().openGroup();
    return number() - (open ? open->ScrollOffset : 0);
}

bool LanebarAccessiblePart::isValid() const
{
    if (isHeader())
        return true;
    const MenuGroup* open = m_bar.state().openGroup();
    return open && number() <= open->ItemCount();
}

QWindow* LanebarAccessiblePart::window() const
{
    return m_bar.window()->windowHandle();
}

bool LanebarAccessiblePart::isShown(const LanebarGeometry& geometry) const
{
    // The redraw draws the whole slots and the one cut off below them.
    const int position = visiblePosition();
    // With 4 whole slots, positions 1 to 5 count as shown.
    return position >= 1 && position <= geometry.wholeSlots() + 1;
}

QString LanebarAccessiblePart::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid())
        return {};
    const LanebarState& state = m_bar.state();
    if (isHeader())
        return state.Groups[std::size_t(number())].Caption;
    return state.openGroup()->Items[std::size_t(number())].Caption;
}

QRect LanebarAccessiblePart::rect() const
{
    if (!isValid())
        return {};
    const LanebarSurface& surface = surfaceOf(m_bar);
    const LanebarGeometry geometry = LanebarGeometry::of(m_bar.state(), surface);
    QRectF twips;
    if (isHeader())
        twips = geometry.headerRect(number());
    else if (isShown(geometry))
        twips = geometry.itemRect(visiblePosition());
    else
        return {};
    // The geometry is in twips relative to the surface; the caller wants screen pixels.
    const QRect pixels(platform::Twips::toPixelsX(twips.x()), platform::Twips::toPixelsY(twips.y()),
                       platform::Twips::toPixelsX(twips.width()),
                       platform::Twips::toPixelsY(twips.height()));
    return pixels.translated(surface.mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role LanebarAccessiblePart::role() const
{
    return isHeader() ? QAccessible::PageTab : QAccessible::ListItem;
}

QAccessible::State LanebarAccessiblePart::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const LanebarState& bar = m_bar.state();
    if (isHeader()) {
        state.expandable = true;
        state.expanded = state.selected = number() == bar.MenuGroupIndex;
        return state;
    }
    state.selectable = true;
    state.selected = number() == bar.MenuItemIndex;
    // An item scrolled out of view remains a valid child and can still be selected.
    if (!isShown(LanebarGeometry::of(bar, surfaceOf(m_bar))))
        state.invisible = state.offscreen = true;
    return state;
}

void* LanebarAccessiblePart::interface_cast(QAccessible::InterfaceType type)
{
    // The cast has to name the action interface, as its base may lie at another address than the
    // part itself.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
}

QStringList LanebarAccessiblePart::actionNames() const
{
    return {pressAction()};
}

void LanebarAccessiblePart::doAction(const QString& actionName)
{
    // The item may have gone since the caller got this part, so validity is tested again.
    if (actionName != pressAction() || !isValid())
        return;
    // Goes through the interaction object rather than the property setters, so the press raises
    // the events a click does.
    if (isHeader())
        m_bar.interaction().openGroup(number());
    else
        m_bar.interaction().selectItem(number());
}

} // namespace lanebar
