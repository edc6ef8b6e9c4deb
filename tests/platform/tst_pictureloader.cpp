#include "platform/PictureData.h"
#include "platform/PictureLoader.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

using platform::PictureLoader;
using platform::com::Picture;

class PictureLoaderTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the test picture %s", qPrintable(path));
        return path;
    }

    static QImage filled(QSize size, QColor colour)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        return image;
    }

private slots:
    void iconKeepsEverySize()
    {
        QIcon icon;
        icon.addPixmap(QPixmap::fromImage(filled({32, 32}, Qt::red)));
        icon.addPixmap(QPixmap::fromImage(filled({16, 16}, Qt::blue)));
        const QString path =
            writeFile("two-sizes.ico", platform::PictureData::encode(*Picture::fromIcon(icon)));

        const auto picture = PictureLoader::fromFile(path);
        QVERIFY(picture);
        QCOMPARE(picture->kind(), Picture::Kind::Icon);
        const QList<QSize> sizes = picture->icon().availableSizes();
        QVERIFY(sizes.contains(QSize(32, 32)));
        QVERIFY(sizes.contains(QSize(16, 16)));
    }

    void formatComesFromTheContent()
    {
        // A bitmap under the ".dib" name that Windows programs use for BMP files.
        QByteArray bmp;
        {
            QBuffer buffer(&bmp);
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(QImageWriter(&buffer, "bmp").write(filled({5, 3}, Qt::green)));
        }
        const auto picture = PictureLoader::fromFile(writeFile("cover.dib", bmp));
        QVERIFY(picture);
        QCOMPARE(picture->kind(), Picture::Kind::Bitmap);
        QCOMPARE(picture->size(), QSize(5, 3));
        QCOMPARE(picture->image().pixelColor(2, 1), QColor(Qt::green));
    }

    void nothingReadableGivesNoPicture_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("text") << QByteArray("not a picture at all");
        QTest::newRow("truncated PNG") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    }
    void nothingReadableGivesNoPicture()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!PictureLoader::fromFile(writeFile("broken.jpg", bytes)));
        QVERIFY(!PictureLoader::fromBytes(bytes));
    }

    void missingFileGivesNoPicture()
    {
        QVERIFY(!PictureLoader::fromFile(m_folder.filePath("no such picture.gif")));
    }
};

QTEST_MAIN(PictureLoaderTest)
#include "tst_pictureloader.moc"
