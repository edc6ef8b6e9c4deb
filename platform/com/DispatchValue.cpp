/*
 * Converts a late-bound value between its kinds, giving an empty optional where there is no
 * conversion. The flag, integer and float conversions go through toNumber, which brings the value
 * to a double; toString, toObject and toPicture look at the stored kind directly. convertedTo
 * picks among them by a target kind. An empty value becomes 0, False, empty text or a null
 * reference.
 */
#include "platform/com/DispatchValue.h"

#include <cmath>
#include <limits>

namespace platform::com {

namespace {

template <class T> std::optional<T> wholeNumberIn(std::optional<double> number)
{
    // Not-a-number would pass both range comparisons below, and casting it to an integer is
    // undefined.
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    const double whole = std::nearbyint(*number); // the default rounding: half to even
    // The rounded number is tested, not the original: for int16_t, 32767.4 gives 32767, but
    // 32767.5 rounds to 32768 and gives nothing.
    if (whole < std::numeric_limits<T>::min() || whole > std::numeric_limits<T>::max())
        return std::nullopt;
    return T(whole);
}

} // namespace

std::optional<double> DispatchValue::toNumber() const
{
    switch (type()) {
    case Type::Empty:
        return 0.0;
    case Type::Bool:
        return std::get<bool>(m_value) ? kTrue : kFalse;
    case Type::Int16:
        return std::get<int16_t>(m_value);
    case Type::Int32:
        return std::get<int32_t>(m_value);
    case Type::Float32:
        return std::get<float>(m_value);
    case Type::String: {
        bool parsed = false;
        const double number = std::get<QString>(m_value).trimmed().toDouble(&parsed);
        return parsed ? std::optional<double>(number) : std::nullopt;
    }
    case Type::Object:
    case Type::Picture:
        break;
    }
    return std::nullopt;
}

std::optional<bool> DispatchValue::toBool() const
{
    // Text that is neither word falls through to the number test: "0" is false, "-1" true, "yes"
    // gives nothing.
    if (type() == Type::String) {
        const QString text = std::get<QString>(m_value).trimmed();
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
    }
    const std::optional<double> number = toNumber();
    if (!number || std::isnan(*number))
        return std::nullopt;
    return *number != 0.0;
}

std::optional<int16_t> DispatchValue::toInt16() const
{
    return wholeNumberIn<int16_t>(toNumber());
}

std::optional<int32_t> DispatchValue::toInt32() const
{
    return wholeNumberIn<int32_t>(toNumber());
}

std::optional<float> DispatchValue::toFloat() const
{
    const std::optional<double> number = toNumber();
    if (!number)
        return std::nullopt;
    // Infinity and not-a-number pass through, as a float can hold them; a finite number too large
    // for a float is refused.
    if (std::isfinite(*number) && std::abs(*number) > std::numeric_limits<float>::max())
        return std::nullopt;
    return float(*number);
}

std::optional<QString> DispatchValue::toString() const
{
    switch (type()) {
    case Type::Empty:
        return QString();
    case Type::Bool:
        return std::get<bool>(m_value) ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Int16:
        return QString::number(std::get<int16_t>(m_value));
    case Type::Int32:
        return QString::number(std::get<int32_t>(m_value));
    case Type::Float32:
        // QString::number keeps six significant digits by default, so 1234567 becomes
        // "1.23457e+06".
        return QString::number(std::get<float>(m_value));
    case Type::String:
        return std::get<QString>(m_value);
    case Type::Object:
    case Type::Picture:
        break;
    }
    return std::nullopt;
}

// A null reference inside the optional is a successful result; an empty optional means that the
// value is no object at all.
std::optional<ObjectRef> DispatchValue::toObject() const
{
    switch (type()) {
    case Type::Empty:
        return ObjectRef();
    case Type::Object:
        return std::get<ObjectRef>(m_value);
    case Type::Picture:
        return ObjectRef(std::get<PictureRef>(m_value));
    default:
        return std::nullopt;
    }
}

std::optional<PictureRef> DispatchValue::toPicture() const
{
    switch (type()) {
    case Type::Empty:
        return PictureRef();
    case Type::Picture:
        return std::get<PictureRef>(m_value);
    // A null object counts as a null picture, while an object that isn't a picture fails the
    // conversion.
    case Type::Object: {
        const ObjectRef& object = std::get<ObjectRef>(m_value);
        if (!object)
            return PictureRef();
        if (PictureRef picture = Picture::fromObject(object))
            return picture;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<DispatchValue> DispatchValue::convertedTo(Type target) const
{
    // Carries a failed conversion on as a failure and puts a successful one back into a
    // DispatchValue.
    auto wrap = [](const auto& converted) -> std::optional<DispatchValue> {
        if (!converted)
            return std::nullopt;
        return DispatchValue(*converted);
    };
    switch (target) {
    case Type::Empty:
        // Converting to Empty succeeds for every kind and drops the value.
        return DispatchValue();
    case Type::Bool:
        return wrap(toBool());
    case Type::Int16:
        return wrap(toInt16());
    case Type::Int32:
        return wrap(toInt32());
    case Type::Float32:
        return wrap(toFloat());
    case Type::String:
        return wrap(toString());
    case Type::Object:
        return wrap(toObject());
    case Type::Picture:
        return wrap(toPicture());
    }
    return std::nullopt;
}

} // namespace platform::com
