#pragma once

#include "platform/com/Picture.h"

#include <QString>

namespace lanebar {

// One item of a group: an icon with its caption under it.
struct MenuItem
{
    QString Caption;
    // Shared with whoever handed it over; drawn at its own size; may be empty.
    platform::com::PictureRef Picture;
};

} // namespace lanebar
