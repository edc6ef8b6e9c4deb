#pragma once

#include "platform/com/ComObject.h"

#include <QIcon>
#include <QImage>

namespace platform::com {

class Picture;
using PictureRef = std::shared_ptr<Picture>;

// A picture object shared by reference between a host and its controls: a
// bitmap, or an icon that may hold several sizes. Nobody changes a picture
// once it is made, so sharing it is safe.
class Picture : public ComObject
{
public:
    enum class Kind { Bitmap, Icon };

    static constexpr QUuid interfaceId()
    {
        return QUuid(0x1bf1b821, 0x0e39, 0x454f, 0xbb, 0x17, 0x50, 0x7b, 0x57, 0x54, 0xbf, 0x74);
    }

    static PictureRef fromImage(const QImage& image);
    static PictureRef fromIcon(const QIcon& icon);

    void* queryInterface(const QUuid& id) override;

    Kind kind() const { return m_kind; }
    // The bitmap, or for an icon its image at the size the icon prefers.
    QImage image() const { return m_image; }
    QIcon icon() const { return m_icon; }
    QSize size() const { return m_image.size(); }

    // The picture inside an object reference, or nullptr when it holds none.
    static PictureRef fromObject(const ObjectRef& object);

private:
    Picture(Kind kind, QImage image, QIcon icon);

    Kind m_kind;
    QImage m_image;
    QIcon m_icon;
};

} // namespace platform::com
