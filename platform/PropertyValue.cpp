/*
 * Converts a property bag value between text, whole number, float and flag. toNumber brings the
 * four kinds to a double, which holds qint32 and float values exactly, and the integer, float and
 * flag conversions and sameValueAs build on it. toString works from the stored kind instead, so a
 * flag gives a word and not its number.
 */
#include "platform/PropertyValue.h"

#include <cmath>
#include <limits>
#include <QLocale>

namespace platform {

namespace {

constexpr double kTrueNumber = -1.0;

// Joins several lambdas into one callable, whose overload std::visit picks by the type held.
template <class... Ts> struct Overloaded : Ts...
{
    using Ts::operator()...;
};
template<class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Reads in the C locale, so the decimal mark is a point whatever the user's settings: " 2.5 "
// gives 2.5, "abc" gives nothing.
std::optional<double> numberFromText(const QString& text)
{
    bool ok = false;
    const double number = QLocale::c().toDouble(text.trimmed(), &ok);
    // Words for infinity and not-a-number can parse successfully, so ok alone isn't enough.
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

} // namespace

PropertyKind PropertyValue::kind() const
{
    return std::visit(Overloaded{[](const QString&) { return PropertyKind::String; },
                                 [](qint32) { return PropertyKind::Int32; },
                                 [](float) { return PropertyKind::Float32; },
                                 [](bool) {
                                     return PropertyKind::Bool;
                                 }},
                      m_value);
}

std::optional<double> PropertyValue::toNumber() const
{
    return std::visit(Overloaded{[](const QString& text) { return numberFromText(text); },
                                 [](qint32 number) { return std::optional<double>(number); },
                                 [](float number) { return std::optional<double>(number); },
                                 [](bool flag) {
                                     return std::optional<double>(flag ? kTrueNumber : 0.0);
                                 }},
                      m_value);
}

// A text next to a number is unequal even if it reads alike: "9" differs from 9. Past that test
// neither side is text, so both toNumber results hold a number.
bool PropertyValue::sameValueAs(const PropertyValue& other) const
{
    const bool thisIsText = kind() == PropertyKind::String;
    if (thisIsText || other.kind() == PropertyKind::String)
        return thisIsText && other.kind() == PropertyKind::String &&
               std::get<QString>(m_value) == std::get<QString>(other.m_value);
    return toNumber() == other.toNumber();
}

std::optional<qint32> PropertyValue::toInt32() const
{
    const std::optional<double> number = toNumber();
    if (!number)
        return std::nullopt;
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const double rounded = std::nearbyint(*number);
    // The range is tested after rounding: 2147483647.5 becomes 2147483648 and is refused. Casting
    // a number out of range would be undefined.
    if (rounded < std::numeric_limits<qint32>::min() ||
        rounded > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(rounded);
}

std::optional<float> PropertyValue::toFloat32() const
{
    const std::optional<double> number = toNumber();
    // A finite double can exceed a float's range, so the text "1e39" gives nothing.
    if (!number || std::abs(*number) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(*number);
}

std::optional<bool> PropertyValue::toBool() const
{
    // The words come first because toNumber can't read them. Other text goes on to the number
    // test: "0" is false, "yes" gives nothing.
    if (const QString* text = std::get_if<QString>(&m_value)) {
        const QString word = text->trimmed();
        if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
    }
    const std::optional<double> number = toNumber();
    if (!number)
        return std::nullopt;
    return *number != 0.0;
}

std::optional<QString> PropertyValue::toString() const
{
    // Seven significant digits hide the error of a float widened to double: 0.1f prints as 0.1,
    // not 0.10000000149.
    return std::visit(
        Overloaded{
            [](const QString& text) { return std::optional<QString>(text); },
            [](qint32 number) { return std::optional<QString>(QString::number(number)); },
            [](float number) { return std::optional<QString>(QString::number(number, 'g', 7)); },
            [](bool flag) {
                return std::optional<QString>(flag ? QStringLiteral("True")
                                                   : QStringLiteral("False"));
            }},
        m_value);
}

} // namespace platform
