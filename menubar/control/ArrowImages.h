#pragma once

#include "platform/com/Picture.h"

namespace lanebar {

// The four scroll arrow buttons, drawn here pixel by pixel. Each is an icon
// holding a 32 x 32 image whose top-left 16 x 16 square is the button, with
// everything else transparent so the arrow background shows through, and a
// 16 x 16 image of the same button with an opaque grey inside.
class ArrowImages
{
public:
    enum class Direction { Up, Down };
    enum class Look { Raised, Sunken };

    static platform::com::PictureRef make(Direction direction, Look look);
};

} // namespace lanebar
