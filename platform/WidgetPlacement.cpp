/*
 * Turns a rectangle in twips into pixels and makes it the widget's geometry.
 */
#include "platform/WidgetPlacement.h"

#include "platform/Twips.h"

#include <QWidget>

namespace platform {

void placeInTwips(QWidget& widget, const QRect& twips)
{
    widget.setGeometry(Twips::toPixels(twips));
}

} // namespace platform
