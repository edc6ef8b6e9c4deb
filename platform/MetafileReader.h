#pragma once

#include <QByteArray>
#include <QImage>

namespace platform {

// Windows metafiles drawn through Qt. A WMF file is played by libwmf into
// SVG, an EMF file converted by libemf2svg; either SVG is then drawn by Qt's
// SVG renderer at the picture's own size (a placeable WMF's frame at 96 dpi,
// an EMF's bounds), on a transparent background.
class MetafileReader
{
public:
    enum class Kind { None, Wmf, Emf };
    // How many bytes kindOf() needs to see.
    static constexpr int kHeaderBytes = 88;
    // A picture larger than this on either side (a damaged frame, most
    // likely) is drawn smaller.
    static constexpr int kLargestSide = 4096;

    // What the bytes begin with; None for anything but a metafile header.
    static Kind kindOf(const QByteArray& bytes);
    // A null image when the bytes are not a metafile that can be drawn.
    static QImage read(const QByteArray& bytes);

private:
    static QByteArray wmfToSvg(const QByteArray& bytes);
    static QByteArray emfToSvg(const QByteArray& bytes);
    static QImage render(const QByteArray& svg);
};

} // namespace platform
