#include "platform/MetafileReader.h"

#include <cmath>
#include <cstdlib>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSvgRenderer>
#include <QtEndian>

extern "C" {
#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>
}

namespace platform {

namespace {

constexpr quint32 kPlaceableWmfKey = 0x9AC6CDD7;
constexpr int kPlaceableHeaderSize = 22;
constexpr int kWmfHeaderWords = 9;
constexpr quint32 kEmfHeaderRecord = 1;
constexpr quint32 kEmfSignature = 0x464D4520; // " EMF"
constexpr int kEmfHeaderSize = MetafileReader::kHeaderBytes;
constexpr double kScreenDpi = 96.0;
constexpr double kPointsPerInch = 72.0;
constexpr double kHundredthsPerInch = 2540.0;

quint16 word(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 doubleWord(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

bool isPlaceableWmf(const QByteArray& bytes)
{
    return bytes.size() >= kPlaceableHeaderSize + 2 * kWmfHeaderWords &&
           doubleWord(bytes, 0) == kPlaceableWmfKey;
}

// The standard header: memory or disk metafile, nine words long, version 1 or 3.
bool isWmfHeader(const QByteArray& bytes, qsizetype at)
{
    if (bytes.size() < at + 2 * kWmfHeaderWords)
        return false;
    const quint16 type = word(bytes, at);
    const quint16 version = word(bytes, at + 4);
    return (type == 1 || type == 2) && word(bytes, at + 2) == kWmfHeaderWords &&
           (version == 0x0100 || version == 0x0300);
}

// The standard header's size of the largest record, in 16-bit words. libwmf
// sets aside room for it at once, so a damaged one could ask for gigabytes.
qint64 largestRecordBytes(const QByteArray& bytes)
{
    constexpr int kLargestRecordAt = 12;
    const qsizetype header = isPlaceableWmf(bytes) ? kPlaceableHeaderSize : 0;
    return 2 * qint64(doubleWord(bytes, header + kLargestRecordAt));
}

// Where the bitmap of a WMF record begins after its parameters; 0 for a
// record that holds none.
qsizetype bitmapOffset(quint16 function)
{
    switch (function) {
    case 0x0142: // DIBCreatePatternBrush
        return 4;
    case 0x0940: // DIBBitBlt
        return 16;
    case 0x0B41: // DIBStretchBlt
        return 20;
    case 0x0D33: // SetDIBitsToDevice
        return 18;
    case 0x0F43: // StretchDIB
        return 22;
    default:
        return 0;
    }
}

// A bitmap header of a known size, at least one pixel wide and high, one
// plane and a known number of bits per pixel.
bool isSoundBitmap(const QByteArray& bytes, qsizetype at, qsizetype end)
{
    constexpr qsizetype kCoreHeader = 12;
    constexpr qsizetype kInfoHeader = 40;
    if (end - at < kCoreHeader)
        return false;
    const quint32 size = doubleWord(bytes, at);
    qint64 width = 0;
    qint64 height = 0;
    quint16 planes = 0;
    quint16 bits = 0;
    if (size == kCoreHeader) {
        width = word(bytes, at + 4);
        height = word(bytes, at + 6);
        planes = word(bytes, at + 8);
        bits = word(bytes, at + 10);
    } else if (size >= kInfoHeader && end - at >= kInfoHeader) {
        width = qint32(doubleWord(bytes, at + 4));
        height = qint32(doubleWord(bytes, at + 8));
        planes = word(bytes, at + 12);
        bits = word(bytes, at + 14);
    }
    const bool knownDepth =
        bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    return width > 0 && height != 0 && planes == 1 && knownDepth;
}

// Every bitmap the records hold has a sound header: libwmf never comes back
// from some damaged ones.
bool bitmapsAreSound(const QByteArray& bytes)
{
    qsizetype at = (isPlaceableWmf(bytes) ? kPlaceableHeaderSize : 0) + 2 * kWmfHeaderWords;
    constexpr qsizetype kRecordHeader = 6;
    while (at + kRecordHeader <= bytes.size()) {
        const qint64 size = 2 * qint64(doubleWord(bytes, at));
        if (size < kRecordHeader || size > bytes.size() - at)
            return true; // libwmf stops at a record that does not fit
        const qsizetype bitmap = bitmapOffset(word(bytes, at + 4));
        const qsizetype bitmapAt = at + kRecordHeader + bitmap;
        if (bitmap > 0 && bitmapAt < at + size && !isSoundBitmap(bytes, bitmapAt, at + size))
            return false;
        at += size;
    }
    return true;
}

// libwmf's memory, refused beyond what the image readers may ask for at once:
// a damaged bitmap record could otherwise claim gigabytes. libwmf reports the
// refusal and stops playing.
void* limitedMalloc(void*, size_t size)
{
    const auto limit = size_t(QImageReader::allocationLimit()) * 1024 * 1024;
    return limit > 0 && size > limit ? nullptr : std::malloc(size);
}

void* limitedRealloc(void*, void* memory, size_t size)
{
    const auto limit = size_t(QImageReader::allocationLimit()) * 1024 * 1024;
    return limit > 0 && size > limit ? nullptr : std::realloc(memory, size);
}

void release(void*, void* memory)
{
    std::free(memory);
}

// libwmf places a bitmap with the image's x, y, width and height, and then
// scales it once more by a transform of its own; the first placing is right.
QByteArray withoutImageTransforms(const QByteArray& svg)
{
    static const QRegularExpression imageTransform(
        QStringLiteral(R"((<image\b[^>]*?)\s+transform="[^"]*")"));
    return QString::fromUtf8(svg).replace(imageTransform, QStringLiteral("\\1")).toUtf8();
}

} // namespace

MetafileReader::Kind MetafileReader::kindOf(const QByteArray& bytes)
{
    if (isPlaceableWmf(bytes) ? isWmfHeader(bytes, kPlaceableHeaderSize) : isWmfHeader(bytes, 0))
        return Kind::Wmf;
    if (bytes.size() >= kEmfHeaderSize && doubleWord(bytes, 0) == kEmfHeaderRecord &&
        doubleWord(bytes, 40) == kEmfSignature)
        return Kind::Emf;
    return Kind::None;
}

QImage MetafileReader::read(const QByteArray& bytes)
{
    switch (kindOf(bytes)) {
    case Kind::Wmf:
        return render(wmfToSvg(bytes));
    case Kind::Emf:
        return render(emfToSvg(bytes));
    case Kind::None:
        break;
    }
    return {};
}

QByteArray MetafileReader::wmfToSvg(const QByteArray& bytes)
{
    // No record can be larger than the whole file.
    if (largestRecordBytes(bytes) > bytes.size() || !bitmapsAreSound(bytes))
        return {};
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    options.malloc = limitedMalloc;
    options.realloc = limitedRealloc;
    options.free = release;
    const unsigned long flags = WMF_OPT_ALLOC | WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL |
                                WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    wmfAPI* api = nullptr;
    const wmf_error_t created = wmf_api_create(&api, flags, &options);
    const auto destroy = qScopeGuard([&api] {
        if (api)
            wmf_api_destroy(api);
    });
    if (created != wmf_E_None)
        return {};
    // libwmf reads from a buffer it may not change, but asks for a writable one.
    QByteArray input = bytes;
    if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(input.data()), long(input.size())) !=
        wmf_E_None)
        return {};
    wmfD_Rect bounds{};
    if (wmf_scan(api, 0, &bounds) != wmf_E_None)
        return {};

    // A placeable file has a frame of its own, in units libwmf draws as
    // points; any other file is as large as what it draws.
    unsigned int width = 0;
    unsigned int height = 0;
    if (isPlaceableWmf(bytes)) {
        if (wmf_display_size(api, &width, &height, kScreenDpi, kScreenDpi) != wmf_E_None)
            return {};
        bounds.TL = {0, 0};
        bounds.BR = {float(width * kPointsPerInch / kScreenDpi),
                     float(height * kPointsPerInch / kScreenDpi)};
    } else {
        width = unsigned(std::ceil(bounds.BR.x - bounds.TL.x));
        height = unsigned(std::ceil(bounds.BR.y - bounds.TL.y));
    }
    if (width == 0 || height == 0)
        return {};

    wmf_svg_t* device = WMF_SVG_GetData(api);
    device->out = wmf_stream_create(api, nullptr);
    device->bbox = bounds;
    device->width = width;
    device->height = height;
    device->flags |= WMF_SVG_INLINE_IMAGES;
    const wmf_error_t played = wmf_play(api, 0, &bounds);
    char* svg = nullptr;
    unsigned long length = 0;
    wmf_stream_destroy(api, device->out, &svg, &length);
    if (played != wmf_E_None || !svg)
        return {};
    // The memory is libwmf's, freed with the API.
    return withoutImageTransforms(QByteArray(svg, qsizetype(length)));
}

QByteArray MetafileReader::emfToSvg(const QByteArray& bytes)
{
    // The header's own size of the file must lie within what was read.
    const quint32 declaredSize = doubleWord(bytes, 48);
    if (declaredSize < kEmfHeaderSize || declaredSize > quint32(bytes.size()))
        return {};
    generatorOptions options{};
    char noNamespace[] = "";
    options.nameSpace = noNamespace;
    options.emfplus = true;
    options.svgDelimiter = true;
    // The picture's own size is its frame (hundredths of a millimetre) at
    // 96 dpi, whatever device it was recorded on.
    const auto pixels = [&bytes](qsizetype from, qsizetype to) {
        const auto hundredths =
            qint64(qint32(doubleWord(bytes, to))) - qint32(doubleWord(bytes, from));
        return std::round(hundredths * kScreenDpi / kHundredthsPerInch);
    };
    options.imgWidth = pixels(24, 32);
    options.imgHeight = pixels(28, 36);
    if (options.imgWidth <= 0 || options.imgHeight <= 0)
        return {};
    QByteArray input = bytes.left(declaredSize);
    char* svg = nullptr;
    size_t length = 0;
    emf2svg(input.data(), size_t(input.size()), &svg, &length, &options);
    const auto release = qScopeGuard([svg] { std::free(svg); });
    if (!svg || length == 0)
        return {};
    return QByteArray(svg, qsizetype(length));
}

QImage MetafileReader::render(const QByteArray& svg)
{
    if (svg.isEmpty())
        return {};
    QSvgRenderer renderer(svg);
    QSize size = renderer.defaultSize();
    if (!renderer.isValid() || size.isEmpty())
        return {};
    if (size.width() > kLargestSide || size.height() > kLargestSide)
        size.scale(kLargestSide, kLargestSide, Qt::KeepAspectRatio);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

} // namespace platform
