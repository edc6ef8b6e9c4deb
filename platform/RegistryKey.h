#pragma once

#include <optional>
#include <QByteArray>
#include <QString>

namespace platform {

// The kinds of registry value a reader tells apart; every other kind is Other.
enum class RegistryValueType { String, Number32, Other };

// A registry value as stored. A string's bytes are UTF-8 text, normally closed
// by a zero byte; a 32-bit number is four bytes, the lowest first.
struct RegistryValue
{
    RegistryValueType type = RegistryValueType::Other;
    QByteArray bytes;
};

// An open key of the registry; it is closed when destroyed.
class RegistryKey
{
public:
    virtual ~RegistryKey() = default;

    // The named value when it fits into `bufferSize` bytes; nothing when the
    // key holds no such value or the value needs more room.
    virtual std::optional<RegistryValue> queryValue(const QString& name, int bufferSize) const = 0;
};

} // namespace platform
