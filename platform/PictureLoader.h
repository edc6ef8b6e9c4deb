#pragma once

#include "platform/com/Picture.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace platform {

// The one way the program reads pictures: JPEG, BMP/DIB, GIF, PNG, icons and
// Windows metafiles (WMF and EMF, see MetafileReader). The format is decided
// from the content, not from a file name's ending (a BMP named ".dib" loads
// too); an icon comes back as an icon with each of the sizes it holds,
// anything else (a metafile drawn at its own size) as a bitmap.
class PictureLoader
{
public:
    // nullptr when the file is missing or holds nothing readable.
    static com::PictureRef fromFile(const QString& path);
    // nullptr when the bytes hold no picture this program can read.
    static com::PictureRef fromBytes(const QByteArray& bytes);

private:
    static com::PictureRef fromDevice(QIODevice& device);
};

} // namespace platform
