/*
 * Forwards each call to the widget after testing its pointer, so a late call gets a default QFont,
 * a null QString or no signal rather than a destroyed widget.
 */
#include "menubar/widget/LanebarWidgetSite.h"

#include "menubar/widget/LanebarWidget.h"

namespace lanebarwidget {

LanebarWidgetSite::LanebarWidgetSite(LanebarWidget& widget) : m_widget(&widget) {}

QFont LanebarWidgetSite::ambientFont() const
{
    return m_widget ? m_widget->font() : QFont();
}

QString LanebarWidgetSite::toolTipText() const
{
    return m_widget ? m_widget->toolTip() : QString();
}

void LanebarWidgetSite::propertyChanged(const QString& propertyName)
{
    if (m_widget)
        emit m_widget->propertyChanged(propertyName);
}

} // namespace lanebarwidget
