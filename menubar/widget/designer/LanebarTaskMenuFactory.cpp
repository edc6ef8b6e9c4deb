/*
 * Builds a LanebarTaskMenu when Designer's extension manager asks for the task menu of a
 * LanebarWidget, and answers nullptr for another interface or object.
 */
#include "menubar/widget/designer/LanebarTaskMenuFactory.h"

#include "menubar/widget/designer/LanebarTaskMenu.h"
#include "menubar/widget/LanebarWidget.h"

#include <QtDesigner/QDesignerTaskMenuExtension>

LanebarTaskMenuFactory::LanebarTaskMenuFactory(QExtensionManager* parent)
    : QExtensionFactory(parent)
{}

QObject* LanebarTaskMenuFactory::createExtension(QObject* object, const QString& interfaceId,
                                                 QObject* parent) const
{
    if (interfaceId != QLatin1String(Q_TYPEID(QDesignerTaskMenuExtension)))
        return nullptr;
    // The cast also accepts classes derived from LanebarWidget.
    auto* bar = qobject_cast<LanebarWidget*>(object);
    return bar ? new LanebarTaskMenu(*bar, parent) : nullptr;
}
