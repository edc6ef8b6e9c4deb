#pragma once

#include <cstdint>
#include <QString>

namespace platform::com {

// An error raised by a component to its caller: the number a host program
// tests, the component that raised it and a text for people. It is a plain
// value so that it can be handed back across a library boundary instead of
// an exception.
class ComError
{
public:
    ComError() = default;
    ComError(int32_t number, QString source, QString description)
        : m_number(number), m_source(std::move(source)), m_description(std::move(description))
    {}

    int32_t number() const { return m_number; }
    QString source() const { return m_source; }
    QString description() const { return m_description; }

    // The errors of dispatch itself, with the numbers a host language reports.
    static ComError memberNotFound(const QString& source, int32_t dispId);
    static ComError memberNotFound(const QString& source, const QString& name);
    static ComError typeMismatch(const QString& source);
    static ComError wrongArguments(const QString& source);

    static constexpr int32_t kMemberNotFound = 438;
    static constexpr int32_t kTypeMismatch = 13;
    static constexpr int32_t kWrongArguments = 450;

    QString toString() const;

    friend bool operator==(const ComError&, const ComError&) = default;

private:
    int32_t m_number = 0;
    QString m_source;
    QString m_description;
};

} // namespace platform::com
