#pragma once

#include "platform/com/IControlSite.h"

#include <QPointer>

class LanebarWidget;

namespace lanebarwidget {

// The LanebarWidget as the container of its control: its font is the ambient
// font, its toolTip the tooltip text kept for the instance, and the control's
// change reports come out as the widget's propertyChanged signal.
class LanebarWidgetSite : public platform::com::IControlSite
{
public:
    explicit LanebarWidgetSite(LanebarWidget& widget);

    QFont ambientFont() const override;
    QString toolTipText() const override;
    void propertyChanged(const QString& propertyName) override;

private:
    // The control may outlive the widget by a moment while both end.
    QPointer<LanebarWidget> m_widget;
};

} // namespace lanebarwidget
