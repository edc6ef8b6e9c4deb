/*
 * Looks for a system information program in two registry values and then among the desktop's
 * executables, and starts the first one found. The places are tried in a fixed order, and once one
 * yields a program the starter's answer is returned as it is. GetKeyValue() turns registry values
 * into text for the first two steps.
 */
#include "catalogue/dialogs/SystemInformation.h"

#include "catalogue/data/CataloguePaths.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace catalogue::dialogs {

using platform::RegistryRoot;
using platform::RegistryValueType;

namespace {

const QString kToolKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString kToolLocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
constexpr int kValueBufferSize = 1024;

// Builds a number from up to four bytes, the lowest first, by starting at the highest. Bytes 10 01
// 00 00 in hexadecimal go through 0, 0 and 1 to 1 * 256 + 16 = 272. Missing bytes count as zero,
// and no bytes give 0.
quint32 number32(const QByteArray& lowestFirst)
{
    quint32 number = 0;
    for (qsizetype i = std::min<qsizetype>(lowestFirst.size(), 4) - 1; i >= 0; --i)
        number = (number << 8) | quint8(lowestFirst.at(i));
    return number;
}

} // namespace

// The registry is held by pointer, so one passed to setRegistry() must outlive this object.
SystemInformation::SystemInformation()
    : m_registry(&platform::Registry::system()),
      m_starter([](const QString& program, const QStringList& arguments) {
          return QProcess::startDetached(program, arguments);
      })
{}

const QStringList& SystemInformation::desktopPrograms()
{
    // KDE's Info Center, then the GTK system profilers, newest first.
    static const QStringList programs{QStringLiteral("kinfocenter"), QStringLiteral("hardinfo2"),
                                      QStringLiteral("hardinfo"), QStringLiteral("cpu-x")};
    return programs;
}

bool SystemInformation::start() const
{
    QString found;
    if (GetKeyValue(*m_registry, RegistryRoot::LocalMachine, kToolKey, QStringLiteral("PATH"),
                    found))
        return m_starter(found, {});
    if (GetKeyValue(*m_registry, RegistryRoot::LocalMachine, kToolLocationKey,
                    QStringLiteral("MSINFO"), found)) {
        const QString tool = data::CataloguePaths::resolve(found, QStringLiteral("\\MSINFO32.EXE"));
        // The registry names only a folder here, so the file is checked first; if it is absent,
        // the desktop programs get their turn.
        if (QFileInfo(tool).isFile())
            return m_starter(tool, {});
    }
    for (const QString& name : desktopPrograms()) {
        const QString program = QStandardPaths::findExecutable(name, m_searchPath);
        if (!program.isEmpty())
            return m_starter(program, {});
    }
    return false;
}

bool SystemInformation::GetKeyValue(const platform::Registry& registry, RegistryRoot root,
                                    const QString& keyName, const QString& valueName,
                                    QString& keyValue)
{
    // Read access is all a reader needs, and all a standard user gets there.
    const std::unique_ptr<platform::RegistryKey> key =
        registry.openKey(root, keyName, platform::RegistryAccess::Read);
    // A key that cannot be opened is treated like a missing value, so both end in the one failure
    // branch below.
    const std::optional<platform::RegistryValue> value =
        key ? key->queryValue(valueName, kValueBufferSize) : std::nullopt;
    if (!value) {
        keyValue.clear();
        return false;
    }
    QByteArray bytes = value->bytes;
    // One closing zero is dropped whatever the type. A number survives this: 10 01 00 00 loses its
    // top byte, which number32() counts as zero, and stays 272.
    if (bytes.endsWith('\0'))
        bytes.chop(1);
    switch (value->type) {
    case RegistryValueType::String:
        keyValue = QString::fromUtf8(bytes);
        break;
    case RegistryValueType::Number32:
        keyValue = QString::number(number32(bytes));
        break;
    case RegistryValueType::Other:
        break;
    }
    return true;
}

} // namespace catalogue::dialogs
