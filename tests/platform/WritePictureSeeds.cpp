// Writes the raster seeds of the picture loader's fuzz target: a small
// picture as JPEG, BMP, PNG and ICO, red on the left and blue on the right as
// the other test pictures are. Qt writes these formats itself; the GIF and
// metafile seeds come from tests/pictures.
//
//     write-picture-seeds FOLDER
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2)
        qFatal("usage: write-picture-seeds FOLDER");
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < image.height(); ++y)
        for (int x = image.width() / 2; x < image.width(); ++x)
            image.setPixelColor(x, y, Qt::blue);
    for (const char* format : {"jpg", "bmp", "png", "ico"}) {
        QImageWriter writer(folder.filePath(QStringLiteral("seed.") + QLatin1StringView(format)),
                            format);
        if (!writer.write(image))
            qFatal("cannot write the %s seed: %s", format, qPrintable(writer.errorString()));
    }
    return 0;
}
