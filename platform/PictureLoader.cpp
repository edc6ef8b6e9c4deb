/*
 * Brings a file or a byte array to one device and decides there how to decode it. fromDevice()
 * tries a metafile first, then an icon, then any other image Qt reads. A failure on each of these
 * ways ends in nullptr.
 */
#include "platform/PictureLoader.h"

#include "platform/MetafileReader.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPixmap>

namespace platform {

namespace {

com::PictureRef iconFrom(QImageReader& reader)
{
    QIcon icon;
    for (int i = 0; i < reader.imageCount(); ++i) {
        // Sizes read before a failed jump are kept.
        if (!reader.jumpToImage(i))
            break;
        const QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon.availableSizes().isEmpty() ? nullptr : com::Picture::fromIcon(icon);
}

} // namespace

com::PictureRef PictureLoader::fromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    return fromDevice(file);
}

com::PictureRef PictureLoader::fromBytes(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return fromDevice(buffer);
}

com::PictureRef PictureLoader::fromDevice(QIODevice& device)
{
    // Qt reads no Windows metafiles; everything else goes to its image readers.
    const QByteArray start = device.peek(MetafileReader::kHeaderBytes);
    // The header was only peeked at, so readAll() or the image reader still starts at the first
    // byte.
    if (MetafileReader::kindOf(start) != MetafileReader::Kind::None) {
        const QImage drawn = MetafileReader::read(device.readAll());
        return drawn.isNull() ? nullptr : com::Picture::fromImage(drawn);
    }
    QImageReader reader(&device);
    // Must be set before format() is asked, as that answer picks the icon branch.
    reader.setDecideFormatFromContent(true);
    if (reader.format() == "ico")
        return iconFrom(reader);
    const QImage image = reader.read();
    return image.isNull() ? nullptr : com::Picture::fromImage(image);
}

} // namespace platform
