#pragma once

#include <QImage>

namespace lanebar {

// The four scroll arrow buttons of the bar, drawn here pixel by pixel. Each is
// a 16 x 16 px button whose inside is transparent, so that the square of the
// arrow back colour painted under it shows through.
class LanebarArrowImages
{
public:
    enum class Direction { Up, Down };
    enum class Look { Raised, Sunken };

    static constexpr int kSize = 16;

    static QImage image(Direction direction, Look look);
};

} // namespace lanebar
