#include "catalogue/main/PictureFile.h"

#include "platform/PictureLoader.h"

// The pictures built into the program live in a static library, whose
// resources are registered only when asked for by name.
static void registerBuiltInPictures()
{
    Q_INIT_RESOURCE(cataloguemain);
}

namespace catalogue::main {

std::optional<QPixmap> PictureFile::load(const QString& path)
{
    const platform::com::PictureRef picture = platform::PictureLoader::fromFile(path);
    if (!picture)
        return std::nullopt;
    return QPixmap::fromImage(picture->image());
}

QPixmap PictureFile::builtInStar()
{
    registerBuiltInPictures();
    return QPixmap(QStringLiteral(":/reelhaus/star.png"));
}

} // namespace catalogue::main
