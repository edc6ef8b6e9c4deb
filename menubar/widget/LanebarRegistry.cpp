/*
 * Creates the control by class identifier, changing the program's registry only when the one in
 * effect does not list the class. createControl asks knowsLanebar before and after that change,
 * and fallbackLocation supplies the second place to look. The registry location is shared by the
 * whole program, so a failed search puts it back.
 */
#include "menubar/widget/LanebarRegistry.h"

#include "menubar/control/LanebarTypeLib.h"
#include "platform/com/ComponentRegistry.h"

#include <QDir>
#include <QFileInfo>

namespace lanebarwidget {

using platform::com::ComponentClass;
using platform::com::ComponentRegistry;
using platform::com::ComStatus;

namespace {

// Any object of this library tells the loader which file the library is.
const char kAddressInThisLibrary = 0;

bool knowsLanebar()
{
    ComponentClass entry;
    return bool(ComponentRegistry::findClass(QString::fromLatin1(LanebarLib::kClassId), entry));
}

} // namespace

QString LanebarRegistry::fallbackLocation()
{
    // A variable that is set but empty counts as not set.
    if (const QString named = qEnvironmentVariable(kEnvironmentVariable); !named.isEmpty())
        return named;
    const QString library = ComponentRegistry::libraryContaining(&kAddressInThisLibrary);
    return QFileInfo(library).absoluteDir().filePath(
        QString::fromLatin1(ComponentRegistry::kDefaultFileName));
}

ComStatus LanebarRegistry::createControl(platform::com::ObjectRef& control)
{
    if (!knowsLanebar()) {
        const QString inEffect = ComponentRegistry::location();
        ComponentRegistry::setLocation(fallbackLocation());
        if (!knowsLanebar()) {
            const QString fallback = ComponentRegistry::location();
            // The message needs the fallback's path, so it is read before the location found on
            // entry is put back.
            ComponentRegistry::setLocation(inEffect);
            return platform::com::ComError(
                ComponentRegistry::kCannotCreateObject,
                QString::fromLatin1(LanebarLib::kErrorSource),
                QStringLiteral("The Lanebar control is registered neither in %1 nor in %2. Install "
                               "it, or name its components.json in %3.")
                    .arg(inEffect, fallback, QString::fromLatin1(kEnvironmentVariable)));
        }
    }
    // Creation can still fail for a listed class; a fallback set above then stays in effect.
    return ComponentRegistry::createInstance(QString::fromLatin1(LanebarLib::kClassId), control);
}

} // namespace lanebarwidget
