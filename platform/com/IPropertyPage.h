#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/IPropertyPageSite.h"

#include <memory>
#include <QList>
#include <QString>
#include <QUuid>

class QWidget;

namespace platform::com {

// A design page of a control, shown by a host's property-page frame. The
// frame creates the page by its class identifier, hands it its site and the
// objects selected in the host's designer, gives it the show notice when the
// page comes up and the apply notice on OK and Apply. The page reaches the
// selected objects through their public interfaces only.
class IPropertyPage
{
public:
    static constexpr QUuid interfaceId()
    {
        return QUuid(0x5c0e3b0a, 0x31d9, 0x4c54, 0x9a, 0x8e, 0x2f, 0x61, 0x07, 0xd4, 0x3b, 0x92);
    }

    virtual ~IPropertyPage() = default;

    // The text of the page's tab.
    virtual QString caption() const = 0;
    // The page's widget at its designed size; the frame makes it a child of
    // one of its tabs and ends it with itself.
    virtual QWidget* widget() = 0;

    virtual void setPageSite(std::shared_ptr<IPropertyPageSite> site) = 0;
    // The instances selected in the host's designer, the first one foremost.
    virtual void setSelectedObjects(const QList<ObjectRef>& objects) = 0;

    // The show notice: the page is shown for the selection.
    virtual void showSelection() = 0;
    // The apply notice: OK or Apply was pressed; the page writes its settings
    // to the selection.
    virtual void applyChanges() = 0;

protected:
    IPropertyPage() = default;
    IPropertyPage(const IPropertyPage&) = default;
    IPropertyPage& operator=(const IPropertyPage&) = default;
};

} // namespace platform::com
