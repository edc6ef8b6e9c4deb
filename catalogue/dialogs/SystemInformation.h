#pragma once

#include "platform/Registry.h"

#include <functional>
#include <QString>
#include <QStringList>

namespace catalogue::dialogs {

// Finds and starts the desktop's system information program.
//
// The registry is asked first: the value "PATH" of the key
// "SOFTWARE\Microsoft\Shared Tools\MSINFO" names the program; failing that,
// the value "MSINFO" of "SOFTWARE\Microsoft\Shared Tools Location" names the
// folder that holds MSINFO32.EXE. On a desktop without such keys the first of
// desktopPrograms() found on the search path is started.
class SystemInformation
{
public:
    // Starts a program detached from this one; false when it cannot start.
    using Starter = std::function<bool(const QString& program, const QStringList& arguments)>;

    SystemInformation();

    // For tests and other desktops: the registry read, the starter, and the
    // folders searched for the desktop's programs (empty: the PATH).
    void setRegistry(const platform::Registry& registry) { m_registry = &registry; }
    void setStarter(Starter starter) { m_starter = std::move(starter); }
    void setSearchPath(const QStringList& folders) { m_searchPath = folders; }

    // Starts the program; false when none was found or it did not start.
    bool start() const;

    // The desktop programs that show system information, in the order tried.
    static const QStringList& desktopPrograms();

    // Reads the value `valueName` of the key `keyName` under `root` into
    // `keyValue` as text: a string as it stands, without a closing zero
    // byte; a 32-bit number in decimal digits; any other kind leaves
    // `keyValue` as it was. True when the value was read; otherwise
    // `keyValue` is emptied. Values of more than 1024 bytes are not read.
    static bool GetKeyValue(const platform::Registry& registry, platform::RegistryRoot root,
                            const QString& keyName, const QString& valueName, QString& keyValue);

private:
    const platform::Registry* m_registry;
    Starter m_starter;
    QStringList m_searchPath;
};

} // namespace catalogue::dialogs
