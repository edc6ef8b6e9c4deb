#include "catalogue/main/PictureFile.h"

#include <QImageReader>

// The pictures built into the program live in a static library, whose
// resources are registered only when asked for by name.
static void registerBuiltInPictures()
{
    Q_INIT_RESOURCE(cataloguemain);
}

namespace catalogue::main {

std::optional<QPixmap> PictureFile::load(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return QPixmap::fromImage(image);
}

QPixmap PictureFile::builtInStar()
{
    registerBuiltInPictures();
    return QPixmap(QStringLiteral(":/reelhaus/star.png"));
}

} // namespace catalogue::main
