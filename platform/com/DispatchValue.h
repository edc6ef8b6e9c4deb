#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/Picture.h"

#include <cstdint>
#include <optional>
#include <QString>
#include <variant>

namespace platform::com {

// A typed value handed through dispatch: a property value, a method or event
// argument. Conversions follow what a host language expects of its variants:
// a flag reads as -1 (true) or 0 as a number, numbers round half to even when
// made whole, texts parse as numbers. A conversion that cannot be made gives
// nothing, and the caller reports a type mismatch.
class DispatchValue
{
public:
    enum class Type { Empty, Bool, Int16, Int32, Float32, String, Object, Picture };

    static constexpr int16_t kTrue = -1;
    static constexpr int16_t kFalse = 0;

    DispatchValue() = default;
    DispatchValue(bool value) : m_value(value) {}
    DispatchValue(int16_t value) : m_value(value) {}
    DispatchValue(int32_t value) : m_value(value) {}
    DispatchValue(float value) : m_value(value) {}
    DispatchValue(QString value) : m_value(std::move(value)) {}
    DispatchValue(const char* value) : m_value(QString::fromUtf8(value)) {}
    DispatchValue(ObjectRef value) : m_value(std::move(value)) {}
    DispatchValue(PictureRef value) : m_value(std::move(value)) {}

    Type type() const { return Type(m_value.index()); }
    bool isEmpty() const { return type() == Type::Empty; }

    std::optional<bool> toBool() const;
    std::optional<int16_t> toInt16() const;
    std::optional<int32_t> toInt32() const;
    std::optional<float> toFloat() const;
    std::optional<QString> toString() const;
    // Empty converts to a null reference; any other kind but an object fails.
    std::optional<ObjectRef> toObject() const;
    // Empty converts to no picture; an object converts only when it is a picture.
    std::optional<PictureRef> toPicture() const;

    // The same value converted to the given type, as a by-reference argument
    // keeps the type it was passed with.
    std::optional<DispatchValue> convertedTo(Type type) const;

    friend bool operator==(const DispatchValue&, const DispatchValue&) = default;

private:
    std::optional<double> toNumber() const;

    std::variant<std::monostate, bool, int16_t, int32_t, float, QString, ObjectRef, PictureRef>
        m_value;
};

} // namespace platform::com
