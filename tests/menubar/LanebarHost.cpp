/*
 * Drives the menu bar control as a foreign host would, through the component registry and dispatch
 * numbers instead of its C++ class. useFreshRegistry has to come first, since create looks the
 * class up there; get, put and putRef work only after create has succeeded.
 */
#include "LanebarHost.h"

#include "platform/com/ComponentRegistry.h"

#include <QDir>
#include <QWidget>

using platform::com::ComError;
using platform::com::ComponentRegistry;
using platform::com::ComStatus;
using platform::com::DispatchValue;

ComStatus LanebarHost::useFreshRegistry(QTemporaryDir& folder)
{
    // The location is changed before registering, so the entry goes into the temporary folder,
    // which must outlive the use of the registry.
    ComponentRegistry::setLocation(folder.filePath(QStringLiteral("components.json")));
    return ComponentRegistry::registerServer(
        QDir(qEnvironmentVariable("REELHAUS_APP_DIR")).filePath(QStringLiteral("liblanebar.so")));
}

ComStatus LanebarHost::create(const QString& classOrProgId)
{
    if (ComStatus created = ComponentRegistry::createInstance(classOrProgId, object); !created)
        return created;
    dispatch = platform::com::queryInterface<platform::com::IDispatch>(object);
    control = platform::com::queryInterface<platform::com::IControl>(object);
    log = std::make_shared<HostLog>();
    control->setControlSite(log);
    // Connected by text because the control is known here only as a plain widget. The signature is
    // matched at run time, and the slot ignores the signal's arguments.
    QObject::connect(control->widget(), SIGNAL(redrawn(lanebar::RedrawLook, int)), log.get(),
                     SLOT(recordRedraw()));
    return ComStatus::ok();
}

DispatchValue LanebarHost::get(int32_t id) const
{
    DispatchValue value;
    // A failed read only warns and gives back the default value, so tests of failing reads have to
    // call `dispatch` directly.
    if (ComStatus status = dispatch->get(id, value); !status)
        qWarning("get %d failed: %s", id, qPrintable(status.error().toString()));
    return value;
}

ComStatus LanebarHost::put(int32_t id, DispatchValue value) const
{
    return dispatch->put(id, std::move(value));
}

ComStatus LanebarHost::putRef(int32_t id, DispatchValue value) const
{
    return dispatch->putRef(id, std::move(value));
}

ComError lanebarError(int32_t number)
{
    // Numbers other than the three named here get the subscript text, but keep their own number.
    const char* description =
        number == LanebarLib::Error::InvalidPropertyValue
            ? LanebarLib::ErrorText::InvalidPropertyValue
        : number == LanebarLib::Error::InvalidImage    ? LanebarLib::ErrorText::InvalidImage
        : number == LanebarLib::Error::InvalidFontname ? LanebarLib::ErrorText::InvalidFontname
                                                       : LanebarLib::ErrorText::SubscriptOutOfRange;
    return {number, QString::fromLatin1(LanebarLib::kErrorSource),
            QString::fromLatin1(description)};
}
