#include "jpeg_decode.h"
#include "pictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace {

QString dataFile(const QString &name)
{
    return QStringLiteral(HALVENNA_DATA_DIR "/") + name;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

QSize decodeBytes(const QByteArray &bytes, unsigned char *dest,
                  QImage::Format format = QImage::Format_RGB32)
{
    return pictures::decode(reinterpret_cast<const unsigned char *>(bytes.constData()),
                            std::size_t(bytes.size()), dest, format);
}

// A map picture decoded on its own, laid out as the picture store holds it.
QImage decodedMap(const QString &fileName)
{
    const QByteArray bytes = readAll(QStringLiteral(HALVENNA_DATA_DIR "/pictures/") + fileName);
    QImage picture(decodeBytes(bytes, nullptr), pictures::mapFormat);
    if (picture.isNull() ||
        std::size_t(picture.bytesPerLine()) !=
            pictures::bytesPerLine(picture.width(), pictures::mapFormat) ||
        decodeBytes(bytes, picture.bits(), pictures::mapFormat) != picture.size())
        qFatal("cannot decode %s", qPrintable(fileName));
    return picture;
}

// The largest difference of one colour channel between two pictures of the same size.
int largestDifference(const QImage &a, const QImage &b)
{
    int result = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            result = std::max({result, std::abs(qRed(pa[x]) - qRed(pb[x])),
                               std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                               std::abs(qBlue(pa[x]) - qBlue(pb[x]))});
        }
    }
    return result;
}

} // namespace

class PicturesTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir folder;

