/*
 * Keeps the list of component classes in a JSON file and creates objects from the libraries it
 * names. The list isn't cached: lookups read the file again, and changes read it, alter the list
 * in memory and write it back whole. createInstance finds the class, loads its library and asks
 * the library's exported function for a factory that makes the object. Library paths pass through
 * storedLibraryPath on the way in and absoluteLibraryPath on the way out.
 */
#include "platform/com/ComponentRegistry.h"

#include "platform/com/IClassFactory.h"
#include "platform/com/ServerEntryPoints.h"

#include <dlfcn.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibrary>
#include <QSaveFile>
#include <QUuid>

namespace platform::com {

namespace {

const QString kSource = QStringLiteral("ComponentRegistry");

// An empty string means that no location is pinned and location() uses the default.
QString& pinnedLocation()
{
    static QString location;
    return location;
}

ComError fileError(const QString& what)
{
    return {ComponentRegistry::kRegistryFileError, kSource, what};
}

ComError cannotCreate(const QString& why)
{
    return {ComponentRegistry::kCannotCreateObject, kSource, why};
}

// Brings an identifier to one spelling, braced and in lower case, so that plain string comparison
// matches ids. Text that isn't a GUID, and the null GUID, give an empty string, which callers take
// as no identifier.
QString normalizedClassId(const QString& text)
{
    const QUuid id = QUuid::fromString(text);
    return id.isNull() ? QString() : id.toString(QUuid::WithBraces);
}

QDir registryFolder()
{
    return QFileInfo(ComponentRegistry::location()).absoluteDir();
}

// With the registry in /opt/app, /opt/app/lib/a.so is stored as lib/a.so. A library outside, such
// as /opt/b.so, would become ../b.so and keeps its absolute path instead.
QString storedLibraryPath(const QString& libraryPath)
{
    const QString absolute = QFileInfo(libraryPath).absoluteFilePath();
    const QString relative = registryFolder().relativeFilePath(absolute);
    return relative.startsWith(QLatin1String("..")) ? absolute : relative;
}

// absoluteFilePath leaves an absolute path as it is, so both stored forms can be passed in.
QString absoluteLibraryPath(const QString& stored)
{
    return QDir::cleanPath(registryFolder().absoluteFilePath(stored));
}

// The stored path is resolved against the registry's folder, the given one against the working
// directory. Links aren't followed, so two names for one file count as different libraries.
bool sameLibrary(const QString& stored, const QString& libraryPath)
{
    return QFileInfo(absoluteLibraryPath(stored)).absoluteFilePath() ==
           QFileInfo(libraryPath).absoluteFilePath();
}

ComStatus readEntries(QList<ComponentClass>& entries)
{
    entries.clear();
    QFile file(ComponentRegistry::location());
    // A missing file is an empty registry, not an error, so the first registration can create it.
    if (!file.exists())
        return ComStatus::ok();
    if (!file.open(QIODevice::ReadOnly))
        return fileError(QStringLiteral("The component registry %1 cannot be opened: %2")
                             .arg(file.fileName(), file.errorString()));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!document.isObject() || !document.object().value(QLatin1String("classes")).isArray())
        return fileError(QStringLiteral("The component registry %1 is damaged (%2). Register the "
                                        "components again to rebuild it.")
                             .arg(file.fileName(), parseError.error == QJsonParseError::NoError
                                                       ? QStringLiteral("no list of classes")
                                                       : parseError.errorString()));
    for (const QJsonValue& value : document.object().value(QLatin1String("classes")).toArray()) {
        const QJsonObject object = value.toObject();
        ComponentClass entry{normalizedClassId(object.value(QLatin1String("classId")).toString()),
                             object.value(QLatin1String("progId")).toString(),
                             object.value(QLatin1String("library")).toString()};
        // Entries without a usable identifier or library are skipped, and so vanish from the file
        // at the next write.
        if (!entry.classId.isEmpty() && !entry.libraryPath.isEmpty())
            entries.append(entry);
    }
    return ComStatus::ok();
}

ComStatus writeEntries(const QList<ComponentClass>& entries)
{
    QJsonArray classes;
    for (const ComponentClass& entry : entries)
        classes.append(QJsonObject{{QLatin1String("classId"), entry.classId},
                                   {QLatin1String("progId"), entry.progId},
                                   {QLatin1String("library"), entry.libraryPath}});
    // The result isn't tested here: without the folder, the open below fails and reports it.
    QDir().mkpath(registryFolder().absolutePath());
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves the former registry whole.
    QSaveFile file(ComponentRegistry::location());
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(QJsonObject{{QLatin1String("classes"), classes}}).toJson()) < 0 ||
        !file.commit())
        return fileError(QStringLiteral("The component registry %1 cannot be written: %2")
                             .arg(file.fileName(), file.errorString()));
    return ComStatus::ok();
}

// The caller's QLibrary may go out of scope afterwards: its destructor doesn't unload, so resolved
// functions and created objects keep their code.
ComStatus loadLibrary(const QString& libraryPath, QLibrary& library)
{
    library.setFileName(libraryPath);
    if (!library.load())
        return cannotCreate(QStringLiteral("The component library %1 cannot be loaded: %2")
                                .arg(libraryPath, library.errorString()));
    return ComStatus::ok();
}

