#pragma once

#include <optional>
#include <QString>
#include <variant>

namespace platform {

// The kinds of value a container's property bag can hold.
enum class PropertyKind { String, Int32, Float32, Bool };

// One value of a property bag entry (or the default a control passes with it).
// A control converts what it reads to its field's type with the to...()
// functions; they give nothing when the value cannot be converted, so the
// caller falls back to its default.
class PropertyValue
{
public:
    PropertyValue() = default; // the empty string
    PropertyValue(const QString& text) : m_value(text) {}
    PropertyValue(const char* text) : m_value(QString::fromUtf8(text)) {}
    PropertyValue(qint32 number) : m_value(number) {}
    PropertyValue(float number) : m_value(number) {}
    PropertyValue(bool flag) : m_value(flag) {}

    PropertyKind kind() const;

    // Numbers (and flags, true being -1) compare by value whatever their
    // width: the float 9 equals the integer 9. Texts equal only texts.
    bool sameValueAs(const PropertyValue& other) const;

    // Floats become the nearest integer, halves to the even one; texts must
    // hold a decimal number. Flags give -1 and 0.
    std::optional<qint32> toInt32() const;
    std::optional<float> toFloat32() const;
    // Numbers are true when not 0; texts must read "True", "False" (any
    // case) or a number.
    std::optional<bool> toBool() const;
    // Numbers in their shortest decimal form, flags as "True" and "False".
    std::optional<QString> toString() const;

private:
    std::optional<double> toNumber() const;

    std::variant<QString, qint32, float, bool> m_value;
};

} // namespace platform
