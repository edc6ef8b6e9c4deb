#pragma once

#include "menubar/control/ILanebar.h"
#include "platform/com/IDispatch.h"

namespace lanebar {

// Late binding for Lanebar: maps each dispatch identifier of _Lanebar onto
// the member of ILanebar behind it, so that both ways of calling run the same
// code. Values are converted to the property's type first; a value that does
// not convert fails with a type mismatch, except on the picture properties,
// where anything but a picture or nothing is an invalid image (1002).
// Object properties accept a put and a put by reference alike: both store
// the reference itself.
class LanebarDispatcher
{
public:
    static platform::com::ComStatus invoke(LanebarLib::ILanebar& control, platform::com::DispId id,
                                           platform::com::IDispatch::Invoke kind,
                                           std::span<platform::com::DispatchValue> arguments,
                                           platform::com::DispatchValue& result);
    // The dispatch identifier of a member of _Lanebar, by its name in any case.
    static platform::com::ComStatus idOfName(const QString& name, platform::com::DispId& id);
};

} // namespace lanebar
