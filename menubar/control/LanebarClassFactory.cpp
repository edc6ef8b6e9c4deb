/*
 * Creates the library's widgets for a host and counts those still referenced. forClass finds the
 * factory for a class identifier in one fixed table, and that factory's createInstance runs its
 * maker and wraps the result in a reference whose release deletes the widget and lowers the shared
 * count.
 */
#include "menubar/control/LanebarClassFactory.h"

#include "menubar/control/Lanebar.h"
#include "menubar/control/LanebarTypeLib.h"
#include "menubar/pages/MenugroupsPage.h"
#include "menubar/pages/SettingsPage.h"
#include "platform/com/ComponentRegistry.h"

#include <QApplication>
#include <QPointer>

namespace lanebar {

std::atomic<int> LanebarClassFactory::s_liveObjects{0};

namespace {

// The pointer keeps its full type T until both conversions are done, since the two bases may lie
// at different addresses within the object.
template <class T> QWidget* make(platform::com::ComObject*& object)
{
    auto* made = new T;
    object = made;
    return made;
}

} // namespace

std::span<const LanebarClassFactory::ServedClass> LanebarClassFactory::servedClasses()
{
    // Built on the first call and kept, so the returned span and the factory pointers stay valid
    // afterwards.
    static LanebarClassFactory control(&make<Lanebar>);
    static LanebarClassFactory menugroups(&make<MenugroupsPage>);
    static LanebarClassFactory settings(&make<SettingsPage>);
    static const ServedClass served[] = {
        {LanebarLib::kClassId, LanebarLib::kProgId, &control},
        {LanebarLib::kMenugroupsClassId, LanebarLib::kMenugroupsProgId, &menugroups},
        {LanebarLib::kSettingsClassId, LanebarLib::kSettingsProgId, &settings},
    };
    return served;
}

LanebarClassFactory* LanebarClassFactory::forClass(const QUuid& classId)
{
    for (const ServedClass& served : servedClasses())
        if (QUuid::fromString(QLatin1String(served.classId)) == classId)
            return served.factory;
    return nullptr;
}

platform::com::ComStatus LanebarClassFactory::createInstance(platform::com::ObjectRef& instance)
{
    // The cast also yields null when there is no application at all, so both cases end here before
    // a widget is constructed.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return platform::com::ComError(
            platform::com::ComponentRegistry::kCannotCreateObject,
            QString::fromLatin1(LanebarLib::kErrorSource),
            QStringLiteral("The Lanebar library needs a widget application to live in."));
    platform::com::ComObject* object = nullptr;
    QWidget* widget = m_maker(object);
    ++s_liveObjects;
    // The window a host places the widget in may end it first; the last
    // reference then has nothing left to end.
    const QPointer<QWidget> alive(widget);
    // The count drops even if the widget is already gone, so it follows the references, not the
    // widgets.
    instance = platform::com::ObjectRef(object, [alive](platform::com::ComObject*) {
        delete alive.data();
        --s_liveObjects;
    });
    return platform::com::ComStatus::ok();
}

} // namespace lanebar
