#pragma once

#include "platform/com/IControlSite.h"
#include "platform/com/IEventSink.h"

#include <memory>
#include <QUuid>

class QWidget;

namespace platform::com {

// A visual component that a host places in one of its windows.
class IControl
{
public:
    static constexpr QUuid interfaceId()
    {
        return QUuid(0x9d72a782, 0x82d7, 0x4a8f, 0xa5, 0xb2, 0xe5, 0xcf, 0xc1, 0x4c, 0xd6, 0xf6);
    }

    virtual ~IControl() = default;

    // The control's widget. A host makes it a child of its window; the window
    // then ends it with itself, as with any child widget.
    virtual QWidget* widget() = 0;

    virtual void setControlSite(std::shared_ptr<IControlSite> site) = 0;

    // Connects a receiver of the control's events; the cookie disconnects it.
    virtual int advise(std::shared_ptr<IEventSink> sink) = 0;
    virtual void unadvise(int cookie) = 0;

protected:
    IControl() = default;
    IControl(const IControl&) = default;
    IControl& operator=(const IControl&) = default;
};

} // namespace platform::com
