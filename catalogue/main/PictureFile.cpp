#include "catalogue/main/PictureFile.h"

#include <QImageReader>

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
    return QPixmap(QStringLiteral(":/reelhaus/star.png"));
}

} // namespace catalogue::main
