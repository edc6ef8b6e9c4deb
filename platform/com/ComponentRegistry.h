#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/ComStatus.h"

#include <QList>
#include <QString>

namespace platform::com {

// One registered class: its class identifier (braced GUID text), its program
// identifier, and the library that serves it.
struct ComponentClass
{
    QString classId;
    QString progId;
    QString libraryPath;

    friend bool operator==(const ComponentClass&, const ComponentClass&) = default;
};

// The registry of component classes of this process: a small JSON file that
// maps class and program identifiers to libraries, and the creation of
// instances through it. Libraries lying in or below the registry's folder are
// recorded relative to it, so a program folder can be moved whole. Loaded
// libraries stay loaded until the process ends: their objects, and the code
// that ends them, may live as long as that.
class ComponentRegistry
{
public:
    static constexpr int32_t kCannotCreateObject = 429;
    static constexpr int32_t kRegistryFileError = 75;
    static constexpr const char* kDefaultFileName = "components.json";

    // The registry file in effect: by default components.json in the folder
    // of the running program. Tests and tools point it elsewhere.
    static QString location();
    static void setLocation(const QString& filePath);

    static ComStatus registerClass(const ComponentClass& entry);
    // Removes every class served by the library.
    static ComStatus unregisterLibrary(const QString& libraryPath);
    static ComStatus classes(QList<ComponentClass>& entries);
    // Looks a class up by class identifier or program identifier, the library
    // path made absolute.
    static ComStatus findClass(const QString& classOrProgId, ComponentClass& entry);

    // Loads the class's library, asks it for the class factory and has the
    // factory make an instance.
    static ComStatus createInstance(const QString& classOrProgId, ObjectRef& instance);

    // Loads a library and has it register or unregister its own classes.
    static ComStatus registerServer(const QString& libraryPath);
    static ComStatus unregisterServer(const QString& libraryPath);

    // The file of the loaded library whose code holds the address: how a
    // library learns where it lies.
    static QString libraryContaining(const void* address);
};

} // namespace platform::com