// A library that can't be loaded or lacks the function gives kCannotCreateObject; a function that
// runs and fails gives kRegistryFileError.
ComStatus runServerFunction(const QString& libraryPath, const char* name)
{
    QLibrary library;
    if (ComStatus loaded = loadLibrary(libraryPath, library); !loaded)
        return loaded;
    auto function = reinterpret_cast<server::RegisterServerFn>(library.resolve(name));
    if (!function)
        return cannotCreate(
            QStringLiteral("%1 is not a component library: it has no %2.").arg(libraryPath, name));
    if (function() != server::kOk)
        return fileError(QStringLiteral("%1 of %2 failed.").arg(name, libraryPath));
    return ComStatus::ok();
}

} // namespace

QString ComponentRegistry::location()
{
    if (!pinnedLocation().isEmpty())
        return pinnedLocation();
    // applicationDirPath needs the application object to exist already.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(kDefaultFileName));
}

void ComponentRegistry::setLocation(const QString& filePath)
{
    // Made absolute at once, so that a later change of working directory doesn't move the
    // registry. An empty path returns to the default.
    pinnedLocation() = filePath.isEmpty() ? QString() : QFileInfo(filePath).absoluteFilePath();
}

ComStatus ComponentRegistry::registerClass(const ComponentClass& entry)
{
    const QString classId = normalizedClassId(entry.classId);
    if (classId.isEmpty())
        return fileError(QStringLiteral("\"%1\" is not a class identifier.").arg(entry.classId));
    QList<ComponentClass> entries;
    if (ComStatus read = readEntries(entries); !read)
        return read;
    // An entry sharing either identifier is replaced, so neither can still lead to an older class.
    // Registering "Tool.Grid" under a new class id drops the entry with the old id.
    entries.removeIf([&](const ComponentClass& existing) {
        return existing.classId == classId ||
               existing.progId.compare(entry.progId, Qt::CaseInsensitive) == 0;
    });
    entries.append({classId, entry.progId, storedLibraryPath(entry.libraryPath)});
    return writeEntries(entries);
}

// Finding no match isn't an error; the list is written back all the same.
ComStatus ComponentRegistry::unregisterLibrary(const QString& libraryPath)
{
    QList<ComponentClass> entries;
    if (ComStatus read = readEntries(entries); !read)
        return read;
    entries.removeIf([&](const ComponentClass& existing) {
        return sameLibrary(existing.libraryPath, libraryPath);
    });
    return writeEntries(entries);
}

ComStatus ComponentRegistry::classes(QList<ComponentClass>& entries)
{
    if (ComStatus read = readEntries(entries); !read)
        return read;
    for (ComponentClass& entry : entries)
        entry.libraryPath = absoluteLibraryPath(entry.libraryPath);
    return ComStatus::ok();
}

ComStatus ComponentRegistry::findClass(const QString& classOrProgId, ComponentClass& entry)
{
    QList<ComponentClass> entries;
    if (ComStatus read = classes(entries); !read)
        return read;
    // Empty when the text isn't a GUID, which leaves the program identifier to match by. The first
    // match in file order wins, and the caller's entry stays untouched if there is none.
    const QString classId = normalizedClassId(classOrProgId);
    for (const ComponentClass& candidate : entries) {
        if ((!classId.isEmpty() && candidate.classId == classId) ||
            candidate.progId.compare(classOrProgId, Qt::CaseInsensitive) == 0) {
            entry = candidate;
            return ComStatus::ok();
        }
    }
    return cannotCreate(
        QStringLiteral("The class \"%1\" is not registered in %2.").arg(classOrProgId, location()));
}

ComStatus ComponentRegistry::createInstance(const QString& classOrProgId, ObjectRef& instance)
{
    ComponentClass entry;
    if (ComStatus found = findClass(classOrProgId, entry); !found)
        return found;
    QLibrary library;
    if (ComStatus loaded = loadLibrary(entry.libraryPath, library); !loaded)
        return loaded;
    auto getClassObject =
        reinterpret_cast<server::GetClassObjectFn>(library.resolve(server::kGetClassObject));
    if (!getClassObject)
        return cannotCreate(QStringLiteral("%1 is not a component library: it has no %2.")
                                .arg(entry.libraryPath, server::kGetClassObject));
    void* factory = nullptr;
    // Both texts stay in named arrays because the call receives raw pointers into them. Latin-1
    // loses nothing, as a braced GUID holds just hex digits, hyphens and braces.
    const QByteArray classId = entry.classId.toLatin1();
    const QByteArray factoryId =
        IClassFactory::interfaceId().toString(QUuid::WithBraces).toLatin1();
    if (getClassObject(classId.constData(), factoryId.constData(), &factory) != server::kOk ||
        !factory)
        return cannotCreate(QStringLiteral("%1 does not serve the class %2.")
                                .arg(entry.libraryPath, entry.classId));
    // A cast from void* adjusts nothing, so the library must have stored the pointer as an
    // IClassFactory*.
    return static_cast<IClassFactory*>(factory)->createInstance(instance);
}

ComStatus ComponentRegistry::registerServer(const QString& libraryPath)
{
    return runServerFunction(libraryPath, server::kRegisterServer);
}

ComStatus ComponentRegistry::unregisterServer(const QString& libraryPath)
{
    return runServerFunction(libraryPath, server::kUnregisterServer);
}

QString ComponentRegistry::libraryContaining(const void* address)
{
    Dl_info info{};
    // dladdr returns 0 when no loaded module holds the address; the result is then an empty
    // string.
    if (dladdr(address, &info) == 0 || !info.dli_fname)
        return {};
    // The loader may report the name as it was given, which can be relative.
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

} // namespace platform::com