private slots:
    void decodesLikeQtsReader_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QImage::Format>("format");
        // shiver's 1683 pixels make 5049 bytes a row at three bytes a pixel: padded to 5052.
        QTest::newRow("baseline, 4 bytes")
            << "shiver.jpg" << QSize(1683, 1363) << QImage::Format_RGB32;
        QTest::newRow("baseline, 3 bytes, odd width")
            << "shiver.jpg" << QSize(1683, 1363) << QImage::Format_RGB888;
        QTest::newRow("progressive, 4 bytes")
            << "icity.jpg" << QSize(2160, 2167) << QImage::Format_RGB32;
        QTest::newRow("progressive, 3 bytes")
            << "icity.jpg" << QSize(2160, 2167) << QImage::Format_RGB888;
    }

    void decodesLikeQtsReader()
    {
        QFETCH(QString, fileName);
        QFETCH(QSize, size);
        QFETCH(QImage::Format, format);
        const QString path = dataFile("pictures/" + fileName);
        const QByteArray bytes = readAll(path);
        QCOMPARE(decodeBytes(bytes, nullptr, format), size);

        // A guard past the end catches rows written with the wrong stride.
        const std::size_t stride = pictures::bytesPerLine(size.width(), format);
        QCOMPARE(stride % 4, 0u);
        const std::size_t needed = stride * std::size_t(size.height());
        std::vector<unsigned char> pixels(needed + 64, 0xab);
        QCOMPARE(decodeBytes(bytes, pixels.data(), format), size);
        QVERIFY(std::all_of(pixels.begin() + needed, pixels.end(),
                            [](unsigned char b) { return b == 0xab; }));

        const QImage decoded(pixels.data(), size.width(), size.height(), qsizetype(stride), format);
        if (format == QImage::Format_RGB32) {
            for (std::size_t i = 3; i < needed; i += 4) // Qt draws RGB32 assuming an opaque X byte
                QCOMPARE(pixels[i], 0xff);
        }
        const QImage ours = decoded.convertToFormat(QImage::Format_RGB32);
        const QImage pattern = QImage(path).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(pattern.size(), size);
        QVERIFY(pattern.pixel(0, 0) != pattern.pixel(size.width() / 2, size.height() / 2));
        QCOMPARE_LE(largestDifference(ours, pattern), 2);
    }

    void rejectsBrokenBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("sizeReadable");
        const QByteArray jpeg = readAll(dataFile("pictures/shiver.jpg"));
        QByteArray junk(4096, Qt::Uninitialized);
        for (int i = 0; i < junk.size(); ++i)
            junk[i] = char((i * 7919 + 13) & 0xff);
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("garbage") << junk << false;
        QTest::newRow("only the start marker") << jpeg.left(2) << false;
        QTest::newRow("cut in the headers") << jpeg.left(200) << false;
        QTest::newRow("cut in the picture") << jpeg.left(jpeg.size() / 2) << true;
        QTest::newRow("a bitmap") << readAll(dataFile("pictures/minisi.bmp")) << false;
    }

    void rejectsBrokenBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, sizeReadable);
        QCOMPARE(!decodeBytes(bytes, nullptr).isEmpty(), sizeReadable);
        std::vector<unsigned char> pixels(std::size_t(1683) * 1363 * 4);
        QVERIFY(decodeBytes(bytes, pixels.data()).isEmpty());
    }

    void readsAnIcon()
    {
        QString error;
        const QImage picture = pictures::readIcon(dataFile("icons/ikona-camp-v.bmp"), &error);
        QCOMPARE(picture.size(), QSize(26, 26));
        QCOMPARE(picture.format(), QImage::Format_RGB32);
        QVERIFY(error.isEmpty());
        // Our own 24-bit reader must agree with Qt's, pixel for pixel.
        QCOMPARE(picture,
                 QImage(dataFile("icons/ikona-camp-v.bmp")).convertToFormat(QImage::Format_RGB32));
    }

    void readsOtherKindsOfBitmap_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QImage>("pattern");
        QImage pattern(5, 3, QImage::Format_RGB32); // an odd width: rows carry padding
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                pattern.setPixel(x, y, qRgb(40 * x, 80 * y, 200 - 30 * x));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        pattern.save(&buffer, "BMP");
        QTest::newRow("24 bits, bottom-up") << bytes << pattern;

        // The same rows stored top-down, as a negative height says.
        QByteArray fromTop = bytes;
        const int stride = (5 * 3 + 3) & ~3;
        const int start = 54;
        for (int y = 0; y < 3; ++y)
            fromTop.replace(start + y * stride, stride,
                            bytes.mid(start + (2 - y) * stride, stride));
        const qint32 minusThree = -3;
        fromTop.replace(22, 4, QByteArray(reinterpret_cast<const char *>(&minusThree), 4));
        QTest::newRow("24 bits, top-down") << fromTop << pattern;

        QImage paletted = pattern.convertToFormat(QImage::Format_Indexed8);
        QByteArray paletteBytes;
        QBuffer paletteBuffer(&paletteBytes);
        paletteBuffer.open(QIODevice::WriteOnly);
        paletted.save(&paletteBuffer, "BMP");
        QVERIFY(paletteBytes.at(28) != 24); // a kind left to Qt's reader
        QTest::newRow("palette") << paletteBytes << paletted.convertToFormat(QImage::Format_RGB32);
    }

    void readsOtherKindsOfBitmap()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QImage, pattern);
        const QString fileName = QDir(folder.path()).filePath("other.bmp");
        QFile f(fileName);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        f.close();
        QString error;
        QCOMPARE(pictures::readIcon(fileName, &error), pattern);
        QVERIFY(error.isEmpty());
    }

    void reportsABadIcon_data()
    {
        QVERIFY(folder.isValid());
        const QDir dir(folder.path());
        const auto writeFile = [&](const char *name, const QByteArray &bytes) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        };
        const QByteArray icon = readAll(dataFile("icons/ikona-camp-v.bmp"));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage(26, 26, QImage::Format_RGB32).save(&buffer, "PNG");
        writeFile("junk.bmp", QByteArray("this is no picture at all"));
        writeFile("empty.bmp", QByteArray());
        writeFile("png.bmp", png);
        writeFile("cut.bmp", icon.left(40));
        QVERIFY(dir.mkdir("dir.bmp"));

        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("error");
        const QString missing = dir.filePath("nosuch.bmp");
        const QString invalid = "Bitmap image is not valid";
        QTest::newRow("missing") << missing
                                 << "Cannot open file \"" + missing +
                                        "\". No such file or directory";
        QTest::newRow("relative") << "nosuch-icon.bmp"
                                  << "Cannot open file \"" +
                                         QDir::current().absoluteFilePath("nosuch-icon.bmp") +
                                         "\". No such file or directory";
        QTest::newRow("directory")
            << dir.filePath("dir.bmp")
            << "Cannot open file \"" + dir.filePath("dir.bmp") + "\". Is a directory";
        QTest::newRow("junk") << dir.filePath("junk.bmp") << invalid;
        QTest::newRow("empty") << dir.filePath("empty.bmp") << invalid;
        QTest::newRow("another format") << dir.filePath("png.bmp") << invalid;
        QTest::newRow("cut header") << dir.filePath("cut.bmp") << invalid;
    }

    void reportsABadIcon()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, error);
        QString result;
        QVERIFY(pictures::readIcon(fileName, &result).isNull());
        QCOMPARE(result, error);
    }

    void minimapsAreEmbedded()
    {
        pictures::PictureStore store;
        for (const bool island : {false, true}) {
            const QImage picture = store.minimap(island);
            QCOMPARE(picture.size(), QSize(200, 162));
            QCOMPARE(picture.format(), QImage::Format_RGB32);
        }
    }

    // Each picture reuses one buffer, and the first world picture comes from the early decode; a
    // stale or half-written buffer shows as a wrong size or wrong pixels. A handle whose pixels
    // another picture took shows nothing instead of that picture.
    void mapsShareOneBuffer()
    {
        const QByteArray world = readAll(dataFile("pictures/world.jpg"));
        const QSize worldSize(3248, 2633);
        const QImage worldReference = decodedMap("world.jpg");
        QCOMPARE(worldReference.size(), worldSize);

        pictures::PictureStore store;
        store.startWorldDecode();
        const pictures::MapPicture early = store.mapPicture("world");
        QCOMPARE(early.size(), worldSize);
        // The early decode may still be filling the lower rows.
        early.waitForRows(early.height() - 1);
        QCOMPARE(early.image(), worldReference);
        const pictures::MapPicture island = store.mapPicture("shiver");
        QCOMPARE(island.size(), QSize(1683, 1363));
        QVERIFY(!early.isCurrent());
        QVERIFY(early.image().isNull());
        QCOMPARE(store.mapPicture("icpri").size(), QSize(810, 726));
        QVERIFY(!island.isCurrent());
        QVERIFY(store.mapPicture("nosuch").isNull());
        QCOMPARE(store.mapPicture("world").image(), worldReference);
        QCOMPARE(pictures::jpeg("world"), world);
        QVERIFY(pictures::jpeg("nosuch").isEmpty());
    }

    // Far out the map is painted from a half and a quarter of the picture, each pixel the mean
    // of those it covers, made on a worker: asked for while the early decode of the world is
    // still going, and for an island of odd size, whose last column and row have no pair. A
    // map shown meanwhile stops the worker before its pixels go into the buffer, and the news
    // of copies that were never finished does not come.
    void reducedCopiesAreMeansMadeInTheBackground()
    {
        const QImage worldReference = decodedMap("world.jpg");
        const QImage islandReference = decodedMap("shiver.jpg");
        pictures::PictureStore store;
        store.startWorldDecode();
        QObject context;
        int told = 0;
        const auto tell = [&told] { ++told; };

        const pictures::MapPicture world = store.mapPicture("world");
        QVERIFY(world.reduced(2, &context, tell).isNull()); // being made from here on
        QVERIFY(store.mapPicture("shiver").image() == islandReference);
        QCoreApplication::processEvents();
        QCOMPARE(told, 0);
        QVERIFY(world.reduced(2, &context, tell).isNull());

        for (const auto &map :
             {std::pair("world", worldReference), std::pair("shiver", islandReference)}) {
            const char *holder = map.first;
            const QImage &reference = map.second;
            const pictures::MapPicture picture = store.mapPicture(holder);
            told = 0;
            QVERIFY(picture.reduced(4, &context, tell).isNull());
            QTRY_COMPARE(told, 1);
            const QImage half = picture.reduced(2, &context, tell);
            const QImage quarter = picture.reduced(4, &context, tell);
            QCOMPARE(half.size(), QSize(reference.width() / 2, reference.height() / 2));
            QCOMPARE(quarter.size(), QSize(reference.width() / 4, reference.height() / 4));
            // The mean of the n x n picture pixels under a copy's pixel; the quarter is the half
            // of the half, so it may be one off in a channel.
            const auto mean = [&reference](QPoint at, int n) {
                int sum[3] = {};
                for (int y = at.y() * n; y < at.y() * n + n; ++y)
                    for (int x = at.x() * n; x < at.x() * n + n; ++x) {
                        const QRgb c = reference.pixel(x, y);
                        sum[0] += qRed(c), sum[1] += qGreen(c), sum[2] += qBlue(c);
                    }
                const int count = n * n;
                return std::array{(sum[0] + count / 2) / count, (sum[1] + count / 2) / count,
                                  (sum[2] + count / 2) / count};
            };
            const auto differs = [](QRgb c, std::array<int, 3> m) {
                return std::max({std::abs(qRed(c) - m[0]), std::abs(qGreen(c) - m[1]),
                                 std::abs(qBlue(c) - m[2])});
            };
            for (const auto &[copy, n] : {std::pair(half, 2), std::pair(quarter, 4)})
                for (const QPoint at : {QPoint(0, 0), QPoint(copy.width() - 1, copy.height() - 1),
                                        QPoint(copy.width() / 2 + 1, copy.height() / 3)})
                    QVERIFY2(differs(copy.pixel(at), mean(at, n)) <= n / 4, holder);
            store.mapPicture("icpri");
            QVERIFY(picture.reduced(2, &context, tell).isNull());
        }
    }

    // The early decode waits after the top of the world until the first frame is painted. A map
    // asked for before that must not wait for it forever, nor get world rows in its pixels; the
    // world asked for afterwards comes whole.
    void earlyDecodeLeftForAnotherMap()
    {
        const QImage islandReference = decodedMap("shiver.jpg"); // rows padded: 1683 * 3 bytes
        QCOMPARE(islandReference.size(), QSize(1683, 1363));

        pictures::PictureStore store;
        store.startWorldDecode();
        QCOMPARE(store.mapPicture("shiver").image(), islandReference);

        store.startWorldDecode();
        const pictures::MapPicture early = store.mapPicture("world");
        QImage frame(10, 10, QImage::Format_RGB32);
        {
            QPainter p(&frame); // the first frame: the rest of the world goes on from here
            early.draw(p, QPoint(0, 0), QRect(0, 0, 10, 10));
        }
        QCoreApplication::processEvents();
        early.waitForRows(early.height() - 1);
        QCOMPARE(early.image(), decodedMap("world.jpg"));
    }

    // The store gives back the pages beyond a picture before a progressive decode, whose
    // coefficients would otherwise add to them: the quick look at the markers must tell every
    // embedded picture as the decoder itself does, and must not be fooled by bytes that are no
    // JPEG.
    void progressivePicturesAreTold()
    {
        const QStringList files = QDir(dataFile("pictures")).entryList({"*.jpg"}, QDir::Files);
        QCOMPARE(files.size(), 14);
        int progressive = 0;
        for (const QString &name : files) {
            const QByteArray bytes = readAll(dataFile("pictures/" + name));
            jpeg_decompress_struct cinfo{};
            jpeg_error_mgr err{};
            cinfo.err = jpeg_std_error(&err);
            jpeg_create_decompress(&cinfo);
            jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(bytes.constData()),
                         static_cast<unsigned long>(bytes.size()));
            jpeg_read_header(&cinfo, TRUE);
            const bool expected = jpeg_has_multiple_scans(&cinfo);
            jpeg_destroy_decompress(&cinfo);
            QVERIFY2(
                pictures::isProgressive(reinterpret_cast<const unsigned char *>(bytes.constData()),
                                        std::size_t(bytes.size())) == expected,
                qPrintable(name));
            progressive += expected;
        }
        QVERIFY(progressive > 0 && progressive < files.size()); // both kinds were looked at
        for (const QByteArray &bytes :
             {QByteArray(), QByteArray("\xff\xd8\xff", 3), QByteArray("\xff\xd8\xff\xc2", 4),
              QByteArray("not a picture at all")})
            QVERIFY(
                !pictures::isProgressive(reinterpret_cast<const unsigned char *>(bytes.constData()),
                                         std::size_t(bytes.size())));
    }

    // Before the first frame the map area is painted from the corner decoded first: the same
    // pixels as the whole picture. A part beyond the corner, or one whose whole rows are there,
    // is left to the picture itself.
    void theFirstFrameComesFromTheEarlyCorner()
    {
        const QImage reference = decodedMap("world.jpg");

        pictures::PictureStore store;
        store.startWorldDecode();
        const pictures::MapPicture early = store.mapPicture("world");
        const QRect firstFrame(0, 0, 693, 629);
        QImage frame(QSize(703, 639), QImage::Format_RGB32);
        frame.fill(Qt::black);
        {
            QPainter p(&frame);
            const auto fromCorner = [&](const QRect &area) {
                return early.drawEarlyCorner(p, area.topLeft(), area);
            };
            QVERIFY(fromCorner(firstFrame));
            QVERIFY(!fromCorner(QRect(600, 0, 200, 100)));
            QVERIFY(!fromCorner(QRect(0, 600, 100, 100)));
            // The corner's last column and row are smoothed without their neighbours.
            QVERIFY(!fromCorner(QRect(0, 0, 704, 100)));
            QVERIFY(!fromCorner(QRect(0, 0, 100, 640)));
            QVERIFY(fromCorner(QRect(0, 0, 703, 639)));
        }
        QCOMPARE(frame, reference.copy(frame.rect()).convertToFormat(QImage::Format_RGB32));

        early.waitForRows(early.height() - 1);
        {
            QPainter p(&frame);
            QVERIFY(!early.drawEarlyCorner(p, QPoint(0, 0), firstFrame));
        }
        QCOMPARE(early.image(), reference);
    }
};

QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
