// Feeds arbitrary bytes to the picture loader, which decides the format from
// the content: the seeds hold a picture of every format it reads, so each
// reader is reached.
//
// A picture that loads is never larger than the loader allows: a metafile is
// drawn no larger than its largest side, any other picture takes no more
// memory than the image readers' allocation limit.
#include "platform/MetafileReader.h"
#include "platform/PictureLoader.h"
#include "tests/platform/FormFuzzing.h"

#include <cstdint>
#include <QImageReader>

using platform::MetafileReader;
using platform::PictureLoader;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    formfuzzing::startOffscreenApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const platform::com::PictureRef picture = PictureLoader::fromBytes(bytes);
    if (!picture)
        return 0;
    const QImage image = picture->image();
    if (image.isNull())
        qFatal("a picture loaded without an image");
    if (MetafileReader::kindOf(bytes.left(MetafileReader::kHeaderBytes)) !=
        MetafileReader::Kind::None) {
        if (image.width() > MetafileReader::kLargestSide ||
            image.height() > MetafileReader::kLargestSide)
            qFatal("a metafile drawn at %dx%d", image.width(), image.height());
    } else if (image.sizeInBytes() > qsizetype(QImageReader::allocationLimit()) * 1024 * 1024) {
        qFatal("a picture of %dx%d loaded", image.width(), image.height());
    }
    return 0;
}
