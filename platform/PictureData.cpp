/*
 * Turns a picture into file bytes according to its kind, and back. An icon goes through icoOf(),
 * which packs one PNG per size behind a directory; anything else is a single PNG. decode() leaves
 * telling the formats apart to PictureLoader, so no marker of the kind is added.
 */
#include "platform/PictureData.h"

#include "platform/PictureLoader.h"

#include <QBuffer>
#include <QDataStream>
#include <QImageWriter>
#include <QPixmap>

namespace platform {

namespace {

constexpr int kIconDirectorySize = 6;
constexpr int kIconEntrySize = 16;
constexpr quint16 kIconResourceType = 1;
constexpr quint16 kBitsPerPixel = 32;

QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, "png").write(image))
        return {};
    return bytes;
}

// The ICO header byte for a side: 0 stands for 256 and above, where readers
// take the size from the PNG image itself.
quint8 icoSide(int pixels)
{
    return pixels >= 256 ? 0 : quint8(pixels);
}

// An ICO file with one PNG-compressed image per size of the icon.
QByteArray icoOf(const QIcon& icon)
{
    QList<QByteArray> images;
    QList<QSize> sizes;
    for (const QSize& size : icon.availableSizes()) {
        const QByteArray png = pngOf(icon.pixmap(size).toImage());
        // Skips the size together with its image, since the two lists are matched by index below.
        if (png.isEmpty())
            continue;
        images.append(png);
        sizes.append(size);
    }
    if (images.isEmpty())
        return {};
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << kIconResourceType << quint16(images.size());
    // Image data starts right after the directory: with two images of 300 and 900 bytes the
    // offsets are 6 + 2 * 16 = 38 and 338.
    quint32 offset = kIconDirectorySize + kIconEntrySize * quint32(images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        // The fields written here must add up to kIconEntrySize, or every offset would be wrong.
        out << icoSide(sizes[i].width()) << icoSide(sizes[i].height()) << quint8(0) << quint8(0)
            << quint16(1) << kBitsPerPixel << quint32(images[i].size()) << offset;
        offset += quint32(images[i].size());
    }
    for (const QByteArray& image : images)
        out.writeRawData(image.constData(), int(image.size()));
    return bytes;
}

} // namespace

QByteArray PictureData::encode(const com::Picture& picture)
{
    return picture.kind() == com::Picture::Kind::Icon ? icoOf(picture.icon())
                                                      : pngOf(picture.image());
}

com::PictureRef PictureData::decode(const QByteArray& bytes)
{
    return PictureLoader::fromBytes(bytes);
}

} // namespace platform
