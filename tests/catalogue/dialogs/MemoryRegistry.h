#pragma once

#include "platform/Registry.h"

#include <QHash>
#include <QList>

// A registry held in memory, for tests. Key paths and value names match
// without regard to case. Like the registry a standard user sees, it refuses
// to open a key under LocalMachine for anything more than reading.
class MemoryRegistry : public platform::Registry
{
public:
    void setValue(const QString& keyPath, const QString& name, platform::RegistryValueType type,
                  const QByteArray& bytes)
    {
        m_keys[keyPath.toLower()][name.toLower()] = {type, bytes};
    }
    void setString(const QString& keyPath, const QString& name, const QString& text)
    {
        setValue(keyPath, name, platform::RegistryValueType::String, text.toUtf8() + '\0');
    }

    // The access asked for at each opening, in turn.
    mutable QList<platform::RegistryAccess> accessAsked;

    std::unique_ptr<platform::RegistryKey> openKey(platform::RegistryRoot, const QString& path,
                                                   platform::RegistryAccess access) const override
    {
        accessAsked << access;
        const auto key = m_keys.constFind(path.toLower());
        if (key == m_keys.cend() || access != platform::RegistryAccess::Read)
            return nullptr;
        return std::make_unique<Key>(*key);
    }

private:
    using Values = QHash<QString, platform::RegistryValue>;

    class Key : public platform::RegistryKey
    {
    public:
        explicit Key(const Values& values) : m_values(values) {}
        std::optional<platform::RegistryValue> queryValue(const QString& name,
                                                          int bufferSize) const override
        {
            const auto value = m_values.constFind(name.toLower());
            if (value == m_values.cend() || value->bytes.size() > bufferSize)
                return std::nullopt;
            return *value;
        }

    private:
        Values m_values;
    };

    QHash<QString, Values> m_keys;
};
