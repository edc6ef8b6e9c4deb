#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/ComStatus.h"

#include <QString>

namespace lanebarwidget {

// Where a LanebarWidget finds the control: the component registry in effect
// when it knows the control's class (a program that keeps its own registry
// beside it); otherwise the registry named by LANEBAR_COMPONENTS, or else the
// components.json beside this widget's library, which then becomes the
// registry in effect for the whole program, so that the control's design
// pages are found there too.
class LanebarRegistry
{
public:
    static constexpr const char* kEnvironmentVariable = "LANEBAR_COMPONENTS";

    static platform::com::ComStatus createControl(platform::com::ObjectRef& control);

    // LANEBAR_COMPONENTS when set, else components.json beside this library.
    static QString fallbackLocation();
};

} // namespace lanebarwidget
