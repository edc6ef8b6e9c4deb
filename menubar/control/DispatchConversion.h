#pragma once

#include "platform/com/DispatchValue.h"
#include "platform/OleColor.h"

#include <optional>
#include <type_traits>

namespace lanebar {

// The control's values as dispatch values and back, for the dispatch
// interface and the form files alike. Colours cross as 32-bit integers that
// hold the colour's bits.
template <class T> platform::com::DispatchValue toDispatch(const T& value)
{
    if constexpr (std::is_same_v<T, platform::OleColor::Value>)
        return platform::com::DispatchValue(int32_t(value));
    else
        return platform::com::DispatchValue(value);
}

// The value in type T, or nothing when it cannot be converted.
template <class T> std::optional<T> fromDispatch(const platform::com::DispatchValue& value)
{
    if constexpr (std::is_same_v<T, platform::OleColor::Value>) {
        const std::optional<int32_t> bits = value.toInt32();
        return bits ? std::optional<T>(T(*bits)) : std::nullopt;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return value.toInt32();
    } else if constexpr (std::is_same_v<T, bool>) {
        return value.toBool();
    } else if constexpr (std::is_same_v<T, float>) {
        return value.toFloat();
    } else if constexpr (std::is_same_v<T, QString>) {
        return value.toString();
    } else if constexpr (std::is_same_v<T, platform::com::ObjectRef>) {
        return value.toObject();
    } else {
        static_assert(std::is_same_v<T, platform::com::PictureRef>);
        return value.toPicture();
    }
}

} // namespace lanebar
