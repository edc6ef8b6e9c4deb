#pragma once

#include "platform/com/Picture.h"

#include <QByteArray>

namespace platform {

// The persistent form of a picture, as a host form stores it: a bitmap as a
// PNG file, an icon as an ICO file that holds each of its sizes. Reading takes
// what the bytes are, so an icon comes back as an icon.
class PictureData
{
public:
    // Empty when the picture holds no image to store.
    static QByteArray encode(const com::Picture& picture);
    // nullptr when the bytes hold no picture this program can read.
    static com::PictureRef decode(const QByteArray& bytes);
};

} // namespace platform
