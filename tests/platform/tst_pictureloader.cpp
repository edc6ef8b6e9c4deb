/*
 * Tests that the picture loader recognises a format by content, reads each kind of cover, keeps
 * all sizes of an icon, and gives a null picture for anything it cannot read. Test pictures are
 * either written by Qt into a temporary folder or taken from the fixture folder. Setup failures
 * end the program through qFatal, so that a missing or half-written test picture cannot be
 * mistaken for a result of the loader.
 */
#include "platform/PictureData.h"
#include "platform/PictureLoader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtEndian>
#include <QTest>

using platform::PictureLoader;
using platform::com::Picture;

class PictureLoaderTest : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests of the class and deleted with it. Writing a name again replaces the
    // earlier file.
    QTemporaryDir m_folder;

    static QString fixture(const QString& name)
    {
        // The build must define REELHAUS_PICTURE_FIXTURES as a string literal, since
        // QStringLiteral takes nothing else.
        return QDir(QStringLiteral(REELHAUS_PICTURE_FIXTURES)).filePath(name);
    }

    static QByteArray fixtureBytes(const QString& name)
    {
        QFile file(fixture(name));
        // Going on with empty bytes would let the rows made from damaged copies pass without
        // testing anything.
        if (!file.open(QIODevice::ReadOnly))
            qFatal("the test picture %s is missing", qPrintable(file.fileName()));
        return file.readAll();
    }

    // Columns 0 to 29 are red and 30 to 59 blue. Unequal sides make a picture with width and
    // height swapped fail the size check.
    static QImage redAndBlueHalves()
    {
        QImage image(60, 80, QImage::Format_RGB32);
        image.fill(Qt::red);
        for (int y = 0; y < image.height(); ++y)
            for (int x = image.width() / 2; x < image.width(); ++x)
                image.setPixelColor(x, y, Qt::blue);
        return image;
    }

    // The format is passed apart from the name, so a file called "cover.dib" can be written as a
    // BMP.
    QString written(const QString& name, const QImage& image, const char* format)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!QImageWriter(&buffer, format).write(image))
            qFatal("cannot write the test picture %s", qPrintable(name));
        return writeFile(name, bytes);
    }

    // Close enough for a colour that went through JPEG compression.
    static bool isNear(const QColor& actual, const QColor& expected)
    {
        // Pure red and pure blue differ by 255 in two channels, so a tolerance of 40 cannot
        // confuse the halves.
        return qAbs(actual.red() - expected.red()) < 40 &&
               qAbs(actual.green() - expected.green()) < 40 &&
               qAbs(actual.blue() - expected.blue()) < 40;
    }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        // A short write counts as a failure too, because a truncated test picture would blame the
        // loader.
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
        // Encoded by the platform's own icon writer, so this checks that writer and the loader
        // together.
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
            // The inner block closes the buffer before its bytes are used.
            QBuffer buffer(&bmp);
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(QImageWriter(&buffer, "bmp").write(filled({5, 3}, Qt::green)));
        }
        const auto picture = PictureLoader::fromFile(writeFile("cover.dib", bmp));
        QVERIFY(picture);
        QCOMPARE(picture->kind(), Picture::Kind::Bitmap);
        QCOMPARE(picture->size(), QSize(5, 3));
        // The middle pixel of the 5 x 3 picture.
        QCOMPARE(picture->image().pixelColor(2, 1), QColor(Qt::green));
    }

    // Every kind of cover the program offers: 60 x 80 pixels, the left half
    // red and the right half blue. Qt writes the JPEG and the bitmaps; the
    // GIF and the metafiles come from tests/pictures.
    void everyCoverFormatIsRead_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        const QImage halves = redAndBlueHalves();
        QTest::newRow("JPEG") << written("cover.jpg", halves, "jpg") << halves.size();
        QTest::newRow("BMP") << written("cover.bmp", halves, "bmp") << halves.size();
        QTest::newRow("DIB") << written("cover.dib", halves, "bmp") << halves.size();
        QTest::newRow("GIF") << fixture("cover.gif") << halves.size();
        QTest::newRow("WMF, placeable") << fixture("cover.wmf") << halves.size();
        QTest::newRow("WMF with a bitmap") << fixture("bitmap.wmf") << halves.size();
        QTest::newRow("WMF, as large as its drawing") << fixture("plain.wmf") << halves.size();
        QTest::newRow("EMF") << fixture("cover.emf") << halves.size();
    }
    void everyCoverFormatIsRead()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        const auto picture = PictureLoader::fromFile(path);
        QVERIFY2(picture, qPrintable(path));
        // Metafiles are drawn when they are loaded, so they too arrive as bitmaps.
        QCOMPARE(picture->kind(), Picture::Kind::Bitmap);
        // A metafile's frame may round by a pixel either way.
        QVERIFY2(qAbs(picture->size().width() - size.width()) <= 1 &&
                     qAbs(picture->size().height() - size.height()) <= 1,
                 qPrintable(QStringLiteral("%1 x %2")
                                .arg(picture->size().width())
                                .arg(picture->size().height())));
        const QImage image = picture->image();
        const int middle = image.height() / 2;
        // For a width of 60 the samples lie at x = 15 and x = 45, well away from the edge at 30,
        // where JPEG blur or a frame that is a pixel off could mix the colours.
        QVERIFY(isNear(image.pixelColor(image.width() / 4, middle), Qt::red));
        QVERIFY(isNear(image.pixelColor(image.width() * 3 / 4, middle), Qt::blue));
    }

    void nothingReadableGivesNoPicture_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("text") << QByteArray("not a picture at all");
        // The length is explicit because of the zero bytes. The data stops right after the name of
        // the first chunk.
        QTest::newRow("truncated PNG") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
        const QByteArray wmf = fixtureBytes("cover.wmf");
        // 40 bytes are the 22 of the placeable header and the 18 of the standard one, so no
        // drawing record follows.
        QTest::newRow("WMF header only") << wmf.left(40);
        QTest::newRow("WMF cut short") << wmf.left(wmf.size() / 2);
        // The header's largest record (after the 22-byte placeable header)
        // says 2 GB: a damaged file must not make the reader ask for that.
        QByteArray hugeRecord = wmf;
        // The field lies 12 bytes into the standard header and counts 16-bit words: 0x40000000
        // words are 2 GB. Only this copy changes; the original bytes stay as they were.
        qToLittleEndian<quint32>(0x40000000, hugeRecord.data() + 22 + 12);
        QTest::newRow("WMF record larger than the file") << hugeRecord;
        // A StretchDIB record whose bitmap header is 8 bytes long and 0 x 0
        // pixels: libwmf never came back from it.
        QTest::newRow("WMF bitmap header damaged") << QByteArray::fromHex(
            "d7cdc69a0000000000003c00507a6000000000001d57010009000003bc00000000002600000000000500"
            "00000b0200000000050000000c0250003c0026000000430f2000cc000000010002000000000050003c00"
            "000000000000000008000000000000000000000000000000000000000000ffff00000000030000000392"
            "00000000ffff00000000030000000000");
        const QByteArray emf = fixtureBytes("cover.emf");
        // 88 bytes are the basic EMF header with no record after it.
        QTest::newRow("EMF header only") << emf.left(88);
        // 20 bytes are the usual size of the record that ends an EMF, so the drawing breaks off
        // without its end mark.
        QTest::newRow("EMF cut short") << emf.left(emf.size() - 20);
    }
    void nothingReadableGivesNoPicture()
    {
        QFETCH(QByteArray, bytes);
        // The bytes are tried as a file and from memory, as both ways in must refuse them. The
        // ".jpg" name must not help either.
        QVERIFY(!PictureLoader::fromFile(writeFile("broken.jpg", bytes)));
        QVERIFY(!PictureLoader::fromBytes(bytes));
    }

    // A file that cannot be opened gives the same null result as one that cannot be read as a
    // picture.
    void missingFileGivesNoPicture()
    {
        QVERIFY(!PictureLoader::fromFile(m_folder.filePath("no such picture.gif")));
    }
};

// A GUI application is needed for the pixmaps and icons used above.
QTEST_MAIN(PictureLoaderTest)
#include "tst_pictureloader.moc"
