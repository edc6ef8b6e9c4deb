/*
 * Makes pictures from bitmaps and icons, and finds a picture again behind an object reference.
 * Both kinds store an image, so size and image are read alike; an icon picture also keeps its
 * icon.
 */
#include "platform/com/Picture.h"

#include <algorithm>

namespace platform::com {

namespace {

// An icon shows at the size it prefers: its largest, like a standard-size
// desktop icon.
QImage preferredImage(const QIcon& icon)
{
    const QList<QSize> sizes = icon.availableSizes();
    // An icon that reports no sizes gives a null image.
    if (sizes.isEmpty())
        return {};
    // Size is judged by area: of 16x16 (256) and 32x32 (1024) the second wins.
    const QSize largest = *std::max_element(sizes.begin(), sizes.end(), [](QSize a, QSize b) {
        return a.width() * a.height() < b.width() * b.height();
    });
    return icon.pixmap(largest).toImage();
}

} // namespace

Picture::Picture(Kind kind, QImage image, QIcon icon)
    : m_kind(kind), m_image(std::move(image)), m_icon(std::move(icon))
{}

PictureRef Picture::fromImage(const QImage& image)
{
    // The constructor is private, so make_shared could not reach it.
    return PictureRef(new Picture(Kind::Bitmap, image, {}));
}

PictureRef Picture::fromIcon(const QIcon& icon)
{
    return PictureRef(new Picture(Kind::Icon, preferredImage(icon), icon));
}

void* Picture::queryInterface(const QUuid& id)
{
    return id == interfaceId() ? this : nullptr;
}

PictureRef Picture::fromObject(const ObjectRef& object)
{
    return com::queryInterface<Picture>(object);
}

} // namespace platform::com
