#pragma once

#include <QFont>
#include <QString>

namespace platform::com {

// The host container's side of one control instance: what the control asks
// of its container and what it tells it.
class IControlSite
{
public:
    virtual ~IControlSite() = default;

    // The font the container suggests for its controls.
    virtual QFont ambientFont() const = 0;
    // The tooltip text the container keeps for this instance.
    virtual QString toolTipText() const = 0;
    // A property changed through the control's interface, so the host form
    // needs saving.
    virtual void propertyChanged(const QString& propertyName) = 0;

protected:
    IControlSite() = default;
    IControlSite(const IControlSite&) = default;
    IControlSite& operator=(const IControlSite&) = default;
};

} // namespace platform::com
