#pragma once

#include <QImage>

namespace lanebar {

// The about box's artwork: a Lanebar in miniature, group headers above and
// below a lane of item icons, fading into the white of the box.
class AboutArtwork
{
public:
    static QImage draw(QSize size);
};

} // namespace lanebar
